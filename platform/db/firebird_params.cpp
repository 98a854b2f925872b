/*
 * Binds the values of a prepared statement's markers into an input XSQLDA whose data points into
 * buffers this object keeps. bind asks the server to describe the markers, checks the count and
 * sizes the per-marker buffers and null indicators; bindOne then picks the type each value is sent
 * in. setText encodes text for the marker's charset and hands blob markers to setBlob, which
 * writes the bytes as a new blob in db_/tr_ and sends its id. Every path ends in setRaw, which
 * stores the bytes in buffers_[i] and points sqldata at them. bind must set db_ and tr_ before any
 * value is bound, since setBlob uses them.
 */
#include "firebird_params.h"

#include <QCoreApplication>
#include <cstring>

#include "dberror.h"
#include "value.h"

namespace db::fb {
namespace {

// Copies the object's own bytes, sizeof v of them: an ISC_INT64 gives 8 bytes, an ISC_TIMESTAMP
// its date and time fields side by side.
template <typename T>
QByteArray raw(const T& v) {
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

bool isInteger(int typeId) {
    switch (typeId) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

// The charset of the column a text marker stands for, or -1 when it is not text.
int targetCharset(const XSQLVAR& v) {
    // Clearing the low bit drops the nullable flag, so a nullable VARCHAR compares equal to
    // SQL_VARYING.
    const int type = v.sqltype & ~1;
    if (type == SQL_TEXT || type == SQL_VARYING) return v.sqlsubtype & 0xFF;
    // A text blob (subtype 1) keeps its charset in sqlscale, not sqlsubtype.
    if (type == SQL_BLOB && v.sqlsubtype == 1) return v.sqlscale & 0xFF;
    return -1;
}

}  // namespace

void Params::bind(isc_db_handle* db, isc_tr_handle* tr, isc_stmt_handle* stmt,
                  const QVector<QVariant>& values, const Charsets& charsets) {
    db_ = db;
    tr_ = tr;
    ISC_STATUS_ARRAY st;
    // Described first with room for as many markers as values; when the server reports more (sqld
    // > sqln), the sqlda is made that big and described again.
    in_ = makeSqlda(int(values.size()));
    isc_dsql_describe_bind(st, stmt, SQL_DIALECT_V6, in_.get());
    check(st);
    if (in_->sqld > in_->sqln) {
        in_ = makeSqlda(in_->sqld);
        isc_dsql_describe_bind(st, stmt, SQL_DIALECT_V6, in_.get());
        check(st);
    }
    if (in_->sqld != values.size())
        //: O comando tem %1 parâmetros, mas recebeu %2 valores
        throw DbError(
            QCoreApplication::translate("Firebird", "The statement has %1 parameters but %2 values")
                .arg(in_->sqld)
                .arg(values.size()));
    // Sized once, before any bindOne: setRaw finds a buffer by marker position, and each sqlind
    // points into nulls_, which must not reallocate afterwards.
    buffers_.assign(size_t(in_->sqld), QByteArray());
    nulls_.assign(size_t(in_->sqld), 0);
    for (int i = 0; i < in_->sqld; ++i) bindOne(i, values[i], charsets);
}

void Params::bindOne(int i, const QVariant& value, const Charsets& charsets) {
    XSQLVAR& v = in_->sqlvar[i];
    v.sqlind = &nulls_[size_t(i)];
    const int described = v.sqltype & ~1;
    const int type = value.typeId();
    if (!value.isValid() || value.isNull()) {
        // Sent in the described type, so the server need not convert anything.
        nulls_[size_t(i)] = -1;
        QByteArray& buf = buffers_[size_t(i)];
        // Room for the described length plus two bytes, at least 10: sqllen 4 gives 10 bytes,
        // sqllen 100 gives 102.
        buf = QByteArray(std::max<int>(v.sqllen, 8) + 2, '\0');
        // The nullable bit makes the server read sqlind, set to -1 just above.
        v.sqltype = short(described | 1);
        v.sqldata = buf.data();
        return;
    }
    if (type == QMetaType::QString) {
        setText(v, value.toString(), charsets, i);
    } else if (isInteger(type)) {
        // Every integer type is sent as a 64-bit integer, which the server converts to the
        // marker's type.
        setRaw(v, SQL_INT64, raw(ISC_INT64(value.toLongLong())));
    } else if (type == QMetaType::Double || type == QMetaType::Float) {
        setRaw(v, SQL_DOUBLE, raw(value.toDouble()));
    } else if (type == QMetaType::QDate) {
        setRaw(v, SQL_TYPE_DATE, raw(fromQDate(value.toDate())));
    } else if (type == QMetaType::QTime) {
        setRaw(v, SQL_TYPE_TIME, raw(fromQTime(value.toTime())));
    } else if (type == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        const ISC_TIMESTAMP ts{fromQDate(dt.date()), fromQTime(dt.time())};
        setRaw(v, SQL_TIMESTAMP, raw(ts));
    } else if (type == QMetaType::Bool) {
        // A boolean marker gets one byte; any other marker gets the text "1" or "0".
        if (described == SQL_BOOLEAN)
            setRaw(v, SQL_BOOLEAN, QByteArray(1, value.toBool() ? '\1' : '\0'));
        else
            setText(v, value.toBool() ? QStringLiteral("1") : QStringLiteral("0"), charsets, i);
    } else if (type == qMetaTypeId<StoredTime>()) {
        // A time as read, bound back to the tick it was stored at.
        const StoredTime t = value.value<StoredTime>();
        // Microseconds become ticks of 1/ISC_TIME_SECONDS_PRECISION s: with 10000 ticks a second
        // the divisor is 100, so 1,234,567 µs gives 12345 ticks.
        const auto time = ISC_TIME(t.usecs / (1000000 / ISC_TIME_SECONDS_PRECISION));
        if (t.date.isValid())
            setRaw(v, SQL_TIMESTAMP, raw(ISC_TIMESTAMP{fromQDate(t.date), time}));
        else
            setRaw(v, SQL_TYPE_TIME, raw(time));
    } else if (type == qMetaTypeId<Decimal>()) {
        // Sent as its digits, so the server converts the exact value.
        setText(v, value.value<Decimal>().text, charsets, i);
    } else if (type == QMetaType::QByteArray) {
        // Bytes go into a blob for a blob marker, else as text in charset OCTETS, unconverted.
        if (described == SQL_BLOB)
            setBlob(v, value.toByteArray(), kCharsetOctets);
        else
            setRaw(v, SQL_TEXT, value.toByteArray(), kCharsetOctets);
    } else {
        setText(v, value.toString(), charsets, i);
    }
}

void Params::setText(XSQLVAR& v, const QString& text, const Charsets& charsets, int i) {
    QByteArray bytes;
    int charset = kCharsetUtf8;
    const int target = targetCharset(v);
    const Codepage* codepage = target < 0 ? nullptr : charsets.forId(target);
    // UTF-8 goes out when the target takes it as is, is binary, or has no known code page; only
    // OCTETS changes the declared charset.
    if (target == kCharsetOctets || target == kCharsetUtf8 || target == kCharsetUnicodeFss ||
        !codepage) {
        // Bytes, or UTF-8 for the server to turn into a charset this program does not know.
        bytes = text.toUtf8();
        if (target == kCharsetOctets) charset = kCharsetOctets;
    } else {
        charset = target;
        // The error names the marker counting from 1, as the user sees it.
        if (!codepage->encode(text, &bytes))
            //: Parâmetro %1: '%2' não pode ser escrito em %3
            throw DbError(QCoreApplication::translate("Firebird",
                                                      "Parameter %1: '%2' cannot be written in %3")
                              .arg(i + 1)
                              .arg(text, codepage->name()));
    }
    if ((v.sqltype & ~1) == SQL_BLOB) {
        setBlob(v, bytes, charset);
        return;
    }
    // Longer text would not fit sqllen, a short.
    if (bytes.size() > 32767)
        //: Parâmetro %1: um texto de %2 bytes é longo demais
        throw DbError(
            QCoreApplication::translate("Firebird", "Parameter %1: text of %2 bytes is too long")
                .arg(i + 1)
                .arg(bytes.size()));
    setRaw(v, SQL_TEXT, bytes, charset);
}

void Params::setBlob(XSQLVAR& v, const QByteArray& bytes, int charset) {
    ISC_STATUS_ARRAY st;
    isc_blob_handle bh = 0;
    ISC_QUAD id{};
    isc_create_blob2(st, db_, tr_, &bh, &id, 0, nullptr);
    check(st);
    // 70,000 bytes go as segments of 32768, 32768 and 4464; empty bytes write no segment and leave
    // an empty blob.
    constexpr qsizetype kSegment = 32768;
    for (qsizetype off = 0; off < bytes.size(); off += kSegment) {
        const auto n = std::min(kSegment, bytes.size() - off);
        isc_put_segment(st, &bh, static_cast<unsigned short>(n), bytes.constData() + off);
        if (failed(st)) {
            // Read before isc_cancel_blob reuses the status array.
            const QString reason = statusText(st);
            isc_cancel_blob(st, &bh);
            throw DbError(reason);
        }
    }
    isc_close_blob(st, &bh);
    check(st);
    // A blob marker's sqlscale names the charset of the bytes written.
    setRaw(v, SQL_BLOB, raw(id), (v.sqltype & ~1) == SQL_BLOB ? v.sqlsubtype : 1, charset);
}

void Params::setRaw(XSQLVAR& v, int type, QByteArray bytes, int subtype, int scale) {
    // The marker's position in sqlvar picks its buffer, which owns the bytes sqldata points to.
    QByteArray& buf = buffers_[size_t(&v - in_->sqlvar)];
    buf = std::move(bytes);
    // Always marked nullable; its nulls_ entry stays 0, so the value counts as present.
    v.sqltype = short(type | 1);
    v.sqllen = short(buf.size());
    v.sqlsubtype = short(subtype);
    v.sqlscale = short(scale);
    v.sqldata = buf.data();
}

}  // namespace db::fb
