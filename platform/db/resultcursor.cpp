/*
 * Implements the walk over a statement's rows. open, refresh and first hand a new Cursor to
 * take(), which resets the freed count and the sort order and re-applies any sort text; each then
 * places pos_ and eof_ and tells the observer. Positions are counted in the current order, and
 * storageRow maps them through order_ to the Cursor's own rows when a sort is set. While sorted,
 * every row has already been fetched, so fetchMore reports false and no passed rows are freed.
 * Column lookups use a lower-case index that is rebuilt only when the column vector changes, plus
 * a cache of names as callers spell them.
 */
#include "resultcursor.h"

#include <QCoreApplication>

#include "dberror.h"
#include "rowsort.h"
#include "textforms.h"

namespace db {

void ResultCursor::fail(const QString& text) const {
    throw DbError(owner_ + QStringLiteral(": ") + text);
}

// A new Cursor holds all of its rows again, so the freed count restarts at 0. The sort is applied
// before any position is set, so positions refer to the sorted order.
void ResultCursor::take(std::unique_ptr<Cursor> rows) {
    rows_ = std::move(rows);
    discarded_ = 0;
    order_.clear();
    if (!sort_.isEmpty()) applySort();
}

void ResultCursor::open(std::unique_ptr<Cursor> rows) {
    rows_.reset();
    const QVector<Column>& cols = rows->columns();
    // A statement run again (a look-up once per row) may hand over the very same columns; their
    // index is still right then.
    if (cols.isEmpty() || cols.constData() != indexed_.constData() ||
        cols.size() != indexed_.size()) {
        // asAsked_ is cleared too, because it maps names to columns of the old vector. Only the
        // first column with a given name is indexed, so with columns "ID" and "id" the name "id"
        // finds column 0.
        colIndex_.clear();
        asAsked_.clear();
        for (int i = 0; i < cols.size(); ++i) {
            const QString key = cols[i].name.toLower();
            if (!colIndex_.contains(key)) colIndex_.insert(key, i);
        }
        indexed_ = cols;
    }
    take(std::move(rows));
    pos_ = -1;
    // With nothing fetched, pos_ stays -1 and eof_ becomes true.
    if (rowsAvailable() > 0 || fetchMore()) pos_ = 0;
    eof_ = pos_ < 0;
    if (observer_) observer_->queryReset();
}

void ResultCursor::openWithoutRows() {
    if (indexed_.isEmpty())
        //: Não há resultado de onde tirar as colunas
        fail(QCoreApplication::translate("Query", "No result to take the columns from"));
    open(std::make_unique<RowsInMemory>(indexed_));
}

void ResultCursor::refresh(std::unique_ptr<Cursor> rows) {
    const int keep = pos_;
    take(std::move(rows));
    pos_ = -1;
    while (pos_ < keep && (pos_ + 1 < rowsAvailable() || fetchMore())) ++pos_;
    if (pos_ < 0 && (rowsAvailable() > 0 || fetchMore())) pos_ = 0;
    eof_ = pos_ < 0;
    if (observer_) observer_->queryReset();
}

void ResultCursor::close() {
    if (!rows_) return;
    rows_.reset();
    order_.clear();
    pos_ = -1;
    eof_ = true;
    if (observer_) observer_->queryReset();
}

void ResultCursor::first(std::unique_ptr<Cursor> rerun) {
    if (rerun) {
        take(std::move(rerun));
        if (observer_) observer_->queryReset();
    }
    pos_ = (rowsAvailable() > 0 || fetchMore()) ? 0 : -1;
    eof_ = pos_ < 0;
    if (observer_) observer_->currentChanged(pos_);
}

void ResultCursor::next() {
    if (pos_ + 1 < rowsAvailable() || fetchMore()) {
        ++pos_;
        eof_ = false;
        // Rows are freed only on a forward step, and only when keeping is off.
        if (!keepPassed_) discardPassed();
        if (observer_) observer_->currentChanged(pos_);
    } else {
        eof_ = true;
    }
}

void ResultCursor::discardPassed() {
    // Freed in batches, keeping a margin behind the current row for a grid that follows it.
    constexpr int kBatch = 4096;
    constexpr int kMargin = 256;
    // Worked example: with pos_ = 4352 and discarded_ = 0, 4352 is not below 4096 + 256, so rows
    // before 4096 are freed and discarded_ becomes 4096. The next free then happens at 8448.
    // discarded_ moves only when discardBefore reports success.
    if (!order_.isEmpty() || pos_ - discarded_ < kBatch + kMargin) return;
    if (rows_->discardBefore(pos_ - kMargin)) discarded_ = pos_ - kMargin;
}

const QVector<Column>& ResultCursor::columns() const {
    // The static empty vector keeps the returned reference valid while no result is open.
    static const QVector<Column> none;
    return rows_ ? rows_->columns() : none;
}

int ResultCursor::findColumn(const QString& name) const {
    if (!rows_) return -1;
    // Runs ask for the same few names on every row: remember them as spelled.
    auto exact = asAsked_.constFind(name);
    if (exact != asAsked_.constEnd()) return *exact;
    auto it = colIndex_.constFind(name.toLower());
    const int col = it == colIndex_.constEnd() ? -1 : *it;
    if (col >= 0) asAsked_.insert(name, col);
    return col;
}

int ResultCursor::column(const QString& name) const {
    const int col = findColumn(name);
    if (col < 0) fail(QStringLiteral("Field '%1' not found").arg(name));
    return col;
}

QVariant ResultCursor::value(int col) const {
    if (!rows_ || pos_ < 0) return QVariant();
    return rows_->value(storageRow(pos_), col);
}

QString ResultCursor::text(int col) const {
    if (!rows_ || pos_ < 0) return textform::toText(QVariant());
    return rows_->text(storageRow(pos_), col);
}

QVector<QVariant> ResultCursor::currentRow() const {
    QVector<QVariant> row(columns().size());
    for (int i = 0; i < row.size(); ++i) row[i] = value(i);
    return row;
}

void ResultCursor::storeWritten(bool inserted, const QVector<QVariant>& values) {
    if (!rows_) return;
    if (inserted)
        rows_->appendRow(values);
    else if (pos_ >= 0)
        rows_->setRow(storageRow(pos_), values);
}

int ResultCursor::rowsAvailable() const {
    if (!rows_) return 0;
    // When sorted, the count is the size of order_, fixed at the time of the sort.
    return order_.isEmpty() ? rows_->fetchedRows() : int(order_.size());
}

bool ResultCursor::fetchMore() {
    if (!rows_ || !order_.isEmpty()) return false;
    const int before = rows_->fetchedRows();
    if (!rows_->fetchRow()) return false;
    // Reports the single new position, for example 10..10 after the eleventh row arrives.
    if (observer_) observer_->rowsFetched(before, rows_->fetchedRows() - 1);
    return true;
}

int ResultCursor::storageRow(int position) const {
    return order_.isEmpty() ? position : order_[position];
}

QVariant ResultCursor::valueAt(int position, int col) const {
    // Does not check rows_, so callers need an active result and a position below rowsAvailable().
    return rows_->value(storageRow(position), col);
}

QVariant ResultCursor::storedValueAt(int position, int col) const {
    return rows_->storedValue(storageRow(position), col);
}

void ResultCursor::applySort() {
    const QVector<SortKey> keys = parseSortText(
        sort_, [this](const QString& n) { return findColumn(n); },
        [this](const QString& text) { fail(text); });
    // The sort text is parsed first, so an unknown name fails before anything is fetched. The loop
    // then fetches every remaining row so the sort covers the whole result.
    while (rows_->fetchRow()) {
    }
    order_ = sortedRows(*rows_, keys);
}

void ResultCursor::setSort(const QString& text) {
    sort_ = text;
    if (!rows_) return;
    order_.clear();
    if (!text.isEmpty()) applySort();
    // Re-sorting stands on the first row rather than the row that was current. With no result
    // open, the text is only stored, and take() applies it to the next result.
    pos_ = rowsAvailable() > 0 ? 0 : -1;
    eof_ = pos_ < 0;
    if (observer_) observer_->queryReset();
}

}  // namespace db
