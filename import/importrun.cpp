#include "import/importrun.h"

#include "platform/db/dberror.h"
#include "platform/db/rowwriter.h"
#include "run/count.h"
#include "run/keylookup.h"

namespace imp {

namespace {

void applyMapping(const Mapping& mapping, db::Query& source, db::Query& destination) {
    for (const ColumnMap& m : mapping) {
        QString text = m.source.isEmpty() ? QString() : source.FieldByName(m.source).AsString();
        if (m.convert) text = m.convert(text);
        destination.FieldByName(m.choose ? m.choose(source) : m.destination).SetAsString(text);
    }
}

// Edit or insert by key on destinationLookup (KeyedTarget).
class LookupTarget : public RowTarget {
  public:
    LookupTarget(db::Query& destinationLookup, const ImportRun& run)
        : destinationLookup_(destinationLookup),
          target_(run.target),
          mapping_(run.mapping),
          emptying_(run.emptyingStatement),
          lookup_(destinationLookup, run.target.lookup, run.target.destinationKey) {}

    void prepare() override {
        lookup_.prepare();
        destinationLookup_.setUpdateTarget(
            target_.table, db::RowWriter::keyOf(destinationLookup_.connection(), target_.table,
                                                {target_.destinationKey}));
    }

    void stage(db::Query& source) override {
        if (lookup_.find(source.FieldByName(target_.sourceKey).AsString())) {
            destinationLookup_.Edit();
        } else {
            destinationLookup_.Insert();
            destinationLookup_.FieldByName(target_.destinationKey).SetValue(lookup_.key());
        }
        applyMapping(mapping_, source, destinationLookup_);
    }

    // A run into a table it has just emptied inserts a key it meets for the first time without
    // looking it up: one statement a row instead of two.
    void tableEmptied() override {
        const QString whole = emptying_.simplified();
        if (whole.compare(QStringLiteral("truncate ") + target_.table, Qt::CaseInsensitive) == 0 ||
            whole.compare(QStringLiteral("truncate table ") + target_.table, Qt::CaseInsensitive) ==
                0)
            lookup_.startOnEmptyTable();
    }

    void commit() override { destinationLookup_.ApplyUpdates(); }
    QString sourceKey() const override { return target_.sourceKey; }

  private:
    db::Query& destinationLookup_;
    const KeyedTarget& target_;
    const Mapping& mapping_;
    const QString& emptying_;
    run::KeyLookup lookup_;
};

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

// Where a run is, so an error can say it: "Mirova, row 7/250, key '12': ...".
struct Place {
    int row = 0;  // 0 before the walk
    int total = 0;
    bool onRow = false;  // the source stands on that row (its key can be read)

    QString describe(const QString& origin, db::Query& source, const QString& keyField) const {
        QStringList parts;
        if (!origin.isEmpty()) parts << origin;
        if (row > 0) parts << QStringLiteral("row ") + run::counterText(row, total);
        if (onRow && !keyField.isEmpty()) {
            try {
                parts << QStringLiteral("key '%1'").arg(source.FieldByName(keyField).AsString());
            } catch (const std::exception&) {
                // The key itself cannot be read: the row number says enough.
            }
        }
        QString text = parts.join(QStringLiteral(", "));
        if (!text.isEmpty()) text[0] = text[0].toUpper();
        return text.isEmpty() ? text : text + QStringLiteral(": ");
    }
};

void walk(const ImportRun& run, Scratch& scratch, Choices& choices, RowTarget& target,
          run::Progress& progress, Place& place) {
    db::Query& source = *run.source;
    ForwardWalk walk(source);
    // Counted before anything is emptied: a source that does not answer leaves the destination
    // as it was.
    const int total = run::countRows(scratch.sourceCount, source.SQL().Text());
    place.total = total;

    const bool emptied = choices.clearTicked();
    if (emptied) {
        db::Query& q = scratch.destinationLookup;
        q.Close();
        q.SQL().Clear();
        q.SQL().Add(run.emptyingStatement);
        q.Execute();
    }

    source.Open();
    source.Refresh();
    source.First();

    target.prepare();
    if (emptied) target.tableEmptied();

    progress.start(total);

    // Every import's rows pass here, one at a time.
    while (!source.Eof()) {
        const int recNo = source.RecNo();
        place = {recNo, total, true};
        progress.counter(run::counterText(recNo, total));
        target.stage(source);
        if (run.staged) run.staged();
        if (!run.gaugeAfterWrite) progress.step(recNo);
        target.commit();
        if (run.gaugeAfterWrite) progress.step(recNo);
        place = {recNo + 1, total, false};
        source.Next();
        progress.pump();
    }
    place = {};

    choices.untickClear();
    source.First();
}

}  // namespace

bool runImport(const ImportRun& run, Scratch& scratch, Choices& choices, run::Progress& progress) {
    if (!choices.confirm(run.confirmation)) return false;
    run::FinishOnExit finish(progress);
    LookupTarget lookup(scratch.destinationLookup, run);
    RowTarget& target = run.ownTarget ? *run.ownTarget : lookup;
    Place place;
    try {
        walk(run, scratch, choices, target, progress, place);
    } catch (db::DbError& e) {
        e.prefix(place.describe(e.origin(), *run.source, target.sourceKey()));
        throw;
    }
    return true;
}

}  // namespace imp
