#pragma once

#include "import/keylookup.h"

namespace cmp {

// The destination product of a source code: cadprod by codprod, the code bound as a parameter.
inline imp::KeyLookup productLookup(db::Query& qryTeste) {
    return imp::KeyLookup(qryTeste, QStringLiteral("select * from cadprod where codprod ="),
                          QStringLiteral("codprod"));
}

}  // namespace cmp
