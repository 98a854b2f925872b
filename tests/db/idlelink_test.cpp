// A link that went away while the program was idle (its server restarted, its attachment ended
// from outside) is made again by the next operation without a word, except inside a transaction;
// one that cannot be made again says why.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/servers.h"

namespace {

// Opens a cursor for the text with no parameters, fetches one row and returns its first column as
// a string. The actions below also use it just to push one round trip through the connection.
QString firstValue(db::Connection& c, const QString& sql) {
    std::unique_ptr<db::Cursor> rows = c.openCursor(db::Statement{sql, {}});
    rows->fetchRow();
    return rows->value(0, 0).toString();
}

// Every operation a window's action may begin with, after the link went away.
struct Action {
    const char* name;
    std::function<void(db::Connection&)> run;
};

// Each entry runs on a link the test has just broken. Each one also leaves the table and the
// connection as it found them, so the next round starts from the same state.
const Action kMysqlActions[] = {
    {"read",
     [](db::Connection& c) { firstValue(c, QStringLiteral("select count(*) from cadsecao")); }},
    {"write",
     [](db::Connection& c) {
         // Row 990 is inserted with bound values and deleted again at once, so the table ends each
         // round unchanged.
         c.execute(
             db::Statement{QStringLiteral("insert into cadsecao (codsecao, secao) values (?, ?)"),
                           {990, QStringLiteral("X")}});
         c.execute(db::Statement{QStringLiteral("delete from cadsecao where codsecao = 990"), {}});
     }},
    {"key",
     [](db::Connection& c) { EXPECT_FALSE(c.primaryKey(QStringLiteral("cadsecao")).isEmpty()); }},
    {"transaction",
     [](db::Connection& c) {
         // The link breaks before the transaction opens, so reconnecting here is allowed. The
         // immediate rollback keeps the next round's restart from landing inside an open
         // transaction.
         c.beginTransaction();
         c.rollback();
     }},
};

TEST(IdleLink, AMariadbServerRestartedBetweenTwoActionsIsReconnectedByTheNext) {
    testbed::PrivateMariadb server;
    const QString database = server.createDestination(QStringLiteral("idle"));
    std::unique_ptr<db::Connection> c = server.mirova(database);
    // Every test here sets this to 0 before breaking the link, so no waiting is needed before the
    // next operation.
    c->setIdleCheckAfter(0);
    int connects = 0;
    // Counts every connection made, including the first explicit one.
    c->afterConnect = [&] { ++connects; };
    c->connect();
    for (const Action& a : kMysqlActions) {
        SCOPED_TRACE(a.name);
        // The server is back before the action runs, so only the old link is gone and a new one
        // can be made.
        server.kill();
        server.start();
        EXPECT_NO_THROW(a.run(*c));
        EXPECT_TRUE(c->connected());
        EXPECT_FALSE(c->lost());
    }
    // One connect at the start plus exactly one per action: with the four actions above, 1 + 4 =
    // 5. A retry that connected twice would push this past 5.
    EXPECT_EQ(connects, 1 + int(std::size(kMysqlActions)));
}

TEST(IdleLink, ALinkIsNotMadeAgainInsideATransaction) {
    testbed::PrivateMariadb server;
    const QString database = server.createDestination(QStringLiteral("idle_tx"));
    std::unique_ptr<db::Connection> c = server.mirova(database);
    c->setIdleCheckAfter(0);
    c->connect();
    c->beginTransaction();
    c->execute(db::Statement{
        QStringLiteral("insert into cadsecao (codsecao, secao) values (991, 'Y')"), {}});
    // The restart takes row 991's open transaction with it on the server side.
    server.kill();
    server.start();
    try {
        // Reconnecting here would run 992 outside any transaction, so the connection must throw
        // Lost instead.
        c->execute(db::Statement{
            QStringLiteral("insert into cadsecao (codsecao, secao) values (992, 'Z')"), {}});
        ADD_FAILURE() << "went on outside the transaction";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Lost);
        EXPECT_TRUE(e.connectionLost());
    }
    c->rollback();
    // Rows above 990 number 0: 991 went with the server's transaction and 992 was never sent.
    EXPECT_EQ(
        server.sql(database, QStringLiteral("select count(*) from cadsecao where codsecao > 990"))
            .trimmed(),
        QStringLiteral("0"));
}

TEST(IdleLink, AReconnectionThatFailsSaysWhy) {
    testbed::PrivateMariadb server;
    const QString database = server.createDestination(QStringLiteral("idle_dead"));
    std::unique_ptr<db::Connection> c = server.mirova(database);
    c->setIdleCheckAfter(0);
    c->connect();
    // Not restarted, so the reconnection attempt itself fails.
    server.kill();
    try {
        firstValue(*c, QStringLiteral("select 1"));
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Unreachable);
        EXPECT_EQ(e.origin(), QStringLiteral("Mirova"));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral(
            "A conexão com o servidor caiu enquanto estava ociosa e não pôde ser refeita: ")))
            << e.message().toStdString();
    }
    // After the failed attempt the connection is left unconnected, not half-open.
    EXPECT_FALSE(c->connected());
    server.start();
    // Once the server is back, the same object reconnects on its next statement without an
    // explicit connect().
    EXPECT_EQ(firstValue(*c, QStringLiteral("select 7")), QStringLiteral("7"));
}

// The shared Firebird server is never stopped: its attachment is ended from outside instead, as
// a server restart would end it.
TEST(IdleLink, AFirebirdAttachmentEndedFromOutsideIsReconnectedByTheNextAction) {
    const QString database = testenv::freshSourceDatabase(QStringLiteral("idle"));
    std::unique_ptr<db::Connection> c = testenv::zelvan(database);
    // A second attachment to the same database is used to end c's attachment from outside.
    std::unique_ptr<db::Connection> admin = testenv::zelvan(database);
    c->setIdleCheckAfter(0);
    const std::function<void(db::Connection&)> actions[] = {
        [](db::Connection& x) { firstValue(x, QStringLiteral("select count(*) from grupos")); },
        [](db::Connection& x) {
            x.execute(db::Statement{QStringLiteral("update grupos set descricao = descricao"), {}});
        },
        [](db::Connection& x) { EXPECT_TRUE(x.primaryKey(QStringLiteral("grupos")).isEmpty()); },
    };
    // Attaches c before the loop reads its attachment id.
    firstValue(*c, QStringLiteral("select 1 from rdb$database"));
    for (const auto& action : actions) {
        // The id is read again each round, because each action leaves c on a new attachment.
        const QString id =
            firstValue(*c, QStringLiteral("select current_connection from rdb$database"));
        // Deleting c's row from mon$attachments ends that attachment while c is idle.
        admin->execute(
            db::Statement{QStringLiteral("delete from mon$attachments where mon$attachment_id = ?"),
                          {id.toLongLong()}});
        EXPECT_NO_THROW(action(*c));
        // A different id shows that a new attachment was made, not that the old one survived.
        EXPECT_NE(firstValue(*c, QStringLiteral("select current_connection from rdb$database")),
                  id);
    }
}

}  // namespace
