#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "connection.h"
#include "value.h"

namespace db {

// Writes rows of one table, which it is told together with the columns of the key that finds a
// row. Every value is bound as a parameter; only the columns assigned are written.
//
// Two ways in:
// - single writes (a grid's edits): insert, update or delete one row at once, each a statement of
//   its own, committed on its own. An update or delete names its row by every column as it was
//   read, the key first, and must meet exactly that row: a row changed since it was read (or
//   deleted and inserted again with the same key) is not met, and the write is refused, saying
//   whether the row was changed or is gone; one that meets more than one row is refused and
//   rolled back. RETURNING on the key makes sure of it (the Firebird server answers it with
//   nulls when no row was met and refuses it when more than one was).
// - an edit buffer (the runs): begin an update of a row as read, or an insert, assign columns,
//   then write() it with one INSERT or UPDATE.
class RowWriter {
  public:
    // `owner` names the writer in error texts ("qrySecao: ...").
    RowWriter(Connection& connection, QString table, QStringList key, QString owner = {});

    // The table's primary key as the connection's catalogue gives it, else `fallback`.
    static QStringList keyOf(Connection& connection, const QString& table,
                             const QStringList& fallback);

    const QString& table() const { return table_; }
    const QStringList& key() const { return key_; }

    // Single writes. `columns` are those of the rows read, whose names are the table's; the
    // columns marked in `assigned` take their values from `values`; `original` is the row as it
    // was read, at the precision the server stores it (Cursor::storedValue). An update with
    // nothing assigned sends nothing.
    void insert(const QVector<Column>& columns, const QVector<QVariant>& values,
                const QVector<bool>& assigned);
    void update(const QVector<Column>& columns, const QVector<QVariant>& original,
                const QVector<QVariant>& values, const QVector<bool>& assigned);
    void remove(const QVector<Column>& columns, const QVector<QVariant>& original);

    // The edit buffer. `row` is the row to update as read.
    void beginUpdate(const QVector<Column>& columns, QVector<QVariant> row);
    void beginInsert(const QVector<Column>& columns);
    bool active() const { return active_; }
    bool inserting() const { return active_ && inserting_; }
    void cancel() { active_ = false; }

    void assign(int col, const QVariant& value);
    const QVariant& value(int col) const { return values_[col]; }
    bool assigned(int col) const { return assigned_.value(col); }

    // Writes the buffered row and ends it. Returns the row's values as they now stand, for the
    // reader to show. An update with nothing assigned writes nothing; an insert with nothing
    // assigned takes every column's default.
    QVector<QVariant> write();
    // The rows the last write() changed: 0 when it had nothing to write or the row already held
    // those values, -1 when the server does not tell.
    qint64 changedRows() const { return changedRows_; }

  private:
    // "(a,b) VALUES (?,?)" or "a=?,b=?" over the assigned columns, their values appended.
    QStringList assignedNames(const QVector<Column>& columns, const QVector<QVariant>& values,
                              const QVector<bool>& assigned, Statement* st) const;
    // " WHERE k1=? AND k2 IS NULL" by the key's values as read, appended to the statement;
    // `wholeRow` goes on with every other column as read and adds " RETURNING k1,k2".
    void whereKey(const QVector<Column>& columns, const QVector<QVariant>& original, bool wholeRow,
                  Statement* st) const;
    // "INSERT INTO t (a,b) VALUES (?,?)" over these names; "() VALUES ()" for none.
    QString insertSql(const QStringList& names) const;
    // "UPDATE t SET a=?,b=?" over these (at least one) names.
    QString updateSql(const QStringList& names) const;
    // Where the key's columns stand among `columns`; fails when there is no key or a column is
    // missing.
    QVector<int> keyColumns(const QVector<Column>& columns) const;
    // Runs an update or delete that names its row as read; `byKey` finds the row by its key
    // alone, to tell a changed row from a gone one when none was met.
    enum class Verb { Update, Delete };
    void runOnOneRow(const Statement& st, const Statement& byKey, Verb verb);
    Statement selectByKey(const QVector<Column>& columns, const QVector<QVariant>& original) const;
    [[noreturn]] void fail(const QString& text) const;
    // The row to write is gone, changed or not alone under its key: the RowGone kind, with the
    // statement that met it (and the server's refusal, when there was one, as its cause).
    [[noreturn]] void refuse(const QString& text, const Statement& st,
                             std::shared_ptr<const DbError> cause = {}) const;

    Connection& conn_;
    QString table_;
    QStringList key_;
    QString owner_;

    QVector<Column> columns_;
    QVector<QVariant> values_;
    QVector<QVariant> original_;
    QVector<bool> assigned_;
    bool active_ = false;
    qint64 changedRows_ = 0;

    // The edit buffer's statement texts and what each was built from: a run writes rows of a few
    // shapes (a client's tax number goes to one column of a pair), and a text is built only for a
    // shape not met lately.
    struct Shape {
        QVector<Column> columns;  // shared with the buffer's; compared by identity
        bool inserting = false;
        QVector<bool> assigned;
        QVector<bool> keyIsNull;
        QString sql;
    };
    QVector<Shape> shapes_;   // the most recently used first
    QVector<int> shapeKey_;   // keyColumns(keyFor_), for updates
    QVector<Column> keyFor_;  // shared with the buffer's; compared by identity
    bool inserting_ = false;
};

}  // namespace db
