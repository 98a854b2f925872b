#include "app/mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <stdexcept>

#include "app/comparisonpage.h"
#include "app/controls.h"
#include "app/dbgrid.h"
#include "app/settingspage.h"
#include "app/upperstrip.h"
#include "app/waitpanel.h"
#include "app/windowframe.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/screenfit.h"
#include "platform/ui/tabfit.h"
#include "run/runstop.h"

MainWindow::MainWindow(std::unique_ptr<db::Connection> zelvan,
                       std::unique_ptr<db::Connection> mirova, QWidget* parent)
    : QWidget(parent),
      bench_(std::move(zelvan), std::move(mirova)),
      listingReport_(std::make_unique<report::Report>(report::listingSettings())),
      handlers_(this, {&bench_.source(), &bench_.destination()}) {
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
    // On the window itself, not among the contents that may scroll out of sight.
    waitPanel_ = new WaitPanel(this, [this] { return busy(); });
}

MainWindow::~MainWindow() {
    // The pages' grids show the workbench's queries: the pages go now, before the workbench, not
    // with the rest of the widgets after it.
    delete tabs_;
}

void MainWindow::buildPages() {
    tabs_ = makePageControl(*this);
    settings_ = new SettingsPage(bench_.source(), bench_.destination(), tabs_);
    static_assert(int(ImportPage::TabCount) == int(actions::Source::Count));
    for (int t = 0; t < ImportPage::TabCount; ++t) {
        const auto tab = ImportPage::Tab(t);
        const auto source = actions::Source(t);
        auto* page = new ImportPage(tab, bench_.sourceQuery(source),
                                    actions::Workbench::sourceTable(source), *strip_, tabs_);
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
        {settings_->disconnectButton(SettingsPage::Source),
         [this] { bench_.source().disconnect(); }},
        {settings_->optionsButton(SettingsPage::Source),
         [this] { settings_->openOptions(SettingsPage::Source); }},
        {settings_->optionsButton(SettingsPage::Destination),
         [this] { settings_->openOptions(SettingsPage::Destination); }},
        {settings_->disconnectButton(SettingsPage::Destination),
         [this] { bench_.destination().disconnect(); }},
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
    // Beside the documented controls, not among them: the settings page's context menu.
    //: Salvar as escolhas como arquivo de migração…
    auto* save = new QAction(tr("Save the choices as a migration file…"), settings_);
    save->setObjectName(QStringLiteral("saveMigration"));
    settings_->addAction(save);
    settings_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(save, &QAction::triggered, this, [this] { guard([this] { saveMigrationAs(); }); });
    // The same menu on the page's own tab, where the operator's guide and --help say it is.
    QTabBar* bar = tabs_->tabBar();
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint& at) {
        if (bar->tabAt(at) != tabs_->indexOf(settings_)) return;
        auto* menu = new QMenu(bar);
        menu->setObjectName(QStringLiteral("settingsTabMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addActions(settings_->actions());
        menu->popup(bar->mapToGlobal(at));
    });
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
    if (db::Connection* c = bench_.findConnection(name)) return *c;
    throw std::invalid_argument("no connection " + name.toStdString());
}

db::Query& MainWindow::query(const QString& name) {
    if (db::Query* q = bench_.findQuery(name)) return *q;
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
