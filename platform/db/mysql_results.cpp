/*
 * Reads the rows of an executed prepared statement into QVariants. The constructor records each
 * column's description in a Slot and in a public Column built by columnOf(), and readOf() picks
 * how each column is fetched. matches() tells whether a later execution's result has the same
 * shape, so the same MysqlResult can be reused. readAll() stores the whole result on the client,
 * has bindBuffers() size and bind one buffer per column, then fetches row by row. It fetches again
 * with fetchWhole() any bytes or bits value that did not fit, and converts each slot with
 * valueOf().
 */
#include "mysql_results.h"

#include <mariadb/mysql.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include "mysql_calls.h"

namespace db {

namespace {

// Character set number compared against each field's charsetnr to tell binary columns from text
// ones.
constexpr unsigned kBinaryCharset = 63;

// How a column's values are fetched.
enum class Read { Whole, Real, Single, Time, Bytes, Bits };

// Integer kinds, YEAR included, are fetched as 64-bit; BIT is its own case because its bytes form
// a number; DECIMAL, text, BLOB, GEOMETRY and any unlisted type come as bytes.
Read readOf(enum_field_types type) {
    switch (type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_YEAR:
            return Read::Whole;
        case MYSQL_TYPE_DOUBLE:
            return Read::Real;
        case MYSQL_TYPE_FLOAT:
            return Read::Single;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_DATETIME2:
        case MYSQL_TYPE_TIMESTAMP:
        case MYSQL_TYPE_TIMESTAMP2:
        case MYSQL_TYPE_TIME:
        case MYSQL_TYPE_TIME2:
            return Read::Time;
        case MYSQL_TYPE_BIT:
            return Read::Bits;
        default:
            return Read::Bytes;
    }
}

// DECIMAL keeps its scale from f.decimals, BIT is reported as Integer, and binary-charset strings
// as Binary; only Text gets a size, counted in characters.
Column columnOf(const MYSQL_FIELD& f) {
    Column c;
    c.name = QString::fromUtf8(f.name, qsizetype(f.name_length));
    switch (f.type) {
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            c.type = FieldType::Decimal;
            c.scale = int(f.decimals);
            break;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
            c.type = FieldType::Float;
            break;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
            c.type = FieldType::Date;
            break;
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_DATETIME2:
        case MYSQL_TYPE_TIMESTAMP:
        case MYSQL_TYPE_TIMESTAMP2:
            c.type = FieldType::DateTime;
            break;
        case MYSQL_TYPE_TIME:
        case MYSQL_TYPE_TIME2:
            c.type = FieldType::Time;
            break;
        case MYSQL_TYPE_GEOMETRY:
            c.type = FieldType::Binary;
            break;
        default:
            if (readOf(f.type) == Read::Whole || f.type == MYSQL_TYPE_BIT) {
                c.type = FieldType::Integer;
            } else if (f.charsetnr == kBinaryCharset) {
                c.type = FieldType::Binary;
            } else {
                c.type = FieldType::Text;
                // The width is told in bytes: as many characters as the widest take.
                const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_nr(f.charsetnr);
                // For example, VARCHAR(10) in utf8mb4 has length 40 and char_maxlen 4, so the size
                // is 10; an unknown charset counts one byte per character.
                const unsigned perChar = cs && cs->char_maxlen > 0 ? cs->char_maxlen : 1;
                c.size = int(f.length / perChar);
            }
            break;
    }
    return c;
}

// The shortest decimal text that reads back as the same float, as a double: a FLOAT column's 0.1
// reads as 0.1, not as the 0.100000001490116 its bits widen to.
double widened(float f) {
    // to_chars writes the shortest text that round-trips the float, e.g. "0.1", and from_chars
    // parses that as a double; if parsing fails, d keeps the plain widened value.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, f);
    double d = f;
    std::from_chars(text, written.ptr, d);
    return d;
}

// A TIME beyond a day, or negative, as the server writes it.
QString durationText(const MYSQL_TIME& t) {
    // Days are folded into hours: day 1, hour 2, 3 minutes, 4 seconds with neg set gives
    // "-26:03:04"; a fraction is printed as six digits of microseconds, such as ".500000".
    QString s = QStringLiteral("%1%2:%3:%4")
                    .arg(t.neg ? QStringLiteral("-") : QString())
                    .arg(t.day * 24 + t.hour, 2, 10, QLatin1Char('0'))
                    .arg(t.minute, 2, 10, QLatin1Char('0'))
                    .arg(t.second, 2, 10, QLatin1Char('0'));
    if (t.second_part) s += QStringLiteral(".%1").arg(t.second_part, 6, 10, QLatin1Char('0'));
    return s;
}

}  // namespace

// One column: what it was described as, and the buffers its values are fetched into.
struct MysqlResult::Slot {
    // Copied from the field description at construction; matches() compares these with the fields
    // of a later result.
    enum_field_types type = MYSQL_TYPE_NULL;
    bool isUnsigned = false;
    bool binary = false;
    unsigned decimals = 0;
    QByteArray name;
    Read read = Read::Bytes;
    FieldType fieldType = FieldType::Text;

    // Fetch targets; only the one chosen by read is bound.
    long long whole = 0;
    double real = 0;
    float single = 0;
    MYSQL_TIME time{};
    QByteArray bytes;     // bound; never moved while bound
    QByteArray overflow;  // a value longer than `bytes`, fetched on its own
    bool overflowed = false;
    // The value's full length as the server holds it, even when bytes was too short; error is set
    // for a column that was truncated.
    unsigned long length = 0;
    my_bool null = 0;
    my_bool error = 0;
};

// Only reads stmt's field descriptions; no buffer is bound until readAll().
MysqlResult::MysqlResult(MYSQL_STMT* stmt) {
    const unsigned count = stmt->field_count;
    columns_.reserve(count);
    slots_.resize(count);
    binds_.assign(count, MYSQL_BIND());
    for (unsigned i = 0; i < count; ++i) {
        const MYSQL_FIELD& f = stmt->fields[i];
        Slot& s = slots_[i];
        s.type = f.type;
        s.isUnsigned = (f.flags & UNSIGNED_FLAG) != 0;
        s.binary = f.charsetnr == kBinaryCharset;
        s.decimals = f.decimals;
        s.name = QByteArray(f.name, qsizetype(f.name_length));
        s.read = readOf(f.type);
        columns_.append(columnOf(f));
        s.fieldType = columns_.back().type;
    }
}

MysqlResult::~MysqlResult() = default;

// Requires the same column count and, for each column, the same type, signedness, binary flag and
// name, plus the same scale for decimals; a change in width alone still matches, because
// bindBuffers() sizes the buffers again for each result.
bool MysqlResult::matches(const MYSQL_STMT* stmt) const {
    if (stmt->field_count != slots_.size()) return false;
    for (unsigned i = 0; i < stmt->field_count; ++i) {
        const MYSQL_FIELD& f = stmt->fields[i];
        const Slot& s = slots_[i];
        if (f.type != s.type || ((f.flags & UNSIGNED_FLAG) != 0) != s.isUnsigned ||
            (f.charsetnr == kBinaryCharset) != s.binary ||
            (s.fieldType == FieldType::Decimal && f.decimals != s.decimals) ||
            s.name.size() != qsizetype(f.name_length) ||
            std::memcmp(s.name.constData(), f.name, f.name_length) != 0)
            return false;
    }
    return true;
}

// Must run after the result is stored, since it relies on each field's max_length.
void MysqlResult::bindBuffers(MYSQL_STMT* stmt) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        MYSQL_BIND& b = binds_[i];
        std::memset(&b, 0, sizeof b);
        b.is_null = &s.null;
        b.length = &s.length;
        b.error = &s.error;
        switch (s.read) {
            case Read::Whole:
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &s.whole;
                b.is_unsigned = s.isUnsigned;
                break;
            case Read::Real:
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = &s.real;
                break;
            case Read::Single:
                b.buffer_type = MYSQL_TYPE_FLOAT;
                b.buffer = &s.single;
                break;
            case Read::Time:
                b.buffer_type = s.fieldType == FieldType::Date   ? MYSQL_TYPE_DATE
                                : s.fieldType == FieldType::Time ? MYSQL_TYPE_TIME
                                                                 : MYSQL_TYPE_DATETIME;
                b.buffer = &s.time;
                break;
            case Read::Bytes:
            case Read::Bits: {
                // Wide enough for the longest value of this result (the client library measured
                // them when it stored the rows); a decimal's text is at most its declared width.
                const MYSQL_FIELD& f = stmt->fields[i];
                size_t want = f.max_length;
                if (s.fieldType == FieldType::Decimal) want = std::max<size_t>(want, f.length);
                // One byte more than the longest value and never under 16: max_length 3 gives 16,
                // max_length 40 gives 41. bytes only grows, so a reused result keeps its largest
                // buffer.
                want = std::max<size_t>(want + 1, 16);
                if (size_t(s.bytes.size()) < want) s.bytes.resize(qsizetype(want));
                // Bits, binary-charset columns and geometry are fetched as BLOB so their bytes
                // arrive unchanged; everything else is fetched as STRING.
                b.buffer_type = s.read == Read::Bits || s.binary || s.type == MYSQL_TYPE_GEOMETRY
                                    ? MYSQL_TYPE_BLOB
                                    : MYSQL_TYPE_STRING;
                b.buffer = s.bytes.data();
                b.buffer_length = static_cast<unsigned long>(s.bytes.size());
                break;
            }
        }
    }
}

// Fetches one column's full value into overflow through a copy of its bind, so the bound bytes
// buffer is left as it is for the rows that follow; overflowed tells valueOf() which buffer to
// read.
bool MysqlResult::fetchWhole(MYSQL_STMT* stmt, unsigned col) {
    Slot& s = slots_[col];
    s.overflow.resize(qsizetype(s.length));
    MYSQL_BIND b = binds_[col];
    b.buffer = s.overflow.data();
    b.buffer_length = s.length;
    s.overflowed = true;
    return mysql_stmt_fetch_column(stmt, &b, col, 0) == 0;
}

QVariant MysqlResult::valueOf(const Slot& s) const {
    switch (s.read) {
        case Read::Whole:
            // An unsigned value above LLONG_MAX, e.g. 18446744073709551615, becomes a qulonglong;
            // smaller ones stay qlonglong, so most integers share one type.
            if (s.isUnsigned && static_cast<unsigned long long>(s.whole) >
                                    static_cast<unsigned long long>(LLONG_MAX))
                return QVariant(qulonglong(s.whole));
            return QVariant(qlonglong(s.whole));
        case Read::Real:
            return s.real;
        case Read::Single:
            return widened(s.single);
        case Read::Time: {
            const MYSQL_TIME& t = s.time;
            if (s.fieldType == FieldType::Time) {
                // A TIME that is negative, has days or exceeds 23 hours cannot be a QTime, so it
                // comes back as text such as "-26:03:04".
                if (t.neg || t.day > 0 || t.hour > 23) return durationText(t);
                return QTime(int(t.hour), int(t.minute), int(t.second), int(t.second_part / 1000));
            }
            const QDate date(int(t.year), int(t.month), int(t.day));
            // A zero or otherwise invalid date, such as 0000-00-00, reads as a null QVariant.
            if (!date.isValid()) return QVariant();
            if (s.fieldType == FieldType::Date) return date;
            // DATETIME and TIMESTAMP come back as a UTC QDateTime holding the server's wall clock
            // unchanged.
            return QDateTime(
                date, QTime(int(t.hour), int(t.minute), int(t.second), int(t.second_part / 1000)),
                Qt::UTC);
        }
        case Read::Bits: {
            const QByteArray& data = s.overflowed ? s.overflow : s.bytes;
            unsigned long long v = 0;
            // Reads the bytes big-endian, at most the first 8: a BIT(10) value of 1023 arrives as
            // the two bytes 03 FF and gives (3 << 8) | 255 = 1023.
            for (unsigned long i = 0; i < s.length && i < 8; ++i)
                v = (v << 8) | static_cast<unsigned char>(data[qsizetype(i)]);
            return QVariant(qlonglong(v));
        }
        case Read::Bytes:
            break;
    }
    const char* data = s.overflowed ? s.overflow.constData() : s.bytes.constData();
    const qsizetype n = qsizetype(s.length);
    switch (s.fieldType) {
        case FieldType::Decimal:
            // The decimal stays as text, so no digit is lost to a double.
            return QVariant::fromValue(Decimal{QString::fromLatin1(data, n)});
        case FieldType::Binary:
            return QByteArray(data, n);
        default:
            return QString::fromUtf8(data, n);
    }
}

// Returns false on any library failure and leaves the error in stmt; rows appended before the
// failure stay in rows.
bool MysqlResult::readAll(MYSQL_STMT* stmt, QVector<QVector<QVariant>>* rows) {
    if (mysqlcall::stmtStoreResult(stmt) != 0) return false;
    bindBuffers(stmt);
    if (mysql_stmt_bind_result(stmt, binds_.data()) != 0) return false;
    rows->reserve(qsizetype(mysql_stmt_num_rows(stmt)));
    const qsizetype count = qsizetype(slots_.size());
    for (;;) {
        const int r = mysql_stmt_fetch(stmt);
        if (r == MYSQL_NO_DATA) break;
        // 1 means an error; MYSQL_DATA_TRUNCATED still delivers a row, handled below.
        if (r == 1) return false;
        // Reset for each row, so an earlier row's overflow is not read for this one.
        for (Slot& s : slots_) s.overflowed = false;
        if (r == MYSQL_DATA_TRUNCATED) {
            for (unsigned c = 0; c < slots_.size(); ++c) {
                const Slot& s = slots_[c];
                // Only a non-null bytes or bits column whose error flag is set is fetched again in
                // full.
                if (s.error && !s.null && (s.read == Read::Bytes || s.read == Read::Bits) &&
                    !fetchWhole(stmt, c))
                    return false;
            }
        }
        QVector<QVariant> row(count);
        for (qsizetype c = 0; c < count; ++c) {
            const Slot& s = slots_[size_t(c)];
            // A null column stays an invalid QVariant.
            if (!s.null) row[c] = valueOf(s);
        }
        rows->append(std::move(row));
    }
    // Frees the stored rows once the last one has been fetched.
    mysql_stmt_free_result(stmt);
    return true;
}

}  // namespace db
