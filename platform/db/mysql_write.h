#pragma once

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>

namespace db {

// Runs a prepared statement that returns no rows (INSERT, UPDATE, DELETE) straight through the
// client library, on the statement the Qt driver prepared. The driver resets a statement on the
// server before every execution: one more round trip per write, about a fifth of an
// autocommitted row on loopback. A statement without a result has nothing to reset.
// Values are bound as the driver binds them: 32- and 64-bit whole numbers as 64-bit integers,
// doubles as doubles, dates and times as the server's date and time, byte arrays as bytes, a null
// value (an invalid variant or a null text, date or byte array) as NULL, and anything else as its
// text in UTF-8.
class DirectWrite {
  public:
    DirectWrite() = default;
    // The statement of `q` when it was prepared and returns no rows; else nothing is done directly.
    explicit DirectWrite(const QSqlQuery& q);
    bool usable() const { return stmt_ != nullptr; }
    // Binds and runs; false with the error told as the driver tells it.
    bool run(const QVector<QVariant>& params, QSqlError* error);

  private:
    void* stmt_ = nullptr;  // MYSQL_STMT*
};

}  // namespace db
