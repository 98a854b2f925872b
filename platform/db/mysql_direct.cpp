/*
 * Goes around the Qt MySQL driver for prepared statements that run over and over. DirectWrite
 * takes the MYSQL_STMT the driver already prepared, while DirectRead prepares its own on the
 * driver's MYSQL handle. Both bind parameters through BoundParams, whose vectors hold each value
 * where its MYSQL_BIND points until the execution ends. DirectRead also sets up a binding for
 * every result column once, when it is built. On each run it stores the whole result, fetches row
 * by row into those buffers, and fetches text and byte columns separately at their reported
 * length. A statement that fails any check while being set up leaves its object not usable.
 */
#include "mysql_direct.h"

#include <mariadb/mysql.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlResult>
#include <cstring>
#include <vector>

namespace db {

namespace {

// A handle the driver hands out, by either name its type may be registered under.
template <typename T>
T* handleAs(const QVariant& h, const char* typedefName, const char* structName) {
    // The variant must hold a pointer registered under one of the two type names; anything else,
    // including an invalid handle, gives null instead of having its data read as a pointer.
    if (!h.isValid() ||
        (qstrcmp(h.typeName(), typedefName) != 0 && qstrcmp(h.typeName(), structName) != 0))
        return nullptr;
    // constData() points at the stored pointer, so it is read as a T* and dereferenced once.
    return *static_cast<T* const*>(h.constData());
}

MYSQL_STMT* statementOf(const QSqlQuery& q) {
    if (!q.result()) return nullptr;
    // The driver hands out the statement only while it has no result description: a statement
    // that returns rows comes back as its result set instead.
    MYSQL_STMT* stmt = handleAs<MYSQL_STMT>(q.result()->handle(), "MYSQL_STMT*", "st_mysql_stmt*");
    // A statement with result columns is refused, so DirectWrite only ever holds a statement that
    // returns no rows.
    return stmt && mysql_stmt_field_count(stmt) == 0 ? stmt : nullptr;
}

// What the driver binds as NULL.
bool isNull(const QVariant& v) {
    // Besides an invalid or null variant, a text, byte array, date, time or date-time that is
    // itself null counts as NULL, as the driver counts it; every other type is NULL only through
    // the variant.
    if (!v.isValid() || v.isNull()) return true;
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
    // Zeroed first, so a date without a time has 00:00:00, a time without a date has year, month
    // and day 0, and every field not set below stays 0.
    std::memset(&m, 0, sizeof m);
    if (d.isValid()) {
        m.year = unsigned(d.year());
        m.month = unsigned(d.month());
        m.day = unsigned(d.day());
    }
    if (t.isValid()) {
        m.hour = unsigned(t.hour());
        m.minute = unsigned(t.minute());
        m.second = unsigned(t.second());
        // Qt keeps milliseconds and MYSQL_TIME keeps microseconds: 123 ms becomes 123000.
        m.second_part = unsigned(t.msec()) * 1000;
    }
    m.time_type = type;
    return m;
}

// The error reads like the driver's own: "QMYSQL: " and the text translated under QMYSQLResult,
// the library's message as the database text, and its error number as the code.
QSqlError statementError(MYSQL_STMT* stmt, const char* what) {
    return QSqlError(QStringLiteral("QMYSQL: ") + QCoreApplication::translate("QMYSQLResult", what),
                     QString::fromUtf8(mysql_stmt_error(stmt)), QSqlError::StatementError,
                     QString::number(mysql_stmt_errno(stmt)));
}

// The connection handle under a Qt connection.
MYSQL* connectionOf(const QSqlDatabase& db) {
    // Null when the database has no driver or the driver's handle is not a MYSQL pointer.
    return db.driver() ? handleAs<MYSQL>(db.driver()->handle(), "MYSQL*", "st_mysql*") : nullptr;
}

}  // namespace

// The values of one execution, in buffers the binds point into.
struct BoundParams {
    // Binds and runs; false with the error told as the driver tells it.
    bool execute(MYSQL_STMT* stmt, const QVector<QVariant>& params, QSqlError* error);

    // One slot per parameter in each vector. A bind's buffer, length and is_null point into these
    // slots, so none may be reallocated between binding and execution.
    std::vector<MYSQL_BIND> binds;
    std::vector<QByteArray> bytes;
    std::vector<unsigned long> lengths;
    std::vector<long long> wholes;
    std::vector<double> reals;
    std::vector<MYSQL_TIME> times;
    std::vector<my_bool> nulls;
};

bool BoundParams::execute(MYSQL_STMT* stmt, const QVector<QVariant>& params, QSqlError* error) {
    const size_t count = size_t(params.size());
    // A count that differs from the statement's placeholders is refused before anything is bound,
    // in the driver's wording.
    if (mysql_stmt_param_count(stmt) != count) {
        *error = QSqlError(QStringLiteral("QMYSQL: ") +
                               QCoreApplication::translate("QMYSQLResult", "Unable to bind value"),
                           QStringLiteral("Wrong number of parameters"), QSqlError::StatementError);
        return false;
    }
    // Every buffer is sized before the first bind points into it.
    binds.assign(count, MYSQL_BIND());
    bytes.assign(count, QByteArray());
    lengths.assign(count, 0);
    wholes.assign(count, 0);
    reals.assign(count, 0);
    times.assign(count, MYSQL_TIME());
    nulls.assign(count, 0);
    // Each bind's is_null and length point at this parameter's slots even for NULLs and fixed-size
    // values, so the library always has somewhere to read them.
    for (size_t k = 0; k < count; ++k) {
        const QVariant& v = params[qsizetype(k)];
        MYSQL_BIND& b = binds[k];
        b.is_null = &nulls[k];
        b.length = &lengths[k];
        if (isNull(v)) {
            nulls[k] = 1;
            b.buffer_type = MYSQL_TYPE_NULL;
            // A NULL needs no buffer; the NULL type and the is_null flag are enough.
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
                // An unsigned value keeps its bits in the signed slot, and is_unsigned tells the
                // library how to read them: 2^64-1 is stored as -1 and sent as
                // 18446744073709551615.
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
                // Dates and times go through timeOf with the missing half zeroed, and the
                // time_type says which parts count.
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
                // A date-time is sent as the date and time it shows; its time zone or offset is
                // not sent.
                const QDateTime dt = v.toDateTime();
                times[k] = timeOf(dt.date(), dt.time(), MYSQL_TIMESTAMP_DATETIME);
                b.buffer_type = MYSQL_TYPE_DATETIME;
                b.buffer = &times[k];
                break;
            }
            case QMetaType::QByteArray:
                bytes[k] = v.toByteArray();
                b.buffer_type = MYSQL_TYPE_BLOB;
                // The buffer points into the QByteArray held in bytes, which stays put until the
                // next execute reassigns the vector.
                b.buffer = const_cast<char*>(bytes[k].constData());
                lengths[k] = unsigned(bytes[k].size());
                b.buffer_length = lengths[k];
                break;
            default:
                // Everything else, strings included, is sent as UTF-8 text: a Decimal as its text
                // member, any other type as QVariant's conversion to a string.
                bytes[k] = v.metaType() == QMetaType::fromType<Decimal>()
                               ? v.value<Decimal>().text.toUtf8()
                               : v.toString().toUtf8();
                b.buffer_type = MYSQL_TYPE_STRING;
                b.buffer = const_cast<char*>(bytes[k].constData());
                lengths[k] = unsigned(bytes[k].size());
                b.buffer_length = lengths[k];
                break;
        }
    }
    // With no parameters nothing is bound, and the statement runs as it was prepared.
    if (count > 0 && mysql_stmt_bind_param(stmt, binds.data())) {
        *error = statementError(stmt, "Unable to bind value");
        return false;
    }
    if (mysql_stmt_execute(stmt)) {
        *error = statementError(stmt, "Unable to execute statement");
        return false;
    }
    return true;
}

// The result's columns bound once: numbers, dates and times into their buffers, texts and bytes
// by their length only (their bytes are fetched on their own, at their length).
struct ResultBuffers {
    // Per-column vectors, like BoundParams: errors lets the library flag truncation for each
    // column, and isUnsigned keeps the column's unsigned flag so whole numbers come back with the
    // right sign.
    std::vector<MYSQL_BIND> binds;
    std::vector<unsigned long> lengths;
    std::vector<my_bool> nulls, errors;
    std::vector<long long> wholes;
    std::vector<double> reals;
    std::vector<MYSQL_TIME> times;
    std::vector<bool> isUnsigned;
};

DirectWrite::DirectWrite() = default;
DirectWrite::~DirectWrite() = default;
DirectWrite::DirectWrite(DirectWrite&&) noexcept = default;
DirectWrite& DirectWrite::operator=(DirectWrite&&) noexcept = default;

// When q's statement is missing or returns rows, stmt_ stays null; callers check usable() first,
// because run() passes stmt_ on without checking it.
DirectWrite::DirectWrite(const QSqlQuery& q)
    : stmt_(statementOf(q)), params_(std::make_unique<BoundParams>()) {}

bool DirectWrite::run(const QVector<QVariant>& params, QSqlError* error) {
    return params_->execute(static_cast<MYSQL_STMT*>(stmt_), params, error);
}

qint64 DirectWrite::affectedRows() const {
    return qint64(mysql_stmt_affected_rows(static_cast<MYSQL_STMT*>(stmt_)));
}

quint64 DirectWrite::insertId() const {
    return quint64(mysql_stmt_insert_id(static_cast<MYSQL_STMT*>(stmt_)));
}

DirectRead::DirectRead(const QSqlDatabase& db, const QString& sql, const QVector<Column>& columns)
    : columns_(columns),
      params_(std::make_unique<BoundParams>()),
      results_(std::make_unique<ResultBuffers>()) {
    // Every early return leaves stmt_ null, so usable() is false.
    MYSQL* mysql = connectionOf(db);
    if (!mysql) return;
    MYSQL_STMT* stmt = mysql_stmt_init(mysql);
    if (!stmt) return;
    const QByteArray text = sql.toUtf8();
    const size_t count = size_t(columns_.size());
    // The statement must prepare and return exactly as many columns as the driver described, since
    // each binding below follows the described column at the same position.
    bool readable = mysql_stmt_prepare(stmt, text.constData(), text.size()) == 0 &&
                    mysql_stmt_field_count(stmt) == count;
    // The metadata is needed only for each column's server type and unsigned flag, and it is freed
    // once the loop is done.
    MYSQL_RES* meta = readable ? mysql_stmt_result_metadata(stmt) : nullptr;
    readable = meta != nullptr;
    ResultBuffers& r = *results_;
    // Sized before the loop so that the binds can point into them; they stay allocated for every
    // later run.
    r.binds.assign(count, MYSQL_BIND());
    r.lengths.assign(count, 0);
    r.nulls.assign(count, 0);
    r.errors.assign(count, 0);
    r.wholes.assign(count, 0);
    r.reals.assign(count, 0);
    r.times.assign(count, MYSQL_TIME());
    r.isUnsigned.assign(count, false);
    // The loop stops at the first column that cannot be read directly, and that column decides the
    // outcome.
    for (size_t c = 0; readable && c < count; ++c) {
        const MYSQL_FIELD* f = mysql_fetch_field_direct(meta, unsigned(c));
        // Bits and geometry come in forms the driver reads its own way.
        readable = f->type != MYSQL_TYPE_BIT && f->type != MYSQL_TYPE_GEOMETRY;
        r.isUnsigned[c] = (f->flags & UNSIGNED_FLAG) != 0;
        MYSQL_BIND& b = r.binds[c];
        b.length = &r.lengths[c];
        b.is_null = &r.nulls[c];
        b.error = &r.errors[c];
        // The bind type follows the type the driver described, except for dates and times, which
        // take the server's own column type and land in a MYSQL_TIME.
        switch (columns_[qsizetype(c)].type) {
            case FieldType::Integer:
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &r.wholes[c];
                b.is_unsigned = r.isUnsigned[c];
                break;
            case FieldType::Float:
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = &r.reals[c];
                break;
            case FieldType::Date:
            case FieldType::DateTime:
            case FieldType::Time:
                b.buffer_type = f->type;
                b.buffer = &r.times[c];
                break;
            // Text and bytes get no buffer here. The fetch only fills in their length, and run()
            // then fetches their bytes with mysql_stmt_fetch_column.
            default:
                b.buffer_type = columns_[qsizetype(c)].type == FieldType::Binary
                                    ? MYSQL_TYPE_BLOB
                                    : MYSQL_TYPE_STRING;
                break;
        }
    }
    if (meta) mysql_free_result(meta);
    // On any failure the statement is closed here, so only a fully bound one is kept.
    if (!readable) {
        mysql_stmt_close(stmt);
        return;
    }
    stmt_ = stmt;
}

DirectRead::~DirectRead() {
    // DirectRead owns the statement it prepared; DirectWrite's belongs to the driver and
    // DirectWrite never closes it.
    if (stmt_) mysql_stmt_close(static_cast<MYSQL_STMT*>(stmt_));
}

bool DirectRead::run(const QVector<QVariant>& params, QVector<QVector<QVariant>>* rows,
                     QSqlError* error) {
    auto* stmt = static_cast<MYSQL_STMT*>(stmt_);
    if (!params_->execute(stmt, params, error)) return false;
    // The whole result is read into client memory before the first fetch.
    if (mysql_stmt_store_result(stmt)) {
        *error = statementError(stmt, "Unable to store statement results");
        return false;
    }
    ResultBuffers& r = *results_;
    // The result is bound again on each run, to the same buffers set up in the constructor.
    bool ok = mysql_stmt_bind_result(stmt, r.binds.data()) == 0;
    int fetched = 0;
    // MYSQL_DATA_TRUNCATED is expected, because text and byte columns have no buffer.
    // MYSQL_NO_DATA ends the loop, and 1 means the fetch failed.
    while (ok && ((fetched = mysql_stmt_fetch(stmt)) == 0 || fetched == MYSQL_DATA_TRUNCATED)) {
        QVector<QVariant> row(columns_.size());
        for (qsizetype c = 0; c < row.size() && ok; ++c) {
            const size_t k = size_t(c);
            // A NULL column stays an invalid QVariant in the row.
            if (r.nulls[k]) continue;
            const MYSQL_TIME& t = r.times[k];
            switch (columns_[c].type) {
                case FieldType::Integer:
                    row[c] = r.isUnsigned[k] ? QVariant(qulonglong(r.wholes[k]))
                                             : QVariant(qlonglong(r.wholes[k]));
                    break;
                case FieldType::Float:
                    row[c] = r.reals[k];
                    break;
                case FieldType::Date:
                    row[c] = QDate(int(t.year), int(t.month), int(t.day));
                    break;
                case FieldType::DateTime:
                    row[c] = QDateTime(QDate(int(t.year), int(t.month), int(t.day)),
                                       QTime(int(t.hour), int(t.minute), int(t.second),
                                             int(t.second_part / 1000)));
                    break;
                case FieldType::Time:
                    row[c] =
                        QTime(int(t.hour), int(t.minute), int(t.second), int(t.second_part / 1000));
                    break;
                default: {
                    // The reported length is the column's full size, so the bytes are fetched from
                    // offset 0 into a buffer of exactly that size; an empty value needs no second
                    // fetch.
                    QByteArray data(qsizetype(r.lengths[k]), Qt::Uninitialized);
                    if (r.lengths[k] > 0) {
                        MYSQL_BIND whole = r.binds[k];
                        whole.buffer = data.data();
                        whole.buffer_length = r.lengths[k];
                        ok = mysql_stmt_fetch_column(stmt, &whole, unsigned(c), 0) == 0;
                    }
                    // Any such column other than Binary is decoded as UTF-8 text.
                    if (columns_[c].type == FieldType::Binary)
                        row[c] = data;
                    else
                        row[c] = QString::fromUtf8(data);
                    break;
                }
            }
        }
        rows->append(std::move(row));
    }
    if (!ok || fetched == 1) *error = statementError(stmt, "Unable to fetch data");
    // The result is freed whether or not the read succeeded; rows already appended stay in rows.
    mysql_stmt_free_result(stmt);
    return ok && fetched != 1;
}

}  // namespace db
