#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "testbed/mariadb.h"

struct st_mysql_stmt;
struct st_mysql_bind;

namespace bench {

// A statement as a hand-written client runs it on the MariaDB client library: prepared once,
// each execution's values bound into buffers of their own types (QVariants as a Qt program
// holds them: whole numbers, doubles, dates, text in UTF-8, null), its rows read as text.
class BareStatement {
  public:
    BareStatement(testbed::MariadbClient& session, const QString& sql);
    ~BareStatement();
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;

    void bind(int i, const QVariant& value);
    // Runs it (and stores the rows it returns); throws with the server's text. `driven`: through
    // the client library's calls that do not block, as the program's connections make them (the
    // link must allow them: MYSQL_OPT_NONBLOCK).
    void execute(bool driven = false);
    // The next row of the result; false at its end (and the result freed).
    bool next();
    // A value of the current row as the server writes it; null as a null QString.
    QString text(int col) const;
    // Frees the rest of the result.
    void finish();

  private:
    struct Value;
    [[noreturn]] void fail(const char* what) const;
    QString sql_;
    st_mysql_stmt* stmt_ = nullptr;
    std::vector<st_mysql_bind> params_;
    std::vector<Value> values_;
    std::vector<st_mysql_bind> columns_;
    std::vector<Value> cells_;
};

}  // namespace bench
