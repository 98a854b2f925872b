/*
 * Runs the servers' command-line clients and reads fixture files for test setup, turning every
 * failure into a std::runtime_error that says what was being done. runTool is the core: mariadbCli
 * builds its arguments and environment with mariadbArgs and mariadbEnvironment and hands them to
 * it. isqlArgs and isqlEnvironment only build the pieces, which callers pass to runTool
 * themselves.
 */
#include "tools.h"

#include <QFile>
#include <stdexcept>

#include "platform/db/settings.h"

namespace testbed {

namespace {

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

}  // namespace

QString fixturesDir() {
    return QStringLiteral(IC_FIXTURES_DIR);
}

// Reads the whole file as UTF-8; an unreadable file throws with its full path.
QString readFixture(const QString& fileName) {
    QFile f(fixturesDir() + u'/' + fileName);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read the fixture ") + f.fileName());
    return QString::fromUtf8(f.readAll());
}

QString runTool(const QString& program, const QStringList& args, const QByteArray& input,
                const QString& what, const QProcessEnvironment& env, const Waiter& wait) {
    QProcess p;
    p.setProcessEnvironment(env);
    // Standard error is kept apart, so it never ends up in the returned output and only shows in a
    // failure message.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000)) fail(what + QStringLiteral(": cannot run ") + program);
    p.write(input);
    // Closing standard input tells a client that reads statements from it that there are no more;
    // without this it would wait until the limit.
    p.closeWriteChannel();
    // Ten minutes; a Waiter gets the same limit, and its result counts as "finished".
    const int limitMs = 600000;
    const bool finished = wait ? wait(p, limitMs) : p.waitForFinished(limitMs);
    if (!finished) {
        // The process is ended before the throw so it does not outlive the call.
        p.kill();
        p.waitForFinished(5000);
        fail(what + QStringLiteral(": ") + program + QStringLiteral(" did not finish"));
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // A crash or a nonzero exit fails even when output was printed; the message carries trimmed
    // standard error, then standard output.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(what + QStringLiteral(" failed: ") +
             QString::fromUtf8(p.readAllStandardError()).trimmed() + u' ' + out.trimmed());
    return out;
}

QStringList mariadbArgs(const Server& server, const QString& database) {
    QStringList args{QStringLiteral("--no-defaults"),
                     QStringLiteral("--protocol=TCP"),
                     QStringLiteral("-h"),
                     server.host,
                     QStringLiteral("-P"),
                     QString::number(server.port),
                     QStringLiteral("-u"),
                     server.user,
                     QStringLiteral("-N"),
                     QStringLiteral("-B"),
                     QStringLiteral("--default-character-set=utf8mb4")};
    // An empty name leaves the client without a default database.
    if (!database.isEmpty()) args << database;
    return args;
}

QProcessEnvironment mariadbEnvironment(const Server& server) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MYSQL_PWD"), server.password);
    return env;
}

QString mariadbCli(const Server& server, const QString& database, const QString& statements) {
    return runTool(
        QStringLiteral("mariadb"), mariadbArgs(server, database), statements.toUtf8(),
        QStringLiteral("SQL through the mariadb client on %1:%2").arg(server.host).arg(server.port),
        mariadbEnvironment(server));
}

QStringList isqlArgs(const QByteArray& charset) {
    return {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-m"), QStringLiteral("-ch"),
            QString::fromLatin1(charset)};
}

QProcessEnvironment isqlEnvironment() {
    // Credentials come from the Firebird site settings, not from a Server.
    const db::SiteSettings s = db::zelvanSettings();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), s.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), s.password);
    return env;
}

}  // namespace testbed
