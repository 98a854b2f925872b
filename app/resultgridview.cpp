#include "app/resultgridview.h"

#include "platform/ui/stringgrid.h"

WindowResultGrid::WindowResultGrid(ui::StringGrid* grid)
    : grid_(grid), growPace_([this] { grid_->setRows(listed_ + 1); }) {}

void WindowResultGrid::start(const QVector<cmp::Heading>& headings) {
    // The earlier run's rows go: the grid shows this run's list and nothing else.
    growPace_.drop();
    listed_ = 0;
    grid_->setRows(0);
    grid_->eraseFrom(1);
    for (int c = 0; c < headings.size(); ++c) {
        grid_->setColWidth(c, headings[c].width);
        grid_->setCell(c, 0, headings[c].text);
    }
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
}
