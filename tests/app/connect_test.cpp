/*
 * Tests the main window's connect and disconnect buttons against a source and a destination
 * database made once for the suite: which queries and grids open, what the status labels say, what
 * boxes a failure shows, how the standard database word is read, how guard refuses a handler while
 * another runs and reports uncaught errors, and how clicks on the product titles sort. SetUp fills
 * the edit boxes with the suite's databases and wraps each connection's afterConnect and
 * afterDisconnect so every event is logged in order while the window's own handlers still run.
 * MsgBox is in test mode, so boxes are recorded in MsgBox::shown() and questions take queued
 * answers.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "app/dbgrid.h"
#include "app/mainwindow.h"
#include "platform/db/dberror.h"
#include "platform/db/textforms.h"
#include "platform/ui/msgbox.h"
#include "support/printers.h"
#include "support/testenv.h"

namespace {

// Status label texts for a connected and a disconnected side, as lblSys (source) and lblWay
// (destination) show them.
const QString kConnected = QStringLiteral("CONECTADO");
const QString kDisconnected = QStringLiteral("DESCONECTADO");
// A host name under the .invalid domain, which never resolves, so a connect to it fails at name
// lookup.
const QString kNoHost = QStringLiteral("nohost.invalid");

// The window on databases of its own, with the edit boxes pointing at them.
class Connect : public ::testing::Test {
  protected:
    // The two fresh databases are made once and shared by every test of the suite; they are kept
    // behind static pointers that TearDownTestSuite deletes.
    static void SetUpTestSuite() {
        source = new QString(testenv::freshSourceDatabase(QStringLiteral("window_connect")));
        destination =
            new QString(testenv::freshDestinationDatabase(QStringLiteral("window_connect")));
    }
    static void TearDownTestSuite() {
        delete source;
        delete destination;
    }

    // Test mode and an empty record come first, so each test sees only the boxes its own steps
    // showed.
    void SetUp() override {
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
        form =
            std::make_unique<MainWindow>(testenv::zelvan(*source), testenv::mirova(*destination));
        form->show();
        // The edit boxes are what the connect buttons read, so they are pointed at the suite's
        // databases on the local server.
        form->part<QLineEdit>("edtDataBase")->setText(*source);
        form->part<QLineEdit>("edtServer")->setText(QStringLiteral("localhost"));
        form->part<QLineEdit>("edtBanco")->setText(*destination);
        form->part<QLineEdit>("edtServidor")->setText(QStringLiteral("localhost"));
        // Record every connection event in order, on top of the window's own handlers.
        for (auto [conn, tag] : {std::pair{&form->connection("Zelvan"), "Zelvan"},
                                 std::pair{&form->connection("Mirova"), "Mirova"}}) {
            // The window's handlers are copied out before being replaced; each wrapper calls its
            // copy, so the window still updates its labels and grids, and calling
            // conn->afterConnect from inside the wrapper instead would call the wrapper itself
            // again.
            auto connected = conn->afterConnect;
            auto disconnected = conn->afterDisconnect;
            const QString name = QLatin1String(tag);
            conn->afterConnect = [this, connected, name] {
                events << name + QStringLiteral(" connect");
                connected();
            };
            conn->afterDisconnect = [this, disconnected, name] {
                events << name + QStringLiteral(" disconnect");
                disconnected();
            };
        }
    }
    void TearDown() override {
        // Every answer a test queued must have been taken by a question; a leftover means an
        // expected question never came.
        EXPECT_EQ(ui::MsgBox::unansweredQuestions(), 0);
        form.reset();
        ui::MsgBox::reset();
    }

    // Clicks and then lets queued events run, so work the click posts is finished before the test
    // checks anything.
    void press(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    static QStringList boxTexts() {
        QStringList out;
        for (const ui::ShownBox& b : ui::MsgBox::shown()) out << b.text;
        return out;
    }
    // The reason the server gives for a connection attempt, as the data layer reports it.
    static QString serverReason(const QString& server, const QString& database) {
        auto probe = testenv::zelvan(database);
        probe->setServer(server);
        try {
            probe->connect();
        } catch (const db::DbError& e) {
            return e.message();
        }
        throw std::runtime_error("the probe connected");
    }

    static QString* source;
    static QString* destination;
    std::unique_ptr<MainWindow> form;
    QStringList events;
};

QString* Connect::source = nullptr;
QString* Connect::destination = nullptr;

// Finds a column by field name ignoring case, or -1 when there is none; callers assert the result
// is not negative before using it.
int findColumn(const QueryGridModel* m, const QString& name) {
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->fieldName(c).compare(name, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

TEST_F(Connect, SourceConnectFillsTheThreeBrowsingGridsAndXEmptiesThem) {
    // Button1 connects the source; no box must appear, and the log must hold exactly one Zelvan
    // connect.
    press(form->part<QPushButton>("Button1"));
    EXPECT_TRUE(ui::MsgBox::shown().isEmpty()) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(form->part<QLabel>("lblSys")->text(), kConnected);
    EXPECT_EQ(events, QStringList{QStringLiteral("Zelvan connect")});

    // The three grids that a source connect fills, each paired with the query it shows.
    const std::pair<DbGrid*, db::Query*> opened[] = {
        {form->part<DbGrid>("DBGrid1"), &form->query("qryProd")},
        {form->part<DbGrid>("DBGrid3"), &form->query("qryFornec")},
        {form->part<DbGrid>("DBGrid4"), &form->query("qrySecao")}};
    for (const auto& [grid, query] : opened) {
        SCOPED_TRACE(grid->objectName().toStdString());
        EXPECT_TRUE(query->Active());
        EXPECT_GT(grid->model()->rowCount(), 0);
        // The grid has as many rows as the query has available and as many columns as the query
        // has fields.
        EXPECT_EQ(grid->model()->rowCount(), query->rowsAvailable());
        EXPECT_EQ(grid->model()->columnCount(), query->columns().size());
        // The query's current row is the grid's selected line.
        const QModelIndexList selected = grid->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        // Exactly one row is selected, and it is the query's current row.
        EXPECT_EQ(selected[0].row(), query->currentPosition());
    }
    // The other source queries stay closed after a connect, and their five grids stay empty.
    for (db::Query* q :
         {&form->query("qryCliente"), &form->query("qryPlano"), &form->query("qryBandeira"),
          &form->query("qryReceber"), &form->query("qryPagar"), &form->query("qryConta")})
        EXPECT_FALSE(q->Active()) << q->name().toStdString();
    for (DbGrid* g : {form->part<DbGrid>("DBGrid2"), form->part<DbGrid>("DBGrid5"),
                      form->part<DbGrid>("DBGrid6"), form->part<DbGrid>("DBGrid7"),
                      form->part<DbGrid>("DBGrid8")})
        EXPECT_EQ(g->model()->rowCount(), 0) << g->objectName().toStdString();

    // The section grid shows the text forms of the source rows, accents included.
    QueryGridModel* sections = form->part<DbGrid>("DBGrid4")->gridModel();
    while (sections->canFetchMore({})) sections->fetchMore({});
    // Checked after every row has been fetched, since the model may hold only part of the rows
    // until fetchMore runs.
    EXPECT_EQ(sections->rowCount(), 9);
    const int code = findColumn(sections, QStringLiteral("codigo"));
    const int text = findColumn(sections, QStringLiteral("descricao"));
    ASSERT_GE(code, 0);
    ASSERT_GE(text, 0);
    QStringList rows;
    for (int r = 0; r < sections->rowCount(); ++r)
        rows << sections->index(r, code).data().toString() + u'=' +
                    sections->index(r, text).data().toString();
    EXPECT_TRUE(rows.contains(QStringLiteral("2=Seção de Açúcar")))
        << rows.join(u'|').toStdString();
    // The row with code 8 reads "8=", so a null description is shown as empty text.
    EXPECT_TRUE(rows.contains(QStringLiteral("8="))) << "a null reads as empty text";

    // Button3 disconnects the source: its queries close, and each grid drops both its rows and its
    // columns.
    press(form->part<QPushButton>("Button3"));
    EXPECT_EQ(form->part<QLabel>("lblSys")->text(), kDisconnected);
    EXPECT_FALSE(form->connection("Zelvan").connected());
    for (const auto& [grid, query] : opened) {
        EXPECT_FALSE(query->Active());
        EXPECT_EQ(grid->model()->rowCount(), 0) << grid->objectName().toStdString();
        EXPECT_EQ(grid->model()->columnCount(), 0) << grid->objectName().toStdString();
    }

    // "X" on a closed connection does nothing at all.
    events.clear();
    // A second Button3 on the closed source fires no handler, leaves the label as it was and shows
    // no box.
    press(form->part<QPushButton>("Button3"));
    EXPECT_TRUE(events.isEmpty()) << events.join(u'|').toStdString();
    EXPECT_EQ(form->part<QLabel>("lblSys")->text(), kDisconnected);
    EXPECT_TRUE(ui::MsgBox::shown().isEmpty());
}

// Connecting a source that is already connected logs a disconnect between the two connects and
// ends connected with rows in the product grid.
TEST_F(Connect, ConnectingAnOpenSourceDisconnectsFirst) {
    press(form->part<QPushButton>("Button1"));
    press(form->part<QPushButton>("Button1"));
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("Zelvan connect"), QStringLiteral("Zelvan disconnect"),
                           QStringLiteral("Zelvan connect")}));
    EXPECT_EQ(form->part<QLabel>("lblSys")->text(), kConnected);
    EXPECT_GT(form->part<DbGrid>("DBGrid1")->model()->rowCount(), 0);
    EXPECT_TRUE(ui::MsgBox::shown().isEmpty());
}

// Two ways a source connect fails: a host that never resolves, and a database file the server
// lacks. Each must show exactly one warning.
TEST_F(Connect, AFailedSourceConnectShowsTheSentenceAndTheServersReasonOnce) {
    const struct {
        const char* what;
        QString server;
        QString database;
        QString says;  // how the sentence under the fixed line begins
    } cases[] = {
        {"unknown server", kNoHost, *source,
         QStringLiteral("O nome de servidor 'nohost.invalid' de Zelvan não é conhecido")},
        {"missing database file", QStringLiteral("localhost"),
         QStringLiteral("/tmp/importacaldrin/fb/no_such_file.fdb"),
         QStringLiteral("O servidor de Zelvan (servidor localhost, porta ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::MsgBox::reset();
        events.clear();
        form->part<QLineEdit>("edtServer")->setText(c.server);
        form->part<QLineEdit>("edtDataBase")->setText(c.database);
        // The reason is taken from a separate probe before the press, so the box is compared with
        // the data layer's own message for this server and database.
        const QString reason = serverReason(c.server, c.database);
        ASSERT_FALSE(reason.isEmpty());

        press(form->part<QPushButton>("Button1"));
        ASSERT_EQ(ui::MsgBox::shown().size(), 1) << boxTexts().join(u'|').toStdString();
        const ui::ShownBox& box = ui::MsgBox::shown()[0];
        EXPECT_EQ(box.kind, ui::BoxKind::Warning);
        EXPECT_EQ(box.caption, QStringLiteral("Atenção"));
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        // The fixed first line, then the sentence that says what to do; the server's own
        // reason among the details.
        EXPECT_TRUE(box.text.startsWith(
            QStringLiteral("Não foi possível conectar ao banco de dados\r") + c.says))
            << box.text.toStdString();
        EXPECT_TRUE(box.details.contains(reason)) << box.details.toStdString();
        EXPECT_EQ(form->part<QLabel>("lblSys")->text(), kDisconnected);
        EXPECT_FALSE(form->connection("Zelvan").connected());
        EXPECT_FALSE(form->query("qryProd").Active());
        // No event is logged, since afterConnect runs only after a connect succeeds.
        EXPECT_TRUE(events.isEmpty());
        // The connection's profile keeps the server and database typed in the boxes even though
        // the connect failed.
        EXPECT_EQ(form->connection("Zelvan").profile().server, c.server);
        EXPECT_EQ(form->connection("Zelvan").profile().database, c.database);
    }
    EXPECT_FALSE(form->busy());
}

// A failed destination connect shows only the fixed sentence naming Mirova, with no reason
// sentence, and lblWay stays DESCONECTADO.
TEST_F(Connect, AFailedDestinationConnectShowsOnlyTheFixedSentence) {
    form->part<QLineEdit>("edtServidor")->setText(kNoHost);
    press(form->part<QPushButton>("Button2"));
    ASSERT_EQ(ui::MsgBox::shown().size(), 1) << boxTexts().join(u'|').toStdString();
    const ui::ShownBox& box = ui::MsgBox::shown()[0];
    EXPECT_EQ(box.kind, ui::BoxKind::Warning);
    EXPECT_EQ(box.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(box.text, QStringLiteral("Não foi possível conectar ao banco de dados Mirova"));
    EXPECT_EQ(form->part<QLabel>("lblWay")->text(), kDisconnected);
    EXPECT_FALSE(form->connection("Mirova").connected());
    EXPECT_EQ(form->connection("Mirova").profile().server, kNoHost);
}

TEST_F(Connect, DestinationConnectOpensNothingAndXDisconnects) {
    // Button2 connects the destination without opening tblProd or qryTeste, and the source label
    // does not change.
    press(form->part<QPushButton>("Button2"));
    EXPECT_TRUE(ui::MsgBox::shown().isEmpty()) << boxTexts().join(u'|').toStdString();
    EXPECT_EQ(form->part<QLabel>("lblWay")->text(), kConnected);
    EXPECT_EQ(form->connection("Mirova").profile().database, *destination);
    for (db::Query* q : {&form->query("tblProd"), &form->query("qryTeste")})
        EXPECT_FALSE(q->Active()) << q->name().toStdString();
    EXPECT_EQ(form->part<QLabel>("lblSys")->text(), kDisconnected) << "the source is left alone";

    // Button4 disconnects the destination; a second press on the closed side logs nothing.
    press(form->part<QPushButton>("Button4"));
    EXPECT_EQ(form->part<QLabel>("lblWay")->text(), kDisconnected);
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("Mirova connect"), QStringLiteral("Mirova disconnect")}));
    events.clear();
    press(form->part<QPushButton>("Button4"));
    EXPECT_TRUE(events.isEmpty());
    // The connection keeps the place it was given for a later implicit connect.
    EXPECT_EQ(form->connection("Mirova").profile().database, *destination);
}

// Only "padrão" and "padrao" exactly as written become the database "beleza"; another case, a
// space before or after, or an empty box is passed on as typed.
TEST_F(Connect, OnlyTheExactStandardWordMeansTheStandardDatabase) {
    const struct {
        QString typed;
        QString database;
    } cases[] = {
        {QStringLiteral("padrão"), QStringLiteral("beleza")},
        {QStringLiteral("padrao"), QStringLiteral("beleza")},
        {QStringLiteral("Padrão"), QStringLiteral("Padrão")},
        {QStringLiteral("PADRAO"), QStringLiteral("PADRAO")},
        {QStringLiteral(" padrão"), QStringLiteral(" padrão")},
        {QStringLiteral("padrao "), QStringLiteral("padrao ")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        form->part<QLineEdit>("edtBanco")->setText(c.typed);
        press(form->part<QPushButton>("Button2"));
        EXPECT_EQ(form->connection("Mirova").profile().database, c.database)
            << c.typed.toStdString();
        // Whether the server has such a database is its business: either the label turned
        // CONECTADO or there was exactly the fixed warning.
        if (!form->connection("Mirova").connected()) {
            // When the server refused the database, the latest box must be the fixed destination
            // warning.
            ASSERT_FALSE(ui::MsgBox::shown().isEmpty()) << c.typed.toStdString();
            EXPECT_EQ(ui::MsgBox::shown().back().text,
                      QStringLiteral("Não foi possível conectar ao banco de dados Mirova"));
        }
        // Whatever the outcome, lblWay agrees with the connection's own connected state.
        EXPECT_EQ(form->part<QLabel>("lblWay")->text(),
                  form->connection("Mirova").connected() ? kConnected : kDisconnected);
    }
}

// With a database set, opening a query connects on its own, and the label turns CONECTADO through
// the same afterConnect handler; a disconnect turns it back and closes the query.
TEST_F(Connect, AnImplicitConnectTurnsTheLabel) {
    form->connection("Mirova").setDatabase(*destination);
    form->query("qryTeste").SQL().Add(QStringLiteral("select count(*) from cadsecao"));
    form->query("qryTeste").Open();
    EXPECT_EQ(form->part<QLabel>("lblWay")->text(), kConnected);
    form->connection("Mirova").disconnect();
    EXPECT_EQ(form->part<QLabel>("lblWay")->text(), kDisconnected);
    EXPECT_FALSE(form->query("qryTeste").Active());
}

// Clicks that arrive while a guarded handler lets the event loop run are dropped: neither the
// disconnect by Button3 nor the reconnect by Button1 happens, and a nested guard call returns
// false without running its handler.
TEST_F(Connect, NoHandlerStartsWhileAnotherRuns) {
    press(form->part<QPushButton>("Button1"));
    ASSERT_TRUE(form->connection("Zelvan").connected());
    bool innerRan = false;
    const bool ran = form->guard([&] {
        // A click that arrives while this handler lets the event loop run.
        QTimer::singleShot(0, form->part<QPushButton>("Button3"), [this] {
            QTest::mouseClick(form->part<QPushButton>("Button3"), Qt::LeftButton);
        });
        QTimer::singleShot(0, form->part<QPushButton>("Button1"),
                           [this] { form->part<QPushButton>("Button1")->click(); });
        // The second call lets anything that the first call's clicks posted also run while the
        // outer handler is still going.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(form->guard([&] { innerRan = true; }));
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(innerRan);
    EXPECT_TRUE(form->connection("Zelvan").connected());
    EXPECT_EQ(form->part<QLabel>("lblSys")->text(), kConnected);
    // The log still holds only the first connect, so neither a disconnect nor a reconnect ran.
    EXPECT_EQ(events, QStringList{QStringLiteral("Zelvan connect")}) << "no reconnect either";
    EXPECT_FALSE(form->busy());

    // Once the handler has ended, the same button works.
    press(form->part<QPushButton>("Button3"));
    EXPECT_FALSE(form->connection("Zelvan").connected());
}

// guard returns true in every case and clears busy. A DbError or other exception is shown in one
// Error box captioned "IMPORTAR ZELVAN"; a period is added to a text without one ("...not found"
// becomes "...not found.") but not to one that has it ("ended." stays). SilentAbort and a handler
// that throws nothing show no box.
TEST_F(Connect, TheGuardShowsUncaughtErrorsAndKeepsGoing) {
    const struct {
        const char* what;
        std::function<void()> handler;
        const char* shown;  // nullptr: no box
    } cases[] = {
        {"data error", [] { throw db::DbError(QStringLiteral("qryProd: Field 'x' not found")); },
         "qryProd: Field 'x' not found."},
        {"other error", [] { throw std::runtime_error("ended."); }, "ended."},
        {"silent abort", [] { throw ui::SilentAbort(); }, nullptr},
        {"no error", [] {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::MsgBox::reset();
        EXPECT_TRUE(form->guard(c.handler));
        if (c.shown) {
            ASSERT_EQ(ui::MsgBox::shown().size(), 1);
            EXPECT_EQ(ui::MsgBox::shown()[0].kind, ui::BoxKind::Error);
            EXPECT_EQ(ui::MsgBox::shown()[0].caption, QStringLiteral("IMPORTAR ZELVAN"));
            EXPECT_EQ(ui::MsgBox::shown()[0].text, QString::fromUtf8(c.shown));
        } else {
            EXPECT_TRUE(ui::MsgBox::shown().isEmpty());
        }
        EXPECT_FALSE(form->busy());
    }
    // After all four cases the window still connects normally.
    ui::MsgBox::reset();
    press(form->part<QPushButton>("Button1"));
    EXPECT_EQ(form->part<QLabel>("lblSys")->text(), kConnected);
}

// A click on a new column sorts it ascending; a second click on the same column turns it
// descending, and a third turns it ascending again. Going back to column 0 after column 1 starts
// ascending. Every click moves to the first record and selects grid row 0.
TEST_F(Connect, ProductTitlesSortAscendingThenDescending) {
    press(form->part<QPushButton>("Button1"));
    QueryGridModel* products = form->part<DbGrid>("DBGrid1")->gridModel();
    ASSERT_GE(products->columnCount(), 2);
    const QString a = products->fieldName(0);
    const QString b = products->fieldName(1);
    QHeaderView* titles = form->part<DbGrid>("DBGrid1")->horizontalHeader();
    const struct {
        int section;
        QString sort;
    } clicks[] = {
        {0, a + " ASC"}, {0, a + " DESC"}, {0, a + " ASC"}, {1, b + " ASC"}, {0, a + " ASC"}};
    for (const auto& c : clicks) {
        emit titles->sectionClicked(c.section);
        EXPECT_EQ(form->query("qryProd").IndexFieldNames(), c.sort);
        EXPECT_EQ(form->query("qryProd").RecNo(), 1);
        EXPECT_EQ(form->part<DbGrid>("DBGrid1")->selectionModel()->selectedRows().value(0).row(),
                  0);
    }
    EXPECT_TRUE(ui::MsgBox::shown().isEmpty()) << boxTexts().join(u'|').toStdString();
    // The grid shows the rows in the query's new order.
    for (int r = 0; r < products->rowCount(); ++r)
        EXPECT_EQ(products->index(r, 0).data().toString(),
                  db::textform::toText(form->query("qryProd").valueAt(r, 0)));

    // With the source closed the sort text is kept and the move to the first row fails.
    press(form->part<QPushButton>("Button3"));
    // With the source closed, sortProducts still stores the sort text, then moving to the first
    // row fails; guard shows that as the one box.
    form->guard([this, b] { form->sortProducts(b); });
    EXPECT_EQ(form->query("qryProd").IndexFieldNames(), b + " ASC");
    ASSERT_EQ(ui::MsgBox::shown().size(), 1);
    EXPECT_EQ(ui::MsgBox::shown()[0].text,
              QStringLiteral("qryProd: Cannot perform this operation on a closed dataset."));
}

}  // namespace
