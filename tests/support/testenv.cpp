#include "testenv.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <stdexcept>

#include "platform/db/firebird.h"
#include "platform/db/firebird_charset.h"
#include "platform/db/mysql.h"
#include "platform/db/settings.h"

namespace testenv {
namespace {

const QString kFbDir = QStringLiteral("/tmp/importacaldrin/fb");
const QString kTemplate = kFbDir + QStringLiteral("/template.fdb");
const QString kFixtures = QStringLiteral(IC_FIXTURES_DIR);
const QString kConnPrefix = QStringLiteral("testenv/");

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
    if (!db::fb::encodeWin1252(text, &out))
        fail(QStringLiteral("this script has a character without a Windows-1252 code"));
    return out;
}

QString fromCp1252(const QByteArray& bytes) {
    return db::fb::decodeWin1252(bytes.constData(), bytes.size());
}

QString fbAddress(const QString& database) {
    return QStringLiteral("localhost/%1:%2").arg(db::zelvanSettings().port).arg(database);
}

// Runs a Windows-1252 script through isql-fb, attached to `database` unless the script creates
// its own; stops at the first failing statement.
void runIsql(const QByteArray& script, const QString& database, const QString& what) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/testenv-XXXXXX.sql"));
    if (!file.open() || file.write(script) != script.size() || !file.flush()) {
        fail(what + QStringLiteral(": cannot write a temporary script file"));
    }
    const db::SiteSettings s = db::zelvanSettings();
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), s.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), s.password);
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("-q"),  QStringLiteral("-b"),      QStringLiteral("-m"),
                     QStringLiteral("-ch"), QStringLiteral("WIN1252"), QStringLiteral("-i"),
                     file.fileName()};
    if (!database.isEmpty()) args << fbAddress(database);
    isql.start(QStringLiteral("isql-fb"), args);
    if (!isql.waitForStarted(10000)) {
        fail(what + QStringLiteral(": cannot run isql-fb: ") + isql.errorString());
    }
    if (!isql.waitForFinished(180000)) {
        isql.kill();
        isql.waitForFinished(5000);
        fail(what + QStringLiteral(": isql-fb did not finish within 3 minutes"));
    }
    const QString output = fromCp1252(isql.readAll()).trimmed();
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0) {
        fail(what + QStringLiteral(" failed (Firebird on port %1): ").arg(s.port) + output);
    }
}

QString readFixture(const QString& fileName) {
    QFile f(kFixtures + u'/' + fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read the fixture ") + f.fileName());
    }
    return QString::fromUtf8(f.readAll());
}

// The server runs as the firebird user and must be able to write every database it opens.
void giveToFirebird(const QString& path) {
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
    const QFileInfo fixture(kFixtures + QStringLiteral("/source.sql"));
    auto fresh = [&] {
        const QFileInfo t(kTemplate);
        return t.exists() && t.lastModified() >= fixture.lastModified();
    };
    if (fresh()) return;

    // Test programs start in parallel: one builds, the others wait for its result.
    QLockFile lock(kFbDir + QStringLiteral("/template.lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(300000)) fail(QStringLiteral("cannot lock ") + lock.fileName());
    if (fresh()) return;

    const QString building =
        kFbDir + QStringLiteral("/template.build.") + pidText() + QStringLiteral(".fdb");
    QFile::remove(building);
    const QByteArray script = "SET NAMES WIN1252;\nCREATE DATABASE '" +
                              fbAddress(building).toUtf8() +
                              "' PAGE_SIZE 8192 DEFAULT CHARACTER SET NONE;\n" +
                              toCp1252(readFixture("source.sql")) + "\nCOMMIT;\n";
    runIsql(script, QString(), QStringLiteral("building the source template from source.sql"));
    if (::rename(QFile::encodeName(building).constData(),
                 QFile::encodeName(kTemplate).constData()) != 0) {
        QFile::remove(building);
        fail(QStringLiteral("cannot move the new template database to ") + kTemplate);
    }
}

// ----------------------------------------------------------------- MariaDB

QSqlDatabase destConnection(const QString& database) {
    const QString name = kConnPrefix + database;
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase existing = QSqlDatabase::database(name, false);
        if (existing.isOpen()) return existing;
    }
    const db::SiteSettings s = db::mirovaSettings();
    QSqlDatabase c = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                  : QSqlDatabase::addDatabase("QMYSQL", name);
    // "localhost" would make the driver use the default socket instead of the test server's port.
    c.setHostName(QStringLiteral("127.0.0.1"));
    c.setPort(s.port);
    c.setUserName(s.user);
    c.setPassword(s.password);
    c.setDatabaseName(database);
    if (!c.open()) {
        fail(QStringLiteral("cannot connect to MariaDB on 127.0.0.1:%1 as %2%3: %4")
                 .arg(s.port)
                 .arg(s.user,
                      database.isEmpty() ? QString()
                                         : QStringLiteral(" (database %1)").arg(database),
                      c.lastError().text()));
    }
    QSqlQuery names(c);
    names.exec(QStringLiteral("SET NAMES utf8mb4"));
    return c;
}

void dropDestConnection(const QString& database) {
    const QString name = kConnPrefix + database;
    if (!QSqlDatabase::contains(name)) return;
    {
        QSqlDatabase c = QSqlDatabase::database(name, false);
        c.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Splits a script at the semicolons that end statements, leaving those inside quotes and
// comments alone.
QStringList splitStatements(const QString& script) {
    QStringList out;
    QString current;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        const QChar next = i + 1 < n ? script[i + 1] : QChar();
        if (c == u'\'' || c == u'"' || c == u'`') {
            current += c;
            for (++i; i < n; ++i) {
                current += script[i];
                if (script[i] == u'\\' && c != u'`' && i + 1 < n) {
                    current += script[++i];
                } else if (script[i] == c) {
                    if (i + 1 < n && script[i + 1] == c) {
                        current += script[++i];
                    } else {
                        break;
                    }
                }
            }
        } else if ((c == u'-' && next == u'-') || c == u'#') {
            while (i < n && script[i] != u'\n') ++i;
            current += u'\n';
        } else if (c == u'/' && next == u'*') {
            i += 2;
            while (i + 1 < n && !(script[i] == u'*' && script[i + 1] == u'/')) ++i;
            ++i;
            current += u' ';
        } else if (c == u';') {
            if (!current.trimmed().isEmpty()) out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

void execAll(QSqlDatabase& c, const QString& script, const QString& where) {
    for (const QString& statement : splitStatements(script)) {
        QSqlQuery q(c);
        if (!q.exec(statement)) {
            fail(QStringLiteral("%1: MariaDB refused\n  %2\n  %3")
                     .arg(where, statement, q.lastError().text()));
        }
    }
}

QString cellText(const QSqlQuery& q, int col) {
    if (q.isNull(col)) return QStringLiteral("<null>");
    const QVariant v = q.value(col);
    switch (v.metaType().id()) {
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        default:
            return v.toString();
    }
}

}  // namespace

QString freshSourceDatabase(const QString& name) {
    ensureTemplate();
    const QString path =
        kFbDir + QStringLiteral("/t_") + safeName(name) + u'_' + pidText() + QStringLiteral(".fdb");
    const QString copying = path + QStringLiteral(".copy");
    QFile::remove(copying);
    if (!QFile::copy(kTemplate, copying)) {
        fail(QStringLiteral("cannot copy %1 to %2").arg(kTemplate, copying));
    }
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
    dropDestConnection(database);
    QSqlDatabase admin = destConnection(QString());
    execAll(admin,
            QStringLiteral("DROP DATABASE IF EXISTS `%1`;"
                           "CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                .arg(database),
            QStringLiteral("creating the database ") + database);
    if (!createdDestDatabases.contains(database)) createdDestDatabases << database;
    QSqlDatabase c = destConnection(database);
    execAll(c, readFixture(QStringLiteral("destination.sql")),
            QStringLiteral("loading destination.sql into ") + database);
    return database;
}

std::unique_ptr<db::Connection> zelvan(const QString& database) {
    const db::SiteSettings s = db::zelvanSettings();
    const db::Profile profile =
        db::profileFrom(s, QStringLiteral("InterBase"), QStringLiteral("localhost"), database);
    return std::make_unique<db::FirebirdConnection>(QStringLiteral("Zelvan"), profile, s.password,
                                                    s.codepage);
}

std::unique_ptr<db::Connection> mirova(const QString& database) {
    const db::SiteSettings s = db::mirovaSettings();
    const db::Profile profile =
        db::profileFrom(s, QStringLiteral("MySQL"), QStringLiteral("localhost"), database);
    return std::make_unique<db::MysqlConnection>(QStringLiteral("Mirova"), profile, s.password);
}

void sourceExec(const QString& database, const QString& sqlScript) {
    runIsql("SET NAMES WIN1252;\n" + toCp1252(sqlScript) + "\nCOMMIT;\n", database,
            QStringLiteral("sourceExec on ") + database);
}

void destExec(const QString& database, const QString& sql) {
    QSqlDatabase c = destConnection(database);
    execAll(c, sql, QStringLiteral("destExec on ") + database);
}

QList<QStringList> destRows(const QString& database, const QString& sql) {
    QSqlDatabase c = destConnection(database);
    QSqlQuery q(c);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(sql)) {
        fail(QStringLiteral("destRows on %1: MariaDB refused\n  %2\n  %3")
                 .arg(database, sql, q.lastError().text()));
    }
    QList<QStringList> rows;
    const int columns = q.record().count();
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i) row << cellText(q, i);
        rows << row;
    }
    if (q.lastError().isValid()) {
        fail(QStringLiteral("destRows on %1: reading the rows failed: %2")
                 .arg(database, q.lastError().text()));
    }
    return rows;
}

void finish(bool allPassed) {
    if (allPassed && !createdDestDatabases.isEmpty()) {
        try {
            QSqlDatabase admin = destConnection(QString());
            for (const QString& database : createdDestDatabases) {
                QSqlQuery q(admin);
                q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
            }
        } catch (const std::exception&) {
            // The server went away; scripts/test.sh clears leftovers before the next run.
        }
    }
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(kConnPrefix)) dropDestConnection(name.mid(kConnPrefix.size()));
    }
    if (allPassed) {
        for (const QString& path : createdSourceFiles) QFile::remove(path);
    }
    createdSourceFiles.clear();
    createdDestDatabases.clear();
}

}  // namespace testenv
