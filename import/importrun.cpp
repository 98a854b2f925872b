#include "import/importrun.h"

#include <QCoreApplication>
#include <optional>

#include "import/keyedwriter.h"
#include "import/question.h"
#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "run/count.h"

namespace imp {

namespace {

// The walk holds only the rows near the current one; the rewind at the end reads afresh.
class ForwardWalk {
  public:
    explicit ForwardWalk(db::Query& q) : q_(q) { q_.setKeepPassedRows(false); }
    ~ForwardWalk() { q_.setKeepPassedRows(true); }
    ForwardWalk(const ForwardWalk&) = delete;
    ForwardWalk& operator=(const ForwardWalk&) = delete;

  private:
    db::Query& q_;
};

// Where a run is, so an error can say it: the row and its key.
struct Place {
    int row = 0;  // 0 before the walk
    int total = 0;
    bool onRow = false;  // the source stands on that row (its key can be read)

    // The key of the row the source stands on, when it can be read.
    std::optional<QString> key(db::Query& source, const QString& keyField) const {
        if (!onRow || keyField.isEmpty()) return std::nullopt;
        try {
            return source.FieldByName(keyField).AsString();
        } catch (const std::exception&) {
            // The key itself cannot be read: the row number says enough.
            return std::nullopt;
        }
    }

    void mark(db::DbError& e, db::Query& source, const QString& keyField) const {
        if (row <= 0) return;
        e.setRow(row, total);
        if (const auto k = key(source, keyField)) e.setKey(*k);
    }
};

// Empties the target's table: the rows it holds kept in the record first, on disk, then the
// emptying statement.
void empty(const ImportRun& run, db::Query& q, const QString& table, run::Ledger& ledger) {
    const qint64 before = countTable(q, table);
    ledger.emptying(table, before);
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(run.emptyingStatement);
    q.Execute();
    ledger.emptied(table, before);
}

void walk(const ImportRun& run, Scratch& scratch, Choices& choices, RowTarget& target,
          run::Progress& progress, Place& place) {
    db::Query& source = *run.source;
    run::Ledger& ledger = progress.ledger();
    ForwardWalk walk(source);
    // Counted before anything is emptied: a source that does not answer leaves the destination
    // as it was.
    const int total = run::countRows(scratch.sourceCount, source.SQL().Text());
    place.total = total;

    const bool emptied = choices.clearTicked();
    if (emptied) empty(run, scratch.destinationLookup, target.table(), ledger);

    source.Open();
    source.Refresh();
    source.First();

    target.prepare();
    if (emptied) target.tableEmptied();

    progress.start(total);

    db::Connection& destination = scratch.destinationLookup.connection();
    run::WriteEngine engine(destination, target, ledger, destination.profile().batchSize);
    try {
        while (!source.Eof()) {
            const int recNo = source.RecNo();
            place = {recNo, total, true};
            progress.counter(run::counterText(recNo, total));
            std::unique_ptr<run::Unit> unit = target.stage(source);
            unit->recNo = recNo;
            unit->total = total;
            if (run.staged) run.staged();
            if (!run.gaugeAfterWrite) progress.step(recNo);
            engine.write(std::move(unit));
            if (run.gaugeAfterWrite) progress.step(recNo);
            place = {recNo + 1, total, false};
            source.Next();
            progress.pump();
        }
        place = {total, total, false};
        engine.finish();
    } catch (...) {
        // Stopped between two rows, or by an error met outside a write: the rows written so far
        // are committed. A row the engine refused is where the run stops, and says so itself.
        if (!engine.stopped()) engine.leave();
        throw;
    }
    place = {};

    choices.untickClear();
    source.First();
}

}  // namespace

bool runImport(const ImportRun& run, Scratch& scratch, Choices& choices, run::Progress& progress) {
    KeyedWriter keyed(scratch.destinationLookup, run);
    RowTarget& target = run.ownTarget ? *run.ownTarget : keyed;
    // A trial writes the session's copies of the tables (run::TrialCopies), which keep the
    // session: without them it would write the tables themselves.
    if (choices.trial() && !scratch.destinationLookup.connection().sessionKept())
        //: Uma simulação só pode gravar nas cópias temporárias das tabelas, e elas não foram feitas.
        throw db::DbError(QCoreApplication::translate(
            "imp::ImportRun",
            "A trial may only write the temporary copies of the tables, and none were made"));
    if (!choices.trial() &&
        !choices.confirm(question(run, scratch.destinationLookup, target, choices.clearTicked())))
        return false;
    run::FinishOnExit finish(progress);
    Place place;
    try {
        walk(run, scratch, choices, target, progress, place);
    } catch (db::DbError& e) {
        place.mark(e, *run.source, target.sourceKey());
        // A row refused after the source moved on (one that waited to go with others) is where
        // the run stopped: the counter says so.
        if (e.row() > 0 && e.row() != place.row) {
            progress.counter(run::counterText(e.row(), e.rowTotal()));
            progress.step(run.gaugeAfterWrite ? e.row() - 1 : e.row());
        }
        progress.ledger().failed(db::sentence(e), e.row(), e.rowTotal(),
                                 e.key().value_or(QString()));
        throw;
    } catch (const std::exception& e) {
        progress.ledger().failed(QString::fromUtf8(e.what()), place.row, place.total,
                                 place.key(*run.source, target.sourceKey()).value_or(QString()));
        throw;
    }
    return true;
}

}  // namespace imp
