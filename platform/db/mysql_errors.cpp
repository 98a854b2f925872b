#include "mysql_errors.h"

#include <mariadb/errmsg.h>
#include <mariadb/mysqld_error.h>

#include <QCoreApplication>

namespace db::mysqlerror {

ErrorKind kindOf(unsigned code) {
    switch (code) {
        case ER_ACCESS_DENIED_ERROR:
        case ER_DBACCESS_DENIED_ERROR:
        case ER_ACCESS_DENIED_NO_PASSWORD_ERROR:
        case ER_HOST_NOT_PRIVILEGED:
        case ER_HOST_IS_BLOCKED:
        case ER_MUST_CHANGE_PASSWORD_LOGIN:
        case ER_ACCOUNT_HAS_BEEN_LOCKED:
        case CR_AUTH_PLUGIN_CANNOT_LOAD:
        case CR_AUTH_PLUGIN_ERR:
            return ErrorKind::LoginRefused;
        case CR_CONNECTION_ERROR:
        case CR_CONN_HOST_ERROR:
        case CR_UNKNOWN_HOST:
        case CR_IPSOCK_ERROR:
        case CR_SOCKET_CREATE_ERROR:
        case CR_SERVER_HANDSHAKE_ERR:
        case ER_CON_COUNT_ERROR:
        case ER_TOO_MANY_USER_CONNECTIONS:
            return ErrorKind::Unreachable;
        case ER_BAD_DB_ERROR:
        case ER_NO_SUCH_TABLE:
            return ErrorKind::NotFound;
        case CR_SERVER_GONE_ERROR:
        case CR_SERVER_LOST:
        case CR_SERVER_LOST_EXTENDED:
        case CR_ERR_NET_READ:
        case CR_ERR_NET_WRITE:
        case ER_CONNECTION_KILLED:
        case ER_SERVER_SHUTDOWN:
            return ErrorKind::Lost;
        case ER_STATEMENT_TIMEOUT:
            return ErrorKind::TimedOut;
        case ER_DATA_TOO_LONG:
        case ER_WARN_DATA_OUT_OF_RANGE:
        case WARN_DATA_TRUNCATED:
        case ER_TRUNCATED_WRONG_VALUE:
        case ER_TRUNCATED_WRONG_VALUE_FOR_FIELD:
        case ER_BAD_NULL_ERROR:
        case ER_NO_DEFAULT_FOR_FIELD:
        case ER_DIVISION_BY_ZERO:
        case ER_WRONG_VALUE_FOR_TYPE:
        case ER_WRONG_VALUE:
        case ER_DATA_OUT_OF_RANGE:
        case ER_INVALID_CHARACTER_STRING:
        case ER_CANNOT_CONVERT_CHARACTER:
        case ER_CONSTRAINT_FAILED:
        case ER_NO_REFERENCED_ROW:
        case ER_NO_REFERENCED_ROW_2:
        case ER_SIGNAL_EXCEPTION:
            return ErrorKind::ValueRefused;
        case ER_DUP_ENTRY:
        case ER_DUP_ENTRY_WITH_KEY_NAME:
        case ER_DUP_KEY:
            return ErrorKind::KeyTaken;
        case ER_LOCK_DEADLOCK:
        case ER_LOCK_WAIT_TIMEOUT:
            return ErrorKind::Busy;
        case ER_NET_PACKET_TOO_LARGE:
        case CR_NET_PACKET_TOO_LARGE:
            return ErrorKind::TooLarge;
        case CR_SSL_CONNECTION_ERROR:
            return ErrorKind::BadSetting;
        default:
            return ErrorKind::Other;
    }
}

DbError error(unsigned code, const char* text) {
    DbError e(kindOf(code), QString::fromUtf8(text));
    e.setCode(code);
    if (e.kind() == ErrorKind::Lost) e.setConnectionLost();
    return e;
}

DbError error(unsigned code, const char* text, qint64 elapsedMs, int limitS) {
    DbError e = error(code, text);
    // The client gives up on a silent server with the same number as on a vanished one; the
    // time it waited tells them apart.
    if (e.kind() == ErrorKind::Lost && elapsedMs >= qint64(limitS) * 1000 - 500) {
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
