#pragma once

#include "import/importrun.h"

namespace imp {

// "IMPORTAR SEÇÃO": grupos -> cadsecao. Lets no messages run while it works.
bool importSections(db::Query& qrySecao, Scratch& scratch, RunView& view);

// "IMPORTAR PLANO DE PAGAMENTO": planopag -> cadformapagamento.
bool importPaymentPlans(db::Query& qryPlano, Scratch& scratch, RunView& view);

}  // namespace imp
