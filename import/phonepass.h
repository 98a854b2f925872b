#pragma once

#include <QString>

#include "platform/db/query.h"
#include "run/progress.h"

namespace imp {

// Rewrites tel1, tel2 and tel3 of every `cadcliente` row from their own digits (masktext::phone):
// "(85)98765-4321", or NULL for a phone without a digit other than zero. One bound statement per
// row, found by its codcli, in batches as an import writes its rows (run::Batches): the ledger
// hears of a row once it is committed. An empty codcli stops the pass. A second pass changes
// nothing. Ends by clearing the "(00)   00-   0" placeholders that earlier passes left in tel1
// and tel2. The progress shows the digits of each row's three phones (show()).
void normalisePhones(db::Query& phoneList, db::Query& phoneFix, run::Progress& progress);

}  // namespace imp
