/*
 * A QLayout that owns its items and flows them into rows. The one arrange routine both measures,
 * for heightForWidth, and places, for setGeometry. Every call updates rows_, so rows() reports the
 * last width that was measured or applied.
 */
#include "platform/ui/flowlayout.h"

#include <QWidget>
#include <algorithm>

namespace ui {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), spacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items, so it deletes each one it still holds.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    // invalidate makes the parent layout work out its sizes again without this item.
    invalidate();
    return item;
}

int FlowLayout::heightForWidth(int width) const {
    // Only the width counts when measuring, so the height is given as 0.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    // As narrow as the widest item: anything wider is wrapped, never cut.
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) size = size.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // Every item on one row.
    int width = 0, height = 0, shown = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    const QMargins m = contentsMargins();
    return {width + spacing_ * std::max(0, shown - 1) + m.left() + m.right(),
            height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), rowHeight = 0;
    int rows = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        // The rowHeight check means an item always joins an empty row even when it is wider than
        // the area. area.right() + 1 is the first pixel outside: in an area 100 wide, an item 50
        // wide at x 60 ends at 110 and wraps.
        if (rowHeight > 0 && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + spacing_;
            rowHeight = 0;
        }
        if (rowHeight == 0) ++rows;
        if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spacing_;
        rowHeight = std::max(rowHeight, hint.height());
    }
    rows_ = rows;
    const QMargins m = contentsMargins();
    // y starts at the top margin, so this height counts both margins.
    return y + rowHeight - rect.y() + m.bottom();
}

}  // namespace ui
