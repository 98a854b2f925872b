#pragma once

#include <QStringList>
#include <QVector>

#include "compare/resultgrid.h"
#include "platform/db/query.h"
#include "run/progress.h"

namespace cmp {

// What one comparison does with each source row.
class RowComparer {
  public:
    virtual ~RowComparer() = default;
    // Called once the grid has its header, before the first of the `total` source rows.
    virtual void prepare(int /*total*/) {}
    // Looks the source row up and compares it; true, with the texts of its grid row in `cells`,
    // when the row is to be listed.
    virtual bool compare(db::Query& source, QStringList& cells) = 0;
    // After the last source row: what the comparer still holds back is written.
    virtual void finish() {}
    // The walk ends early, by a stop or an error: what the comparer wrote so far is kept as a
    // row-by-row run would have left it. Never throws.
    virtual void leave() noexcept {}
};

// The comparison run: count the source rows (on sourceCount), read the source afresh from its first
// row in its current order, set the gauge range, give the grid its header, then walk every source
// row through the comparer, listing what it reports with the counter set to the listed row's
// number, the gauge at the walked row's number and the message pump run once per row. Errors
// propagate; what was listed and written before them stays.
void runComparison(db::Query& source, db::Query& sourceCount, const QVector<Heading>& headings,
                   RowComparer& comparer, ResultGrid& grid, run::Progress& view);

// The end box's text.
QString doneText();

}  // namespace cmp
