#pragma once

#include <QByteArray>
#include <QVariant>
#include <QVector>
#include <vector>

struct st_mysql_stmt;
struct st_mysql_bind;

namespace db {

// The values of one execution of a prepared statement, in buffers the client library reads when
// the statement runs. The buffers stay with the statement from one execution to the next.
// Each value goes in its own type, never through text where the server has a type for it:
//   null (an invalid variant, a null text, date or byte array) -> NULL
//   bool -> a whole number 0 or 1; whole numbers -> 64-bit (unsigned ones marked so)
//   double -> double; float -> float (its own value, not widened)
//   QDate -> DATE; QTime -> TIME; QDateTime -> DATETIME, the wall clock it holds (no zone
//   conversion on either side, also for a local time in a daylight-saving gap, which Qt holds
//   as invalid); QByteArray -> bytes
//   db::Decimal -> its digits, which the server takes exactly; anything else -> text in UTF-8
class MysqlParams {
  public:
    MysqlParams();
    ~MysqlParams();
    MysqlParams(const MysqlParams&) = delete;
    MysqlParams& operator=(const MysqlParams&) = delete;

    // Binds `values` to `stmt`; false when the client library refused them (its error is in
    // the statement). The statement must take exactly as many values (checked by the caller).
    bool bind(st_mysql_stmt* stmt, const QVector<QVariant>& values);

  private:
    struct Slot;
    std::vector<st_mysql_bind> binds_;
    std::vector<Slot> slots_;
};

}  // namespace db
