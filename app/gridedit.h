#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/db/query.h"
#include "platform/db/rowwriter.h"

// The line of a data grid being changed: the texts typed into its cells, or a new line, until
// they are written to the grid's table or given up. Rows are written by the table's primary key,
// read from the source database's catalogue; a table without one is shown but not editable.
// Knows nothing of widgets, so the window and tests drive it alike.
class GridEditor {
  public:
    GridEditor(db::Query& query, QString table);

    const QString& table() const { return table_; }
    bool active() const { return row_ >= 0; }
    bool inserting() const { return inserting_; }
    int row() const { return row_; }  // the grid row of the line, -1 when none

    // Throws DbError when the table's rows cannot be written (no primary key).
    void requireKey();
    // Whether the table has a primary key to write its rows by (asks the catalogue).
    bool hasKey() { return !key().isEmpty(); }
    // The text typed into a cell of the line, or null when the cell was not typed into.
    const QString* typed(int row, int col) const;
    // Starts changing the line at `row` (a row of the query) when none is being changed.
    // False when another line is being changed.
    bool setText(int row, int col, const QString& text);
    // Starts a new line shown at grid row `row` (after the query's rows).
    void beginInsert(int row);
    // Gives up the line's changes.
    void cancel();
    bool changed() const { return !typed_.isEmpty(); }
    // Converts the typed texts by their columns' types and writes the line. The line stays as
    // typed (the caller ends it): on an error (a text that does not convert, a write the server
    // refuses) for the operator to correct, and after success until the caller has shown it.
    // Returns false when there was nothing to write (every cell typed back as it was).
    bool write();
    // Deletes the query's current row.
    void removeCurrent();

  private:
    // One row written as the operator changed it in the grid.
    struct RowChange {
        enum Kind { Insert, Update, Delete } kind;
        QVector<db::Column> columns;  // those of the rows read
        QVector<QVariant> original;   // the row as read, as stored (not for an insert)
        QVector<QVariant> values;     // the new values (not for a delete)
        QVector<bool> assigned;       // which of them are written
    };
    // Every grid edit reaches the table through here, and only here; each written one is kept
    // in the session's journal, every column it wrote before and after.
    void writeRow(const RowChange& change);
    void record(const RowChange& change, const QStringList& keyColumns);
    QStringList key();
    // A writer of the table by its primary key; throws when the table has none.
    db::RowWriter writer();

    db::Query& query_;
    QString table_;
    int row_ = -1;
    bool inserting_ = false;
    QHash<int, QString> typed_;  // column -> text
};
