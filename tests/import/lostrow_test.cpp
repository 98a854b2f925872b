// A row whose write lost its link may have been written all the same: the error names it and says
// which, found by its key once the link is made anew. The destination is reached through a relay
// that stops passing anything on request, as a server that stalls would.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "import/simpleimports.h"
#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/servers.h"
#include "testview.h"

namespace {

struct Failure {
    QString message;
    QString key;
};

struct FailureLedger : run::Ledger {
    QList<Failure> failures;
    void failed(const QString& message, int, int, const QString& key) override {
        failures << Failure{message, key};
    }
};

struct LedgeredView : RecordingRunView {
    FailureLedger book;
    run::Ledger& ledger() override { return book; }
};

// Stalls the relay `afterMs` after the gauge reaches row `row` (which it does before writing it),
// or at once and before the write when `afterMs` is 0.
struct StallingSectionRun {
    testbed::ScopedEnv read{"MIROVA_READ_TIMEOUT", "4"};
    testbed::ScopedEnv write{"MIROVA_WRITE_TIMEOUT", "4"};
    // Only a row written on its own, committed as it goes, is in doubt when its link goes: in a
    // batch it goes with the batch's transaction.
    testbed::ScopedEnv batch{"MIROVA_BATCH_SIZE", "1"};
    QString source = testenv::freshSourceDatabase(QStringLiteral("lostrow"));
    QString destination = testenv::freshDestinationDatabase(QStringLiteral("lostrow"));
    testbed::StallingProxy relay{testbed::destinationServer().port};
    std::unique_ptr<db::Connection> zelvan = testenv::zelvan(source);
    std::unique_ptr<db::Connection> mirova = [this] {
        auto c = testenv::mirova(destination);
        c->setPort(relay.port());
        return c;
    }();
    db::Query sourceSections{QStringLiteral("qrySecao"), *zelvan,
                             QStringLiteral("select * from grupos")};
    db::Query sourceCount{QStringLiteral("qryConta"), *zelvan};
    db::Query destinationLookup{QStringLiteral("qryTeste"), *mirova};
    imp::Scratch scratch{sourceCount, destinationLookup};
    std::thread staller;

    ~StallingSectionRun() {
        if (staller.joinable()) staller.join();
    }

    QString run(int row, int afterMs) {
        LedgeredView view;
        view.onProgress = [&](int p) {
            if (p != row) return;
            if (afterMs == 0) {
                // The relay takes the request on its own thread: let it stall before the write.
                relay.stall();
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return;
            }
            staller = std::thread([this, afterMs] {
                std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
                relay.stall();
            });
        };
        try {
            imp::importSections(sourceSections, scratch, view, view);
            ADD_FAILURE() << "the run did not fail";
            return {};
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.connectionLost());
            EXPECT_EQ(view.book.failures.size(), 1);
            if (!view.book.failures.isEmpty()) {
                // The journal has the sentence the box shows, then whether the row was written.
                const QString said = view.book.failures[0].message;
                const QString sentence = db::sentence(e);
                EXPECT_TRUE(said.startsWith(sentence)) << said.toStdString();
                EXPECT_TRUE(sentence.contains(QStringLiteral("linha %1/9, chave '%1'").arg(row)))
                    << sentence.toStdString();
                EXPECT_TRUE(e.message().endsWith(said.mid(sentence.size() + 1)))
                    << e.message().toStdString();
                EXPECT_EQ(view.book.failures[0].key, QString::number(row));
            }
            return e.message();
        }
    }
    QString count() {
        return testenv::destRows(destination, "select count(*) from cadsecao")[0][0];
    }
};

TEST(LostRow, ARowTheServerWroteBeforeTheLinkWentAwayIsSaidToBeWritten) {
    StallingSectionRun r;
    // The server takes its time over row 3, and its answer is held back meanwhile.
    testenv::destExec(r.destination,
                      "create trigger slow before insert on cadsecao for each row "
                      "set @slept = if(new.codsecao = 3, sleep(2), 0)");
    const QString message = r.run(3, 700);
    EXPECT_TRUE(message.endsWith(QStringLiteral(
        ". O servidor gravou esta linha antes de a conexão cair: ela está na tabela cadsecao.")))
        << message.toStdString();
    EXPECT_EQ(r.count(), QStringLiteral("3"));
}

TEST(LostRow, ARowThatNeverReachedTheServerIsSaidNotToBeWritten) {
    StallingSectionRun r;
    const QString message = r.run(3, 0);
    EXPECT_TRUE(message.endsWith(
        QStringLiteral(". Esta linha não foi gravada (a tabela cadsecao não a tem).")))
        << message.toStdString();
    EXPECT_EQ(r.count(), QStringLiteral("2"));
}

// An update of a row already there: what the row holds on the link made anew tells whether the
// server wrote it, against what it held before and what the run meant to write.
struct UpdateCase {
    const char* name;
    const char* heldBefore;  // row 3's section name before the run; the source's is "Bebidas"
    bool slowServer;         // the server takes its time over row 3, its answer held back
    const char* ending;      // how the error's message ends
    const char* heldAfter;
};

const UpdateCase kUpdates[] = {
    {"written", "antiga", true,
     ". O servidor gravou esta linha antes de a conexão cair: a tabela cadsecao tem os valores "
     "novos dela.",
     "Bebidas"},
    {"not written", "antiga", false,
     ". Esta linha não foi gravada (a tabela cadsecao ainda tem os valores anteriores dela).",
     "antiga"},
    {"already so", "Bebidas", false,
     ". A tabela cadsecao tem os valores desta linha: ela já os tinha antes da gravação, então "
     "não faz diferença se foi gravada.",
     "Bebidas"},
};

TEST(LostRow, AnUpdatedRowIsToldByWhatItHoldsNow) {
    for (const UpdateCase& c : kUpdates) {
        SCOPED_TRACE(c.name);
        StallingSectionRun r;
        testenv::destExec(r.destination,
                          QStringLiteral("insert into cadsecao (codsecao, secao) values (1, "
                                         "'antiga'), (2, 'antiga'), (3, '%1'), (4, 'antiga')")
                              .arg(QLatin1String(c.heldBefore)));
        if (c.slowServer)
            testenv::destExec(r.destination,
                              "create trigger slow before update on cadsecao for each row "
                              "set @slept = if(new.codsecao = 3, sleep(2), 0)");
        const QString message = r.run(3, c.slowServer ? 700 : 0);
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.ending))) << message.toStdString();
        EXPECT_EQ(testenv::destRows(r.destination, "select secao from cadsecao where codsecao = 3")
                      .value(0)
                      .value(0),
                  QString::fromUtf8(c.heldAfter));
    }
}

}  // namespace
