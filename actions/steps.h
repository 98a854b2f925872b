#pragma once

#include <QString>
#include <optional>

#include "run/record.h"

namespace actions {

// The actions that move or compare the shop's data, in the safe order of work: the tables that
// others refer to first, the products last, then the comparisons.
enum class Step { Sections, PaymentPlans, Suppliers, Clients, Products, Prices, Stock };
inline constexpr Step kSteps[] = {Step::Sections, Step::PaymentPlans, Step::Suppliers,
                                  Step::Clients,  Step::Products,     Step::Prices,
                                  Step::Stock};

// What names a step and what its record says of it.
struct StepInfo {
    const char* name;     // on the command line and in a migration file: "payment-plans"
    const char* caption;  // the caption of the window's button that runs it, UTF-8; the record's
                          // action: "IMPORTAR PLANO DE PAGAMENTO"
    const char* table;    // the destination table it writes or compares with
    run::RunKind kind;
    bool import;  // an import: it can empty its table first
    bool writes;  // it writes its table (the imports, and the stock comparison's dates)
};
const StepInfo& info(Step step);

QString stepName(Step step);
QString caption(Step step);
bool isImport(Step step);
// The step of a name, as stepName() gives it; none for another text.
std::optional<Step> stepNamed(const QString& name);

}  // namespace actions
