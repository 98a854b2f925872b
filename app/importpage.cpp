#include "app/importpage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "app/controls.h"
#include "app/dbgrid.h"
#include "platform/db/query.h"

using namespace controls;

namespace {

using Row = UpperStrip::Row;

// Page and caption; grid; button, caption and geometry; "Limpar Banco" box, place and start value;
// the strip's row; the trial button and its place. The tabs' queries are the workbench's
// (actions::Source, in the same order).
// clang-format off
const ImportPage::TabPlan kTabs[ImportPage::TabCount] = {
    {"TabSheet1", "PRODUTOS", "DBGrid1",
     "Button5", "IMPORTAR PRODUTOS", {4, 10, 137, 25},
     "cbProd", {160, 14}, true, Row::Products, "productTrial", 264},
    {"TabSheet2", "CLIENTES", "DBGrid2",
     "Button6", "IMPORTAR CLIENTES", {0, 10, 137, 25},
     "cCliente", {160, 16}, false, Row::Clients, "clientTrial", 264},
    {"TabSheet3", "FORNECEDOR", "DBGrid3",
     "Button7", "IMPORTAR FORNECEDORES", {4, 10, 150, 25},
     "cFornec", {160, 16}, false, Row::Suppliers, "supplierTrial", 264},
    {"TabSheet4", "SEÇÃO", "DBGrid4",
     "Button8", "IMPORTAR SEÇÃO", {0, 10, 137, 25},
     "cSessao", {160, 16}, false, Row::Sections, "sectionTrial", 264},
    {"TabSheet9", "PLANO PAGAMENTO", "DBGrid8",
     "Button12", "IMPORTAR PLANO DE PAGAMENTO", {4, 10, 189, 25},
     "cPlano", {216, 14}, false, Row::PaymentPlans, "paymentPlanTrial", 320},
    {"TabSheet5", "BANDEIRA", "DBGrid5",
     "Button9", "IMPORTAR BANDEIRAS", {4, 10, 137, 25},
     "CheckBox4", {160, 16}, false, {}, nullptr, 0},
    {"TabSheet6", "CONTAS RECEBER", "DBGrid6",
     "Button10", "IMPORTAR CONTAS RECEBER", {4, 10, 157, 25},
     "CheckBox5", {170, 14}, false, {}, nullptr, 0},
    {"TabSheet7", "CONTAS PAGAR", "DBGrid7",
     "Button11", "IMPORTAR CONTAS PAGAR", {4, 10, 157, 25},
     "CheckBox6", {177, 16}, false, {}, nullptr, 0},
};
// clang-format on

}  // namespace

ImportPage::ImportPage(Tab tab, db::Query& query, const QString& table, const UpperStrip& strip,
                       QTabWidget* pages)
    : query_(query) {
    const TabPlan& s = kTabs[tab];
    if (s.strip) strip_ = &strip.row(*s.strip);
    setObjectName(QLatin1String(s.name));
    // On the page control before anything is built on it, so what is built takes the window's
    // font (the buttons' captions are fitted to it).
    pages->addTab(this, QString::fromUtf8(s.caption));
    // The panel first, then the grid, then what the panel holds: the order the Tab key follows.
    panel_ = topPanel(this);
    grid_ = named(new DbGrid(this), s.grid);
    grid_->setQuery(query_);
    grid_->setUpdateTable(table);
    stack(this, panel_, grid_);
    button_ = button(panel_, s.button, QString::fromUtf8(s.buttonCaption), s.buttonGeometry);
    clearBox_ = clearBox(panel_, s.clearBox, s.clearBoxAt, s.clearTicked);
    if (s.trial) trial_ = controls::trialButton(panel_, s.trial, s.trialAt);
}

ImportPage::~ImportPage() {
    // The grid goes with the widgets, after the query: cut its tie first.
    grid_->detachQuery();
}

ImportPage::RunViews ImportPage::runViews(bool trial) const {
    return {WindowChoices(window(), clearBox_, trial),
            WindowProgress(strip_ ? strip_->counter : nullptr, strip_ ? strip_->gauge : nullptr,
                           grid_, {}, strip_, trial)};
}

bool ImportPage::clearTicked() const {
    return clearBox_->isChecked();
}

void ImportPage::sortBy(const QString& fieldName) {
    const QString ascending = fieldName + QLatin1String(" ASC");
    query_.SetIndexFieldNames(
        query_.IndexFieldNames() == ascending ? fieldName + QLatin1String(" DESC") : ascending);
    query_.First();
}
