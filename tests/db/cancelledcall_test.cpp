// A statement the operator stops while the server works on it: the program stops waiting at once,
// and the statement ends on the server too (its session is ended through a link of its own), so no
// lock or transaction of it outlives the stop.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/waiting.h"
#include "support/printers.h"
#include "support/testenv.h"

namespace {

// Asks for the cancel once the call has waited this long.
class StoppingWatcher : public db::WaitWatcher {
  public:
    StoppingWatcher() { db::setWaitWatcher(this); }
    ~StoppingWatcher() { db::setWaitWatcher(nullptr); }
    bool waiting(const QString&, qint64 elapsedMs) override { return elapsedMs >= 500; }
    void waited() override {}
    void cancelled() override {}
};

TEST(CancelledCall, TheStatementEndsOnTheServerWithItsLocks) {
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("cancelled"));
    testenv::destExec(destination, "insert into cadsecao (codsecao, secao) values (1, 'a')");
    auto mirova = testenv::mirova(destination);
    mirova->connect();
    const qint64 session = mirova->sessionId();
    ASSERT_GT(session, 0);
    mirova->beginTransaction();
    // Holds row 1, then keeps the server busy.
    mirova->execute({QStringLiteral("update cadsecao set secao = 'b' where codsecao = 1"), {}});
    {
        StoppingWatcher watcher;
        QElapsedTimer clock;
        clock.start();
        EXPECT_ANY_THROW(mirova->execute({QStringLiteral("select sleep(30)"), {}}));
        EXPECT_LT(clock.elapsed(), 5000);
    }
    // Its session is gone from the server soon after, its lock with it.
    const auto alive = [&] {
        return testenv::destRows(
                   destination,
                   QStringLiteral("select count(*) from information_schema.processlist "
                                  "where id = %1")
                       .arg(session))[0][0] != QStringLiteral("0");
    };
    QElapsedTimer clock;
    clock.start();
    // Ended by the program: long before the server would notice the link closed by itself.
    while (alive() && clock.elapsed() < 2000) QThread::msleep(50);
    EXPECT_FALSE(alive());
    testenv::destExec(destination,
                      "set session innodb_lock_wait_timeout = 2;"
                      "update cadsecao set secao = 'c' where codsecao = 1");
    EXPECT_EQ(testenv::destRows(destination, "select secao from cadsecao")[0][0],
              QStringLiteral("c"));
}

}  // namespace
