#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "connection.h"
#include "value.h"

namespace db {

// Writes single rows of one table whose key it is told: an insert, an update or a delete, each one
// bound statement run and committed at once in a transaction of its own, so nothing stays
// half-written. An update or delete names its row by the key's values as the row was read, and
// must meet exactly that row: one that meets none, or more than one, is refused and rolled back.
// The row is made sure of with RETURNING on the key, which the Firebird server answers with nulls
// when no row was met and refuses when more than one was.
class KeyedWriter {
  public:
    // `owner` names the writer in error texts ("sourceSections: ..."); `columns` are the result's
    // columns, whose names are the table's; `key` must name some of them.
    KeyedWriter(QString owner, Connection& connection, QString table, QStringList key,
                QVector<Column> columns);

    const QString& table() const { return table_; }
    const QStringList& key() const { return key_; }

    // The columns marked in `assigned` take their values from `values`.
    void insert(const QVector<QVariant>& values, const QVector<bool>& assigned);
    // `original` is the row as it was read; nothing is sent when no column is assigned.
    void update(const QVector<QVariant>& original, const QVector<QVariant>& values,
                const QVector<bool>& assigned);
    void remove(const QVector<QVariant>& original);

  private:
    void whereKey(const QVector<QVariant>& original, QString* sql, Statement* st) const;
    void runOnOneRow(Statement st, const char* verb);
    [[noreturn]] void fail(const QString& text) const;

    QString owner_;
    Connection& conn_;
    QString table_;
    QStringList key_;
    QVector<Column> columns_;
    QVector<int> keyCols_;
};

}  // namespace db
