#include "import/importrun.h"

#include "import/keylookup.h"
#include "platform/db/rowwriter.h"
#include "run/count.h"

namespace imp {

namespace {

void applyMapping(const Mapping& mapping, db::Query& source, db::Query& destination) {
    for (const ColumnMap& m : mapping) {
        QString text = m.source.isEmpty() ? QString() : source.FieldByName(m.source).AsString();
        if (m.convert) text = m.convert(text);
        destination.FieldByName(m.choose ? m.choose(source) : m.destination).SetAsString(text);
    }
}

// Edit or insert by key on qryTeste (KeyedTarget).
class LookupTarget : public RowTarget {
  public:
    LookupTarget(db::Query& qryTeste, const KeyedTarget& target, const Mapping& mapping)
        : qryTeste_(qryTeste),
          target_(target),
          mapping_(mapping),
          lookup_(qryTeste, target.lookup, target.destinationKey) {}

    void prepare() override {
        lookup_.prepare();
        qryTeste_.setUpdateTarget(
            target_.table,
            db::RowWriter::keyOf(qryTeste_.connection(), target_.table, {target_.destinationKey}));
    }

    void stage(db::Query& source) override {
        if (lookup_.find(source.FieldByName(target_.sourceKey).AsString())) {
            qryTeste_.Edit();
        } else {
            qryTeste_.Insert();
            qryTeste_.FieldByName(target_.destinationKey).SetValue(lookup_.key());
        }
        applyMapping(mapping_, source, qryTeste_);
    }

    void commit() override { qryTeste_.ApplyUpdates(); }

  private:
    db::Query& qryTeste_;
    const KeyedTarget& target_;
    const Mapping& mapping_;
    KeyLookup lookup_;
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

}  // namespace

bool runImport(const ImportRun& run, Scratch& scratch, Choices& choices, run::Progress& progress) {
    if (!choices.confirm(run.confirmation)) return false;
    run::FinishOnExit finish(progress);

    if (choices.clearTicked()) {
        db::Query& q = scratch.qryTeste;
        q.Close();
        q.SQL().Clear();
        q.SQL().Add(run.emptyingStatement);
        q.Execute();
    }

    db::Query& source = *run.source;
    ForwardWalk walk(source);
    const int total = run::countRows(scratch.qryConta, source.SQL().Text());

    source.Open();
    source.Refresh();
    source.First();

    LookupTarget lookup(scratch.qryTeste, run.target, run.mapping);
    RowTarget& target = run.ownTarget ? *run.ownTarget : lookup;
    target.prepare();

    progress.start(total);

    // Every import's rows pass here, one at a time.
    while (!source.Eof()) {
        const int recNo = source.RecNo();
        progress.counter(run::counterText(recNo, total));
        target.stage(source);
        if (run.staged) run.staged();
        if (!run.gaugeAfterWrite) progress.step(recNo);
        target.commit();
        if (run.gaugeAfterWrite) progress.step(recNo);
        source.Next();
        progress.pump();
    }

    choices.untickClear();
    source.First();
    return true;
}

}  // namespace imp
