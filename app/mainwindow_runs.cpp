// The run handlers: each takes its tab's query, choices and progress, hands the work to import/
// or compare/, and lets the guard show whatever error stops it.
#include <QLineEdit>
#include <QPlainTextEdit>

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

void MainWindow::importProducts() {
    const ImportPage& p = page(ImportPage::Products);
    auto [choices, progress] = p.runViews();
    imp::importProducts(
        p.query(), work_.productWriter, work_.scratch, choices, progress,
        [this](const QString& code) { strip_->failureLog()->appendPlainText(code); });
}

void MainWindow::importClients() {
    const ImportPage& p = page(ImportPage::Clients);
    auto [choices, progress] = p.runViews();
    if (!imp::importClients(p.query(), work_.scratch, choices, progress)) return;
    WindowProgress phones(nullptr, strip_->row(UpperStrip::Clients).gauge, nullptr,
                          settings_->phoneLabels());
    imp::normalisePhones(work_.phoneList, work_.phoneFix, phones);
}

void MainWindow::importSuppliers() {
    const ImportPage& p = page(ImportPage::Suppliers);
    auto [choices, progress] = p.runViews();
    imp::importSuppliers(p.query(), work_.scratch, choices, progress,
                         [this](const QString& cep, const QString& tax) {
                             supplierPostalCode_->setText(cep);
                             supplierTaxNumber_->setText(tax);
                         });
    // The city names are filled whatever the answer to the question.
    imp::fillSupplierCities(work_.destinationLookup);
}

void MainWindow::importSections() {
    const ImportPage& p = page(ImportPage::Sections);
    auto [choices, progress] = p.runViews();
    imp::importSections(p.query(), work_.scratch, choices, progress);
}

void MainWindow::importPaymentPlans() {
    const ImportPage& p = page(ImportPage::PaymentPlans);
    auto [choices, progress] = p.runViews();
    imp::importPaymentPlans(p.query(), work_.scratch, choices, progress);
}

void MainWindow::comparePrices() {
    // The walk is of the product tab's query: its grid's current line follows it.
    const ImportPage& products = page(ImportPage::Products);
    WindowProgress progress = prices_->progress(products.grid());
    WindowResultGrid grid(prices_->grid());
    cmp::comparePrices(products.query(), work_.sourceCount, work_.destinationLookup, grid,
                       progress);
    ui::MsgBox::warning(this, cmp::doneText());
}

void MainWindow::compareStock() {
    WindowProgress progress = stock_->progress();
    WindowResultGrid grid(stock_->grid());
    cmp::compareStock(work_.sourceStock, work_.sourceCount, work_.destinationLookup,
                      work_.productWriter, grid, progress);
    ui::MsgBox::warning(this, cmp::doneText());
}
