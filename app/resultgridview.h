#pragma once

#include "compare/resultgrid.h"
#include "platform/ui/pace.h"

namespace ui {
class StringGrid;
}

// A comparison's list on one of the window's string grids. Listed rows are stored at once; the
// grid grows to show them at a human pace (ui::Pace), and at the end shows exactly the rows of
// this run and remembers how many they are.
class WindowResultGrid : public cmp::ResultGrid {
  public:
    explicit WindowResultGrid(ui::StringGrid* grid);

    void start(const QVector<cmp::Heading>& headings) override;
    void list(int row, const QStringList& cells) override;
    void finish(int listed) override;

  private:
    void grow();

    ui::StringGrid* grid_;
    int listed_ = 0;
    ui::Pace growPace_;
};
