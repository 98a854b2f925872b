/*
 * Keeps a grid's texts in a model apart from the view and shows them in a read-only table. The
 * model stores texts row by row in `stored_`, which may hold rows past the shown count `rows_`. A
 * write signals `dataChanged` only for the shown part of what it wrote. The view reads cells
 * through `cell()` for fitting widths and copying, and builds its context menu from actions whose
 * keys `keyPressEvent` also handles. Copying always puts the header row first, then the selected
 * rows in ascending order, over the span of selected columns, all handed to `tabSeparated`.
 */
#include "platform/ui/stringgrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/ui/gridcopy.h"

namespace ui {

namespace {

// Lines between columns only: rows of a listing read better without rules between them.
class ColumnLinesDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The default cell is drawn first and the line on top of it; save and restore keep the pen
        // from reaching the next cell's painting.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

}  // namespace

// At least one row is always shown and the column count never goes below zero; `stored_` starts
// empty.
StringGridModel::StringGridModel(int columns, int rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::max(rows, 1)), columns_(std::max(columns, 0)) {}

QString StringGridModel::cell(int col, int row) const {
    // Rows past `stored_`, and cells past what a row holds, read as empty text, whether or not the
    // row is shown.
    if (row < 0 || col < 0 || row >= stored_.size()) return QString();
    const QVector<QString>& r = stored_[row];
    return col < r.size() ? r[col] : QString();
}

void StringGridModel::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0) return;
    grow(row);
    QVector<QString>& r = stored_[row];
    // A row grows to at least the column count, so later writes in shown columns do not resize it
    // again; a column past the count is stored but never signalled.
    if (col >= r.size()) r.resize(std::max(col + 1, columns_));
    r[col] = text;
    shown(row, col, col);
}

void StringGridModel::setRow(int row, const QStringList& texts) {
    if (row < 0 || texts.isEmpty()) return;
    grow(row);
    QVector<QString>& r = stored_[row];
    if (texts.size() > r.size()) r.resize(std::max(int(texts.size()), columns_));
    // Only the first `texts.size()` cells are replaced: a row holding 5 cells given 3 texts keeps
    // cells 3 and 4.
    std::copy(texts.begin(), texts.end(), r.begin());
    shown(row, 0, int(texts.size()) - 1);
}

void StringGridModel::setRows(int k) {
    k = std::max(k, 1);
    if (k > rows_) {
        // The insert and remove calls around the change of `rows_` tell the view; `stored_` is
        // untouched, so texts below show again when the count grows back.
        beginInsertRows({}, rows_, k - 1);
        rows_ = k;
        endInsertRows();
    } else if (k < rows_) {
        beginRemoveRows({}, k, rows_ - 1);
        rows_ = k;
        endRemoveRows();
    }
}

void StringGridModel::eraseFrom(int row) {
    row = std::max(row, 0);
    if (row >= stored_.size()) return;
    stored_.resize(row);
    // Only rows still shown are signalled: erasing from row 10 with 5 rows shown changes nothing
    // visible.
    if (row < rows_) emit dataChanged(index(row, 0), index(rows_ - 1, columns_ - 1));
}

void StringGridModel::grow(int row) {
    if (row < stored_.size()) return;
    // Rows are added one by one as a run lists them: grow the room geometrically.
    if (row >= stored_.capacity())
        stored_.reserve(std::max<qsizetype>(row + 1, 2 * stored_.capacity()));
    // For example, with capacity 8, writing row 8 reserves 16 rather than 9.
    stored_.resize(row + 1);
}

void StringGridModel::shown(int row, int firstCol, int lastCol) {
    // For example, with 4 columns, a write of columns 0 to 6 is signalled over 0 to 3; a write
    // wholly outside the shown rows or columns is not signalled.
    lastCol = std::min(lastCol, columns_ - 1);
    if (row < rows_ && firstCol <= lastCol)
        emit dataChanged(index(row, firstCol), index(row, lastCol));
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    // Roles other than display return an empty value, so the view keeps its defaults for them.
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const int row = index.row();
    if (row >= stored_.size()) return {};
    const QVector<QString>& r = stored_[row];
    return index.column() < r.size() ? QVariant(r[index.column()]) : QVariant();
}

StringGrid::StringGrid(int columns, int rows, QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(columns, rows, this)) {
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A minimum section size of 1 lets `setColWidth` and `fitColumns` set narrow widths; rows stay
    // 18 pixels high.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setItemDelegate(new ColumnLinesDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    // The actions added below make up the context menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(QStringLiteral("Copiar"), QKeySequence::Copy, &StringGrid::copySelection);
    addAction(QStringLiteral("Selecionar linhas"), QKeySequence(Qt::SHIFT | Qt::Key_Space),
              &StringGrid::selectSelectedRows);
    addAction(QStringLiteral("Selecionar tudo"), QKeySequence::SelectAll, &StringGrid::selectAll);
}

void StringGrid::setColWidth(int col, int width) {
    if (col < 0 || col >= columns()) return;
    // Widths not yet given stay 0, which `fitColumns` reads as none.
    if (givenWidths_.size() < columns()) givenWidths_.resize(columns());
    givenWidths_[col] = width;
    // The column may have been hidden by an earlier `fitColumns`.
    setColumnHidden(col, false);
    setColumnWidth(col, width);
}

void StringGrid::fitColumns(int sampledRows) {
    const QFontMetrics metrics(font());
    // The delegate keeps a margin on both sides of the text, and the column line takes a pixel.
    const int margins =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    // The header row plus `sampledRows` rows under it, but only rows that are shown.
    const int rows = std::min(model_->rowCount(), sampledRows + 1);
    for (int c = 0; c < columns(); ++c) {
        // -1 means no text was found in this column; empty cells do not count.
        int widest = -1;
        for (int r = 0; r < rows; ++r) {
            const QString text = model_->cell(c, r);
            if (!text.isEmpty()) widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        const int given = c < givenWidths_.size() ? givenWidths_[c] : 0;
        if (widest < 0 && given == 0) {
            setColumnHidden(c, true);
            continue;
        }
        setColumnHidden(c, false);
        // For example, given 80 with widest text 50 makes the width max(80, 50 + margins).
        setColumnWidth(c, std::max(given, widest + margins));
    }
}

void StringGrid::addAction(const QString& text, const QKeySequence& keys,
                           void (StringGrid::*slot)()) {
    auto* action = new QAction(text, this);
    // The keys are shown in the menu; keyPressEvent acts on them, so only one path handles each.
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
    // The slot runs from the event loop through a signal, which nothing may throw into.
    connect(action, &QAction::triggered, this, [this, slot] {
        try {
            (this->*slot)();
        } catch (...) {
        }
    });
    // Qualified because this class's own `addAction` hides the base overloads.
    QWidget::addAction(action);
}

QString StringGrid::selectionText() const {
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) return QString();
    QVector<bool> marked(model_->rowCount(), false);
    // The columns copied span from the leftmost to the rightmost selected column, even when the
    // ranges between them are apart.
    int firstCol = model_->columnCount(), lastCol = -1;
    for (const QItemSelectionRange& range : selection) {
        for (int r = range.top(); r <= range.bottom(); ++r) marked[r] = true;
        firstCol = std::min(firstCol, range.left());
        lastCol = std::max(lastCol, range.right());
    }
    // Row 0 always leads and is never repeated; selecting rows 5 then 2 gives {0, 2, 5}.
    QVector<int> rows{0};
    for (int r = 1; r < marked.size(); ++r)
        if (marked[r]) rows.append(r);
    return tabSeparated([this](int c, int r) { return model_->cell(c, r); }, rows, firstCol,
                        lastCol);
}

void StringGrid::copySelection() {
    const QString text = selectionText();
    // With nothing selected, the clipboard keeps what it had.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void StringGrid::selectSelectedRows() {
    const QItemSelection selection = selectionModel()->selection();
    QItemSelection rows;
    const int lastCol = model_->columnCount() - 1;
    for (const QItemSelectionRange& range : selection)
        rows.select(model_->index(range.top(), 0), model_->index(range.bottom(), lastCol));
    selectionModel()->select(rows, QItemSelectionModel::Select);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    // Matches whatever keys the platform uses for copy.
    if (event == QKeySequence::Copy) {
        copySelection();
    } else if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ShiftModifier) {
        selectSelectedRows();
    } else {
        // Moving and selecting only: the grid takes no typing.
        QTableView::keyPressEvent(event);
        return;
    }
    // Accepted, so the parent widget does not act on the same keys.
    event->accept();
}

}  // namespace ui
