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
        // In a log, the wait was told with the server it waits for.
        const QString side = QLatin1String(stop.destination ? "Mirova" : "Zelvan");
        const int port = stop.destination ? server.port() : relay.port();
        EXPECT_TRUE(err.contains(
            QStringLiteral("Aguardando a resposta do servidor %1 (servidor localhost, porta %2) há "
                           "1 s…\n")
                .arg(side)
                .arg(port)))
            << err.toStdString();
        if (stop.destination) server.resume();
        EXPECT_EQ(
            server.sql(destination, QStringLiteral("select count(*) from cadsecao")).trimmed(),
            QStringLiteral("0"));
    }
}

// A login a server keeps waiting and then answers: a log says which server, how long, and when
// the wait ended, and the run goes on to its end.
TEST(ScriptedLogin, AWaitThatEndsIsToldInALog) {
    testbed::StallingProxy relay(db::zelvanSettings().port);
    const QString source = testenv::freshSourceDatabase(QStringLiteral("cli_wait"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("cli_wait"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZELVAN_PORT"), QString::number(relay.port()));
    env.insert(QStringLiteral("ZELVAN_CONNECT_TIMEOUT"), QStringLiteral("60"));
    relay.holdNew();
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(IC_PROGRAM),
                  {QStringLiteral("run"), QStringLiteral("--runs"), QStringLiteral("sections"),
                   QStringLiteral("--zelvan-database"), source, QStringLiteral("--mirova-database"),
                   destination});
    ASSERT_TRUE(program.waitForStarted(10000));
    QThread::msleep(2600);
    relay.release();
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
    const QString server =
        QStringLiteral("Zelvan (servidor localhost, porta %1)").arg(relay.port());
    EXPECT_TRUE(
        err.contains(QStringLiteral("Aguardando a resposta do servidor %1 há 1 s…\n").arg(server)))
        << err.toStdString();
    EXPECT_TRUE(
        err.contains(QStringLiteral("A espera pelo servidor %1 terminou após 2 s.\n").arg(server)))
        << err.toStdString();
    // No line renewed in place: a log holds plain lines.
    EXPECT_FALSE(err.contains(u'\r'));
}

}  // namespace
