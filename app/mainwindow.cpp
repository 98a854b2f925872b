#include "app/mainwindow.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <stdexcept>

#include "app/comparisonpage.h"
#include "app/controls.h"
#include "app/dbgrid.h"
#include "app/runstop.h"
#include "app/settingspage.h"
#include "app/upperstrip.h"
#include "app/windowframe.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/screenfit.h"
#include "platform/ui/tabfit.h"

MainWindow::MainWindow(std::unique_ptr<db::Connection> zelvan,
                       std::unique_ptr<db::Connection> mirova, QWidget* parent)
    : QWidget(parent),
      source_(std::move(zelvan)),
      destination_(std::move(mirova)),
      work_(*source_, *destination_),
      listingReport_(std::make_unique<report::Report>(report::listingSettings())),
      handlers_(this, {source_.get(), destination_.get()}) {
    runstop::clear();
    listingReport_->setPresenter([this](report::Document&& doc, report::PrinterChoice& printer) {
        report::Preview::present(this, std::move(doc), printer);
    });
    frameWindow(*this);
    strip_ = std::make_unique<UpperStrip>(this);
    buildPages();
    wire();
    // The page control's own start page is the products tab; the window opens on the settings.
    tabs_->setCurrentIndex(0);
    // Centred; on a screen smaller than the window, inside it with its contents scrolling.
    ui::fitOnScreen(this);
}

MainWindow::~MainWindow() {
    // The pages own the queries they show, and a query holds on to its connection: the pages go
    // now, before the connections, not with the rest of the widgets after them.
    delete tabs_;
}

void MainWindow::buildPages() {
    tabs_ = makePageControl(*this);
    settings_ = new SettingsPage(*source_, *destination_, tabs_);
    for (int t = 0; t < ImportPage::TabCount; ++t) {
        const auto tab = ImportPage::Tab(t);
        auto* page = new ImportPage(tab, *source_, *strip_, tabs_);
        imports_.append(page);
        if (tab == ImportPage::Suppliers) {
            // The supplier tab also shows the last supplier's tax number and postal code.
            supplierTaxNumber_ = controls::edit(page->panel(), "MaskEdit2",
                                                QStringLiteral("MaskEdit1"), {488, 14, 121, 21});
            supplierPostalCode_ = controls::edit(page->panel(), "MaskEdit1",
                                                 QStringLiteral("MaskEdit1"), {632, 14, 121, 21});
        }
    }
    const StripRow& counted = strip_->row(UpperStrip::Products);
    prices_ = new ComparisonPage(ComparisonPage::Prices, counted, tabs_);
    stock_ = new ComparisonPage(ComparisonPage::Stock, counted, tabs_);
    tabs_->setCurrentWidget(imports_[ImportPage::Products]);
    // Every tab caption shows at once, none behind the tab bar's scroll arrows.
    ui::fitTabCaptions(tabs_);
}

void MainWindow::wire() {
    connect(settings_, &SettingsPage::connectionOpened, this, &MainWindow::connectionOpened);
    const std::pair<QPushButton*, std::function<void()>> clicks[] = {
        {settings_->connectButton(SettingsPage::Source), [this] { connectSource(); }},
        {settings_->connectButton(SettingsPage::Destination),
         [this] { settings_->connectDestination(); }},
        {settings_->disconnectButton(SettingsPage::Source), [this] { source_->disconnect(); }},
        {settings_->optionsButton(SettingsPage::Source),
         [this] { settings_->openOptions(SettingsPage::Source); }},
        {settings_->optionsButton(SettingsPage::Destination),
         [this] { settings_->openOptions(SettingsPage::Destination); }},
        {settings_->disconnectButton(SettingsPage::Destination),
         [this] { destination_->disconnect(); }},
        {page(ImportPage::Products).importButton(), [this] { importProducts(); }},
        {page(ImportPage::Clients).importButton(), [this] { importClients(); }},
        {page(ImportPage::Suppliers).importButton(), [this] { importSuppliers(); }},
        {page(ImportPage::Sections).importButton(), [this] { importSections(); }},
        {page(ImportPage::PaymentPlans).importButton(), [this] { importPaymentPlans(); }},
        {prices_->runButton(), [this] { comparePrices(); }},
        {stock_->runButton(), [this] { compareStock(); }},
        {page(ImportPage::Products).trialButton(), [this] { importProducts(true); }},
        {page(ImportPage::Clients).trialButton(), [this] { importClients(true); }},
        {page(ImportPage::Suppliers).trialButton(), [this] { importSuppliers(true); }},
        {page(ImportPage::Sections).trialButton(), [this] { importSections(true); }},
        {page(ImportPage::PaymentPlans).trialButton(), [this] { importPaymentPlans(true); }},
        {stock_->trialButton(), [this] { compareStock(true); }},
        {prices_->printButton(), [this] { prices_->printListing(*listingReport_); }},
        {stock_->printButton(), [this] { stock_->printListing(*listingReport_); }},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, [this, h = handler] { guard(h); });
    // A run walks the pages' queries: their grids neither move them nor edit meanwhile.
    for (ImportPage* p : imports_) p->grid()->setLocked([this] { return busy(); });
    connect(page(ImportPage::Products).grid(), &DbGrid::titleClick, this,
            [this](const QString& field) { guard([this, field] { sortProducts(field); }); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (handlers_.mayClose()) {
        QWidget::closeEvent(event);
    } else {
        event->ignore();
    }
}

db::Connection& MainWindow::connection(const QString& name) const {
    for (db::Connection* c : {source_.get(), destination_.get()})
        if (c->name() == name) return *c;
    throw std::invalid_argument("no connection " + name.toStdString());
}

db::Query& MainWindow::query(const QString& name) {
    for (ImportPage* p : imports_)
        if (p->query().name() == name) return p->query();
    if (db::Query* q = work_.find(name)) return *q;
    throw std::invalid_argument("no query " + name.toStdString());
}

void MainWindow::connectSource() {
    settings_->connectSource();
    // The tabs an operator looks at before importing show their rows at once.
    for (ImportPage::Tab t : {ImportPage::Products, ImportPage::Suppliers, ImportPage::Sections})
        page(t).query().Open();
}

void MainWindow::sortProducts(const QString& fieldName) {
    page(ImportPage::Products).sortBy(fieldName);
}

void MainWindow::writeListingPdf(ui::StringGrid* grid, const QString& path) {
    ::writeListingPdf(*grid, path);
}
