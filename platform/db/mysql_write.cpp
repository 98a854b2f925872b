/*
 * Runs a statement that the Qt MySQL driver prepared by binding and executing it directly through
 * the client library. statementOf takes the MYSQL_STMT out of a QSqlQuery's result handle and
 * keeps it only when the statement returns no columns; DirectWrite::run then fills one set of
 * buffers per parameter, binds them and executes, and reports a failure as a QSqlError with the
 * driver's wording. isNull decides which values bind as NULL, and timeOf turns Qt dates and times
 * into MYSQL_TIME.
 */
#include "mysql_write.h"

#include <mariadb/mysql.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlResult>
#include <cstring>
#include <vector>

namespace db {

namespace {

MYSQL_STMT* statementOf(const QSqlQuery& q) {
    // A query without a result object has no statement to take.
    if (!q.result()) return nullptr;
    // The driver hands out the statement only while it has no result description: a statement
    // that returns rows comes back as its result set instead.
    const QVariant h = q.result()->handle();
    // MYSQL_STMT is a typedef of st_mysql_stmt, so the handle's type name is accepted under either
    // spelling; any other handle yields nothing.
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL_STMT*") != 0 &&
                         qstrcmp(h.typeName(), "st_mysql_stmt*") != 0))
        return nullptr;
    // The variant holds the pointer itself, and constData points at that pointer. A statement with
    // result columns gives nullptr here, so usable() is false for it.
    MYSQL_STMT* stmt = *static_cast<MYSQL_STMT* const*>(h.constData());
    return stmt && mysql_stmt_field_count(stmt) == 0 ? stmt : nullptr;
}

// What the driver binds as NULL.
bool isNull(const QVariant& v) {
    // An invalid or null variant is NULL before its type is looked at.
    if (!v.isValid() || v.isNull()) return true;
    // Only a null text, byte array, date or time counts: an empty but non-null QString binds as
    // empty text, not NULL.
    switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString().isNull();
        case QMetaType::QByteArray:
            return v.toByteArray().isNull();
        case QMetaType::QDate:
            return v.toDate().isNull();
        case QMetaType::QTime:
            return v.toTime().isNull();
        case QMetaType::QDateTime:
            return v.toDateTime().isNull();
        default:
            return false;
    }
}

MYSQL_TIME timeOf(const QDate& d, const QTime& t, enum_mysql_timestamp_type type) {
    MYSQL_TIME m;
    // Zeroing first leaves every unset field at 0, including the sign and any field the caller's
    // type does not use.
    std::memset(&m, 0, sizeof m);
    if (d.isValid()) {
        m.year = unsigned(d.year());
        m.month = unsigned(d.month());
        m.day = unsigned(d.day());
    }
    // A QTime of 13:05:07.250 gives hour 13, minute 5, second 7 and second_part 250000, since
    // MYSQL_TIME counts microseconds.
    if (t.isValid()) {
        m.hour = unsigned(t.hour());
        m.minute = unsigned(t.minute());
        m.second = unsigned(t.second());
        m.second_part = unsigned(t.msec()) * 1000;
    }
    m.time_type = type;
    return m;
}

}  // namespace

DirectWrite::DirectWrite(const QSqlQuery& q) : stmt_(statementOf(q)) {}

bool DirectWrite::run(const QVector<QVariant>& params, QSqlError* error) {
    auto* stmt = static_cast<MYSQL_STMT*>(stmt_);
    const size_t count = size_t(params.size());
    // A count mismatch is reported before anything is bound, so the statement is left as it was.
    if (mysql_stmt_param_count(stmt) != count) {
        *error = QSqlError(QStringLiteral("QMYSQL: ") +
                               QCoreApplication::translate("QMYSQLResult",
                                                           "Unable to bind value"),
                           QStringLiteral("Wrong number of parameters"),
                           QSqlError::StatementError);
        return false;
    }
    // Every buffer is sized up front: the binds point into them.
    std::vector<MYSQL_BIND> binds(count);
    std::vector<QByteArray> bytes(count);
    std::vector<unsigned long> lengths(count, 0);
    std::vector<long long> wholes(count, 0);
    std::vector<double> reals(count, 0);
    std::vector<MYSQL_TIME> times(count);
    std::vector<my_bool> nulls(count, 0);
    // Zeroing the binds leaves is_unsigned and buffer_length at 0 for every type that does not set
    // them.
    std::memset(binds.data(), 0, sizeof(MYSQL_BIND) * count);
    for (size_t k = 0; k < count; ++k) {
        const QVariant& v = params[qsizetype(k)];
        MYSQL_BIND& b = binds[k];
        // Every bind gets its is_null and length pointers, including the NULL ones.
        b.is_null = &nulls[k];
        b.length = &lengths[k];
        if (isNull(v)) {
            nulls[k] = 1;
            b.buffer_type = MYSQL_TYPE_NULL;
            continue;
        }
        switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
                wholes[k] = v.toLongLong();
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &wholes[k];
                break;
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                // The unsigned value is kept bit for bit: 18446744073709551615 is stored as -1,
                // and is_unsigned makes the server read it back as unsigned.
                wholes[k] = static_cast<long long>(v.toULongLong());
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &wholes[k];
                b.is_unsigned = 1;
                break;
            case QMetaType::Double:
                reals[k] = v.toDouble();
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = &reals[k];
                break;
            case QMetaType::QDate:
                times[k] = timeOf(v.toDate(), QTime(), MYSQL_TIMESTAMP_DATE);
                b.buffer_type = MYSQL_TYPE_DATE;
                b.buffer = &times[k];
                break;
            case QMetaType::QTime:
                times[k] = timeOf(QDate(), v.toTime(), MYSQL_TIMESTAMP_TIME);
                b.buffer_type = MYSQL_TYPE_TIME;
                b.buffer = &times[k];
                break;
            case QMetaType::QDateTime: {
                const QDateTime dt = v.toDateTime();
                // Only the date and time fields are taken, so the QDateTime's zone or offset is
                // not applied and its wall clock is sent as it stands.
                times[k] = timeOf(dt.date(), dt.time(), MYSQL_TIMESTAMP_DATETIME);
                b.buffer_type = MYSQL_TYPE_DATETIME;
                b.buffer = &times[k];
                break;
            }
            case QMetaType::QByteArray:
                bytes[k] = v.toByteArray();
                b.buffer_type = MYSQL_TYPE_BLOB;
                // The buffer points into bytes[k], which lives until run returns, after the
                // execution has finished.
                b.buffer = const_cast<char*>(bytes[k].constData());
                lengths[k] = unsigned(bytes[k].size());
                b.buffer_length = lengths[k];
                break;
            default:
                // Every other type is sent as text; for example, a bool true binds as the text
                // "true".
                bytes[k] = v.toString().toUtf8();
                b.buffer_type = MYSQL_TYPE_STRING;
                b.buffer = const_cast<char*>(bytes[k].constData());
                lengths[k] = unsigned(bytes[k].size());
                b.buffer_length = lengths[k];
                break;
        }
    }
    const char* failedAt = nullptr;
    // A bind failure stops before execution. failedAt holds the untranslated text, which is the
    // translation key in the QMYSQLResult context.
    if (mysql_stmt_bind_param(stmt, binds.data()))
        failedAt = "Unable to bind value";
    else if (mysql_stmt_execute(stmt))
        failedAt = "Unable to execute statement";
    if (!failedAt) return true;
    *error = QSqlError(
        QStringLiteral("QMYSQL: ") + QCoreApplication::translate("QMYSQLResult", failedAt),
        QString::fromUtf8(mysql_stmt_error(stmt)), QSqlError::StatementError,
        QString::number(mysql_stmt_errno(stmt)));
    // The statement's own message and error number go into the error, with the number as its
    // native code.
    return false;
}

}  // namespace db
