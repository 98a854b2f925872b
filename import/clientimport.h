#pragma once

#include "import/importrun.h"

namespace imp {

// "IMPORTAR CLIENTES": every row of `clientes` (sourceClients) into `cadcliente`, by CODIGO =
// CODCLI. The tax number and the postal code are laid out from their digits; a person writes
// CPF/RG, a company CNPJ/IE, and the other pair is left as it was. Returns false when the operator
// did not confirm, in which case nothing was emptied, read or written and the phone pass must not
// run.
bool importClients(db::Query& sourceClients, Scratch& scratch, Choices& choices,
                   run::Progress& progress);

}  // namespace imp
