// The run handlers: each takes its tab's query, choices and progress, hands the work to import/
// or compare/, and lets the guard show whatever error stops it. Each runs as one recorded action
// (recorded()), a trial when asked.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/comparisonpage.h"
#include "app/mainwindow.h"
#include "app/resultgridview.h"
#include "app/settingspage.h"
#include "app/upperstrip.h"
#include "compare/pricecompare.h"
#include "compare/stockcompare.h"
#include "import/clientimport.h"
#include "import/phonepass.h"
#include "import/productimport.h"
#include "import/simpleimports.h"
#include "import/supplierimport.h"
#include "platform/ui/msgbox.h"
#include "run/record.h"

void MainWindow::importProducts(bool trial) {
    const ImportPage& p = page(ImportPage::Products);
    recorded(run::RunKind::ProductImport, p.importButton()->text(), QStringLiteral("cadprod"),
             trial, [&](run::Ledger& ledger) {
                 auto [choices, progress] = p.runViews(trial);
                 progress.setLedger(&ledger);
                 return imp::importProducts(
                     p.query(), work_.productWriter, work_.scratch, choices, progress,
                     [this](const QString& code) { strip_->failureLog()->appendPlainText(code); });
             });
}

void MainWindow::importClients(bool trial) {
    const ImportPage& p = page(ImportPage::Clients);
    recorded(run::RunKind::ClientImport, p.importButton()->text(), QStringLiteral("cadcliente"),
             trial, [&](run::Ledger& ledger) {
                 auto [choices, progress] = p.runViews(trial);
                 progress.setLedger(&ledger);
                 if (!imp::importClients(p.query(), work_.scratch, choices, progress)) return false;
                 WindowProgress phones(nullptr, strip_->row(UpperStrip::Clients).gauge, nullptr,
                                       settings_->phoneLabels());
                 phones.setLedger(&ledger);
                 imp::normalisePhones(work_.phoneList, work_.phoneFix, phones);
                 return true;
             });
}

void MainWindow::importSuppliers(bool trial) {
    const ImportPage& p = page(ImportPage::Suppliers);
    recorded(run::RunKind::SupplierImport, p.importButton()->text(), QStringLiteral("cadfornec"),
             trial, [&](run::Ledger& ledger) {
                 auto [choices, progress] = p.runViews(trial);
                 progress.setLedger(&ledger);
                 imp::importSuppliers(p.query(), work_.scratch, choices, progress,
                                      [this](const QString& cep, const QString& tax) {
                                          supplierPostalCode_->setText(cep);
                                          supplierTaxNumber_->setText(tax);
                                      });
                 // The city names are filled whatever the answer to the question.
                 imp::fillSupplierCities(work_.destinationLookup, ledger);
                 return true;
             });
}

void MainWindow::importSections(bool trial) {
    const ImportPage& p = page(ImportPage::Sections);
    recorded(run::RunKind::Import, p.importButton()->text(), QStringLiteral("cadsecao"), trial,
             [&](run::Ledger& ledger) {
                 auto [choices, progress] = p.runViews(trial);
                 progress.setLedger(&ledger);
                 return imp::importSections(p.query(), work_.scratch, choices, progress);
             });
}

void MainWindow::importPaymentPlans(bool trial) {
    const ImportPage& p = page(ImportPage::PaymentPlans);
    recorded(run::RunKind::Import, p.importButton()->text(), QStringLiteral("cadformapagamento"),
             trial, [&](run::Ledger& ledger) {
                 auto [choices, progress] = p.runViews(trial);
                 progress.setLedger(&ledger);
                 return imp::importPaymentPlans(p.query(), work_.scratch, choices, progress);
             });
}

void MainWindow::comparePrices() {
    recorded(run::RunKind::PriceComparison, prices_->runButton()->text(), QStringLiteral("cadprod"),
             false, [&](run::Ledger& ledger) {
                 // The walk is of the product tab's query: its grid's current line follows it.
                 const ImportPage& products = page(ImportPage::Products);
                 WindowProgress progress = prices_->progress(products.grid());
                 progress.setLedger(&ledger);
                 WindowResultGrid grid(prices_->grid());
                 cmp::comparePrices(products.query(), work_.sourceCount, work_.destinationLookup,
                                    grid, progress);
                 return true;
             });
    ui::MsgBox::warning(this, cmp::doneText());
}

void MainWindow::compareStock(bool trial) {
    recorded(run::RunKind::StockComparison, stock_->runButton()->text(), QStringLiteral("cadprod"),
             trial, [&](run::Ledger& ledger) {
                 WindowProgress progress = stock_->progress();
                 progress.setLedger(&ledger);
                 WindowResultGrid grid(stock_->grid());
                 cmp::compareStock(work_.sourceStock, work_.sourceCount, work_.destinationLookup,
                                   work_.productWriter, grid, progress);
                 return true;
             });
    ui::MsgBox::warning(this, cmp::doneText());
}
