// SIGINT, SIGTERM and SIGHUP sent to the window's program: a run stops between two rows, the
// connections log out, the process exits with a line on stderr, and a second run completes the
// table; whatever dialog is open then (the listing preview, a file dialog or a box over it) goes
// with it.
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "support/testenv.h"

namespace {

// Enough that a run is still going when the signal arrives, even with new rows sent several to
// a statement.
constexpr int kExtraRows = 30000;

struct Case {
    const char* name;
    const char* button;
    int signo;
    const char* sourceTable;   // where the extra rows go
    const char* keysAndTexts;  // destination key and text, in key order
    QStringList fixtureKeys;   // the fixture's own rows, in walk order
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The fixture's rows come first in the walk, then the generated ones (keys 1000 on, in order).
QStringList walkOrder(const QStringList& fixtureKeys) {
    QStringList keys = fixtureKeys;
    for (int i = 0; i < kExtraRows; ++i) keys << QString::number(1000 + i);
    return keys;
}

struct Exit {
    QProcess::ExitStatus status;
    int code;
    QString err;
    QString out;
};

class StopSignal : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        const Case& c = GetParam();
        source = testenv::freshSourceDatabase(QString::fromLatin1(c.name));
        destination = testenv::freshDestinationDatabase(QString::fromLatin1(c.name));
        testenv::sourceExec(source, QStringLiteral("SET TERM ^ ;\n"
                                                   "EXECUTE BLOCK AS DECLARE i INTEGER = 1000; "
                                                   "BEGIN WHILE (i < %1) DO BEGIN "
                                                   "INSERT INTO %2 VALUES (:i, 'Linha ' || :i); "
                                                   "i = i + 1; END END^\n"
                                                   "SET TERM ; ^\n")
                                        .arg(1000 + kExtraRows)
                                        .arg(QString::fromLatin1(c.sourceTable)));
    }

    void start(const QStringList& extra = {}) {
        driver.setProgram(QStringLiteral(IC_RUN_DRIVER));
        // Batches of a hundred rows: the run commits several before the signal lands inside
        // one, whose rows written so far the stop commits.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIROVA_BATCH_SIZE"), QStringLiteral("100"));
        driver.setProcessEnvironment(env);
        driver.setArguments(
            QStringList{source, destination, QString::fromLatin1(GetParam().button)} + extra);
        driver.start();
        ASSERT_TRUE(driver.waitForStarted(10000));
    }
    Exit wait() {
        EXPECT_TRUE(driver.waitForFinished(120000)) << "the program did not end";
        return {driver.exitStatus(), driver.exitCode(),
                QString::fromLocal8Bit(driver.readAllStandardError()),
                QString::fromLocal8Bit(driver.readAllStandardOutput())};
    }
    QList<QStringList> rows() {
        return testenv::destRows(destination, QString::fromLatin1(GetParam().keysAndTexts));
    }

    QString source;
    QString destination;
    QProcess driver;
};

TEST_P(StopSignal, StopsARunBetweenRowsAndASecondRunCompletesIt) {
    const Case& c = GetParam();
    start();
    // Wait for the run to be under way.
    QElapsedTimer t;
    t.start();
    while (rows().size() < 50 && t.elapsed() < 60000 && driver.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_EQ(driver.state(), QProcess::Running) << driver.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(driver.processId()), c.signo), 0);
    const Exit e = wait();

    EXPECT_EQ(e.status, QProcess::NormalExit) << e.err.toStdString();
    EXPECT_EQ(e.code, 128 + c.signo) << e.err.toStdString();
    EXPECT_TRUE(e.err.contains(c.signo == SIGTERM ? QLatin1String("encerrado por SIGTERM")
                                                  : QLatin1String("encerrado por SIGINT")))
        << e.err.toStdString();
    EXPECT_TRUE(e.err.contains(QLatin1String("parou entre duas linhas"))) << e.err.toStdString();

    // What was written is the start of the walk, every row whole.
    const QStringList order = walkOrder(c.fixtureKeys);
    const QList<QStringList> written = rows();
    ASSERT_GE(written.size(), 50);
    ASSERT_LT(written.size(), order.size()) << "the run finished before the signal";
    QStringList keys;
    for (const QStringList& r : written) {
        keys << r[0];
        const int k = r[0].toInt();
        if (k >= 1000) {
            EXPECT_EQ(r[1], QStringLiteral("Linha %1").arg(k));
        }
    }
    QStringList prefix = order.mid(0, written.size());
    std::sort(prefix.begin(), prefix.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(keys, prefix);

    start();
    const Exit again = wait();
    EXPECT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_EQ(rows().size(), order.size());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StopSignal,
    ::testing::Values(
        // The section import lets no events through during its walk: only the flag stops it.
        Case{"stop_sections",
             "Button8",
             SIGTERM,
             "grupos",
             "select codsecao, secao from cadsecao order by codsecao",
             {"1", "2", "3", "4", "5", "6", "7", "8", "10"}},
        Case{"stop_plans",
             "Button12",
             SIGINT,
             "planopag",
             "select codforma, descricao from cadformapagamento order by codforma",
             {"1", "2", "3", "4", "5", "6", "7", "8"}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(StopSignalIdle, SigintAfterConnectingEndsTheProgramWithTheConnectionsClosed) {
    const QString source = testenv::freshSourceDatabase(QStringLiteral("stop_idle"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("stop_idle"));
    QProcess driver;
    driver.start(QStringLiteral(IC_RUN_DRIVER),
                 {source, destination, QStringLiteral("Button1"), QStringLiteral("stay")});
    ASSERT_TRUE(driver.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("idle") && driver.waitForReadyRead(30000))
        out += driver.readAllStandardOutput();
    ASSERT_TRUE(out.contains("idle")) << driver.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(driver.processId()), SIGINT), 0);
    ASSERT_TRUE(driver.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(driver.readAllStandardError());
    EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(driver.exitCode(), 128 + SIGINT) << err.toStdString();
    EXPECT_TRUE(
        err.contains(QStringLiteral("ImportaCaldrin: encerrado por SIGINT; conexões fechadas.")))
        << err.toStdString();
}

struct DialogCase {
    const char* name;
    const char* mode;  // what the driver opens: see run_driver.cpp
    int signo;
    const char* signalName;
};

void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

class StopWithADialogOpen : public ::testing::TestWithParam<DialogCase> {};

TEST_P(StopWithADialogOpen, OneSignalEndsTheProgramWithTheConnectionsClosed) {
    const DialogCase& c = GetParam();
    const QString source = testenv::freshSourceDatabase(QString::fromLatin1(c.name));
    const QString destination = testenv::freshDestinationDatabase(QString::fromLatin1(c.name));
    QProcess driver;
    // Connects the source, then opens the price listing's preview (or only a box).
    const bool preview = qstrcmp(c.mode, "idlebox") != 0;
    driver.start(QStringLiteral(IC_RUN_DRIVER),
                 {source, destination,
                  preview ? QStringLiteral("Button1,Button16") : QStringLiteral("Button1"),
                  QString::fromLatin1(c.mode)});
    ASSERT_TRUE(driver.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("open") && driver.waitForReadyRead(30000))
        out += driver.readAllStandardOutput();
    ASSERT_TRUE(out.contains("open")) << driver.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(driver.processId()), c.signo), 0);
    ASSERT_TRUE(driver.waitForFinished(30000)) << "still running after the signal";
    const QString err = QString::fromLocal8Bit(driver.readAllStandardError());
    EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(driver.exitCode(), 128 + c.signo) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("ImportaCaldrin: encerrado por %1; conexões fechadas.")
                                 .arg(QLatin1String(c.signalName))))
        << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, StopWithADialogOpen,
    ::testing::Values(DialogCase{"stop_preview_term", "preview", SIGTERM, "SIGTERM"},
                      DialogCase{"stop_preview_hup", "preview", SIGHUP, "SIGHUP"},
                      DialogCase{"stop_filedialog_term", "filedialog", SIGTERM, "SIGTERM"},
                      DialogCase{"stop_filedialog_int", "filedialog", SIGINT, "SIGINT"},
                      DialogCase{"stop_box_term", "box", SIGTERM, "SIGTERM"},
                      DialogCase{"stop_box_hup", "box", SIGHUP, "SIGHUP"},
                      DialogCase{"stop_idlebox_term", "idlebox", SIGTERM, "SIGTERM"}),
    [](const ::testing::TestParamInfo<DialogCase>& i) { return std::string(i.param.name); });

}  // namespace
