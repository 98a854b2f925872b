/*
 * Runs the tool's one window. The constructor creates the queries before the controls, because
 * each import page binds its grid to one of them. It wires the events last, once the buttons and
 * grids exist. Every click and title click goes through guard. guard refuses a second handler
 * while one runs, turns each caught exception into a box or a quiet end, and then closes lost
 * connections and calls afterHandler. Callbacks on the connections keep the two status labels
 * current. The destructor unhooks the grids and callbacks before the members go.
 */
#include "app/UImportar.h"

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

// Texts of the status labels lblSys and lblWay.
const QString kConnected = QStringLiteral("CONECTADO");
const QString kDisconnected = QStringLiteral("DESCONECTADO");

// Clears the busy flag however the handler ends.
class BusyScope {
  public:
    // Sets the flag now and clears it in the destructor, so stack unwinding also clears it.
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& flag_;
};

}  // namespace

TForm1::TForm1(std::unique_ptr<db::Connection> zelvan, std::unique_ptr<db::Connection> mirova,
               QWidget* parent)
    : QWidget(parent), Zelvan(std::move(zelvan)), Mirova(std::move(mirova)) {
    runstop::clear();
    // Order matters: buildWindow dereferences the queries (qryProd and the rest) to bind grids,
    // and wireEvents connects buttons and grids that only buildWindow creates.
    createQueries();
    createReport();
    buildWindow();
    wireEvents();
    FormCreate();
}

TForm1::~TForm1() {
    // The grids and the status labels outlive the queries and connections (they go with the
    // widget tree, after the members), so cut every tie to them first.
    for (DbGrid* g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5, DBGrid6, DBGrid7, DBGrid8})
        if (g) g->detachQuery();
    // The callbacks capture this and write to the labels, so they are emptied before any later
    // disconnect could reach a window being torn down.
    for (db::Connection* c : {Zelvan.get(), Mirova.get()}) {
        c->afterConnect = nullptr;
        c->afterDisconnect = nullptr;
    }
}

void TForm1::createQueries() {
    db::Connection& z = *Zelvan;
    db::Connection& m = *Mirova;
    // An empty statement leaves a work query for its run to fill in.
    auto make = [](const char* name, db::Connection& c, const char* sql) {
        return std::make_unique<db::Query>(QLatin1String(name), c, QLatin1String(sql));
    };
    qryProd = make("qryProd", z, "select * from produtoS");
    qryCliente = make("qryCliente", z, "select * from clientes ");
    qryFornec = make("qryFornec", z, "select * from fornecedores");
    qrySecao = make("qrySecao", z, "select * from grupos");
    qryPlano = make("qryPlano", z, "select * from planopag");
    qryBandeira = make("qryBandeira", z, "select * from bandeira");
    qryReceber = make("qryReceber", z, "select * from contareceber");
    qryPagar = make("qryPagar", z, "select * from contapagar");
    // The work queries get their statements from the runs that use them.
    qryConta = make("qryConta", z, "");
    qryEstoque = make("qryEstoque", z, "");
    // The stock comparison's fixed statement, added line by line: products joined to their stock
    // on procod, ordered by prodes.
    for (const char* line :
         {"select produto.procod,produto.prodes,estoque.datultsai ", ",estoque.estatu",
          "from produto,estoque", "where produto.procod=estoque.procod", "order by produto.prodes"})
        qryEstoque->SQL().Add(QLatin1String(line));

    // The only destination query with a statement of its own, the whole of cadprod.
    tblProd = make("tblProd", m, "select * from cadprod");
    qryTeste = make("qryTeste", m, "");
    qryLista = make("qryLista", m, "");
    qryCorrige = make("qryCorrige", m, "");
}

void TForm1::wireEvents() {
    // Set on the connections rather than called from the buttons, so a connection opened or
    // closed by anything (an import connecting implicitly, say) updates its label too.
    Zelvan->afterConnect = [this] {
        ZelvanAfterConnect();
        // Emitted after the label is set, so a listener sees the label already updated.
        emit connectionOpened();
    };
    Zelvan->afterDisconnect = [this] { ZelvanAfterDisconnect(); };
    Mirova->afterConnect = [this] {
        MirovaAfterConnect();
        emit connectionOpened();
    };
    Mirova->afterDisconnect = [this] { MirovaAfterDisconnect(); };

    // Each button paired with its handler, all connected in one loop below.
    const std::pair<QPushButton*, void (TForm1::*)()> clicks[] = {
        {Button1, &TForm1::Button1Click},   {Button2, &TForm1::Button2Click},
        {Button3, &TForm1::Button3Click},   {Button4, &TForm1::Button4Click},
        {Button5, &TForm1::Button5Click},   {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click},   {Button8, &TForm1::Button8Click},
        {Button12, &TForm1::Button12Click}, {Button13, &TForm1::Button13Click},
        {Button15, &TForm1::Button15Click}, {Button16, &TForm1::Button16Click},
        {Button14, &TForm1::Button14Click},
    };
    for (const auto& [b, handler] : clicks) {
        // The member pointer is copied into the lambda, and every click runs inside guard, so a
        // click during a run is ignored.
        connect(b, &QPushButton::clicked, this,
                [this, h = handler] { guard([this, h] { (this->*h)(); }); });
    }
    // Each grid writes the rows the operator changes to its query's table; not while a handler
    // runs, as a run walks those queries.
    const std::pair<DbGrid*, const char*> tables[] = {
        {DBGrid1, "produtoS"},     {DBGrid2, "clientes"},   {DBGrid3, "fornecedores"},
        {DBGrid4, "grupos"},       {DBGrid8, "planopag"},   {DBGrid5, "bandeira"},
        {DBGrid6, "contareceber"}, {DBGrid7, "contapagar"},
    };
    for (const auto& [grid, table] : tables) {
        grid->setUpdateTable(QLatin1String(table));
        // The predicate reads busy_ each time it is asked, so a grid locks exactly while a handler
        // runs.
        grid->setLocked([this] { return busy_; });
    }
    // Re-sorting goes through guard too, because a running import or comparison walks qryProd.
    connect(DBGrid1, &DbGrid::titleClick, this,
            [this](const QString& field) { guard([this, field] { DBGrid1TitleClick(field); }); });
}

// When refused it returns at once, without touching runStopped_ or calling afterHandler.
bool TForm1::guard(const std::function<void()>& handler) {
    if (busy_) return false;
    {
        // The inner block ends the scope before the connection checks, so afterHandler already
        // sees busy_ false.
        BusyScope scope(busy_);
        // Cleared per run, so it only ever reflects the handler that just ended.
        runStopped_ = false;
        try {
            // The specific catches come before std::exception, so none of them is taken by the
            // general box. Anything matched by none of the clauses leaves guard.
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
    for (db::Connection* c : {Zelvan.get(), Mirova.get()}) c->closeIfLost();
    // Runs for every accepted handler, including one that ended in an error or a stop.
    afterHandler();
    return true;
}

void TForm1::FormCreate() {
    PageControl1->setCurrentIndex(0);
}

void TForm1::Button1Click() {
    // Disconnects first, so the server and database typed in take effect on the next connect.
    Zelvan->disconnect();
    Zelvan->setServer(edtServer->text());
    Zelvan->setDatabase(edtDataBase->text());
    try {
        Zelvan->connect();
    } catch (const db::DbError& e) {
        ui::MsgBox::warning(
            this, QStringLiteral("Não foi possível conectar ao banco de dados\r") + e.message());
        // The warning already told the operator, so guard ends the handler without a second box.
        throw ui::SilentAbort();
    }
    // Only the products, suppliers and sections queries open on connect.
    qryProd->Open();
    qryFornec->Open();
    qrySecao->Open();
}

void TForm1::Button2Click() {
    Mirova->disconnect();
    const QString typed = edtBanco->text();
    // Both spellings stand for the default database. The field starts as "padrão", so leaving it
    // untouched connects to "beleza".
    const bool standard = typed == QLatin1String("padrao") || typed == QStringLiteral("padrão");
    Mirova->setDatabase(standard ? QStringLiteral("beleza") : typed);
    Mirova->setServer(edtServidor->text());
    try {
        Mirova->connect();
    } catch (...) {
        ui::MsgBox::warning(this,
                            QStringLiteral("Não foi possível conectar ao banco de dados Mirova"));
        throw ui::SilentAbort();
    }
}

void TForm1::Button3Click() {
    Zelvan->disconnect();
}

void TForm1::Button4Click() {
    Mirova->disconnect();
}

void TForm1::ZelvanAfterConnect() {
    lblSys->setText(kConnected);
}

void TForm1::ZelvanAfterDisconnect() {
    lblSys->setText(kDisconnected);
}

void TForm1::MirovaAfterConnect() {
    lblWay->setText(kConnected);
}

void TForm1::MirovaAfterDisconnect() {
    lblWay->setText(kDisconnected);
}

// Toggles only the same field. If the order is "descricao ASC", clicking descricao gives
// "descricao DESC". A DESC order, another field, or no order at all gives "descricao ASC".
void TForm1::DBGrid1TitleClick(const QString& fieldName) {
    const QString ascending = fieldName + QLatin1String(" ASC");
    qryProd->SetIndexFieldNames(
        qryProd->IndexFieldNames() == ascending ? fieldName + QLatin1String(" DESC") : ascending);
    // Returns to the first row in the new order.
    qryProd->First();
}
