/*
 * Exercises db::Query against a fresh destination database per test, and checks results by reading
 * the tables back through testenv rather than through the query itself. Writes follow one order:
 * build the query with its statement, name the table and key with setUpdateTarget, Open, Edit or
 * Insert, assign fields, then ApplyUpdates. The tests check that only assigned columns reach the
 * table and that parameters are bound with their types. They also cover error texts, the text
 * forms of values, and cursor movement and ordering. The connection tests cover implicit connect,
 * the connect and disconnect events, and failure messages.
 */
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include "platform/db/dberror.h"
#include "platform/db/mysql.h"
#include "platform/db/settings.h"
#include "support/testenv.h"

using db::Query;

namespace {

// Fixture that gives each test its own database, created from the name "query", so rows inserted
// by one test never show up in another.
class DestinationQuery : public ::testing::Test {
  protected:
    void SetUp() override {
        database = testenv::freshDestinationDatabase(QStringLiteral("query"));
        // conn lives until the fixture is torn down, which is after the queries built from *conn
        // in each test body are gone.
        conn = testenv::mirova(database);
    }
    QString database;
    std::unique_ptr<db::Connection> conn;
};

QString single(const QString& database, const QString& sql) {
    const auto rows = testenv::destRows(database, sql);
    return rows.isEmpty() || rows[0].isEmpty() ? QStringLiteral("<none>") : rows[0][0];
}

}  // namespace

// Only secao is assigned, so comissao must keep 5.5, read back by the server as "5.50". The field
// is named "SECAO" here and "secao" below, so field lookup is expected to ignore case.
TEST_F(DestinationQuery, EditWritesOnlyTheAssignedColumns) {
    testenv::destExec(database,
                      "insert into cadsecao (codsecao, secao, comissao) values (7, 'Velha', 5.5)");
    Query q(QStringLiteral("tblSecao"), *conn,
            QStringLiteral("select * from cadsecao where codsecao = 7"));
    // The update target tells the query which table to write and that codsecao finds the row.
    q.setUpdateTarget(QStringLiteral("cadsecao"), {QStringLiteral("codsecao")});
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    q.Edit();
    q.FieldByName(QStringLiteral("SECAO")).SetAsString(QStringLiteral("Seção de Açúcar"));
    // The accented text checks that the value reaches the server and comes back unchanged.
    q.ApplyUpdates();
    EXPECT_EQ(testenv::destRows(database, "select codsecao, secao, comissao from cadsecao"),
              (QList<QStringList>{{"7", "Seção de Açúcar", "5.50"}}));
    // The query shows what it wrote.
    EXPECT_EQ(q.FieldByName(QStringLiteral("secao")).AsString(), QStringLiteral("Seção de Açúcar"));
}

// The alias and self-join hide the table, so the write depends only on setUpdateTarget. Only row 7
// has a partner whose codsecao is one more (8), hence one record.
TEST_F(DestinationQuery, RowsGoToTheTableTheQueryIsToldWhateverItsStatement) {
    testenv::destExec(database,
                      "insert into cadsecao (codsecao, secao) values (7, 'Velha'), (8, 'Outra')");
    // An alias and a join: nothing in the text could tell which table a row belongs to.
    Query q(QStringLiteral("qryTeste"), *conn,
            QStringLiteral(
                "select s.* from cadsecao s join cadsecao o on o.codsecao = s.codsecao + 1"));
    // keyOf is given no columns, so the key of cadsecao is expected to come from the connection.
    q.setUpdateTarget(QStringLiteral("cadsecao"),
                      db::RowWriter::keyOf(*conn, QStringLiteral("cadsecao"), {}));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    q.Edit();
    // The key itself changes from 7 to 70. The row must be found by the key as read, otherwise row
    // 7 would survive beside a new row 70.
    q.FieldByName(QStringLiteral("codsecao")).SetAsString(QStringLiteral("70"));
    q.FieldByName(QStringLiteral("secao")).SetAsString(QStringLiteral("Nova"));
    q.ApplyUpdates();
    EXPECT_EQ(testenv::destRows(database, "select codsecao, secao from cadsecao order by codsecao"),
              (QList<QStringList>{{"8", "Outra"}, {"70", "Nova"}}));
}

// The :x placeholder is expected to appear as ? in the error's statement, which is the text sent
// to the server. The message must carry the server's own reason.
TEST_F(DestinationQuery, ARefusedStatementsErrorCarriesTheStatementAndTheServersText) {
    Query q(QStringLiteral("qryTeste"), *conn,
            QStringLiteral("insert into nao_existe values (:x)"));
    q.ParamByName(QStringLiteral("x")).SetValue(1);
    try {
        q.Execute();
        // Reaching here means the insert into a missing table was accepted.
        FAIL() << "accepted";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("nao_existe' doesn't exist")))
            << e.message().toStdString();
        EXPECT_EQ(e.statement(), QStringLiteral("insert into nao_existe values (?)"));
    }
}

// An empty table opens with RecordCount 0 and Eof true, and Insert still works there.
TEST_F(DestinationQuery, InsertLeavesTheOtherColumnsToTheTableDefaults) {
    Query q(QStringLiteral("tblPlano"), *conn, QStringLiteral("select * from cadformapagamento"));
    q.setUpdateTarget(QStringLiteral("cadformapagamento"), {QStringLiteral("codforma")});
    q.Open();
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_TRUE(q.Eof());
    q.Insert();
    q.FieldByName(QStringLiteral("codforma")).SetAsString(QStringLiteral("3"));
    // Quotes, a semicolon, a comment marker and a backslash are expected to be stored byte for
    // byte, never read as statement syntax.
    q.FieldByName(QStringLiteral("descricao")).SetAsString(QStringLiteral("CARTÃO; 'drop' -- \\x"));
    q.ApplyUpdates();
    // parcelas was never assigned, so the row holds the table's default for it, 1 here.
    EXPECT_EQ(
        testenv::destRows(database, "select codforma, descricao, parcelas from cadformapagamento"),
        (QList<QStringList>{{"3", "CARTÃO; 'drop' -- \\x", "1"}}));
}

// The codsecao text fails integer conversion, so SetAsString throws before anything is applied.
// Close then drops the pending insert, and the table stays empty even though secao was already
// set.
TEST_F(DestinationQuery, AConversionErrorWritesNothingOfThatRow) {
    Query q(QStringLiteral("tblSecao"), *conn, QStringLiteral("select * from cadsecao"));
    q.setUpdateTarget(QStringLiteral("cadsecao"), {QStringLiteral("codsecao")});
    q.Open();
    q.Insert();
    q.FieldByName(QStringLiteral("secao")).SetAsString(QStringLiteral("x"));
    try {
        q.FieldByName(QStringLiteral("codsecao"))
            .SetAsString(QStringLiteral("1'; delete from cadsecao; --"));
        FAIL() << "accepted";
    } catch (const db::ConversionError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'1'; delete from cadsecao; --' is not a valid "
                                              "integer value for field 'codsecao'"));
    }
    q.Close();
    EXPECT_EQ(single(database, "select count(*) from cadsecao"), QStringLiteral("0"));
}

// The statement is built line by line. Six Add calls give six line breaks in Text(), so each added
// line is expected to end with one.
TEST_F(DestinationQuery, ExecuteBindsTypedParameters) {
    Query q(QStringLiteral("tblProd"), *conn);
    q.SQL().Add(QStringLiteral("insert into cadprod set "));
    q.SQL().Add(QStringLiteral(" codprod=:codprod"));
    q.SQL().Add(QStringLiteral(",descricao=:descricao"));
    q.SQL().Add(QStringLiteral(",revenda=:revenda"));
    q.SQL().Add(QStringLiteral(",punit=:punit"));
    q.SQL().Add(QStringLiteral(",QtEmbCompra=:QtEmbCompra"));
    q.SQL().Add(QStringLiteral(",dtcadastro=:dtcadastro"));
    EXPECT_EQ(q.SQL().Text().count(QLatin1Char('\n')), 6);
    q.ParamByName(QStringLiteral("codprod")).SetAsString(QStringLiteral("15"));
    // The ":y" inside the value must not be taken as a parameter, and the quotes must be stored as
    // written.
    q.ParamByName(QStringLiteral("descricao")).SetValue(QStringLiteral("O'Brien; \"x\" -- :y"));
    q.ParamByName(QStringLiteral("revenda")).SetValue(QChar(u'S'));
    // Read back as "1234567.89", so the double passes through the column without visible rounding.
    q.ParamByName(QStringLiteral("punit")).SetAsFloat(1234567.89);
    q.ParamByName(QStringLiteral("QtEmbCompra")).SetValue(1);
    q.ParamByName(QStringLiteral("dtcadastro"))
        .SetAsDateTime(QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
    q.Execute();
    EXPECT_EQ(
        testenv::destRows(
            database,
            "select codprod, descricao, revenda, punit, QtEmbCompra, dtcadastro from cadprod"),
        (QList<QStringList>{
            {"15", "O'Brien; \"x\" -- :y", "S", "1234567.89", "1", "2026-12-13 00:00:00"}}));
    // Asking for a name the statement does not hold throws rather than creating a parameter.
    EXPECT_THROW(q.ParamByName(QStringLiteral("nothere")), db::DbError);
}

// Values read as text use a comma for the decimal point and drop trailing zeros: 0.5000 gives
// "0,5" and -3.000 gives "-3". Dates read as dd/MM/yyyy, with the time only where the column holds
// one, and NULL reads as an empty string. obs was not inserted, so its text is the table's
// default.
TEST_F(DestinationQuery, TextFormsOfDestinationValues) {
    testenv::destExec(
        database,
        "insert into cadprod (codprod, punit, pcusto, qtestoque, dtcadastro, dtultvenda, "
        "descricao) "
        "values (1, 1234567.89, 0.5000, -3.000, '2024-03-05 14:07:09', '2024-03-05', NULL)");
    Query q(QStringLiteral("qryTeste"), *conn, QStringLiteral("select * from cadprod"));
    q.Open();
    const struct {
        const char* column;
        const char* text;
    } cases[] = {{"punit", "1234567,89"},
                 {"pcusto", "0,5"},
                 {"qtestoque", "-3"},
                 {"dtcadastro", "05/03/2024 14:07:09"},
                 {"dtultvenda", "05/03/2024"},
                 {"descricao", ""},
                 {"codprod", "1"},
                 {"obs", "sem obs"}};
    // The column name goes with each failure, so a wrong case can be told apart from the others.
    for (const auto& c : cases)
        EXPECT_EQ(q.FieldByName(QLatin1String(c.column)).AsString(), QString::fromUtf8(c.text))
            << c.column;
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("punit")).AsFloat(), 1234567.89);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("descricao")).AsFloat(), 0.0);  // null reads 0
    // obs holds text that is not a number, so AsFloat throws instead of returning 0 as it does for
    // NULL.
    EXPECT_THROW(q.FieldByName(QStringLiteral("obs")).AsFloat(), db::ConversionError);
}

// The message starts with the query's name, so the query that asked for the field can be found
// from the text alone.
TEST_F(DestinationQuery, MissingFieldNamesTheQuery) {
    Query q(QStringLiteral("qryTeste"), *conn, QStringLiteral("select * from cadsecao"));
    q.Open();
    try {
        q.FieldByName(QStringLiteral("naoexiste"));
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("qryTeste: Field 'naoexiste' not found"));
    }
}

TEST_F(DestinationQuery, CursorOperations) {
    testenv::destExec(database,
                      "insert into cadsecao (codsecao, secao) values (1,'b'),(2,'a'),(3,'c')");
    Query q(QStringLiteral("q"), *conn, QStringLiteral("select * from cadsecao order by codsecao"));
    // Moving the cursor on a query that was never opened throws.
    EXPECT_THROW(q.First(), db::DbError);  // closed dataset
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    QStringList walked;
    // RecNo counts from 1, so each entry joins the name with its position: "b1", "a2", "c3".
    for (q.First(); !q.Eof(); q.Next())
        walked << q.FieldByName(QStringLiteral("secao")).AsString() + QString::number(q.RecNo());
    EXPECT_EQ(walked, (QStringList{"b1", "a2", "c3"}));
    EXPECT_EQ(q.RecNo(), 3);  // Next past the last row stays on it
    // Open on an open query is not re-run.
    testenv::destExec(database, "insert into cadsecao (codsecao, secao) values (4,'d')");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    // Refresh re-runs the statement and picks up row 4, which a second Open did not.
    q.Refresh();
    EXPECT_EQ(q.RecordCount(), 4);

    auto order = [&] {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName(QStringLiteral("secao")).AsString();
        return out;
    };
    // The rows are ordered by secao whatever the statement's own order by codsecao says. The count
    // stays 4, so reordering adds and loses no rows.
    q.SetIndexFieldNames(QStringLiteral("secao ASC"));
    EXPECT_EQ(order(), (QStringList{"a", "b", "c", "d"}));
    q.SetIndexFieldNames(QStringLiteral("secao DESC"));
    EXPECT_EQ(order(), (QStringList{"d", "c", "b", "a"}));
    EXPECT_EQ(q.RecordCount(), 4);
    q.Close();
    q.Open();  // the order stays in force when reopened
    EXPECT_EQ(order(), (QStringList{"d", "c", "b", "a"}));
}

// Uses no fixture, so the event hooks can be set before anything connects.
TEST(Connections, ImplicitConnectAndEvents) {
    const QString database = testenv::freshDestinationDatabase(QStringLiteral("conn"));
    auto conn = testenv::mirova(database);
    QStringList events;
    conn->afterConnect = [&] { events << "connect"; };
    conn->afterDisconnect = [&] { events << "disconnect"; };
    conn->disconnect();  // closed: nothing happens
    EXPECT_TRUE(events.isEmpty());

    Query q(QStringLiteral("q"), *conn, QStringLiteral("select * from cadsecao"));
    q.Open();  // connects implicitly
    EXPECT_TRUE(conn->connected());
    EXPECT_EQ(events, QStringList{"connect"});
    conn->disconnect();  // closes its queries
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(events, (QStringList{"connect", "disconnect"}));
}

// Each case causes a different failure: an unknown host, an unknown database, a wrong password or
// a closed port. Each expects the server's reason in the message and never the password that was
// used.
TEST(Connections, FailuresCarryTheServersReasonAndNoPassword) {
    const db::SiteSettings s = db::mirovaSettings();
    const struct {
        const char* server;
        const char* database;
        int port;
        const char* password;
        const char* reasonPart;
    } cases[] = {
        {"no-such-host.invalid", "mysql", s.port, nullptr, "Unknown"},
        {"localhost", "nao_existe_xyz", s.port, nullptr, "Unknown database"},
        {"localhost", "mysql", s.port, "wrong-secret-123", "Access denied"},
        {"localhost", "mysql", 1, nullptr, "Can't connect"},
    };
    for (const auto& c : cases) {
        // A null password in the table means the site's own password, so only the access-denied
        // case sends a wrong one.
        const QString password = c.password ? QString::fromUtf8(c.password) : s.password;
        // Profile fields not needed to reach the server are left empty.
        db::MysqlConnection conn(QStringLiteral("Mirova"),
                                 {QStringLiteral("MySQL"),
                                  QString::fromUtf8(c.server),
                                  QString::fromUtf8(c.database),
                                  c.port,
                                  s.user,
                                  {},
                                  {},
                                  {},
                                  {}},
                                 password);
        try {
            conn.connect();
            ADD_FAILURE() << c.server << " connected";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.reasonPart)))
                << e.message().toStdString();
            // An empty password is contained in any text, so the check is skipped then.
            if (!password.isEmpty()) {
                EXPECT_FALSE(e.message().contains(password));
            }
        }
        // After any failure the connection reports itself as not connected.
        EXPECT_FALSE(conn.connected());
    }
}
