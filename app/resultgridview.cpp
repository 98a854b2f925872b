#include "app/resultgridview.h"

#include "platform/ui/stringgrid.h"

namespace {
constexpr qint64 kGrowIntervalMs = 40;
}

void WindowResultGrid::start(const QVector<cmp::Heading>& headings) {
    // The earlier run's rows go: the grid shows this run's list and nothing else.
    grid_->setRows(0);
    grid_->eraseFrom(1);
    for (int c = 0; c < headings.size(); ++c) {
        grid_->setColWidth(c, headings[c].width);
        grid_->setCell(c, 0, headings[c].text);
    }
    sinceShown_.start();
}

void WindowResultGrid::list(int row, const QStringList& cells) {
    grid_->setRowTexts(row, cells);
    if (sinceShown_.elapsed() >= kGrowIntervalMs) {
        grid_->setRows(row + 1);
        sinceShown_.start();
    }
}

void WindowResultGrid::finish(int listed) {
    grid_->setRows(listed + 1);
    grid_->setListedRows(listed);
}
