// The program killed (SIGKILL, as a power cut or a crash ends it) at random points of a batched
// import: after each, the journal lists exactly the rows the table holds (a batch the kill caught
// in its COMMIT is marked as being committed, and the table holds all of it or none), and running
// the import again ends as a run that was never killed.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include "run/journal.h"
#include "support/printers.h"
#include "support/testenv.h"

namespace {

using Col = run::Journal::Column;

// What one session's journal says of the rows it wrote.
struct Told {
    QSet<QString> committed;  // rows of batches confirmed committed
    QSet<QString> inDoubt;    // rows of a batch whose COMMIT was asked for, not confirmed
};

Told readJournal(const QString& folder) {
    Told told;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.tsv")}, QDir::Files);
    EXPECT_LE(files.size(), 1);
    if (files.isEmpty()) return told;
    QFile f(QDir(folder).filePath(files[0]));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString committing = QStringLiteral("confirmando"),
                  committed = QStringLiteral("confirmado");
    QSet<QString> open;  // rows told since the last commit
    bool asked = false;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = QString::fromUtf8(lines[i]).split(u'\t');
        if (fields.size() != int(Col::Count)) continue;  // the last line, cut by the kill
        const QString result = fields[int(Col::Result)];
        if (result == committing) {
            asked = true;
        } else if (result == committed) {
            told.committed += open;
            open.clear();
            asked = false;
        } else if (result == QStringLiteral("inserida")) {
            open << fields[int(Col::Key)];
        }
    }
    if (asked) told.inDoubt = open;
    return told;
}

QSet<QString> keys(const QString& destination) {
    QSet<QString> out;
    for (const QStringList& r : testenv::destRows(destination, "select codsecao from cadsecao"))
        out << r[0];
    return out;
}

TEST(Crash, AKilledRunLeavesAJournalThatListsExactlyTheRowsInTheTable) {
    const QString source = testenv::freshSourceDatabase(QStringLiteral("crash"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("crash"));
    const QString clean = testenv::freshDestinationDatabase(QStringLiteral("crashclean"));
    testenv::sourceExec(source,
                        "SET TERM ^;\nEXECUTE BLOCK AS DECLARE i INTEGER = 1000; BEGIN\n"
                        "WHILE (i < 9000) DO BEGIN INSERT INTO grupos VALUES (:i, 'Seção ' || :i);"
                        " i = i + 1; END END^\nSET TERM ;^");
    const auto start = [&](const QString& into, const QString& journals) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("IMPORTACALDRIN_JOURNAL_DIR"), journals);
        p->setProcessEnvironment(env);
        p->start(
            QStringLiteral(IC_PROGRAM),
            {QStringLiteral("run"), QStringLiteral("--runs"), QStringLiteral("sections"),
             QStringLiteral("--empty"), QStringLiteral("sections"), QStringLiteral("--batch-size"),
             QStringLiteral("100"), QStringLiteral("--zelvan-database"), source,
             QStringLiteral("--mirova-database"), into});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    };

    // A clean run, timed: the kills land within it.
    QTemporaryDir cleanJournal;
    QElapsedTimer clock;
    clock.start();
    auto cleanRun = start(clean, cleanJournal.path());
    ASSERT_TRUE(cleanRun->waitForFinished(120000));
    ASSERT_EQ(cleanRun->exitCode(), 0) << cleanRun->readAllStandardError().toStdString();
    const qint64 took = clock.elapsed();
    const QSet<QString> all = keys(clean);
    ASSERT_EQ(all.size(), 8009);

    int caughtInCommit = 0, partial = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE(attempt);
        testenv::destExec(destination, "delete from cadsecao");
        QTemporaryDir journal;
        auto p = start(destination, journal.path());
        const int at =
            int(QRandomGenerator::global()->bounded(qint64(100), std::max(took, qint64(200))));
        QThread::msleep(at);
        p->kill();
        p->waitForFinished(10000);
        // The server ends the killed session's transaction once it sees the link closed.
        QThread::msleep(300);
        const Told told = readJournal(journal.path());
        const QSet<QString> held = keys(destination);
        EXPECT_TRUE(told.committed.isEmpty() || held.contains(told.committed));
        const QSet<QString> beyond = held - told.committed;
        EXPECT_TRUE(beyond.isEmpty() || beyond == told.inDoubt)
            << beyond.size() << " rows in the table the journal does not confirm, "
            << told.inDoubt.size() << " in doubt";
        EXPECT_EQ(held - told.committed - told.inDoubt, QSet<QString>());
        caughtInCommit += !beyond.isEmpty();
        partial += !held.isEmpty() && held.size() < all.size();
    }
    // The kills fell in the middle of the run, not all before or after it.
    EXPECT_GT(partial, 3);

    // Run again, it ends as the clean run did.
    QTemporaryDir again;
    auto rerun = start(destination, again.path());
    ASSERT_TRUE(rerun->waitForFinished(120000));
    EXPECT_EQ(rerun->exitCode(), 0);
    EXPECT_EQ(testenv::destRows(destination, "select * from cadsecao order by codsecao"),
              testenv::destRows(clean, "select * from cadsecao order by codsecao"));
    RecordProperty("caughtInCommit", caughtInCommit);
}

}  // namespace
