#include "app/mainwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <exception>

#include "app/dbgrid.h"
#include "app/runstop.h"
#include "platform/db/dberror.h"
#include "platform/report/report.h"
#include "platform/ui/msgbox.h"

namespace {

const QString kConnected = QStringLiteral("CONECTADO");
const QString kDisconnected = QStringLiteral("DESCONECTADO");

// Clears the busy flag however the handler ends.
class BusyScope {
  public:
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& flag_;
};

}  // namespace

MainWindow::MainWindow(std::unique_ptr<db::Connection> zelvan,
                       std::unique_ptr<db::Connection> mirova, QWidget* parent)
    : QWidget(parent),
      sourceConnection(std::move(zelvan)),
      destinationConnection(std::move(mirova)) {
    runstop::clear();
    createQueries();
    createReport();
    buildWindow();
    wireEvents();
    onCreated();
}

MainWindow::~MainWindow() {
    // The grids and the status labels outlive the queries and connections (they go with the
    // widget tree, after the members), so cut every tie to them first.
    for (DbGrid* g : {productGrid, clientGrid, supplierGrid, sectionGrid, cardBrandGrid,
                      receivablesGrid, payablesGrid, paymentPlanGrid})
        if (g) g->detachQuery();
    for (db::Connection* c : {sourceConnection.get(), destinationConnection.get()}) {
        c->afterConnect = nullptr;
        c->afterDisconnect = nullptr;
    }
}

void MainWindow::createQueries() {
    db::Connection& z = *sourceConnection;
    db::Connection& m = *destinationConnection;
    auto make = [](const char* name, db::Connection& c, const char* sql) {
        return std::make_unique<db::Query>(QLatin1String(name), c, QLatin1String(sql));
    };
    sourceProducts = make("qryProd", z, "select * from produtoS");
    sourceClients = make("qryCliente", z, "select * from clientes ");
    sourceSuppliers = make("qryFornec", z, "select * from fornecedores");
    sourceSections = make("qrySecao", z, "select * from grupos");
    sourcePaymentPlans = make("qryPlano", z, "select * from planopag");
    sourceCardBrands = make("qryBandeira", z, "select * from bandeira");
    sourceReceivables = make("qryReceber", z, "select * from contareceber");
    sourcePayables = make("qryPagar", z, "select * from contapagar");
    // The work queries get their statements from the runs that use them.
    sourceCount = make("qryConta", z, "");
    sourceStock = make("qryEstoque", z, "");
    for (const char* line :
         {"select produto.procod,produto.prodes,estoque.datultsai ", ",estoque.estatu",
          "from produto,estoque", "where produto.procod=estoque.procod", "order by produto.prodes"})
        sourceStock->SQL().Add(QLatin1String(line));

    productWriter = make("tblProd", m, "select * from cadprod");
    destinationLookup = make("qryTeste", m, "");
    phoneList = make("qryLista", m, "");
    phoneFix = make("qryCorrige", m, "");
}

void MainWindow::wireEvents() {
    // Set on the connections rather than called from the buttons, so a connection opened or
    // closed by anything (an import connecting implicitly, say) updates its label too.
    sourceConnection->afterConnect = [this] {
        sourceConnected();
        emit connectionOpened();
    };
    sourceConnection->afterDisconnect = [this] { sourceDisconnected(); };
    destinationConnection->afterConnect = [this] {
        destinationConnected();
        emit connectionOpened();
    };
    destinationConnection->afterDisconnect = [this] { destinationDisconnected(); };

    const std::pair<QPushButton*, void (MainWindow::*)()> clicks[] = {
        {sourceConnectButton, &MainWindow::connectSource},
        {destinationConnectButton, &MainWindow::connectDestination},
        {sourceDisconnectButton, &MainWindow::disconnectSource},
        {destinationDisconnectButton, &MainWindow::disconnectDestination},
        {productImportButton, &MainWindow::importProducts},
        {clientImportButton, &MainWindow::importClients},
        {supplierImportButton, &MainWindow::importSuppliers},
        {sectionImportButton, &MainWindow::importSections},
        {paymentPlanImportButton, &MainWindow::importPaymentPlans},
        {priceCompareButton, &MainWindow::comparePrices},
        {stockCompareButton, &MainWindow::compareStock},
        {pricePrintButton, &MainWindow::printPriceListing},
        {stockPrintButton, &MainWindow::printStockListing},
    };
    for (const auto& [b, handler] : clicks) {
        connect(b, &QPushButton::clicked, this,
                [this, h = handler] { guard([this, h] { (this->*h)(); }); });
    }
    // Each grid writes the rows the operator changes to its query's table; not while a handler
    // runs, as a run walks those queries.
    const std::pair<DbGrid*, const char*> tables[] = {
        {productGrid, "produtoS"},         {clientGrid, "clientes"},
        {supplierGrid, "fornecedores"},    {sectionGrid, "grupos"},
        {paymentPlanGrid, "planopag"},     {cardBrandGrid, "bandeira"},
        {receivablesGrid, "contareceber"}, {payablesGrid, "contapagar"},
    };
    for (const auto& [grid, table] : tables) {
        grid->setUpdateTable(QLatin1String(table));
        grid->setLocked([this] { return busy_; });
    }
    connect(productGrid, &DbGrid::titleClick, this,
            [this](const QString& field) { guard([this, field] { sortProducts(field); }); });
}

bool MainWindow::guard(const std::function<void()>& handler) {
    if (busy_) return false;
    {
        BusyScope scope(busy_);
        runStopped_ = false;
        try {
            handler();
        } catch (const ui::SilentAbort&) {
        } catch (const runstop::Stopped&) {
            runStopped_ = true;
        } catch (const db::DbError& e) {
            ui::MsgBox::error(this, e.message());
        } catch (const std::exception& e) {
            ui::MsgBox::error(this, QString::fromUtf8(e.what()));
        }
    }
    // A server found gone shows as disconnected, and the next action connects again.
    for (db::Connection* c : {sourceConnection.get(), destinationConnection.get()})
        c->closeIfLost();
    afterHandler();
    return true;
}

db::Connection& MainWindow::connection(const QString& name) const {
    for (db::Connection* c : {sourceConnection.get(), destinationConnection.get()})
        if (c->name() == name) return *c;
    throw std::invalid_argument("no connection " + name.toStdString());
}

db::Query& MainWindow::query(const QString& name) {
    for (db::Query* q :
         {sourceProducts.get(), sourceClients.get(), sourceSuppliers.get(), sourceSections.get(),
          sourcePaymentPlans.get(), sourceCardBrands.get(), sourceReceivables.get(),
          sourcePayables.get(), sourceCount.get(), sourceStock.get(), productWriter.get(),
          destinationLookup.get(), phoneList.get(), phoneFix.get()})
        if (q->name() == name) return *q;
    throw std::invalid_argument("no query " + name.toStdString());
}

void MainWindow::onCreated() {
    pages->setCurrentIndex(0);
}

void MainWindow::connectSource() {
    sourceConnection->disconnect();
    sourceConnection->setServer(sourceServerEdit->text());
    sourceConnection->setDatabase(sourceDatabaseEdit->text());
    try {
        sourceConnection->connect();
    } catch (const db::DbError& e) {
        ui::MsgBox::warning(
            this, QStringLiteral("Não foi possível conectar ao banco de dados\r") + e.message());
        throw ui::SilentAbort();
    }
    sourceProducts->Open();
    sourceSuppliers->Open();
    sourceSections->Open();
}

void MainWindow::connectDestination() {
    destinationConnection->disconnect();
    const QString typed = destinationDatabaseEdit->text();
    const bool standard = typed == QLatin1String("padrao") || typed == QStringLiteral("padrão");
    destinationConnection->setDatabase(standard ? QStringLiteral("beleza") : typed);
    destinationConnection->setServer(destinationServerEdit->text());
    try {
        destinationConnection->connect();
    } catch (...) {
        ui::MsgBox::warning(this,
                            QStringLiteral("Não foi possível conectar ao banco de dados Mirova"));
        throw ui::SilentAbort();
    }
}

void MainWindow::disconnectSource() {
    sourceConnection->disconnect();
}

void MainWindow::disconnectDestination() {
    destinationConnection->disconnect();
}

void MainWindow::sourceConnected() {
    sourceStatus->setText(kConnected);
}

void MainWindow::sourceDisconnected() {
    sourceStatus->setText(kDisconnected);
}

void MainWindow::destinationConnected() {
    destinationStatus->setText(kConnected);
}

void MainWindow::destinationDisconnected() {
    destinationStatus->setText(kDisconnected);
}

void MainWindow::sortProducts(const QString& fieldName) {
    const QString ascending = fieldName + QLatin1String(" ASC");
    sourceProducts->SetIndexFieldNames(sourceProducts->IndexFieldNames() == ascending
                                           ? fieldName + QLatin1String(" DESC")
                                           : ascending);
    sourceProducts->First();
}
