#include "platform/ui/stringgrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace ui {

namespace {

// Lines between columns only: rows of a listing read better without rules between them.
class ColumnLinesDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

}  // namespace

StringGrid::StringGrid(int columns, int rows, QWidget* parent)
    : QTableWidget(std::max(rows, 1), columns, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setItemDelegate(new ColumnLinesDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
}

QString StringGrid::cell(int col, int row) const {
    return cells_.value(key(col, row));
}

void StringGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0) return;
    cells_.insert(key(col, row), text);
    if (row < rowCount() && col < columnCount()) showCell(col, row, text);
}

void StringGrid::setRows(int k) {
    const int before = rowCount();
    setRowCount(std::max(k, 1));
    if (rowCount() <= before) return;
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        const int row = int(it.key() >> 32);
        const int col = int(it.key() & 0xffffffffu);
        if (row >= before && row < rowCount() && col < columnCount())
            showCell(col, row, it.value());
    }
}

void StringGrid::showCell(int col, int row, const QString& text) {
    if (QTableWidgetItem* it = item(row, col)) {
        it->setText(text);
    } else {
        setItem(row, col, new QTableWidgetItem(text));
    }
}

}  // namespace ui
