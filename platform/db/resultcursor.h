#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

#include "cursor.h"
#include "value.h"

namespace db {

// Notified when a result's rows or current row change, so a grid can follow.
class QueryObserver {
  public:
    virtual ~QueryObserver() = default;
    virtual void queryReset() = 0;                      // opened, closed, refreshed or re-sorted
    virtual void rowsFetched(int first, int last) = 0;  // positions newly available
    virtual void currentChanged(int position) = 0;      // 0-based position in the current order
};

// The rows of a statement that was run, walked row by row: a current row, its fields by name
// and an optional sort order ("col1 ASC;col2 DESC") over the fetched rows. Rows come from the
// server as the walk or a grid asks for them.
class ResultCursor {
  public:
    // `owner` names the result in error texts ("sourceProducts: Field 'x' not found").
    explicit ResultCursor(QString owner) : owner_(std::move(owner)) {}
    ResultCursor(const ResultCursor&) = delete;
    ResultCursor& operator=(const ResultCursor&) = delete;

    bool active() const { return rows_ != nullptr; }
    // Takes the rows of a statement just run and stands on the first one.
    void open(std::unique_ptr<Cursor> rows);
    // Takes the rows of the same statement run again and stands where it stood, or as near.
    void refresh(std::unique_ptr<Cursor> rows);
    void close();
    // Stands on an empty result with the columns of the last result opened, as if its statement
    // had run again and found nothing, without asking the server. Rows written through the query
    // are kept as by any result.
    void openWithoutRows();

    // Going back to the first row needs the statement run again when passed rows were freed.
    bool needsRerunForFirst() const { return discarded_ > 0; }
    // Stands on the first row; `rerun` holds the statement's rows run again when it needed them.
    void first(std::unique_ptr<Cursor> rerun = {});
    void next();
    bool eof() const { return eof_; }
    int recordCount() const { return active() ? rowsAvailable() : 0; }
    int recNo() const { return active() ? pos_ + 1 : 0; }
    int currentPosition() const { return pos_; }  // 0-based; -1 when empty

    const QVector<Column>& columns() const;
    int findColumn(const QString& name) const;  // -1 when absent (case-insensitive)
    int column(const QString& name) const;      // throws when absent
    // The current row's value and text form of a column.
    QVariant value(int col) const;
    QString text(int col) const;
    QVector<QVariant> currentRow() const;

    const QString& sort() const { return sort_; }
    void setSort(const QString& text);

    // A long forward walk (an import) need not hold every row it has passed: with keep off, rows
    // well behind the current one are freed as the walk goes on. The rows near the current one
    // stay, so a grid following it still shows them.
    void setKeepPassedRows(bool keep) { keepPassed_ = keep; }

    // After a row write: the current row now holds `values`, or a new row was added.
    void storeWritten(bool inserted, const QVector<QVariant>& values);

    // For grids.
    int rowsAvailable() const;  // rows fetched so far
    bool fetchMore();           // fetch one more row; false at the end
    QVariant valueAt(int position, int col) const;
    QVariant storedValueAt(int position, int col) const;  // see Cursor::storedValue
    void setObserver(QueryObserver* o) { observer_ = o; }

  private:
    void take(std::unique_ptr<Cursor> rows);
    void discardPassed();
    int storageRow(int position) const;
    void applySort();
    [[noreturn]] void fail(const QString& text) const;

    QString owner_;
    std::unique_ptr<Cursor> rows_;
    QHash<QString, int> colIndex_;         // lower-case name -> column
    QVector<Column> indexed_;              // the columns colIndex_ was built from (shared)
    mutable QHash<QString, int> asAsked_;  // names as callers spell them -> column
    int pos_ = -1;
    bool eof_ = true;
    QVector<int> order_;  // position -> row, when sorted
    QString sort_;
    QueryObserver* observer_ = nullptr;
    bool keepPassed_ = true;
    int discarded_ = 0;  // rows before this position have been freed
};

}  // namespace db
