#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "platform/db/dberror.h"

namespace db {
class Connection;
}

namespace run {

// Rows a run inserts without asking the server anything first (keys met for the first time in a
// table it has just emptied), held back and sent several to a statement:
// INSERT INTO t (a,b) VALUES (?,?),(?,?),... in the order they came. Each statement text is
// prepared once by the connection and used again for every group of that many rows. A statement
// stays below the server's packet size (a larger one would make the server drop the link, and the
// transaction with it) and below the number of values it takes.
class MultiRowInsert {
  public:
    MultiRowInsert(db::Connection& destination, QString table);

    // Holds a row back: the names of its columns (quoted or not, as the table's) and their values.
    void add(const QStringList& columns, QVector<QVariant> values);
    int held() const { return int(rows_.size()); }
    // The bytes the rows held would take on their way, at most.
    qint64 bytes() const { return bytes_; }
    // Whether one statement could carry a row of this size at all.
    bool fits(qint64 rowBytes) const { return rowBytes <= budget(); }
    // The most a row can take on its way, counted as bytes() counts it.
    static qint64 rowBytes(const QVector<QVariant>& values);
    // Whether the rows held fill a statement: time to send them.
    bool full() const { return bytes_ >= budget() || rows_.size() >= kRowsPerStatement * 4; }

    // Sends the rows held, in their order: one statement per group of rows with the same
    // columns, within the limits above. A statement the server refuses (a refusal it takes back
    // alone, not a lost link or a deadlock, which propagate) goes to `refused` with the
    // positions of its rows among those sent (first, count), and the next statements follow.
    // The rows are let go whatever happens. Throws DbError.
    void send(const std::function<void(int first, int count, const db::DbError& e)>& refused);
    // Lets the rows held go without sending them (their batch was rolled back).
    void drop() {
        rows_.clear();
        bytes_ = 0;
    }

    // Rows per statement: past a few hundred rows a statement gains nothing more, and the server
    // takes at most 65,535 values in one.
    static constexpr int kRowsPerStatement = 500;

  private:
    struct Row {
        QStringList columns;
        QVector<QVariant> values;
        qint64 bytes = 0;
    };
    QString statementFor(const QStringList& columns, int rows) const;
    qint64 budget() const;

    db::Connection& destination_;
    QString table_;
    QVector<Row> rows_;
    qint64 bytes_ = 0;
};

// Whether a failure took the server's transaction with it (a lost link, a deadlock, a lock
// waited for too long), rather than only the statement that met it.
bool takesTheTransaction(const db::DbError& e);

}  // namespace run
