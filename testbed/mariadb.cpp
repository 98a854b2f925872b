/*
 * A small synchronous client on the MariaDB C library for setting up and checking test databases.
 * The constructor opens one TCP session in utf8mb4 with a connect timeout. rows() runs any
 * statement and reads its whole result as text, and exec, value, checksum and execScript are all
 * built on it. Failures go through fail(), which throws with the server, the statement and the
 * library's message. splitStatements cuts a script at semicolons outside quotes and comments in a
 * single pass.
 */
#include "mariadb.h"

#include <mariadb/mysql.h>

#include <stdexcept>

namespace testbed {

MariadbClient::MariadbClient(const QString& database, const Server& server) {
    // where_ is set before connecting so that the connect failure below can name the server as
    // well.
    where_ = QStringLiteral("MariaDB on %1:%2").arg(server.host).arg(server.port);
    if (!database.isEmpty()) where_ += QStringLiteral(" (database %1)").arg(database);
    mysql_ = mysql_init(nullptr);
    if (!mysql_) throw std::runtime_error("no memory for a MariaDB session");
    // Forcing TCP makes the library use the host and port given, even for a local host name.
    const unsigned tcp = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(mysql_, MYSQL_OPT_PROTOCOL, &tcp);
    mysql_optionsv(mysql_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const unsigned connectTimeout = 15;
    mysql_optionsv(mysql_, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    const QByteArray host = server.host.toUtf8(), user = server.user.toUtf8(),
                     password = server.password.toUtf8(), db = database.toUtf8();
    // An empty database name is passed as null, so the session starts with no default database.
    if (!mysql_real_connect(mysql_, host.constData(), user.constData(), password.constData(),
                            db.isEmpty() ? nullptr : db.constData(), unsigned(server.port), nullptr,
                            0)) {
        // The reason is read before mysql_close frees the handle that holds it.
        const QString reason = QString::fromUtf8(mysql_error(mysql_));
        mysql_close(mysql_);
        mysql_ = nullptr;
        throw std::runtime_error(QStringLiteral("cannot connect to %1 as %2: %3")
                                     .arg(where_, server.user, reason)
                                     .toStdString());
    }
}

MariadbClient::~MariadbClient() {
    if (mysql_) mysql_close(mysql_);
}

void MariadbClient::fail(const QString& sql) const {
    throw std::runtime_error(QStringLiteral("%1 refused\n  %2\n  %3")
                                 .arg(where_, sql, QString::fromUtf8(mysql_error(mysql_)))
                                 .toStdString());
}

void MariadbClient::exec(const QString& sql) {
    // Statements without a result set also go through rows(); the empty list it returns is
    // dropped.
    rows(sql);
}

void MariadbClient::execScript(const QString& script) {
    for (const QString& statement : splitStatements(script)) exec(statement);
}

QList<QStringList> MariadbClient::rows(const QString& sql) {
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(mysql_, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        fail(sql);
    QList<QStringList> out;
    // Null here means either a statement with no result set or a failure; the error number tells
    // the two apart.
    MYSQL_RES* result = mysql_store_result(mysql_);
    if (!result) {
        if (mysql_errno(mysql_) != 0) fail(sql);
        return out;
    }
    const unsigned columns = mysql_num_fields(result);
    // mysql_fetch_row returns null both at the end and on a read error, so the error number is
    // checked again after the loop.
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        QStringList values;
        for (unsigned i = 0; i < columns; ++i)
            values << (row[i] ? QString::fromUtf8(row[i], qsizetype(lengths[i])) : QString());
        out << values;
    }
    const bool broken = mysql_errno(mysql_) != 0;
    // The result is freed before fail() throws, so an error found mid-read does not leak it.
    mysql_free_result(result);
    if (broken) fail(sql);
    return out;
}

QString MariadbClient::value(const QString& sql) {
    const QList<QStringList> r = rows(sql);
    // Also null when the statement returns no rows or a row with no columns.
    return r.isEmpty() || r[0].isEmpty() ? QString() : r[0][0];
}

QString MariadbClient::checksum(const QString& table) {
    const QList<QStringList> r = rows(QStringLiteral("CHECKSUM TABLE ") + table);
    // The second column holds the sum; with no row the text is just "table=".
    return table + u'=' + (r.isEmpty() ? QString() : r[0].value(1));
}

QStringList splitStatements(const QString& script) {
    QStringList out;
    QString current;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        const QChar next = i + 1 < n ? script[i + 1] : QChar();
        // Within a quoted run everything is copied unchanged up to the matching quote. A backslash
        // carries the next character with it, except inside backticks, and a doubled quote such as
        // 'it''s' stays inside the string.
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
            // Blank pieces are dropped, so ";;" or a trailing semicolon adds no empty statement.
            if (!current.trimmed().isEmpty()) out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // The last statement needs no closing semicolon.
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

}  // namespace testbed
