#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {
class Connection;
}

namespace run {

// Rows a run inserts without asking the server anything first (keys met for the first time in a
// table it has just emptied), held back and sent several to a statement:
// INSERT INTO t (a,b) VALUES (?,?),(?,?),... in the order they came. Each statement text is
// prepared once by the connection and used again for every group of that many rows. Inside a
// batch's transaction only: a statement the server refuses takes all of its rows with it, and the
// caller writes them again one by one to find the row refused.
class MultiRowInsert {
  public:
    MultiRowInsert(db::Connection& destination, QString table);

    // Holds a row back: the names of its columns (quoted or not, as the table's) and their values.
    void add(const QStringList& columns, QVector<QVariant> values);
    int held() const { return int(rows_.size()); }
    // Sends the rows held, in their order: one statement per group of rows with the same columns,
    // at most kRowsPerStatement rows each. The rows are let go whether it goes through or not.
    // Throws DbError.
    void send();
    // Lets the rows held go without sending them (their batch was rolled back).
    void drop() { rows_.clear(); }

    // Rows per statement: past a few hundred rows a statement gains nothing more, and the server
    // takes at most 65,535 values in one.
    static constexpr int kRowsPerStatement = 500;

  private:
    struct Row {
        QStringList columns;
        QVector<QVariant> values;
    };
    QString statementFor(const QStringList& columns, int rows) const;

    db::Connection& destination_;
    QString table_;
    QVector<Row> rows_;
};

}  // namespace run
