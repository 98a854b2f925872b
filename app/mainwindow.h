#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/connections.h"
#include "platform/db/query.h"

class QCheckBox;
class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class DbGrid;
class SummaryView;

namespace ui {
class Gauge;
class StringGrid;
}  // namespace ui

namespace report {
class Report;
}

namespace run {
class Ledger;
enum class RunKind;
}  // namespace run

// The tool's one window. It owns every control, both connections and every query; each feature is
// one of its event handlers. Member names are the names the operator's documentation uses.
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    // The connections are given from outside so tests can point them at their own servers.
    explicit MainWindow(std::unique_ptr<db::Connection> zelvan = db::makeZelvan(),
                        std::unique_ptr<db::Connection> mirova = db::makeMirova(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs one event handler: an error it does not catch goes to the default error box, a silent
    // abort ends it quietly. While a handler runs, another one is refused (the click is ignored),
    // so no handler ever runs nested inside another. Returns false when refused.
    bool guard(const std::function<void()>& handler);
    bool busy() const { return busy_; }

    // Ends the program on a signal: a running handler's run stops at its next row boundary (a box
    // waiting for an answer is dismissed), then both connections log out, a line on stderr says
    // why, and the event loop ends with 128 + signo.
    void stopAndQuit(int signo);

    // Event handlers.
    void onCreated();
    void connectSource();
    void connectDestination();
    void disconnectSource();
    void disconnectDestination();
    void sourceConnected();
    void sourceDisconnected();
    void destinationConnected();
    void destinationDisconnected();
    void sortProducts(const QString& fieldName);
    // `trial`: everything the run writes is rolled back at its end (the "SIMULAR" buttons).
    void importProducts(bool trial = false);
    void importClients(bool trial = false);
    void importSuppliers(bool trial = false);
    void importSections(bool trial = false);
    void importPaymentPlans(bool trial = false);
    void comparePrices();
    void compareStock(bool trial = false);
    void printPriceListing();
    void printStockListing();

    // The listing of a comparison grid written straight to a PDF file, without the preview
    // (for the demo). Throws report::ReportError when the file cannot be written.
    void writeListingPdf(ui::StringGrid* grid, const QString& path);

    // Connections (declared before the queries so the queries go first).
    std::unique_ptr<db::Connection> sourceConnection;
    std::unique_ptr<db::Connection> destinationConnection;

    // Source queries.
    std::unique_ptr<db::Query> sourceProducts;
    std::unique_ptr<db::Query> sourceClients;
    std::unique_ptr<db::Query> sourceSuppliers;
    std::unique_ptr<db::Query> sourceSections;
    std::unique_ptr<db::Query> sourcePaymentPlans;
    std::unique_ptr<db::Query> sourceCardBrands;
    std::unique_ptr<db::Query> sourceReceivables;
    std::unique_ptr<db::Query> sourcePayables;
    std::unique_ptr<db::Query> sourceCount;
    std::unique_ptr<db::Query> sourceStock;
    // Destination queries.
    std::unique_ptr<db::Query> productWriter;
    std::unique_ptr<db::Query> destinationLookup;
    std::unique_ptr<db::Query> phoneList;
    std::unique_ptr<db::Query> phoneFix;

    // The text report that prints the comparison listings.
    std::unique_ptr<report::Report> listingReport;

    // Upper strip.
    ui::Gauge* productGauge = nullptr;
    ui::Gauge* clientGauge = nullptr;
    ui::Gauge* supplierGauge = nullptr;
    ui::Gauge* sectionGauge = nullptr;
    ui::Gauge* paymentPlanGauge = nullptr;
    QLabel* productCaption = nullptr;
    QLabel* clientCaption = nullptr;
    QLabel* supplierCaption = nullptr;
    QLabel* sectionCaption = nullptr;
    QLabel* paymentPlanCaption = nullptr;
    QLabel* productCounter = nullptr;
    QLabel* clientCounter = nullptr;
    QLabel* supplierCounter = nullptr;
    QLabel* sectionCounter = nullptr;
    QLabel* paymentPlanCounter = nullptr;
    QPlainTextEdit* failureLog = nullptr;
    // The summary of the last run, above Memo1.
    SummaryView* runSummary = nullptr;

    QTabWidget* pages = nullptr;
    QWidget* settingsPage = nullptr;
    QWidget* productPage = nullptr;
    QWidget* clientPage = nullptr;
    QWidget* supplierPage = nullptr;
    QWidget* sectionPage = nullptr;
    QWidget* paymentPlanPage = nullptr;
    QWidget* cardBrandPage = nullptr;
    QWidget* receivablesPage = nullptr;
    QWidget* payablesPage = nullptr;
    QWidget* priceComparisonPage = nullptr;
    QWidget* stockComparisonPage = nullptr;

    // "CONFIGURAÇÕES".
    QGroupBox* sourceGroup = nullptr;
    QGroupBox* destinationGroup = nullptr;
    QPushButton* sourceConnectButton = nullptr;
    QPushButton* destinationConnectButton = nullptr;
    QPushButton* sourceDisconnectButton = nullptr;
    QPushButton* destinationDisconnectButton = nullptr;
    QLabel* sourceStatus = nullptr;
    QLabel* destinationStatus = nullptr;
    QLabel* sourceServerCaption = nullptr;
    QLabel* sourceDatabaseCaption = nullptr;
    QLabel* destinationServerCaption = nullptr;
    QLabel* destinationDatabaseCaption = nullptr;
    QLineEdit* sourceDatabaseEdit = nullptr;
    QLineEdit* sourceServerEdit = nullptr;
    QLineEdit* destinationDatabaseEdit = nullptr;
    QLineEdit* destinationServerEdit = nullptr;

    // Import and comparison tabs.
    QPushButton* productImportButton = nullptr;
    QPushButton* clientImportButton = nullptr;
    QPushButton* supplierImportButton = nullptr;
    QPushButton* sectionImportButton = nullptr;
    QPushButton* cardBrandImportButton = nullptr;
    QPushButton* receivablesImportButton = nullptr;
    QPushButton* payablesImportButton = nullptr;
    QPushButton* paymentPlanImportButton = nullptr;
    QPushButton* priceCompareButton = nullptr;
    QPushButton* stockPrintButton = nullptr;
    QPushButton* stockCompareButton = nullptr;
    QPushButton* pricePrintButton = nullptr;
    QCheckBox* productClearBox = nullptr;
    QCheckBox* clientClearBox = nullptr;
    QCheckBox* supplierClearBox = nullptr;
    QCheckBox* sectionClearBox = nullptr;
    QCheckBox* paymentPlanClearBox = nullptr;
    QCheckBox* cardBrandClearBox = nullptr;
    QCheckBox* receivablesClearBox = nullptr;
    QCheckBox* payablesClearBox = nullptr;
    QLineEdit* supplierPostalCodeEdit = nullptr;
    QLineEdit* supplierTaxNumberEdit = nullptr;
    DbGrid* productGrid = nullptr;
    DbGrid* clientGrid = nullptr;
    DbGrid* supplierGrid = nullptr;
    DbGrid* sectionGrid = nullptr;
    DbGrid* cardBrandGrid = nullptr;
    DbGrid* receivablesGrid = nullptr;
    DbGrid* payablesGrid = nullptr;
    DbGrid* paymentPlanGrid = nullptr;
    ui::StringGrid* priceGrid = nullptr;
    ui::StringGrid* stockGrid = nullptr;
    // The trial run of each import and of the stock comparison.
    QPushButton* productTrialButton = nullptr;
    QPushButton* clientTrialButton = nullptr;
    QPushButton* supplierTrialButton = nullptr;
    QPushButton* sectionTrialButton = nullptr;
    QPushButton* paymentPlanTrialButton = nullptr;
    QPushButton* stockTrialButton = nullptr;

  signals:
    // A connection has just logged in, explicitly or implicitly.
    void connectionOpened();

  protected:
    // During a run, asks whether to stop it; the window closes once the run has stopped.
    void closeEvent(QCloseEvent* event) override;

  private:
    void afterHandler();
    void finishQuit();
    void createQueries();
    void buildWindow();
    void buildUpperStrip();
    void buildPages();
    void buildSettingsPage();
    QWidget* buildImportPage(QWidget* page, DbGrid** grid, const char* gridName, db::Query& query);
    void wireEvents();
    void createReport();
    void printListing(ui::StringGrid* grid);
    // Runs one action that writes or compares: a record of it in the session's journal, a trial
    // transaction on the destination when asked, and its summary shown when it ends, however it
    // ends. `body` returns false when the operator declined and nothing was done (no record).
    void recorded(run::RunKind kind, const QString& action, const QString& table, bool trial,
                  const std::function<bool(run::Ledger&)>& body);

    bool busy_ = false;
    bool runStopped_ = false;     // the last handler ended on a stop request
    bool closeAfterRun_ = false;  // the operator chose to stop the run and close
    int quitSignal_ = 0;
    bool quitting_ = false;
};
