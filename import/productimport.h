#pragma once

#include <functional>

#include "import/importrun.h"

namespace imp {

// "IMPORTAR PRODUTOS": every row of produtoS inserted into cadprod by one parameterised INSERT;
// when it fails, the product's code goes to the failure log and the row is inserted again
// without codprod, leaving the key to the table.
bool importProducts(db::Query& sourceProducts, db::Query& productWriter, Scratch& scratch,
                    Choices& choices, run::Progress& progress,
                    const std::function<void(const QString&)>& appendToLog);

// A price or cost read from its text: a number with the regional separator, else 0; never fails.
double readNumber(const QString& text);

// The statement lines of the first INSERT (37 lines) and of the fallback (36 lines).
QStringList productInsertLines();
QStringList productFallbackLines();

}  // namespace imp
