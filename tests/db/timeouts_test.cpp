// A server that stops answering ends the operation within the configured time, and a link found
// lost is marked so. Only private servers are stopped; the shared ones are never touched.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "import/simpleimports.h"
#include "import/testview.h"
#include "platform/db/dberror.h"
#include "platform/db/firebird.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/servers.h"

namespace {

TEST(Timeouts, AHostThatAcceptsAndNeverAnswersFailsAtConnectInTime) {
    testbed::ScopedEnv z("ZELVAN_CONNECT_TIMEOUT", "2");
    testbed::ScopedEnv m("MIROVA_CONNECT_TIMEOUT", "2");
    testbed::SilentPort silent;
    const QString source = testenv::freshSourceDatabase(QStringLiteral("silent_host"));
    std::unique_ptr<db::Connection> conns[] = {testenv::zelvan(source), testenv::mirova(QString())};
    for (auto& c : conns) {
        SCOPED_TRACE(c->name().toStdString());
        c->setPort(silent.port());
        QElapsedTimer clock;
        clock.start();
        try {
            c->connect();
            ADD_FAILURE() << "connected";
        } catch (const db::DbError& e) {
            EXPECT_FALSE(e.message().isEmpty());
            EXPECT_EQ(e.origin(), c->name());
            if (c->name() == QLatin1String("Zelvan")) {
                EXPECT_EQ(
                    e.message(),
                    QStringLiteral("O servidor não respondeu em 2 s ao conectar a localhost/%1:%2")
                        .arg(silent.port())
                        .arg(source));
            }
        }
        // Without the setting the client libraries wait minutes.
        EXPECT_LT(clock.elapsed(), 12000);
        EXPECT_FALSE(c->connected());
    }
}

struct SectionRun {
    explicit SectionRun(std::unique_ptr<db::Connection> destination)
        : source(testenv::freshSourceDatabase(QStringLiteral("stalled"))),
          zelvan(testenv::zelvan(source)),
          mirova(std::move(destination)) {}
    QString source;
    std::unique_ptr<db::Connection> zelvan;
    std::unique_ptr<db::Connection> mirova;
    db::Query sourceSections{QStringLiteral("qrySecao"), *zelvan,
                             QStringLiteral("select * from grupos")};
    db::Query sourceCount{QStringLiteral("qryConta"), *zelvan};
    db::Query destinationLookup{QStringLiteral("qryTeste"), *mirova};
    imp::Scratch scratch{sourceCount, destinationLookup};
};

TEST(Timeouts, AStoppedServerEndsTheRunAtItsRowAndKeepsTheRowsBefore) {
    testbed::ScopedEnv r("MIROVA_READ_TIMEOUT", "2");
    testbed::ScopedEnv w("MIROVA_WRITE_TIMEOUT", "2");
    testbed::PrivateMariadb server;
    const QString database = server.createDestination(QStringLiteral("stopped"));
    SectionRun run(server.mirova(database));
    // Row by row: the rows before are committed one by one. A batch open when the server stops
    // answering goes with the link (what the batched runs do after a lost link is in
    // batches_test).
    run.mirova->setBatchSize(1);
    RecordingRunView view;
    view.onProgress = [&](int row) {
        if (row == 4) server.pause();
    };
    QElapsedTimer clock;
    clock.start();
    try {
        imp::importSections(run.sourceSections, run.scratch, view, view);
        FAIL() << "the run went on";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.origin(), QStringLiteral("Mirova"));
        EXPECT_EQ(e.row(), 4);
        EXPECT_EQ(e.rowTotal(), 9);
        EXPECT_TRUE(e.key().has_value());
        EXPECT_TRUE(e.message().contains(QStringLiteral("O servidor não respondeu em 2 s")))
            << e.message().toStdString();
        EXPECT_TRUE(e.connectionLost());
    }
    EXPECT_LT(clock.elapsed(), 30000);
    // Lost, or closed by the attempt to log in again and look the row up.
    EXPECT_TRUE(run.mirova->lost() || !run.mirova->connected());
    EXPECT_EQ(view.finishedCalls, 1);
    server.resume();
    // The three rows before stay; the fourth was on its way and the server may still apply it.
    const int kept =
        server.sql(database, QStringLiteral("select count(*) from cadsecao")).trimmed().toInt();
    EXPECT_GE(kept, 3);
    EXPECT_LE(kept, 4);

    // The next operation connects again by itself.
    run.mirova->closeIfLost();
    EXPECT_FALSE(run.mirova->connected());
    view.onProgress = nullptr;
    EXPECT_TRUE(imp::importSections(run.sourceSections, run.scratch, view, view));
    EXPECT_EQ(server.sql(database, QStringLiteral("select count(*) from cadsecao")).trimmed(),
              QStringLiteral("9"));
}

TEST(LostLink, AKilledServerMarksTheConnectionLostAndTheNextStatementConnectsAgain) {
    testbed::PrivateMariadb server;
    const QString database = server.createDestination(QStringLiteral("killed"));
    auto mirova = server.mirova(database);
    int connects = 0, disconnects = 0;
    mirova->afterConnect = [&] { ++connects; };
    mirova->afterDisconnect = [&] { ++disconnects; };
    db::Query q(QStringLiteral("qryTeste"), *mirova,
                QStringLiteral("select count(*) from cadsecao"));
    q.Open();
    EXPECT_EQ(connects, 1);
    server.kill();
    server.start();
    q.Close();
    try {
        q.Open();
        FAIL() << "the statement ran on a dead link";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.message().toStdString();
        EXPECT_EQ(e.origin(), QStringLiteral("Mirova"));
    }
    EXPECT_TRUE(mirova->lost());
    q.Open();  // connects again, with the events of a disconnect and a connect
    EXPECT_EQ(q.valueAt(0, 0).toString(), QStringLiteral("0"));
    EXPECT_FALSE(mirova->lost());
    EXPECT_EQ(connects, 2);
    EXPECT_EQ(disconnects, 1);
}

}  // namespace

TEST(Timeouts, AFirebirdServerThatStopsAnsweringEndsTheStatementInTimeAndTheNextConnectsAgain) {
    testbed::ScopedEnv r("ZELVAN_READ_TIMEOUT", "2");
    testbed::ScopedEnv w("ZELVAN_WRITE_TIMEOUT", "2");
    const QString source = testenv::freshSourceDatabase(QStringLiteral("stalled_source"));
    testbed::StallingProxy proxy(db::zelvanSettings().port);
    auto zelvan = testenv::zelvan(source);
    zelvan->setPort(proxy.port());
    db::Query walk(QStringLiteral("qrySecao"), *zelvan, QStringLiteral("select * from grupos"));
    walk.Open();
    ASSERT_TRUE(zelvan->connected());

    proxy.stall();
    db::Query count(QStringLiteral("qryConta"), *zelvan,
                    QStringLiteral("select count(*) from grupos"));
    QElapsedTimer clock;
    clock.start();
    try {
        count.Open();
        FAIL() << "a statement ran on a silent server";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O servidor não respondeu em 2 s: ")))
            << e.message().toStdString();
        EXPECT_TRUE(e.connectionLost());
        EXPECT_EQ(e.origin(), QStringLiteral("Zelvan"));
    }
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_TRUE(zelvan->lost());

    // The next statement attaches again (the relay passes new connections).
    count.Open();
    EXPECT_EQ(count.valueAt(0, 0).toString(), QStringLiteral("9"));
    EXPECT_FALSE(zelvan->lost());
}
