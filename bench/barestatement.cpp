/*
 * Wraps one MariaDB prepared statement so a bench loop can prepare it once and run it many times.
 * The constructor prepares the text and sizes the parameter and result arrays. bind fills one
 * parameter's buffer from a QVariant. execute binds every parameter and runs the statement; when
 * the statement has result columns, it stores the whole result and binds each column as text, and
 * next and text then walk the rows. Each MYSQL_BIND points into the Value at the same index of its
 * parallel vector (values_ for params_, cells_ for columns_), so those vectors keep their sizes
 * after construction. Each failure throws a runtime_error naming the statement and the client
 * library's error text.
 */
#include "barestatement.h"

#include <mariadb/mysql.h>

#include <QDate>
#include <QDateTime>
#include <cstring>
#include <stdexcept>

#include "platform/db/mysql_calls.h"

namespace bench {

// Where one value lives while the statement runs or a row is read.
struct BareStatement::Value {
    // bytes holds a text parameter's UTF-8 or a fetched column's text; whole, real and time back
    // the other parameter types.
    QByteArray bytes;
    long long whole = 0;
    double real = 0;
    MYSQL_TIME time{};
    // For a parameter the library reads the byte count here; for a column, fetch writes the
    // value's length here.
    unsigned long length = 0;
    my_bool null = 0;
    my_bool error = 0;
};

BareStatement::BareStatement(testbed::MariadbClient& session, const QString& sql) : sql_(sql) {
    stmt_ = mysql_stmt_init(session.handle());
    const QByteArray text = sql.toUtf8();
    if (!stmt_ || mysql_stmt_prepare(stmt_, text.constData(), text.size()) != 0)
        fail("cannot prepare");
    // With this attribute set, storing a result fills each field's max_length, which execute uses
    // to size the column buffers.
    const my_bool measure = 1;
    mysql_stmt_attr_set(stmt_, STMT_ATTR_UPDATE_MAX_LENGTH, &measure);
    // Both arrays are sized once, from the prepared statement's placeholder and column counts;
    // bind(i, ...) indexes without a check, so i must be below the placeholder count.
    params_.assign(mysql_stmt_param_count(stmt_), MYSQL_BIND());
    values_.assign(params_.size(), Value());
    columns_.assign(mysql_stmt_field_count(stmt_), MYSQL_BIND());
    cells_.assign(columns_.size(), Value());
}

BareStatement::~BareStatement() {
    if (stmt_) mysql_stmt_close(stmt_);
}

void BareStatement::fail(const char* what) const {
    throw std::runtime_error(
        QStringLiteral("%1 %2: %3")
            .arg(QLatin1String(what), sql_, QString::fromUtf8(stmt_ ? mysql_stmt_error(stmt_) : ""))
            .toStdString());
}

void BareStatement::bind(int i, const QVariant& v) {
    MYSQL_BIND& b = params_[size_t(i)];
    Value& s = values_[size_t(i)];
    // Zeroing drops whatever the previous bind of this slot left, so a slot rebound as null keeps
    // no stale buffer.
    std::memset(&b, 0, sizeof b);
    b.length = &s.length;
    switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType:
            b.buffer_type = MYSQL_TYPE_NULL;
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            s.whole = v.toLongLong();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &s.whole;
            break;
        case QMetaType::Double:
            s.real = v.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &s.real;
            break;
        case QMetaType::QDate:
        // A QDate goes as a DATE at midnight, e.g. 2020-03-05 gives year 2020, month 3, day 5,
        // time fields zero; a QDateTime keeps whole seconds, and second_part stays 0 from the
        // memset.
        case QMetaType::QDateTime: {
            const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0))
                                                                : v.toDateTime();
            std::memset(&s.time, 0, sizeof s.time);
            s.time.year = unsigned(dt.date().year());
            s.time.month = unsigned(dt.date().month());
            s.time.day = unsigned(dt.date().day());
            s.time.hour = unsigned(dt.time().hour());
            s.time.minute = unsigned(dt.time().minute());
            s.time.second = unsigned(dt.time().second());
            const bool date = v.typeId() == QMetaType::QDate;
            s.time.time_type = date ? MYSQL_TIMESTAMP_DATE : MYSQL_TIMESTAMP_DATETIME;
            b.buffer_type = date ? MYSQL_TYPE_DATE : MYSQL_TYPE_DATETIME;
            b.buffer = &s.time;
            break;
        }
        // Any other type goes as its toString() text in UTF-8.
        default:
            s.bytes = v.toString().toUtf8();
            s.length = static_cast<unsigned long>(s.bytes.size());
            b.buffer_type = MYSQL_TYPE_STRING;
            // The buffer points into s.bytes, so the value is read from there at execute; binding
            // the slot again replaces it.
            b.buffer = s.bytes.data();
            b.buffer_length = s.length;
            break;
    }
}

void BareStatement::execute(bool driven) {
    // Every parameter is bound anew on each execute, so values bound since the last run are taken
    // up.
    if (!params_.empty() && mysql_stmt_bind_param(stmt_, params_.data()) != 0) fail("cannot bind");
    // driven picks the db::mysqlcall wrappers over the blocking calls; either way, nonzero means
    // failure.
    if ((driven ? db::mysqlcall::stmtExecute(stmt_) : mysql_stmt_execute(stmt_)) != 0)
        fail("cannot run");
    // Statements without result columns, such as inserts and updates, end here with nothing
    // stored.
    if (columns_.empty()) return;
    if ((driven ? db::mysqlcall::stmtStoreResult(stmt_) : mysql_stmt_store_result(stmt_)) != 0)
        fail("cannot read");
    for (size_t c = 0; c < columns_.size(); ++c) {
        Value& v = cells_[c];
        // One byte more than the longest stored value: a column whose longest value has 12 bytes
        // gets 13. Buffers only grow, so room from an earlier, wider result is kept.
        const unsigned long wide = stmt_->fields[c].max_length + 1;
        if (v.bytes.size() < qsizetype(wide)) v.bytes.resize(qsizetype(wide));
        MYSQL_BIND& b = columns_[c];
        std::memset(&b, 0, sizeof b);
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = v.bytes.data();
        b.buffer_length = static_cast<unsigned long>(v.bytes.size());
        b.length = &v.length;
        b.is_null = &v.null;
        b.error = &v.error;
    }
    // The binding is redone after each store because a grown buffer may have moved.
    if (mysql_stmt_bind_result(stmt_, columns_.data()) != 0) fail("cannot bind the result of");
}

bool BareStatement::next() {
    const int r = mysql_stmt_fetch(stmt_);
    // A truncated fetch still counts as a row.
    if (r == 0 || r == MYSQL_DATA_TRUNCATED) return true;
    // 1 is the library's error return; any other value is the end of the rows, where the stored
    // result is freed.
    if (r == 1) fail("cannot fetch");
    mysql_stmt_free_result(stmt_);
    return false;
}

void BareStatement::finish() {
    mysql_stmt_free_result(stmt_);
}

QString BareStatement::text(int col) const {
    const Value& v = cells_[size_t(col)];
    // The text is cut at the fetched length, not at the buffer's size, which can be larger.
    return v.null ? QString() : QString::fromUtf8(v.bytes.constData(), qsizetype(v.length));
}

}  // namespace bench
