#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "connection.h"
#include "value.h"

namespace db {

// Writes rows of one table, which it is told together with the columns of the key that finds a
// row, on either connection. A row starts as an update of a row as it was read, or as an insert;
// only the columns assigned afterwards are written, by one INSERT or one UPDATE whose values are
// all bound as parameters.
class RowWriter {
  public:
    RowWriter(Connection& connection, QString table, QStringList key);

    // The table's primary key as the connection's catalogue gives it, else `fallback`.
    static QStringList keyOf(Connection& connection, const QString& table,
                             const QStringList& fallback);

    const QString& table() const { return table_; }
    const QStringList& key() const { return key_; }

    // `columns` are those of the rows read; `row` the values of the row to update as read.
    void beginUpdate(const QVector<Column>& columns, QVector<QVariant> row);
    void beginInsert(const QVector<Column>& columns);
    bool active() const { return active_; }
    bool inserting() const { return active_ && inserting_; }
    void cancel() { active_ = false; }

    void assign(int col, const QVariant& value);
    const QVariant& value(int col) const { return values_[col]; }

    // Writes the row and ends it. Returns the row's values as they now stand, for the reader to
    // show. An update with nothing assigned writes nothing.
    QVector<QVariant> write();

  private:
    Statement insertStatement(const QStringList& names, QVector<QVariant> values) const;
    Statement updateStatement(const QStringList& names, QVector<QVariant> values) const;

    Connection& conn_;
    QString table_;
    QStringList key_;
    QVector<Column> columns_;
    QVector<QVariant> values_;
    QVector<QVariant> original_;
    QVector<bool> assigned_;
    bool active_ = false;
    bool inserting_ = false;
};

}  // namespace db
