#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace cmp {

// One column of a comparison's list: its header text and its width in pixels.
struct Heading {
    QString text;
    int width = 64;
};

// Where a comparison lists its rows. The window implements it over a string grid; the comparison
// code knows no widgets.
class ResultGrid {
  public:
    virtual ~ResultGrid() = default;
    // Drops the list of any earlier run and writes the header row (widths, then texts).
    virtual void start(const QVector<Heading>& headings) = 0;
    // The texts of listed row `row` (1 for the first row under the header).
    virtual void list(int row, const QStringList& cells) = 0;
    // The run has ended, normally or by an error, having listed `listed` rows: exactly those are
    // shown under the header.
    virtual void finish(int listed) = 0;
};

}  // namespace cmp
