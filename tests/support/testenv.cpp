/*
 * Builds per-test Firebird and MariaDB databases and runs setup statements on them outside the
 * code under test. Source databases are file copies of a template that ensureTemplate rebuilds
 * through isql-fb whenever it is missing or older than source.sql. Destination databases are
 * dropped and re-created through the session kept under the empty name, then loaded from
 * destination.sql. Each name carries the process id, and each one made is recorded so finish can
 * remove it. MariaDB sessions stay cached per database in destSessions until finish clears them,
 * and every failure throws std::runtime_error through fail.
 */
#include "testenv.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryFile>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform/db/firebird_charset.h"
#include "platform/db/settings.h"
#include "testbed/mariadb.h"
#include "testbed/tools.h"

namespace testenv {
namespace {

const QString kFbDir = QStringLiteral("/tmp/importacaldrin/fb");
const QString kTemplate = kFbDir + QStringLiteral("/template.fdb");

// What this process made, without duplicates. finish reads these lists and then empties them.
QStringList createdSourceFiles;
QStringList createdDestDatabases;

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

QString pidText() {
    return QString::number(QCoreApplication::applicationPid());
}

// Database and file names stay plain so they need no quoting anywhere.
QString safeName(const QString& name) {
    // Each character outside ASCII letters, digits and '_' becomes '_'. For example, "Price list
    // 2" becomes "Price_list_2", and only the first 40 characters are kept.
    QString out;
    for (QChar c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'_';
        out += plain ? c : u'_';
    }
    return out.left(40);
}

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    // encodeWin1252 returns false for a character that Windows-1252 lacks, and the whole script is
    // refused then.
    if (!db::fb::encodeWin1252(text, &out))
        fail(QStringLiteral("this script has a character without a Windows-1252 code"));
    return out;
}

QString fromCp1252(const QByteArray& bytes) {
    return db::fb::decodeWin1252(bytes.constData(), bytes.size());
}

// Runs a Windows-1252 script through isql-fb, attached to `database` unless the script creates
// its own; stops at the first failing statement.
void runIsql(const QByteArray& script, const QString& database, const QString& what) {
    // The XXXXXX becomes a unique part so parallel programs never share a file. The file is
    // deleted when this function returns, after isql-fb has read it.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/testenv-XXXXXX.sql"));
    // The flush matters because isql-fb reads the script by its name, not through this handle.
    if (!file.open() || file.write(script) != script.size() || !file.flush()) {
        fail(what + QStringLiteral(": cannot write a temporary script file"));
    }
    QStringList args = testbed::isqlArgs("WIN1252");
    args << QStringLiteral("-i") << file.fileName();
    // With no database given, the script's own CREATE DATABASE names its target.
    if (!database.isEmpty()) args << testbed::firebirdAddress(database);
    QProcess isql;
    isql.setProcessEnvironment(testbed::isqlEnvironment());
    // Merging the channels puts isql-fb's error text into output and so into the exception
    // message.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), args);
    if (!isql.waitForStarted(10000)) {
        fail(what + QStringLiteral(": cannot run isql-fb: ") + isql.errorString());
    }
    if (!isql.waitForFinished(180000)) {
        // The hung process is killed and reaped for up to 5 seconds before the failure is thrown.
        isql.kill();
        isql.waitForFinished(5000);
        fail(what + QStringLiteral(": isql-fb did not finish within 3 minutes"));
    }
    // The output is read as Windows-1252, the character set isql-fb is started with.
    const QString output = fromCp1252(isql.readAll()).trimmed();
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0) {
        fail(what +
             QStringLiteral(" failed (Firebird on port %1): ").arg(db::zelvanSettings().port) +
             output);
    }
}

// The server runs as the firebird user and must be able to write every database it opens.
void giveToFirebird(const QString& path) {
    // If chown succeeds, only the firebird user and its group may write (0660). Without that user,
    // or when chown fails, the file falls back to 0666.
    const QByteArray p = QFile::encodeName(path);
    if (const passwd* pw = ::getpwnam("firebird")) {
        if (::chown(p.constData(), pw->pw_uid, pw->pw_gid) == 0) {
            ::chmod(p.constData(), 0660);
            return;
        }
    }
    ::chmod(p.constData(), 0666);
}

void ensureTemplate() {
    if (!QFileInfo(kFbDir).isDir()) {
        fail(QStringLiteral("%1 does not exist: start the test servers with "
                            "scripts/servers.sh start")
                 .arg(kFbDir));
    }
    const QFileInfo fixture(testbed::fixturesDir() + QStringLiteral("/source.sql"));
    // The template counts as current when it is not older than source.sql, so editing the fixture
    // forces a rebuild.
    auto fresh = [&] {
        const QFileInfo t(kTemplate);
        return t.exists() && t.lastModified() >= fixture.lastModified();
    };
    if (fresh()) return;

    // Test programs start in parallel: one builds, the others wait for its result.
    QLockFile lock(kFbDir + QStringLiteral("/template.lock"));
    // A stale time of 0 means the lock's age never lets another process take it over during a long
    // build. tryLock waits up to 300000 ms, five minutes.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(300000)) fail(QStringLiteral("cannot lock ") + lock.fileName());
    // This is checked again because another process may have built the template while this one
    // waited for the lock.
    if (fresh()) return;

    // Building under a name that carries the pid and renaming it into place means no waiting
    // process ever copies a half-built template.
    const QString building =
        kFbDir + QStringLiteral("/template.build.") + pidText() + QStringLiteral(".fdb");
    QFile::remove(building);
    // The header is plain ASCII apart from the path. The fixture text is converted to cp1252 to
    // match SET NAMES, and the final COMMIT keeps the loaded rows.
    const QByteArray script =
        "SET NAMES WIN1252;\nCREATE DATABASE '" + testbed::firebirdAddress(building).toUtf8() +
        "' PAGE_SIZE 8192 DEFAULT CHARACTER SET NONE;\n" +
        toCp1252(testbed::readFixture(QStringLiteral("source.sql"))) + "\nCOMMIT;\n";
    runIsql(script, QString(), QStringLiteral("building the source template from source.sql"));
    if (::rename(QFile::encodeName(building).constData(),
                 QFile::encodeName(kTemplate).constData()) != 0) {
        QFile::remove(building);
        fail(QStringLiteral("cannot move the new template database to ") + kTemplate);
    }
}

// ----------------------------------------------------------------- MariaDB

// One harness session per database, kept for the program's life.
std::map<QString, std::unique_ptr<testbed::MariadbClient>> destSessions;

testbed::MariadbClient& destSession(const QString& database) {
    // operator[] adds an empty pointer on first use, and the client is made only then. The
    // returned reference stays valid while the entry stays in the map.
    auto& session = destSessions[database];
    if (!session) session = std::make_unique<testbed::MariadbClient>(database);
    return *session;
}

}  // namespace

QString freshSourceDatabase(const QString& name) {
    ensureTemplate();
    const QString path =
        kFbDir + QStringLiteral("/t_") + safeName(name) + u'_' + pidText() + QStringLiteral(".fdb");
    const QString copying = path + QStringLiteral(".copy");
    // The copy goes to a side name, and any leftover there is removed first, because QFile::copy
    // does not overwrite an existing file.
    QFile::remove(copying);
    if (!QFile::copy(kTemplate, copying)) {
        fail(QStringLiteral("cannot copy %1 to %2").arg(kTemplate, copying));
    }
    // Ownership is set before the rename, so the final path never appears with the wrong owner.
    giveToFirebird(copying);
    // Replacing the name in one step: a database of the same name from earlier in this process
    // may still be open on the server.
    if (::rename(QFile::encodeName(copying).constData(), QFile::encodeName(path).constData()) !=
        0) {
        QFile::remove(copying);
        fail(QStringLiteral("cannot create ") + path);
    }
    if (!createdSourceFiles.contains(path)) createdSourceFiles << path;
    return path;
}

QString freshDestinationDatabase(const QString& name) {
    const QString database = QStringLiteral("t_") + safeName(name) + u'_' + pidText();
    // This discards the cached session on the old database, so the destSession call below opens a
    // new one on the re-created database.
    destSessions.erase(database);
    destSession(QString()).execScript(
        QStringLiteral("DROP DATABASE IF EXISTS `%1`;"
                       "CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
            .arg(database));
    // The database is recorded before the fixture loads, so a failing load still leaves it for
    // finish to drop.
    if (!createdDestDatabases.contains(database)) createdDestDatabases << database;
    destSession(database).execScript(testbed::readFixture(QStringLiteral("destination.sql")));
    return database;
}

void sourceExec(const QString& database, const QString& sqlScript) {
    runIsql("SET NAMES WIN1252;\n" + toCp1252(sqlScript) + "\nCOMMIT;\n", database,
            QStringLiteral("sourceExec on ") + database);
}

void destExec(const QString& database, const QString& sql) {
    destSession(database).execScript(sql);
}

QList<QStringList> destRows(const QString& database, const QString& sql) {
    QList<QStringList> rows = destSession(database).rows(sql);
    // Only null values become "<null>". Empty strings stay empty, so NULL and '' can be told
    // apart.
    for (QStringList& row : rows)
        for (QString& v : row)
            if (v.isNull()) v = QStringLiteral("<null>");
    return rows;
}

void finish(bool allPassed) {
    if (allPassed && !createdDestDatabases.isEmpty()) {
        try {
            for (const QString& database : createdDestDatabases) {
                // The database's own session is discarded before the database is dropped.
                destSessions.erase(database);
                destSession(QString()).exec(
                    QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
            }
        } catch (const std::exception&) {
            // The server went away; scripts/test.sh clears leftovers before the next run.
        }
    }
    // Sessions are always closed, but failed runs keep their databases and files.
    destSessions.clear();
    if (allPassed) {
        for (const QString& path : createdSourceFiles) QFile::remove(path);
    }
    // Clearing the lists means a second call finds nothing to remove.
    createdSourceFiles.clear();
    createdDestDatabases.clear();
}

}  // namespace testenv
