#pragma once

#include <QString>
#include <functional>

#include "import/importrun.h"

namespace imp {

// Shows the postal code and the tax number just laid out for a supplier (the window's two masked
// boxes). After a run it holds the last row's texts.
using ShowSupplierTexts = std::function<void(const QString& cep, const QString& taxNumber)>;

// "IMPORTAR FORNECEDORES": every row of `fornecedores` (sourceSuppliers) into `cadfornec`, by
// codigo = CODFORNEC. CODPAIS is always "1058"; the tax number goes to CGC (company) or CPF
// (person), and the other column is left as it was. Returns false when the operator did not
// confirm; the caller fills the city names either way (fillSupplierCities).
bool importSuppliers(db::Query& sourceSuppliers, Scratch& scratch, Choices& choices,
                     run::Progress& progress, const ShowSupplierTexts& showLast);

// Fills cadfornec.cidade from the destination's municipality table, on destinationLookup, for every
// supplier whose codmunicipio has a match; the others keep their city. Every city it changes is
// told to `ledger`, before and after (read by one statement before the fill).
void fillSupplierCities(db::Query& destinationLookup, run::Ledger& ledger = run::noLedger());

}  // namespace imp
