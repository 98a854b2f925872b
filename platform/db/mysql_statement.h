#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

#include "mysql_params.h"
#include "mysql_results.h"

struct st_mysql;
struct st_mysql_stmt;

namespace db {

// One statement prepared on the server once and run as often as asked, with its parameter
// buffers and, from its first execution on, the description of its result. Running it sends the
// execution and reads the answer: nothing else goes to the server (no reset before it).
class MysqlStatement {
  public:
    // Prepares `sql` on `link`; throws DbError with the server's reason. A server that takes
    // longer than `answerLimitS` seconds to answer has stopped answering (the client library
    // gives up after that long).
    MysqlStatement(st_mysql* link, const QString& sql, int answerLimitS);
    ~MysqlStatement();
    MysqlStatement(const MysqlStatement&) = delete;
    MysqlStatement& operator=(const MysqlStatement&) = delete;

    struct Outcome {
        bool hasRows = false;
        QVector<QVector<QVariant>> rows;
        qint64 changedRows = -1;  // for a statement without rows
        qulonglong insertId = 0;  // 0 when no auto-increment value was taken
    };
    // Binds `params` and runs the statement, reading every row it returns. Throws DbError.
    Outcome run(const QVector<QVariant>& params, int answerLimitS);

    // The columns of its result (empty before the first execution and for statements without
    // rows); shared with the cursors of its results.
    const QVector<Column>& columns() const;
    // The statement no longer describes its result (its table was altered): prepare it again.
    bool stale() const { return stale_; }

  private:
    [[noreturn]] void fail(qint64 elapsedMs, int answerLimitS);
    [[noreturn]] void failReshaped();

    st_mysql_stmt* stmt_ = nullptr;
    MysqlParams params_;
    std::unique_ptr<MysqlResult> result_;
    bool stale_ = false;
};

}  // namespace db
