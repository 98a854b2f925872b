// A Firebird read ended while another call waits for a stalled server (a grid's query closed while
// the window lets its events through): ending it never waits for the server on the caller's
// thread. Its transaction goes with the next call, once the server answers again.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/db/connection.h"
#include "platform/db/settings.h"
#include "platform/db/waiting.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/servers.h"

namespace {

// Ends `read` on its first word of the wait, then lets the wait go on for a while before asking
// for the cancel; records the longest time between two words, as the window's event loop would
// see it.
class ClosingWatcher : public db::WaitWatcher {
  public:
    explicit ClosingWatcher(std::unique_ptr<db::Cursor>& read) : read_(read) {
        clock_.start();
        db::setWaitWatcher(this);
    }
    ~ClosingWatcher() { db::setWaitWatcher(nullptr); }

    bool waiting(const QString&, qint64 elapsedMs) override {
        const qint64 now = clock_.elapsed();
        if (last_ >= 0) longestGapMs = std::max(longestGapMs, now - last_);
        read_.reset();
        last_ = clock_.elapsed();
        longestGapMs = std::max(longestGapMs, last_ - now);
        return elapsedMs >= kCancelAfterMs;
    }
    void waited() override {}
    void cancelled() override {}

    static constexpr int kCancelAfterMs = 1500;
    qint64 longestGapMs = 0;

  private:
    std::unique_ptr<db::Cursor>& read_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
};

TEST(StalledFirebird, AReadEndedWhileACallWaitsNeverWaitsForTheServer) {
    // Were the read's rollback made on this thread, the watchdog would end it after this long.
    testbed::ScopedEnv readTimeout("ZELVAN_READ_TIMEOUT", "5");
    const QString source = testenv::freshSourceDatabase(QStringLiteral("stalledread"));
    testbed::StallingProxy relay(db::zelvanSettings().port);
    auto zelvan = testenv::zelvan(source);
    zelvan->setPort(relay.port());

    // A read left open halfway: its transaction stays open until it ends.
    std::unique_ptr<db::Cursor> read =
        zelvan->openCursor({QStringLiteral("select rdb$field_name from rdb$fields"), {}});
    ASSERT_TRUE(read->fetchRow());

    relay.stall();
    {
        ClosingWatcher watcher(read);
        try {
            zelvan->openCursor({QStringLiteral("select count(*) from grupos"), {}});
            ADD_FAILURE() << "the call came back from a stalled server";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
        }
        EXPECT_EQ(read, nullptr);
        EXPECT_LT(watcher.longestGapMs, 100);
    }

    // The link the cancel closed is made anew by the next call, and the read's leftovers go.
    zelvan->closeIfLost();
    auto rows = zelvan->openCursor({QStringLiteral("select count(*) from grupos"), {}});
    ASSERT_TRUE(rows->fetchRow());
    EXPECT_EQ(rows->value(0, 0).toInt(), 9);
}

}  // namespace
