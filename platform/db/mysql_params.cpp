/*
 * Turns the QVariant values of one execution into MYSQL_BIND entries for a prepared statement.
 * bind() keeps one Slot per value, holding that value's storage, length and null flag, and a
 * matching MYSQL_BIND whose buffer, length and is_null pointers point into that Slot. isNull()
 * first decides whether a value goes as NULL; timeOf() fills the MYSQL_TIME for the date and time
 * kinds, and the type switch handles the rest. The client library reads the slots when the
 * statement runs, so they must not change between bind() and that execution.
 */
#include "mysql_params.h"

#include <mariadb/mysql.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

#include "value.h"

namespace db {

// Where one value lives while the statement runs.
struct MysqlParams::Slot {
    // Holds the text, decimal digits or byte array contents; the bind points at its data, so it
    // must stay untouched until the statement has run.
    QByteArray bytes;
    // Storage for each kind of value; only the one that matches the bind's buffer_type is used for
    // a given value.
    long long whole = 0;
    double real = 0;
    float single = 0;
    MYSQL_TIME time{};
    // Set only for bytes and text, which are the only kinds whose length the bind reads.
    unsigned long length = 0;
    my_bool null = 0;
};

namespace {

// Null goes beyond QVariant::isNull: a null QString or QByteArray, an invalid QDate or QTime, and
// a QDateTime with an invalid date are all NULL, while an empty but non-null string is sent as an
// empty value.
bool isNull(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString().isNull();
        case QMetaType::QByteArray:
            return v.toByteArray().isNull();
        case QMetaType::QDate:
            return !v.toDate().isValid();
        case QMetaType::QTime:
            return !v.toTime().isValid();
        case QMetaType::QDateTime:
            // Not isValid(): a local time the clocks skipped (a daylight-saving gap) is invalid
            // as an instant yet still the wall clock it names, which is what is written.
            return !v.toDateTime().date().isValid();
        default:
            return false;
    }
}

// Starts from all zeros, so the unused half (the time of a DATE, the date of a TIME) stays 0 and
// neg stays false; milliseconds become microseconds, e.g. 12:30:05.250 gives second_part 250000.
MYSQL_TIME timeOf(const QDate& d, const QTime& t, enum_mysql_timestamp_type type) {
    MYSQL_TIME m;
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
        m.second_part = static_cast<unsigned long>(t.msec()) * 1000;
    }
    m.time_type = type;
    return m;
}

}  // namespace

MysqlParams::MysqlParams() = default;
MysqlParams::~MysqlParams() = default;

// With no values it returns true at once, without calling mysql_stmt_bind_param.
bool MysqlParams::bind(MYSQL_STMT* stmt, const QVector<QVariant>& values) {
    const size_t count = size_t(values.size());
    if (count == 0) return true;
    // Sized before the first bind points into them; they only move when the count changes.
    if (slots_.size() != count) {
        slots_.assign(count, Slot());
        binds_.assign(count, MYSQL_BIND());
    }
    for (size_t k = 0; k < count; ++k) {
        const QVariant& v = values[qsizetype(k)];
        Slot& s = slots_[k];
        MYSQL_BIND& b = binds_[k];
        // Each bind is cleared first, so no field from the value bound before it, such as
        // is_unsigned, carries over.
        std::memset(&b, 0, sizeof b);
        b.is_null = &s.null;
        b.length = &s.length;
        s.null = 0;
        // A NULL still needs is_null pointing at a 1; the buffer stays unset.
        if (isNull(v)) {
            s.null = 1;
            b.buffer_type = MYSQL_TYPE_NULL;
            continue;
        }
        switch (v.typeId()) {
            // A bool goes as the whole number 0 or 1, in the same 64-bit slot as integers.
            case QMetaType::Bool:
                s.whole = v.toBool() ? 1 : 0;
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &s.whole;
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::Long:
            case QMetaType::SChar:
                s.whole = v.toLongLong();
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &s.whole;
                break;
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::UShort:
            case QMetaType::ULong:
            case QMetaType::UChar:
                // The unsigned bits are kept in the signed slot and is_unsigned tells the library,
                // so 18446744073709551615 arrives as that value and not as -1.
                s.whole = static_cast<long long>(v.toULongLong());
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &s.whole;
                b.is_unsigned = 1;
                break;
            case QMetaType::Double:
                s.real = v.toDouble();
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = &s.real;
                break;
            case QMetaType::Float:
                s.single = v.toFloat();
                b.buffer_type = MYSQL_TYPE_FLOAT;
                b.buffer = &s.single;
                break;
            case QMetaType::QDate:
                s.time = timeOf(v.toDate(), QTime(), MYSQL_TIMESTAMP_DATE);
                b.buffer_type = MYSQL_TYPE_DATE;
                b.buffer = &s.time;
                break;
            case QMetaType::QTime:
                s.time = timeOf(QDate(), v.toTime(), MYSQL_TIMESTAMP_TIME);
                b.buffer_type = MYSQL_TYPE_TIME;
                b.buffer = &s.time;
                break;
            case QMetaType::QDateTime: {
                const QDateTime dt = v.toDateTime();
                s.time = timeOf(dt.date(), dt.time(), MYSQL_TIMESTAMP_DATETIME);
                b.buffer_type = MYSQL_TYPE_DATETIME;
                b.buffer = &s.time;
                break;
            }
            case QMetaType::QByteArray:
                s.bytes = v.toByteArray();
                b.buffer_type = MYSQL_TYPE_BLOB;
                break;
            default:
                // A Decimal is sent as its Latin-1 digits, which the server parses exactly; every
                // other type falls back to QVariant::toString() encoded as UTF-8.
                s.bytes = v.metaType() == QMetaType::fromType<Decimal>()
                              ? v.value<Decimal>().text.toLatin1()
                              : v.toString().toUtf8();
                b.buffer_type = MYSQL_TYPE_STRING;
                break;
        }
        // Buffer and length point into the slot's bytes, which stay in place until the next
        // bind().
        if (b.buffer_type == MYSQL_TYPE_BLOB || b.buffer_type == MYSQL_TYPE_STRING) {
            b.buffer = const_cast<char*>(s.bytes.constData());
            s.length = static_cast<unsigned long>(s.bytes.size());
            b.buffer_length = s.length;
        }
    }
    // When the library refuses the binds, its error is left in stmt for the caller to read.
    return mysql_stmt_bind_param(stmt, binds_.data()) == 0;
}

}  // namespace db
