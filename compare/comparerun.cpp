#include "compare/comparerun.h"

#include "run/count.h"

namespace cmp {

namespace {

struct GridFinish {
    ResultGrid& grid;
    const int& listed;
    ~GridFinish() { grid.finish(listed); }
};

// The walk frees the rows it has passed, so a long source costs no more memory than a short one.
struct FreePassedRows {
    db::Query& q;
    explicit FreePassedRows(db::Query& query) : q(query) { q.setKeepPassedRows(false); }
    ~FreePassedRows() { q.setKeepPassedRows(true); }
};

}  // namespace

QString doneText() {
    return QStringLiteral("Comparação comcluída com sucesso");
}

void runComparison(db::Query& source, db::Query& sourceCount, const QVector<Heading>& headings,
                   RowComparer& comparer, ResultGrid& grid, run::Progress& view) {
    run::FinishOnExit finish(view);
    FreePassedRows freeRows(source);
    const int total = run::countRows(sourceCount, source.SQL().Text());

    // Read afresh: an open source is re-read, a closed one opened (re-reading right after opening
    // would run the statement, and its sort, twice).
    if (source.Active()) {
        source.Refresh();
    } else {
        source.Open();
    }
    source.First();

    view.start(total);

    int listed = 0;
    grid.start(headings);
    GridFinish gridFinish{grid, listed};
    comparer.prepare();

    QStringList cells;
    while (!source.Eof()) {
        cells.clear();
        if (comparer.compare(source, cells)) {
            ++listed;
            grid.list(listed, cells);
            view.counter(QString::number(listed));
        }
        source.Next();
        view.step(source.RecNo());
        view.pump();
    }
    // The source stays on its last row, unless the walk freed the rows before it: then it goes
    // back to its first row, so the grid that shows it has every row to show again.
    if (source.passedRowsFreed()) source.First();
}

}  // namespace cmp
