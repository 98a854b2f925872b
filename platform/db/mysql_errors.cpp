/*
 * Turns a MariaDB client or server error number and its message into a DbError. The kind says what
 * the program does about the error, the reason picks the operator's sentence, and names taken from
 * the message (column, table, constraint, value, privilege) fill that sentence in. kMeanings maps
 * each listed number to its kind and reason, meaningOf() finds it, and namedIn() reads the message
 * with a pattern kept for that number. A number that is not listed becomes ErrorKind::Other, with
 * no reason set and no names. The four-argument error() adds a timing check that tells a client
 * timeout from a lost link.
 */
#include "mysql_errors.h"

#include <mariadb/errmsg.h>
#include <mariadb/mysqld_error.h>

#include <QCoreApplication>
#include <QRegularExpression>

namespace db::mysqlerror {

namespace {

// What an error number says: what a program does about it (the kind) and what exactly failed
// (the reason, for the operator's sentence).
struct Meaning {
    unsigned code;
    ErrorKind kind;
    Reason reason;
};

// Client (CR_) and server (ER_) numbers are looked up alike in this one table, and meaningOf()
// returns the first entry with the number.
constexpr Meaning kMeanings[] = {
    {ER_ACCESS_DENIED_ERROR, ErrorKind::LoginRefused, Reason::BadLogin},
    {ER_ACCESS_DENIED_NO_PASSWORD_ERROR, ErrorKind::LoginRefused, Reason::BadLogin},
    {ER_DBACCESS_DENIED_ERROR, ErrorKind::LoginRefused, Reason::NoPermission},
    {ER_HOST_NOT_PRIVILEGED, ErrorKind::LoginRefused, Reason::HostNotAllowed},
    {ER_HOST_IS_BLOCKED, ErrorKind::LoginRefused, Reason::HostBlocked},
    {ER_MUST_CHANGE_PASSWORD_LOGIN, ErrorKind::LoginRefused, Reason::AccountBlocked},
    {ER_ACCOUNT_HAS_BEEN_LOCKED, ErrorKind::LoginRefused, Reason::AccountBlocked},
    {CR_AUTH_PLUGIN_CANNOT_LOAD, ErrorKind::LoginRefused, Reason::ServerVersion},
    {CR_AUTH_PLUGIN_ERR, ErrorKind::LoginRefused, Reason::ServerVersion},
    {ER_NOT_SUPPORTED_AUTH_MODE, ErrorKind::LoginRefused, Reason::ServerVersion},
    {CR_CONNECTION_ERROR, ErrorKind::Unreachable, Reason::NoAnswer},
    {CR_CONN_HOST_ERROR, ErrorKind::Unreachable, Reason::NoAnswer},
    {CR_IPSOCK_ERROR, ErrorKind::Unreachable, Reason::NoAnswer},
    {CR_SOCKET_CREATE_ERROR, ErrorKind::Unreachable, Reason::NoAnswer},
    {CR_UNKNOWN_HOST, ErrorKind::Unreachable, Reason::UnknownHost},
    {CR_SERVER_HANDSHAKE_ERR, ErrorKind::Unreachable, Reason::ServerVersion},
    {CR_VERSION_ERROR, ErrorKind::Other, Reason::ServerVersion},
    {ER_CON_COUNT_ERROR, ErrorKind::Unreachable, Reason::TooManyConnections},
    {ER_TOO_MANY_USER_CONNECTIONS, ErrorKind::Unreachable, Reason::TooManyConnections},
    {ER_BAD_DB_ERROR, ErrorKind::NotFound, Reason::NoSuchDatabase},
    {ER_NO_SUCH_TABLE, ErrorKind::NotFound, Reason::NoSuchTable},
    {ER_BAD_FIELD_ERROR, ErrorKind::NotFound, Reason::NoSuchColumn},
    {CR_SERVER_GONE_ERROR, ErrorKind::Lost, Reason::Unknown},
    {CR_SERVER_LOST, ErrorKind::Lost, Reason::Unknown},
    {CR_SERVER_LOST_EXTENDED, ErrorKind::Lost, Reason::Unknown},
    {CR_ERR_NET_READ, ErrorKind::Lost, Reason::Unknown},
    {CR_ERR_NET_WRITE, ErrorKind::Lost, Reason::Unknown},
    {ER_CONNECTION_KILLED, ErrorKind::Lost, Reason::LinkEnded},
    {ER_SERVER_SHUTDOWN, ErrorKind::Lost, Reason::LinkEnded},
    {ER_STATEMENT_TIMEOUT, ErrorKind::TimedOut, Reason::StatementTimeout},
    {ER_DATA_TOO_LONG, ErrorKind::ValueRefused, Reason::TooLong},
    {ER_WARN_DATA_OUT_OF_RANGE, ErrorKind::ValueRefused, Reason::OutOfRange},
    {ER_DATA_OUT_OF_RANGE, ErrorKind::ValueRefused, Reason::OutOfRange},
    {ER_DIVISION_BY_ZERO, ErrorKind::ValueRefused, Reason::OutOfRange},
    {WARN_DATA_TRUNCATED, ErrorKind::ValueRefused, Reason::ValueNotTaken},
    {ER_TRUNCATED_WRONG_VALUE, ErrorKind::ValueRefused, Reason::NotANumberOrDate},
    {ER_TRUNCATED_WRONG_VALUE_FOR_FIELD, ErrorKind::ValueRefused, Reason::NotANumberOrDate},
    {ER_WRONG_VALUE_FOR_TYPE, ErrorKind::ValueRefused, Reason::NotANumberOrDate},
    {ER_WRONG_VALUE, ErrorKind::ValueRefused, Reason::NotANumberOrDate},
    {ER_INVALID_CHARACTER_STRING, ErrorKind::ValueRefused, Reason::TextNotStorable},
    {ER_CANNOT_CONVERT_CHARACTER, ErrorKind::ValueRefused, Reason::TextNotStorable},
    {ER_BAD_NULL_ERROR, ErrorKind::ValueRefused, Reason::NullNotAllowed},
    {ER_WARN_NULL_TO_NOTNULL, ErrorKind::ValueRefused, Reason::NullNotAllowed},
    {ER_NO_DEFAULT_FOR_FIELD, ErrorKind::ValueRefused, Reason::NoValue},
    {ER_CONSTRAINT_FAILED, ErrorKind::ValueRefused, Reason::CheckFailed},
    {ER_NO_REFERENCED_ROW, ErrorKind::ValueRefused, Reason::MissingParent},
    {ER_NO_REFERENCED_ROW_2, ErrorKind::ValueRefused, Reason::MissingParent},
    {ER_ROW_IS_REFERENCED, ErrorKind::Other, Reason::StillReferenced},
    {ER_ROW_IS_REFERENCED_2, ErrorKind::Other, Reason::StillReferenced},
    {ER_TRUNCATE_ILLEGAL_FK, ErrorKind::Other, Reason::StillReferenced},
    {ER_SIGNAL_EXCEPTION, ErrorKind::ValueRefused, Reason::TriggerRefused},
    {ER_DUP_ENTRY, ErrorKind::KeyTaken, Reason::DuplicateKey},
    {ER_DUP_ENTRY_WITH_KEY_NAME, ErrorKind::KeyTaken, Reason::DuplicateKey},
    {ER_DUP_KEY, ErrorKind::KeyTaken, Reason::DuplicateKey},
    {ER_LOCK_DEADLOCK, ErrorKind::Busy, Reason::Deadlock},
    {ER_LOCK_WAIT_TIMEOUT, ErrorKind::Busy, Reason::LockWait},
    {ER_NET_PACKET_TOO_LARGE, ErrorKind::TooLarge, Reason::StatementTooLarge},
    {CR_NET_PACKET_TOO_LARGE, ErrorKind::TooLarge, Reason::StatementTooLarge},
    {CR_SSL_CONNECTION_ERROR, ErrorKind::BadSetting, Reason::Encryption},
    {ER_TABLEACCESS_DENIED_ERROR, ErrorKind::Other, Reason::NoPermission},
    {ER_COLUMNACCESS_DENIED_ERROR, ErrorKind::Other, Reason::NoPermission},
    {ER_SPECIFIC_ACCESS_DENIED_ERROR, ErrorKind::Other, Reason::NoPermission},
    {ER_PROCACCESS_DENIED_ERROR, ErrorKind::Other, Reason::NoPermission},
    {ER_DISK_FULL, ErrorKind::Other, Reason::DiskFull},
    {ER_RECORD_FILE_FULL, ErrorKind::Other, Reason::TableFull},
    {ER_OPTION_PREVENTS_STATEMENT, ErrorKind::Other, Reason::ServerOption},
    {ER_READ_ONLY_MODE, ErrorKind::Other, Reason::ReadOnly},
    {ER_CANT_EXECUTE_IN_READ_ONLY_TRANSACTION, ErrorKind::Other, Reason::ReadOnly},
};

// A linear scan; null for a number that is not listed.
const Meaning* meaningOf(unsigned code) {
    for (const Meaning& m : kMeanings)
        if (m.code == code) return &m;
    return nullptr;
}

// A failed match gives empty captures, so each field it would fill stays empty.
QRegularExpressionMatch matched(const char* pattern, const QString& text) {
    return QRegularExpression(QLatin1String(pattern)).match(text);
}

// What the server named, read from its message by the format the server documents for that
// number, and for that number only (a server set to answer in another language names nothing
// here; its sentence then says less).
Named namedIn(unsigned code, const QString& text) {
    Named n;
    QRegularExpressionMatch m;
    switch (code) {
        case ER_DATA_TOO_LONG:
            // For example "Data too long for column 'name' at row 3" names the column name; the
            // row number must be there but is not kept.
            m = matched("^Data too long for column '(.*)' at row \\d+$", text);
            n.column = m.captured(1);
            break;
        case ER_WARN_DATA_OUT_OF_RANGE:
            m = matched("^Out of range value for column '(.*)' at row \\d+$", text);
            n.column = m.captured(1);
            break;
        case WARN_DATA_TRUNCATED:
            m = matched("^Data truncated for column '(.*)' at row \\d+$", text);
            n.column = m.captured(1);
            break;
        case ER_BAD_NULL_ERROR:
            m = matched("^Column '(.*)' cannot be null$", text);
            n.column = m.captured(1);
            break;
        case ER_NO_DEFAULT_FOR_FIELD:
            m = matched("^Field '(.*)' doesn't have a default value$", text);
            n.column = m.captured(1);
            break;
        case ER_TRUNCATED_WRONG_VALUE:
        case ER_TRUNCATED_WRONG_VALUE_FOR_FIELD:
            // The full form names the type, value, table and column. Failing that, the shorter
            // form is tried, which leaves table and column empty. "Incorrect integer value: 'abc'
            // for column `shop`.`item`.`qty` at row 1" gives type integer, value abc, table item,
            // column qty.
            m = matched(
                "^Incorrect (\\w+) value: '(.*)' for column `[^`]*`\\.`([^`]*)`\\.`([^`]*)` "
                "at row \\d+$",
                text);
            if (!m.hasMatch()) m = matched("^Truncated incorrect (\\w+) value: '(.*)'$", text);
            n.type = m.captured(1);
            n.value = m.captured(2);
            n.table = m.captured(3);
            n.column = m.captured(4);
            break;
        case ER_DUP_ENTRY:
        case ER_DUP_ENTRY_WITH_KEY_NAME:
            // Both groups are greedy, so a value that contains quotes still ends at the last "'
            // for key '".
            m = matched("^Duplicate entry '(.*)' for key '(.*)'$", text);
            n.value = m.captured(1);
            n.constraint = m.captured(2);
            break;
        case ER_DUP_KEY:
            m = matched("^Can't write; duplicate key in table '(.*)'$", text);
            n.table = m.captured(1);
            break;
        case ER_NO_REFERENCED_ROW_2:
        case ER_ROW_IS_REFERENCED_2:
        case ER_TRUNCATE_ILLEGAL_FK:
            // Not anchored, so the constraint clause is found anywhere in the message. The parent
            // table may carry a database in front, which is dropped, and the column list loses its
            // backquotes: `a`, `b` becomes a, b.
            m = matched(
                "\\(`[^`]*`\\.`([^`]*)`, CONSTRAINT `([^`]*)` FOREIGN KEY \\(([^)]*)\\) "
                "REFERENCES (?:`[^`]*`\\.)?`([^`]*)`",
                text);
            n.table = m.captured(1);
            n.constraint = m.captured(2);
            n.column = m.captured(3).remove(QLatin1Char('`'));
            n.parent = m.captured(4);
            break;
        case ER_CONSTRAINT_FAILED:
            // The table is the name after the database: "CONSTRAINT `qty_positive` failed for
            // `shop`.`item`" gives the constraint qty_positive and the table item.
            m = matched("^CONSTRAINT `(.*)` failed for `[^`]*`\\.`([^`]*)`$", text);
            n.constraint = m.captured(1);
            n.table = m.captured(2);
            break;
        case ER_SIGNAL_EXCEPTION:
            // The trigger's (or procedure's) own words, as whoever wrote it put them.
            n.text = text;
            break;
        case ER_TABLEACCESS_DENIED_ERROR:
            m = matched("^(\\w+) command denied to user '.*' for table `[^`]*`\\.`([^`]*)`$", text);
            n.name = m.captured(1);
            n.table = m.captured(2);
            break;
        case ER_SPECIFIC_ACCESS_DENIED_ERROR:
            // Only the privilege list is kept, as the server wrote it.
            m = matched("^Access denied; you need \\(at least one of\\) the (.*) privilege", text);
            n.name = m.captured(1);
            break;
        case ER_NO_SUCH_TABLE:
            // The database before the dot is dropped: 'shop.item' gives item.
            m = matched("^Table '[^.']*\\.(.*)' doesn't exist$", text);
            n.table = m.captured(1);
            break;
        case ER_BAD_FIELD_ERROR:
            m = matched("^Unknown column '(.*)' in '.*'$", text);
            n.column = m.captured(1);
            break;
        case ER_RECORD_FILE_FULL:
            m = matched("^The table '(.*)' is full$", text);
            n.table = m.captured(1);
            break;
        case ER_OPTION_PREVENTS_STATEMENT:
            // The option is whatever text without spaces follows "the"; error() then checks it for
            // read and only.
            m = matched("running with the (\\S+) option so it cannot execute this statement", text);
            n.name = m.captured(1);
            break;
        case CR_AUTH_PLUGIN_CANNOT_LOAD:
            m = matched("^Plugin (\\S+) could not be loaded", text);
            n.name = m.captured(1);
            break;
        case CR_AUTH_PLUGIN_ERR:
            m = matched("^Authentication plugin '([^']*)' reported error", text);
            n.name = m.captured(1);
            break;
        default:
            break;
    }
    return n;
}

}  // namespace

// A number that is not listed counts as Other, as it does in error().
ErrorKind kindOf(unsigned code) {
    const Meaning* m = meaningOf(code);
    return m ? m->kind : ErrorKind::Other;
}

DbError error(unsigned code, const char* text) {
    const Meaning* m = meaningOf(code);
    // The message is kept as the library's UTF-8 text, and the number as the code, whether or not
    // the number is listed.
    DbError e(m ? m->kind : ErrorKind::Other, QString::fromUtf8(text));
    e.setCode(code);
    if (m) {
        Reason reason = m->reason;
        // Names are read from e.message(), the decoded text, and only for listed numbers.
        e.named() = namedIn(code, e.message());
        // The number is shared by every option that forbids a statement; read_only is the one
        // this program meets, and it has a sentence of its own.
        if (reason == Reason::ServerOption &&
            e.named().name.contains(QLatin1String("read"), Qt::CaseInsensitive) &&
            e.named().name.contains(QLatin1String("only"), Qt::CaseInsensitive))
            reason = Reason::ReadOnly;
        // A value in the wrong characters is told apart from one of the wrong type by the type
        // the server names.
        if (reason == Reason::NotANumberOrDate && e.named().type == QLatin1String("string"))
            reason = Reason::TextNotStorable;
        e.setReason(reason);
    }
    // The server closes the link after refusing a packet too large for it.
    if (e.kind() == ErrorKind::Lost || code == ER_NET_PACKET_TOO_LARGE) e.setConnectionLost();
    return e;
}

DbError error(unsigned code, const char* text, qint64 elapsedMs, int limitS) {
    DbError e = error(code, text);
    // The client gives up on a silent server with the same number as on a vanished one; the
    // time it waited tells them apart.
    if (e.kind() == ErrorKind::Lost && elapsedMs >= qint64(limitS) * 1000 - 500) {
        // With limitS 30 the cut-off is 29500 ms: a Lost error after 29600 ms becomes TimedOut,
        // while one after 5 s stays Lost. Either way the link still counts as lost, since error()
        // already marked it.
        e.setKind(ErrorKind::TimedOut);
        //: O servidor não respondeu em %1 s: %2
        e.setMessage(
            QCoreApplication::translate("MySQL", "The server did not answer within %1 s: %2")
                .arg(limitS)
                .arg(e.message()));
    }
    return e;
}

}  // namespace db::mysqlerror
