#include "compare/comparerun.h"

#include <optional>

#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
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
    comparer.prepare(total);

    run::Ledger& ledger = view.ledger();
    QStringList cells;
    int recNo = 0;
    bool onRow = false;  // the source stands on row recNo (its key can be read)
    try {
        while (!source.Eof()) {
            cells.clear();
            recNo = source.RecNo();
            onRow = true;
            ledger.compared(recNo, total);
            if (comparer.compare(source, cells)) {
                ++listed;
                grid.list(listed, cells);
                ledger.listed(listed);
                view.counter(QString::number(listed));
            }
            // A failure to fetch the next row is that row's.
            ++recNo;
            onRow = false;
            source.Next();
            recNo = 0;
            view.step(source.RecNo());
            view.pump();
        }
    } catch (std::exception& e) {
        comparer.leave();
        std::optional<QString> key;
        if (recNo > 0 && onRow) {
            try {
                key = source.FieldByName(QStringLiteral("procod")).AsString();
            } catch (const std::exception&) {
                // The row number says enough.
            }
        }
        auto* dbError = dynamic_cast<db::DbError*>(&e);
        if (dbError && recNo > 0) {
            dbError->setRow(recNo, total);
            if (key) dbError->setKey(*key);
        }
        ledger.failed(dbError ? db::sentence(*dbError) : QString::fromUtf8(e.what()), recNo, total,
                      key.value_or(QString()));
        throw;
    } catch (...) {
        comparer.leave();
        throw;
    }
    comparer.finish();
    // The source stays on its last row, unless the walk freed the rows before it: then it goes
    // back to its first row, so the grid that shows it has every row to show again.
    if (source.passedRowsFreed()) source.First();
}

}  // namespace cmp
