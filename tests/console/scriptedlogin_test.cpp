// `ImportaCaldrin run` while a server keeps its login waiting: a stop signal gives the login up at
// once, and the program ends with the signal's status and its line, the connections closed.
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "platform/db/settings.h"
#include "support/testenv.h"
#include "testbed/servers.h"

namespace {

struct LoginStop {
    const char* name;
    bool destination;  // Mirova, on a paused server of the test's own; else Zelvan through a relay
    int signo;
    const char* signal;
};

const LoginStop kStops[] = {
    {"Zelvan held, SIGTERM", false, SIGTERM, "SIGTERM"},
    {"Zelvan held, SIGINT", false, SIGINT, "SIGINT"},
    {"Mirova paused, SIGTERM", true, SIGTERM, "SIGTERM"},
};

TEST(ScriptedLogin, AStopSignalGivesUpALoginTheServerKeepsWaiting) {
    for (const LoginStop& stop : kStops) {
        SCOPED_TRACE(stop.name);
        testbed::PrivateMariadb server;
        testbed::StallingProxy relay(db::zelvanSettings().port);
        const QString destination = server.createDestination(QStringLiteral("cli_login"));
        const QString source = testenv::freshSourceDatabase(QStringLiteral("cli_login"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZELVAN_PORT"), QString::number(relay.port()));
        env.insert(QStringLiteral("MIROVA_PORT"), QString::number(server.port()));
        env.insert(QStringLiteral("MIROVA_USER"), QStringLiteral("root"));
        env.insert(QStringLiteral("MIROVA_PASSWORD"), QString());
        // Long enough that only the signal can end the wait within the test.
        env.insert(QStringLiteral("ZELVAN_CONNECT_TIMEOUT"), QStringLiteral("60"));
        env.insert(QStringLiteral("MIROVA_CONNECT_TIMEOUT"), QStringLiteral("60"));
        if (stop.destination)
            server.pause();
        else
            relay.holdNew();

        QProcess program;
        program.setProcessEnvironment(env);
        program.setProgram(QStringLiteral(IC_PROGRAM));
        program.setArguments({QStringLiteral("run"), QStringLiteral("--runs"),
                              QStringLiteral("sections"), QStringLiteral("--zelvan-database"),
                              source, QStringLiteral("--mirova-database"), destination});
        program.start();
        ASSERT_TRUE(program.waitForStarted(10000));
        // Well into the login's wait.
        QThread::msleep(1500);
        ASSERT_EQ(program.state(), QProcess::Running)
            << program.readAllStandardError().toStdString();
        QElapsedTimer sinceSignal;
        sinceSignal.start();
        ASSERT_EQ(::kill(pid_t(program.processId()), stop.signo), 0);
        EXPECT_TRUE(program.waitForFinished(30000)) << "the program did not end";
        const qint64 stopToEndMs = sinceSignal.elapsed();
        const QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 128 + stop.signo) << err.toStdString();
        EXPECT_LT(stopToEndMs, 1000);
        EXPECT_TRUE(
            err.contains(QStringLiteral("ImportaCaldrin: encerrado por %1; conexões fechadas.")
                             .arg(QLatin1String(stop.signal))))
            << err.toStdString();
        if (stop.destination) server.resume();
        EXPECT_EQ(
            server.sql(destination, QStringLiteral("select count(*) from cadsecao")).trimmed(),
            QStringLiteral("0"));
    }
}

}  // namespace
