#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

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

namespace ui {
class Gauge;
class StringGrid;
}  // namespace ui

namespace report {
class Report;
}

// The tool's one window. It owns every control, both connections and every query; each feature is
// one of its event handlers. Tests and tools find its parts by the names the operator's
// documentation gives them.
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
    void importProducts();
    void importClients();
    void importSuppliers();
    void importSections();
    void importPaymentPlans();
    void comparePrices();
    void compareStock();
    void printPriceListing();
    void printStockListing();

    // The listing of a comparison grid written straight to a PDF file, without the preview
    // (for the demo). Throws report::ReportError when the file cannot be written.
    void writeListingPdf(ui::StringGrid* grid, const QString& path);

    // The window's parts by the names the operator's documentation gives them: a control by its
    // objectName ("Button5"), a connection or query by its name ("Zelvan", "qryProd"), for tests
    // and tools that drive the window. A name the window has not throws std::invalid_argument.
    template <typename T>
    T* part(const char* name) const;
    db::Connection& connection(const QString& name) const;
    db::Query& query(const QString& name);
    const report::Report& listingReport() const { return *listingReport_; }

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
    void centreOnScreen();
    void createReport();
    void printListing(ui::StringGrid* grid);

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
    std::unique_ptr<report::Report> listingReport_;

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

    bool busy_ = false;
    bool runStopped_ = false;     // the last handler ended on a stop request
    bool closeAfterRun_ = false;  // the operator chose to stop the run and close
    int quitSignal_ = 0;
    bool quitting_ = false;
};

template <typename T>
T* MainWindow::part(const char* name) const {
    if (T* found = findChild<T*>(QLatin1String(name))) return found;
    throw std::invalid_argument(std::string("no ") + T::staticMetaObject.className() + " " + name);
}
