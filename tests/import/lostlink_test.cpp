// A link that goes away in the middle of a run takes the open batch with it. The run logs in again,
// ends the old session on the server, and writes the batch again; a COMMIT whose answer was lost is
// settled first by what reached the table. A server that does not answer again stops the run at
// the batch, within its time limits. The destination is reached through a relay that stalls or
// cuts links on request, as a network or a server would.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <thread>

#include "import/productimport.h"
#include "import/simpleimports.h"
#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/servers.h"
#include "testview.h"

namespace {

// What the run told of its batches, in order: "committing 1/9 a 3/9", "committed", ...
struct BatchLedger : run::Ledger {
    QStringList heard;
    int rows = 0;
    void row(int, int, const QString&, run::RowResult, const QString&) override { ++rows; }
    void batchTold() override { rows = 0; }
    void committing(const QString& r) override {
        heard << QStringLiteral("committing %1 (%2 rows)").arg(r).arg(rows);
    }
    void committed(const QString& how) override {
        heard << (how.isEmpty() ? QStringLiteral("committed") : QStringLiteral("committed, found"));
    }
    void rolledBack(const QString&) override { heard << QStringLiteral("rolled back"); }
    void inDoubt(const QString&) override { heard << QStringLiteral("in doubt"); }
};

struct LedgeredView : RecordingRunView {
    BatchLedger book;
    run::Ledger& ledger() override { return book; }
};

struct RelayedSectionRun {
    testbed::ScopedEnv read{"MIROVA_READ_TIMEOUT", "3"};
    testbed::ScopedEnv write{"MIROVA_WRITE_TIMEOUT", "3"};
    QString source = testenv::freshSourceDatabase(QStringLiteral("lostlink"));
    QString destination = testenv::freshDestinationDatabase(QStringLiteral("lostlink"));
    testbed::StallingProxy relay{testbed::destinationServer().port};
    std::unique_ptr<db::Connection> zelvan = testenv::zelvan(source);
    std::unique_ptr<db::Connection> mirova = [this] {
        auto c = testenv::mirova(destination);
        c->setPort(relay.port());
        return c;
    }();
    db::Query sourceSections{QStringLiteral("qrySecao"), *zelvan,
                             QStringLiteral("select * from grupos order by rdb$db_key")};
    db::Query sourceCount{QStringLiteral("qryConta"), *zelvan};
    db::Query destinationLookup{QStringLiteral("qryTeste"), *mirova};
    imp::Scratch scratch{sourceCount, destinationLookup};

    QList<QStringList> table() {
        return testenv::destRows(destination,
                                 "select codsecao, secao from cadsecao order by codsecao");
    }
    // The sessions the run's user has open on this database.
    int sessions() {
        return testenv::destRows(destination,
                                 "select count(*) from information_schema.processlist where db = "
                                 "database() and id <> connection_id()")[0][0]
            .toInt();
    }
};

enum class Fault { StallBeforeAWrite, CommitAnswerLost, CommitNeverArrives };

struct FaultCase {
    const char* name;
    Fault fault;
    int batchSize;
    int atRow;  // the gauge's row at which the fault is set up
    QStringList heard;
};

const FaultCase kFaults[] = {
    {"a statement stalls, batches of 1",
     Fault::StallBeforeAWrite,
     1,
     3,
     {"committing 1/9 (1 rows)", "committed", "committing 2/9 (1 rows)", "committed",
      "committing 3/9 (1 rows)", "committed"}},
    {"a statement stalls, batches of 4",
     Fault::StallBeforeAWrite,
     4,
     3,
     {"committing 1/9 a 4/9 (4 rows)", "committed"}},
    {"the COMMIT's answer is lost",
     Fault::CommitAnswerLost,
     4,
     2,
     {"committing 1/9 a 4/9 (4 rows)", "committed, found"}},
    {"the COMMIT never reaches the server",
     Fault::CommitNeverArrives,
     4,
     2,
     {"committing 1/9 a 4/9 (4 rows)", "rolled back", "committing 1/9 a 4/9 (4 rows)",
      "committed"}},
};

TEST(LostLink, TheBatchIsWrittenAgainOnANewLinkAndEveryRowLandsOnce) {
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.name);
        RelayedSectionRun r;
        r.mirova->setBatchSize(c.batchSize);
        // What a clean run leaves, to compare with.
        const QString clean = testenv::freshDestinationDatabase(QStringLiteral("lostclean"));
        {
            auto mirova = testenv::mirova(clean);
            db::Query lookup(QStringLiteral("qryTeste"), *mirova);
            imp::Scratch scratch{r.sourceCount, lookup};
            RecordingRunView view;
            imp::importSections(r.sourceSections, scratch, view, view);
        }
        LedgeredView view;
        view.onProgress = [&](int p) {
            if (p != c.atRow) return;
            switch (c.fault) {
                case Fault::StallBeforeAWrite:
                    // The relay takes the request on its own thread: let it stall before.
                    r.relay.stall();
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    break;
                case Fault::CommitAnswerLost:
                    r.relay.cutAtCommit(true);
                    break;
                case Fault::CommitNeverArrives:
                    r.relay.cutAtCommit(false);
                    break;
            }
        };
        imp::importSections(r.sourceSections, r.scratch, view, view);
        EXPECT_EQ(r.table(), testenv::destRows(
                                 clean, "select codsecao, secao from cadsecao order by codsecao"));
        ASSERT_GE(view.book.heard.size(), c.heard.size())
            << view.book.heard.join(" / ").toStdString();
        SCOPED_TRACE(view.book.heard.join(QStringLiteral(" / ")).toStdString());
        EXPECT_EQ(view.book.heard.mid(0, c.heard.size()), c.heard);
        EXPECT_EQ(view.book.heard.filter(QStringLiteral("committing")).size(),
                  view.book.heard.filter(QStringLiteral("committed")).size() +
                      view.book.heard.filter(QStringLiteral("rolled back")).size());
        // The stalled session was ended on the server: only the run's own is left.
        EXPECT_EQ(r.sessions(), 1);
    }
}

TEST(LostLink, AServerThatDoesNotAnswerAgainStopsTheRunAtTheBatchWithinItsTimeLimits) {
    RelayedSectionRun r;
    r.mirova->setBatchSize(4);
    LedgeredView view;
    view.onProgress = [&](int p) {
        if (p != 6) return;
        r.relay.holdNew();
        r.relay.stall();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    };
    QElapsedTimer clock;
    clock.start();
    try {
        imp::importSections(r.sourceSections, r.scratch, view, view);
        FAIL() << "the run went on";
    } catch (const db::DbError& e) {
        // The read timed out (3 s), the new login gave up (3 s at most): no longer than that.
        EXPECT_LT(clock.elapsed(), 15000);
        EXPECT_TRUE(e.connectionLost());
        EXPECT_EQ(e.row(), 5);  // the batch's first row
        const QString said = db::sentence(e);
        EXPECT_TRUE(said.contains(QStringLiteral("5/9 a 6/9"))) << said.toStdString();
    }
    r.relay.release();
    EXPECT_EQ(r.table().size(), 4);
    EXPECT_EQ(view.book.heard, (QStringList{"committing 1/9 a 4/9 (4 rows)", "committed"}));
}

TEST(LostLink, AnUpdateWhoseCommitAnswerWasLostIsToldByWhatTheRowsHold) {
    for (const bool reaches : {true, false}) {
        SCOPED_TRACE(reaches);
        RelayedSectionRun r;
        r.mirova->setBatchSize(3);
        testenv::destExec(r.destination,
                          "insert into cadsecao (codsecao, secao) values (1, 'velha'), "
                          "(2, 'velha'), (3, 'velha'), (4, 'velha')");
        LedgeredView view;
        view.onProgress = [&](int p) {
            if (p == 1) r.relay.cutAtCommit(reaches);
        };
        imp::importSections(r.sourceSections, r.scratch, view, view);
        EXPECT_EQ(r.table().size(), 9);
        for (const QStringList& row : r.table()) EXPECT_NE(row.value(1), QStringLiteral("velha"));
        EXPECT_EQ(view.book.heard.value(1),
                  reaches ? QStringLiteral("committed, found") : QStringLiteral("rolled back"));
    }
}

}  // namespace

namespace {

// The product import into an emptied table, its new rows going several to a statement, with its
// link cut in the middle: written again on a new link, it ends as a run that was never cut.
TEST(LostLink, AProductImportIntoAnEmptiedTableEndsAsIfTheLinkNeverWentAway) {
    RelayedSectionRun r;
    testenv::sourceExec(
        r.source,
        "SET TERM ^;\nEXECUTE BLOCK AS DECLARE i INTEGER = 5000; BEGIN\n"
        "WHILE (i < 7000) DO BEGIN INSERT INTO produtoS (codigo, descricao, preco, cod_grupo, "
        "cod_fornecedor) VALUES (IIF(MOD(:i, 97) = 0, 'X' || :i, :i), 'Produto ' || :i, 1.00, 1, "
        "1); i = i + 1; END END^\nSET TERM ;^");
    const auto products = [&](db::Connection& mirova, const std::function<void(int)>& at) {
        db::Query source(QStringLiteral("qryProd"), *r.zelvan,
                         QStringLiteral("select * from produtoS order by rdb$db_key"));
        db::Query lookup(QStringLiteral("qryTeste"), mirova);
        db::Query writer(QStringLiteral("tblProd"), mirova);
        imp::Scratch scratch{r.sourceCount, lookup};
        RecordingRunView view;
        view.ticked = true;
        view.onProgress = at;
        QStringList memo;
        imp::importProducts(source, writer, scratch, view, view,
                            [&](const QString& code) { memo << code; });
        return memo;
    };
    const QString clean = testenv::freshDestinationDatabase(QStringLiteral("lostprodclean"));
    auto direct = testenv::mirova(clean);
    direct->setBatchSize(1000);
    const QStringList cleanMemo = products(*direct, {});
    // The link cut, stalled past the answer time, or its session killed from another client.
    const struct {
        int batchSize;
        const char* fault;
    } cases[] = {{1, "cut"}, {1000, "cut"}, {1000, "stall"}, {1000, "kill"}, {3, "kill"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        SCOPED_TRACE(c.batchSize);
        r.mirova->setBatchSize(c.batchSize);
        const QStringList memo = products(*r.mirova, [&](int p) {
            if (p != 1500) return;
            const QString fault = QLatin1String(c.fault);
            if (fault == QLatin1String("cut")) r.relay.cut();
            if (fault == QLatin1String("stall")) r.relay.stall();
            if (fault == QLatin1String("kill"))
                testenv::destExec(r.destination,
                                  QStringLiteral("kill connection %1").arg(r.mirova->sessionId()));
        });
        EXPECT_EQ(memo, cleanMemo);
        EXPECT_EQ(testenv::destRows(r.destination, "checksum table cadprod")[0][1],
                  testenv::destRows(clean, "checksum table cadprod")[0][1]);
    }
}

}  // namespace
