#pragma once

#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdlib>
#include <memory>

#include "dberror.h"

// Small owners and conversions around the classic libfbclient API, shared by the connection and
// its cursors.
namespace db::fb {

// The server's reason, every status line joined by " - ".
QString statusText(const ISC_STATUS* status);
// The failure a status describes, marked as a lost connection when the network or the server
// went away.
DbError errorFrom(const ISC_STATUS* status);
// Throws that failure when the call failed.
void check(const ISC_STATUS* status);
inline bool failed(const ISC_STATUS* status) {
    return status[0] == 1 && status[1] != 0;
}

struct SqldaFree {
    void operator()(XSQLDA* p) const { std::free(p); }
};
using Sqlda = std::unique_ptr<XSQLDA, SqldaFree>;
Sqlda makeSqlda(int n);

// A transaction that rolls back unless committed. Read-committed either way; read-only cursors
// do not hold back garbage collection during a long walk.
class Transaction {
  public:
    Transaction() = default;
    ~Transaction() { rollback(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start(isc_db_handle* db, bool readOnly);  // throws DbError
    void commit();                                 // throws DbError (and rolls back)
    void rollback() noexcept;
    isc_tr_handle* handle() { return &h_; }
    bool active() const { return h_ != 0; }

  private:
    isc_tr_handle h_ = 0;
};

// A prepared statement handle, dropped when the owner goes.
class StatementHandle {
  public:
    StatementHandle() = default;
    ~StatementHandle() { drop(); }
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;

    void allocate(isc_db_handle* db);  // throws DbError
    void drop() noexcept;
    isc_stmt_handle* handle() { return &h_; }

  private:
    isc_stmt_handle h_ = 0;
};

// Dates travel as days since 1858-11-17 and times in 1/10000 s.
constexpr qint64 kIscEpochJulianDay = 2400001;
inline QDate toQDate(ISC_DATE d) {
    return QDate::fromJulianDay(d + kIscEpochJulianDay);
}
inline QTime toQTime(ISC_TIME t) {
    return QTime::fromMSecsSinceStartOfDay(int(t / (ISC_TIME_SECONDS_PRECISION / 1000)));
}
inline ISC_DATE fromQDate(const QDate& d) {
    return ISC_DATE(d.toJulianDay() - kIscEpochJulianDay);
}
inline ISC_TIME fromQTime(const QTime& t) {
    return ISC_TIME(t.msecsSinceStartOfDay()) * (ISC_TIME_SECONDS_PRECISION / 1000);
}

}  // namespace db::fb
