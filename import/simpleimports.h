#pragma once

#include "import/importrun.h"

namespace imp {

// "IMPORTAR SEÇÃO": grupos -> cadsecao.
bool importSections(db::Query& sourceSections, Scratch& scratch, Choices& choices,
                    run::Progress& progress);

// "IMPORTAR PLANO DE PAGAMENTO": planopag -> cadformapagamento.
bool importPaymentPlans(db::Query& sourcePaymentPlans, Scratch& scratch, Choices& choices,
                        run::Progress& progress);

}  // namespace imp
