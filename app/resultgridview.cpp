#include "app/resultgridview.h"

#include "platform/ui/stringgrid.h"

WindowResultGrid::WindowResultGrid(ui::StringGrid* grid)
    : grid_(grid), growPace_([this] { grow(); }) {}

void WindowResultGrid::grow() {
    grid_->setRows(listed_ + 1);
    // Adding rows costs the view time in proportion to the rows it has, while the operator looks
    // at the top of the list: a long list grows less often (every ~4 s at 100,000 rows).
    growPace_.setInterval(ui::Pace::kIntervalMs + listed_ / 25);
}

void WindowResultGrid::start(const QVector<cmp::Heading>& headings) {
    // The earlier run's rows go: the grid shows this run's list and nothing else.
    growPace_.drop();
    growPace_.setInterval(ui::Pace::kIntervalMs);
    listed_ = 0;
    grid_->setRows(0);
    grid_->eraseFrom(1);
    for (int c = 0; c < headings.size(); ++c) {
        grid_->setColWidth(c, headings[c].width);
        grid_->setCell(c, 0, headings[c].text);
    }
    grid_->fitColumns();
}

void WindowResultGrid::list(int row, const QStringList& cells) {
    grid_->setRowTexts(row, cells);
    listed_ = row;
    growPace_.changed();
}

void WindowResultGrid::finish(int listed) {
    growPace_.drop();
    listed_ = listed;
    grid_->setRows(listed + 1);
    grid_->setListedRows(listed);
    grid_->fitColumns();
}
