/*
 * Keeps one row per step with its name, caption, destination table, run kind and whether it
 * imports and writes; every lookup below reads that row through info(), and stepNamed walks kSteps
 * to turn a name back into its step.
 */
#include "actions/steps.h"

namespace actions {

namespace {

// In the order of Step.
const StepInfo kInfo[] = {
    {"sections", "IMPORTAR SEÇÃO", "cadsecao", run::RunKind::Import, true, true},
    {"payment-plans", "IMPORTAR PLANO DE PAGAMENTO", "cadformapagamento", run::RunKind::Import,
     true, true},
    {"suppliers", "IMPORTAR FORNECEDORES", "cadfornec", run::RunKind::SupplierImport, true, true},
    {"clients", "IMPORTAR CLIENTES", "cadcliente", run::RunKind::ClientImport, true, true},
    {"products", "IMPORTAR PRODUTOS", "cadprod", run::RunKind::ProductImport, true, true},
    {"prices", "COMPARAR PREÇOS", "cadprod", run::RunKind::PriceComparison, false, false},
    {"stock", "COMPARAR ESTOQUE", "cadprod", run::RunKind::StockComparison, false, true},
};
// A step added to kSteps without its row here fails to compile instead of reading past the table.
static_assert(std::size(kInfo) == std::size(kSteps));

}  // namespace

// Indexes by the enum's value, so rows must keep Step's order: Step::Prices, value 5, reads the
// "prices" row.
const StepInfo& info(Step step) {
    return kInfo[int(step)];
}

QString stepName(Step step) {
    return QLatin1String(info(step).name);
}

QString caption(Step step) {
    return QString::fromUtf8(info(step).caption);
}

bool isImport(Step step) {
    return info(step).import;
}

// The match is exact and case-sensitive, so "Prices" gives none.
std::optional<Step> stepNamed(const QString& name) {
    for (Step s : kSteps)
        if (name == QLatin1String(info(s).name)) return s;
    return std::nullopt;
}

}  // namespace actions
