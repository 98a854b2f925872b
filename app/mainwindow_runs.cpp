// The run handlers: each reads its page (the question and "Limpar Banco" boxes, the gauges, the
// grids) and hands the action to actions::perform, which both doors share; the summary goes to
// the upper strip however the action ends.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "actions/perform.h"
#include "app/comparisonpage.h"
#include "app/mainwindow.h"
#include "app/resultgridview.h"
#include "app/settingspage.h"
#include "app/summaryview.h"
#include "app/upperstrip.h"
#include "compare/comparerun.h"
#include "platform/ui/msgbox.h"

using actions::Step;

void MainWindow::perform(Step step, bool trial, actions::Views views) {
    views.ended = [this](const run::Summary& s) { strip_->summary()->showSummary(s); };
    // The box as the run meets it: the run unticks it.
    const bool emptied = actions::isImport(step) && views.choices->clearTicked();
    if (actions::perform(bench_, step, trial, views) && !trial) performed_.append({step, emptied});
}

void MainWindow::importProducts(bool trial) {
    auto [choices, progress] = page(ImportPage::Products).runViews(trial);
    actions::Views views{.choices = &choices, .progress = &progress};
    views.productStoredAgain = [this](const QString& code) {
        strip_->failureLog()->appendPlainText(code);
    };
    perform(Step::Products, trial, views);
}

void MainWindow::importClients(bool trial) {
    auto [choices, progress] = page(ImportPage::Clients).runViews(trial);
    const StripRow& row = strip_->row(UpperStrip::Clients);
    WindowProgress phones(nullptr, row.gauge, nullptr, settings_->phoneLabels(), &row, trial);
    perform(Step::Clients, trial, {.choices = &choices, .progress = &progress, .phones = &phones});
}

void MainWindow::importSuppliers(bool trial) {
    auto [choices, progress] = page(ImportPage::Suppliers).runViews(trial);
    actions::Views views{.choices = &choices, .progress = &progress};
    views.supplierTexts = [this](const QString& cep, const QString& tax) {
        supplierPostalCode_->setText(cep);
        supplierTaxNumber_->setText(tax);
    };
    perform(Step::Suppliers, trial, views);
}

void MainWindow::importSections(bool trial) {
    auto [choices, progress] = page(ImportPage::Sections).runViews(trial);
    perform(Step::Sections, trial, {.choices = &choices, .progress = &progress});
}

void MainWindow::importPaymentPlans(bool trial) {
    auto [choices, progress] = page(ImportPage::PaymentPlans).runViews(trial);
    perform(Step::PaymentPlans, trial, {.choices = &choices, .progress = &progress});
}

void MainWindow::comparePrices() {
    // The walk is of the product tab's query: its grid's current line follows it.
    WindowProgress progress = prices_->progress(page(ImportPage::Products).grid());
    WindowResultGrid grid(prices_->grid());
    perform(Step::Prices, false, {.progress = &progress, .list = &grid});
    ui::MsgBox::warning(this, cmp::doneText());
}

void MainWindow::compareStock(bool trial) {
    WindowProgress progress = stock_->progress(nullptr, trial);
    WindowResultGrid grid(stock_->grid());
    perform(Step::Stock, trial, {.progress = &progress, .list = &grid});
    ui::MsgBox::warning(this, cmp::doneText());
}
