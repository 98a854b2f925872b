#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>
#include <memory>

#include "value.h"

namespace db {

// Runs a prepared statement that returns no rows (INSERT, UPDATE, DELETE) straight through the
// client library, on the statement the Qt driver prepared. The driver resets a statement on the
// server before every execution: one more round trip per write, about a fifth of an
// autocommitted row on loopback. A statement without a result has nothing to reset.
// Values are bound as the driver binds them: 32- and 64-bit whole numbers as 64-bit integers,
// doubles as doubles, dates and times as the server's date and time, byte arrays as bytes, a null
// value (an invalid variant or a null text, date or byte array) as NULL, and anything else as its
// text in UTF-8 (a db::Decimal as its digits).
class DirectWrite {
  public:
    DirectWrite();
    // The statement of `q` when it was prepared and returns no rows; else nothing is done directly.
    explicit DirectWrite(const QSqlQuery& q);
    ~DirectWrite();
    DirectWrite(DirectWrite&&) noexcept;
    DirectWrite& operator=(DirectWrite&&) noexcept;
    bool usable() const { return stmt_ != nullptr; }
    // Binds and runs; false with the error told as the driver tells it.
    bool run(const QVector<QVariant>& params, QSqlError* error);
    // What the last run changed: rows changed, and the auto-increment value an INSERT took (0
    // when none).
    qint64 affectedRows() const;
    quint64 insertId() const;

  private:
    void* stmt_ = nullptr;                        // MYSQL_STMT*
    std::unique_ptr<struct BoundParams> params_;  // buffers kept from one execution to the next
};

// Runs a statement that returns rows straight through the client library, for the same reason:
// a look-up run once per row would otherwise pay for a reset on every row. It prepares the
// statement itself on the connection's handle, reads every row at once, and gives each value in
// the type the driver gives it (whole numbers, doubles, dates and times, text, bytes); `columns`
// are the result's columns as described through the driver.
class DirectRead {
  public:
    DirectRead(const QSqlDatabase& db, const QString& sql, const QVector<Column>& columns);
    ~DirectRead();
    DirectRead(const DirectRead&) = delete;
    DirectRead& operator=(const DirectRead&) = delete;
    // False when the handle is not there or a column comes in a form read only by the driver.
    bool usable() const { return stmt_ != nullptr; }
    bool run(const QVector<QVariant>& params, QVector<QVector<QVariant>>* rows, QSqlError* error);

  private:
    void* stmt_ = nullptr;  // MYSQL_STMT*
    QVector<Column> columns_;
    std::unique_ptr<struct BoundParams> params_;
    std::unique_ptr<struct ResultBuffers> results_;  // bound to the result's columns once
};

}  // namespace db
