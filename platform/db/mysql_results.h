#pragma once

#include <QByteArray>
#include <QVariant>
#include <QVector>
#include <vector>

#include "value.h"

struct st_mysql_stmt;
struct st_mysql_bind;

namespace db {

// The result of a prepared statement as it was described when the statement was prepared, and
// the reading of its rows. Every execution's result is checked against that description before
// a row is read: a table altered since (a column added, dropped or of another type) would
// otherwise be read into the wrong buffers.
//
// Values come in the forms of value.h: whole numbers as qlonglong (an unsigned one beyond it as
// qulonglong), FLOAT as the double its shortest text reads as, DOUBLE as double, DECIMAL as
// db::Decimal with its exact digits, DATE as QDate, DATETIME and TIMESTAMP as QDateTime holding
// the wall clock in Qt::UTC form (a local-time QDateTime would move a time that falls in a
// daylight-saving gap; TIMESTAMP reads in the session's time zone), TIME as QTime (a duration
// beyond a day, or negative, as its text), text as QString, bytes as QByteArray. A zero date
// ('0000-00-00', which a strict session never writes) reads as null.
class MysqlResult {
  public:
    // Describes the result of the prepared `stmt` (no columns when it returns no rows).
    explicit MysqlResult(st_mysql_stmt* stmt);
    ~MysqlResult();
    MysqlResult(const MysqlResult&) = delete;
    MysqlResult& operator=(const MysqlResult&) = delete;

    // Shared with every cursor on this statement's results.
    const QVector<Column>& columns() const { return columns_; }
    // The executed statement's result has the described columns, each of the same type.
    bool matches(const st_mysql_stmt* stmt) const;
    // Reads every row of the executed statement; false when the client library failed (its
    // error is in the statement).
    bool readAll(st_mysql_stmt* stmt, QVector<QVector<QVariant>>* rows);

  private:
    struct Slot;
    void bindBuffers(st_mysql_stmt* stmt);
    QVariant valueOf(const Slot& s) const;
    bool fetchWhole(st_mysql_stmt* stmt, unsigned col);

    QVector<Column> columns_;
    std::vector<Slot> slots_;
    std::vector<st_mysql_bind> binds_;
};

}  // namespace db
