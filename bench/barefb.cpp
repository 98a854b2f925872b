// The bare libfbclient reader the baselines read the bench database with.
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "benchinternal.h"
#include "benchstop.h"
#include "benchutil.h"
#include "platform/db/firebird.h"
#include "platform/db/firebird_charset.h"
#include "platform/db/settings.h"
#include "platform/db/textforms.h"
#include "testbed/connections.h"

namespace bench {

using internal::fromCp1252;

// ------------------------------------------------------------------ bare Firebird reading

BareFbReader::BareFbReader(const QString& databasePath) {
    // Attaches with the site's user and password and asks for UTF8 as the connection character
    // set. The parameter block is the version byte followed by triples of item, one-byte length
    // and value, so each value must be shorter than 256 bytes.
    const db::SiteSettings s = db::zelvanSettings();
    std::string dpb(1, char(isc_dpb_version1));
    auto add = [&](char item, const QByteArray& v) {
        dpb += item;
        dpb += char(v.size());
        dpb.append(v.constData(), size_t(v.size()));
    };
    add(isc_dpb_user_name, s.user.toUtf8());
    add(isc_dpb_password, s.password.toUtf8());
    add(isc_dpb_lc_ctype, "UTF8");
    const QByteArray path = testbed::firebirdAddress(databasePath).toUtf8();
    isc_attach_database(st_, 0, path.constData(), &db_, short(dpb.size()), dpb.data());
    check("attach");
}

// close runs first, so the statement and the transaction are released before the detach.
BareFbReader::~BareFbReader() {
    close();
    if (db_) isc_detach_database(st_, &db_);
}

void BareFbReader::check(const char* what) {
    // Only a status vector that starts with 1 and has a nonzero code is an error. fb_interpret
    // walks it one message at a time, and the joined text goes to fail.
    if (st_[0] != 1 || st_[1] == 0) return;
    char buf[512];
    QString text;
    const ISC_STATUS* p = st_;
    while (fb_interpret(buf, sizeof buf, &p)) text += QString::fromUtf8(buf) + u' ';
    fail(QStringLiteral("Firebird %1: %2").arg(QLatin1String(what), text.trimmed()));
}

// Can be called repeatedly, because the handles are zeroed after release; open, scalar and the
// destructor all call it. The transaction only read, and it is committed here.
void BareFbReader::close() {
    if (stmt_) {
        isc_dsql_free_statement(st_, &stmt_, DSQL_drop);
        stmt_ = 0;
    }
    if (tr_) isc_commit_transaction(st_, &tr_);
    tr_ = 0;
}

void BareFbReader::open(const QString& sql) {
    close();
    // A read-only, read-committed transaction that does not wait on locks.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                               isc_tpb_rec_version, isc_tpb_nowait};
    isc_start_transaction(st_, &tr_, 1, &db_, short(sizeof tpb), tpb);
    check("start transaction");
    isc_dsql_allocate_statement(st_, &db_, &stmt_);
    check("allocate");
    auto sqlda = [this] { return reinterpret_cast<XSQLDA*>(sqlda_.data()); };
    // The statement is first prepared with room for 20 columns. When it has more (sqld > sqln),
    // the descriptor is reallocated for all of them and described again.
    sqlda_.assign(XSQLDA_LENGTH(20), 0);
    sqlda()->version = SQLDA_VERSION1;
    sqlda()->sqln = 20;
    const QByteArray text = sql.toUtf8();
    isc_dsql_prepare(st_, &tr_, &stmt_, 0, text.constData(), SQL_DIALECT_V6, sqlda());
    check("prepare");
    if (sqlda()->sqld > sqlda()->sqln) {
        const short n = sqlda()->sqld;
        sqlda_.assign(XSQLDA_LENGTH(n), 0);
        sqlda()->version = SQLDA_VERSION1;
        sqlda()->sqln = n;
        isc_dsql_describe(st_, &stmt_, SQL_DIALECT_V6, sqlda());
        check("describe");
    }
    const int n = sqlda()->sqld;
    vars_.assign(size_t(n), {});
    size_t size = 0;
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = sqlda()->sqlvar[i];
        Var& out = vars_[size_t(i)];
        out.name = QString::fromUtf8(v.aliasname, v.aliasname_length);
        // The low bit of sqltype only marks nullability, so it is cleared to get the type, and it
        // is set again below so that every column gets a null indicator.
        out.type = short(v.sqltype & ~1);
        out.scale = v.sqlscale;
        out.len = v.sqllen;
        out.charset = v.sqlsubtype & 0xFF;
        out.offset = size;
        // Each column's slot is rounded up to 8 bytes, with 2 more for a VARYING's length prefix:
        // a VARCHAR(10) takes 10 + 2 = 12, which rounds to 16.
        size += (size_t(v.sqllen) + (out.type == SQL_VARYING ? 2 : 0) + 7) & ~size_t(7);
    }
    // The descriptor points into buf_ and ind_, so neither may be reallocated until the next open.
    buf_.assign(std::max<size_t>(size, 8), 0);
    ind_.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = sqlda()->sqlvar[i];
        v.sqldata = buf_.data() + vars_[size_t(i)].offset;
        v.sqlind = &ind_[size_t(i)];
        v.sqltype |= 1;
    }
    isc_dsql_execute(st_, &tr_, &stmt_, SQL_DIALECT_V6, nullptr);
    check("execute");
}

bool BareFbReader::fetch() {
    const ISC_STATUS r =
        isc_dsql_fetch(st_, &stmt_, SQL_DIALECT_V6, reinterpret_cast<XSQLDA*>(sqlda_.data()));
    // 100 marks the end of the cursor; any other failure is raised through check.
    if (r == 100) return false;
    check("fetch");
    return true;
}

qint64 BareFbReader::scalar(const QString& sql) {
    open(sql);
    // Returns -1 when there is no row or the value is null.
    const qint64 v = fetch() && !isNull(0) ? integer(0) : -1;
    close();
    return v;
}

int BareFbReader::column(const QString& name) const {
    // The match is case-insensitive and the first one wins. An unknown name fails instead of
    // returning an index.
    for (size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    fail(QStringLiteral("no column ") + name);
}

// Reads the raw integer at the column's declared width, ignoring scale and the null indicator. Any
// non-integer type yields 0.
qint64 BareFbReader::integer(int c) const {
    const char* p = data(c);
    switch (vars_[size_t(c)].type) {
        case SQL_SHORT: {
            ISC_SHORT v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        case SQL_LONG: {
            ISC_LONG v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        case SQL_INT64: {
            ISC_INT64 v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        default:
            return 0;
    }
}

double BareFbReader::number(int c) const {
    if (isNull(c)) return 0;
    // One division by an exact power of ten rounds like reading the decimal text would.
    double div = 1;
    // Worked example: scale −2 divides by 100, so a stored 12345 reads as 123.45.
    for (int i = 0; i < -vars_[size_t(c)].scale; ++i) div *= 10;
    return double(integer(c)) / div;
}

QDate BareFbReader::date(int c) const {
    if (isNull(c)) return {};
    ISC_DATE d;
    std::memcpy(&d, data(c), sizeof d);
    // ISC_DATE is a day count, turned into a QDate by a fixed offset to the Julian day.
    return QDate::fromJulianDay(qint64(d) + 2400001);
}

QString BareFbReader::text(int c) const {
    if (isNull(c)) return {};
    const Var& v = vars_[size_t(c)];
    const char* p = data(c);
    // Read once per process, so later changes to the regional settings do not reach this reader.
    static const db::Regional regional = db::Regional::current();
    switch (v.type) {
        case SQL_VARYING:
        case SQL_TEXT: {
            qsizetype n = v.len;
            if (v.type == SQL_VARYING) {
                ISC_USHORT len;
                std::memcpy(&len, p, sizeof len);
                n = len;
                p += 2;
            } else {
                while (n > 0 && p[n - 1] == ' ') --n;
            }
            // Character set 4 is decoded as UTF-8, any other as CP1252.
            return v.charset == 4 ? QString::fromUtf8(p, n) : fromCp1252(p, n);
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            const qint64 x = integer(c);
            if (v.scale == 0) return QString::number(x);
            // Exact: integer part, then the fraction without its trailing zeros.
            quint64 u = x < 0 ? quint64(-x) : quint64(x);
            quint64 div = 1;
            for (int i = 0; i < -v.scale; ++i) div *= 10;
            const quint64 whole = u / div;
            quint64 frac = u % div;
            int digits = -v.scale;
            while (digits > 0 && frac % 10 == 0) {
                frac /= 10;
                --digits;
            }
            QString s = x < 0 ? QStringLiteral("-") : QString();
            s += QString::number(whole);
            if (digits > 0) {
                char buf[20];
                // The digits are written right to left so the fraction's leading zeros stay: a
                // fraction of 5 with 2 digits gives 05.
                for (int i = digits - 1; i >= 0; --i, frac /= 10) buf[i] = char('0' + frac % 10);
                s += regional.decimalSeparator;
                s += QLatin1String(buf, digits);
            }
            return s;
        }
        case SQL_TYPE_DATE:
            // Dates use the regional short format read above.
            return date(c).toString(regional.shortDateFormat);
        default:
            fail(QStringLiteral("column %1: type %2 not handled by the bench reader")
                     .arg(v.name)
                     .arg(v.type));
    }
}

}  // namespace bench
