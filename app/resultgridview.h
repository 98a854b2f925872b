#pragma once

#include <QElapsedTimer>

#include "compare/resultgrid.h"

namespace ui {
class StringGrid;
}

// A comparison's list on one of the window's string grids. Listed rows are stored at once; the
// grid grows to show them at most a few dozen times a second, and at the end shows exactly the
// rows of this run and remembers how many they are.
class WindowResultGrid : public cmp::ResultGrid {
  public:
    explicit WindowResultGrid(ui::StringGrid* grid) : grid_(grid) {}

    void start(const QVector<cmp::Heading>& headings) override;
    void list(int row, const QStringList& cells) override;
    void finish(int listed) override;

  private:
    ui::StringGrid* grid_;
    QElapsedTimer sinceShown_;
};
