#pragma once

#include "run/keylookup.h"

namespace run {

// The destination product of a source code: cadprod by codprod, the code bound as a parameter.
// Only the columns a comparison reads are fetched: a product row has some forty, and the
// look-up runs once per source row.
inline KeyLookup productLookup(db::Query& destinationLookup, const QString& columns) {
    return KeyLookup(
        destinationLookup,
        QStringLiteral("select ") + columns + QStringLiteral(" from cadprod where codprod ="),
        QStringLiteral("codprod"));
}

}  // namespace run
