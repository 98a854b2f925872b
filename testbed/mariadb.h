#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "connections.h"

struct st_mysql;

namespace testbed {

// A plain client session of the harness, straight on the MariaDB client library and apart from
// the program's data layer: setting up and inspecting databases, and the session the bare loops
// of the benchmarks prepare their statements on. TCP, utf8mb4, autocommit, the server's own
// sql_mode and time zone. Every failure throws std::runtime_error naming the server, the
// statement and the server's reason.
class MariadbClient {
  public:
    // On `database` (none when empty) of the shared destination server, or of another.
    explicit MariadbClient(const QString& database = {},
                           const Server& server = destinationServer());
    ~MariadbClient();
    MariadbClient(const MariadbClient&) = delete;
    MariadbClient& operator=(const MariadbClient&) = delete;

    st_mysql* handle() const { return mysql_; }

    void exec(const QString& sql);
    // Statements separated by ';' (those inside quotes and comments left alone), one by one.
    void execScript(const QString& script);
    // The rows a statement returns, each value as the server writes it in text (DECIMAL with its
    // scale, DATE "yyyy-MM-dd", DATETIME "yyyy-MM-dd hh:mm:ss" and its fraction); NULL as a null
    // QString.
    QList<QStringList> rows(const QString& sql);
    // The first value of the first row (a null QString when none).
    QString value(const QString& sql);
    // CHECKSUM TABLE as "table=sum": equal sums show two runs wrote the same rows.
    QString checksum(const QString& table);

  private:
    [[noreturn]] void fail(const QString& sql) const;
    st_mysql* mysql_ = nullptr;
    QString where_;  // "127.0.0.1:3306 (database x)", for failures
};

// A script split at the semicolons that end statements, leaving those inside quotes and
// comments alone.
QStringList splitStatements(const QString& script);

}  // namespace testbed
