// The destination connection's own promises: one prepare per statement text, no reset before an
// execution, a bounded set of prepared statements that lets one go at a time, a result checked
// against its description on every execution, what a write changed, and transactions that never
// go on autocommitted after a lost link.
#include <gtest/gtest.h>

#include "platform/db/dberror.h"
#include "platform/db/mysql.h"
#include "platform/db/query.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/servers.h"

namespace {

// Copies the parameters into the statement in order.
db::Statement statement(const QString& sql, const QVariantList& params = {}) {
    db::Statement st{sql, {}};
    for (const QVariant& v : params) st.params << v;
    return st;
}

// The server's own count of what its clients asked, read by its command-line client (which
// prepares nothing itself).
qint64 serverCount(testbed::PrivateMariadb& server, const char* variable) {
    const QString out =
        server.sql({}, QStringLiteral("SHOW GLOBAL STATUS LIKE '%1'").arg(QLatin1String(variable)));
    // The client prints the name and value separated by a tab, and section 1 is the value.
    return out.section(u'\t', 1).trimmed().toLongLong();
}

TEST(PreparedStatements, EachTextIsPreparedOnceAndLetGoOneAtATimeWhenTooManyAreKept) {
    testbed::PrivateMariadb server;
    const QString database = server.createDestination(QStringLiteral("prepared"));
    auto mirova = server.mirova(database);
    const QString lookup = QStringLiteral("select * from cadsecao where codsecao = ?");
    // The same text is used 50 times with different parameters: it should be prepared once,
    // executed 50 times and never reset.
    for (int k = 0; k < 50; ++k) mirova->openCursor(statement(lookup, {k}));
    EXPECT_EQ(serverCount(server, "Com_stmt_prepare"), 1);
    EXPECT_EQ(serverCount(server, "Com_stmt_execute"), 50);
    EXPECT_EQ(serverCount(server, "Com_stmt_reset"), 0) << "a reset before each execution";

    // As many other texts as are kept: the look-up, used longest ago, goes, and only it.
    const int kept = db::MysqlConnection::kPreparedKept;
    auto other = [](int i) { return QStringLiteral("select %1 from cadsecao").arg(i); };
    // kept new texts plus the look-up make kept + 1 statements, one more than are kept. So exactly
    // one close, of the look-up, since it was used least recently.
    for (int i = 0; i < kept; ++i) mirova->openCursor(statement(other(i)));
    EXPECT_EQ(serverCount(server, "Prepared_stmt_count"), kept);
    EXPECT_EQ(serverCount(server, "Com_stmt_close"), 1);
    const qint64 prepared = serverCount(server, "Com_stmt_prepare");
    // The first and last of the new texts are still kept, so using them prepares nothing.
    mirova->openCursor(statement(other(0)));
    mirova->openCursor(statement(other(kept - 1)));
    EXPECT_EQ(serverCount(server, "Com_stmt_prepare"), prepared) << "kept ones prepared again";
    // The look-up was let go, so it is prepared again. Another statement goes to make room, and
    // the count stays at kept.
    mirova->openCursor(statement(lookup, {1}));
    EXPECT_EQ(serverCount(server, "Com_stmt_prepare"), prepared + 1);
    EXPECT_EQ(serverCount(server, "Prepared_stmt_count"), kept);
}

class Destination : public ::testing::Test {
  protected:
    void SetUp() override {
        database = testenv::freshDestinationDatabase(QStringLiteral("mysqlconn"));
        mirova = testenv::mirova(database);
    }
    // Reads through testenv rather than mirova, so it sees only committed rows.
    QString single(const char* sql) { return testenv::destRows(database, sql).value(0).value(0); }
    QString database;
    std::unique_ptr<db::Connection> mirova;
};

TEST_F(Destination, ATableAlteredBetweenTwoLookUpsGivesAClearErrorAndTheNextLookUpWorks) {
    testenv::destExec(database, "insert into cadsecao (codsecao, secao) values (1, 'Mercearia')");
    db::Query q(QStringLiteral("qryTeste"), *mirova,
                QStringLiteral("select * from cadsecao where codsecao = :k"));
    q.ParamByName(QStringLiteral("k")).SetValue(1);
    q.Open();
    // Three columns before any alteration.
    ASSERT_EQ(q.columns().size(), 3);
    const struct {
        const char* what;
        const char* alter;
        int columns;  // the look-up's columns afterwards
    } cases[] = {
        {"a column added", "alter table cadsecao add column sigla varchar(3)", 4},
        {"a column of another type", "alter table cadsecao modify sigla int", 4},
        {"a column dropped", "alter table cadsecao drop column sigla", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::destExec(database, c.alter);
        q.Close();
        try {
            // Reopening after the alteration must fail rather than read rows through the old
            // column description.
            q.Open();
            ADD_FAILURE() << "read through the old description";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("a tabela foi alterada")))
                << e.message().toStdString();
            // The statement is reported with ? in place of :k, as it was sent to the server.
            EXPECT_EQ(e.statement(), QStringLiteral("select * from cadsecao where codsecao = ?"));
            // The link itself survives; only the statement is stale.
            EXPECT_FALSE(e.connectionLost());
        }
        q.Open();  // prepared again, described again
        EXPECT_EQ(q.columns().size(), c.columns);
        EXPECT_EQ(q.FieldByName(QStringLiteral("secao")).AsString(), QStringLiteral("Mercearia"));
    }
}

// The cases run in order on one table, each starting from the state the one before it left.
TEST_F(Destination, AWriteTellsWhatItChanged) {
    testenv::destExec(database,
                      "create table numerada (id int auto_increment primary key, nome varchar(9))");
    const struct {
        const char* what;
        QString sql;
        QVariantList params;
        qint64 rows;
        QVariant insertId;
    } cases[] = {
        {"a row inserted, its key given by the table",
         QStringLiteral("insert into numerada (nome) values (?)"),
         {QStringLiteral("a")},
         1,
         qlonglong(1)},
        {"another",
         QStringLiteral("insert into numerada (nome) values (?)"),
         {QStringLiteral("b")},
         1,
         qlonglong(2)},
        {"a key given",
         QStringLiteral("insert into numerada (id, nome) values (?, ?)"),
         {40, QStringLiteral("c")},
         1,
         qlonglong(40)},
        {"an update that changes a row",
         QStringLiteral("update numerada set nome = ? where id = ?"),
         {QStringLiteral("z"), 1},
         1,
         QVariant()},
        {"an update that changes nothing",
         QStringLiteral("update numerada set nome = ? where id = ?"),
         {QStringLiteral("z"), 1},
         0,
         QVariant()},
        {"an update that meets no row",
         QStringLiteral("update numerada set nome = ? where id = ?"),
         {QStringLiteral("z"), 99},
         0,
         QVariant()},
        {"a delete of every row", QStringLiteral("delete from numerada"), {}, 3, QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mirova->execute(statement(c.sql, c.params));
        EXPECT_EQ(mirova->lastChange().rows, c.rows);
        EXPECT_EQ(mirova->lastChange().insertId, c.insertId);
    }
}

TEST_F(Destination, ATransactionCommitsOrRollsBackItsStatementsTogether) {
    const QString insert = QStringLiteral("insert into cadsecao (codsecao, secao) values (?, ?)");
    mirova->beginTransaction();
    EXPECT_TRUE(mirova->inTransaction());
    mirova->execute(statement(insert, {1, QStringLiteral("um")}));
    mirova->execute(statement(insert, {2, QStringLiteral("dois")}));
    EXPECT_EQ(single("select count(*) from cadsecao"), QStringLiteral("0"))
        << "seen before the commit";
    mirova->rollback();
    EXPECT_FALSE(mirova->inTransaction());
    EXPECT_EQ(single("select count(*) from cadsecao"), QStringLiteral("0"));

    mirova->beginTransaction();
    mirova->execute(statement(insert, {3, QStringLiteral("três")}));
    // A second begin throws, and the open transaction goes on: the commit below still writes três.
    EXPECT_THROW(mirova->beginTransaction(), db::DbError);
    mirova->commit();
    EXPECT_EQ(single("select secao from cadsecao"), QStringLiteral("três"));
    // Outside a transaction every statement commits on its own again.
    mirova->execute(statement(insert, {4, QStringLiteral("quatro")}));
    // Two rows: três and quatro.
    EXPECT_EQ(single("select count(*) from cadsecao"), QStringLiteral("2"));
    EXPECT_THROW(mirova->commit(), db::DbError);
    // Unlike commit, rollback with no open transaction does not throw.
    mirova->rollback();  // nothing open: nothing happens
}

TEST(Transactions, ALostLinkInATransactionIsNeverReconnectedBehindTheRunsBack) {
    testbed::PrivateMariadb server;
    const QString database = server.createDestination(QStringLiteral("lost_tx"));
    auto mirova = server.mirova(database);
    const QString insert = QStringLiteral("insert into cadsecao (codsecao, secao) values (?, ?)");
    mirova->beginTransaction();
    mirova->execute(statement(insert, {1, QStringLiteral("um")}));
    server.kill();
    server.start();
    // A second attempt shows the refusal persists and is not a one-off. The transaction stays
    // open, so the caller must end it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            mirova->execute(statement(insert, {2, QStringLiteral("dois")}));
            ADD_FAILURE() << "went on outside the transaction";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Lost) << e.message().toStdString();
            EXPECT_TRUE(e.connectionLost());
            EXPECT_EQ(e.origin(), QStringLiteral("Mirova"));
        }
        EXPECT_TRUE(mirova->inTransaction());
    }
    // The commit cannot succeed, but it ends the transaction, as the next check shows.
    EXPECT_THROW(mirova->commit(), db::DbError);
    EXPECT_FALSE(mirova->inTransaction());
    // Row 1 went with the server's transaction, so nothing was written.
    EXPECT_EQ(server.sql(database, QStringLiteral("select count(*) from cadsecao")).trimmed(),
              QStringLiteral("0"));
    // Out of it, the next statement connects again.
    mirova->execute(statement(insert, {3, QStringLiteral("três")}));
    EXPECT_EQ(server.sql(database, QStringLiteral("select secao from cadsecao")).trimmed(),
              QStringLiteral("três"));
}

TEST(Transactions, TheSourceOffersNone) {
    const QString source = testenv::freshSourceDatabase(QStringLiteral("no_tx"));
    auto zelvan = testenv::zelvan(source);
    EXPECT_THROW(zelvan->beginTransaction(), db::DbError);
    EXPECT_FALSE(zelvan->inTransaction());
    // A fresh connection on the source side reports -1 rows changed.
    EXPECT_EQ(zelvan->lastChange().rows, -1);
}

}  // namespace
