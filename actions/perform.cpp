#include "actions/perform.h"

#include <optional>

#include "actions/workbench.h"
#include "compare/pricecompare.h"
#include "compare/stockcompare.h"
#include "import/clientimport.h"
#include "import/phonepass.h"
#include "import/productimport.h"
#include "import/simpleimports.h"
#include "import/supplierimport.h"
#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "run/journal.h"
#include "run/runstop.h"

namespace actions {

void RecordedProgress::counter(const QString& text) {
    // Called as each row begins: the rows before it are written in full.
    runstop::checkpoint();
    shown_.counter(text);
}

void RecordedProgress::show(const QStringList& texts) {
    // Called as each row begins: the rows before it are rewritten in full.
    runstop::checkpoint();
    shown_.show(texts);
}

void RecordedProgress::pump() {
    // The door's pump first: a signal read from its event loop asks for the stop.
    shown_.pump();
    runstop::checkpoint();
}

namespace {

// The progress of a run the door does not show.
class Unshown : public run::Progress {
  public:
    void start(int) override {}
    void counter(const QString&) override {}
    void step(int) override {}
    void pump() override {}
};

// The door's choices, the record's clock started once the question is answered: the time the
// operator took to answer is not the run's.
class AnsweredChoices : public imp::Choices {
  public:
    AnsweredChoices(imp::Choices& choices, run::RunRecord& record)
        : choices_(choices), record_(record) {}
    bool confirm(const imp::Question& question) override {
        const bool yes = choices_.confirm(question);
        record_.startClock();
        return yes;
    }
    bool clearTicked() const override { return choices_.clearTicked(); }
    void untickClear() override { choices_.untickClear(); }
    bool trial() const override { return choices_.trial(); }

  private:
    imp::Choices& choices_;
    run::RunRecord& record_;
};

// The runs an action is made of. False when the operator declined.
bool runSteps(Workbench& b, Step step, run::Ledger& ledger, const Views& v) {
    RecordedProgress progress(*v.progress, ledger);
    db::Query& source = b.sourceQuery(Workbench::sourceOf(step));
    switch (step) {
        case Step::Sections:
            return imp::importSections(source, b.scratch, *v.choices, progress);
        case Step::PaymentPlans:
            return imp::importPaymentPlans(source, b.scratch, *v.choices, progress);
        case Step::Suppliers:
            imp::importSuppliers(
                source, b.scratch, *v.choices, progress,
                v.supplierTexts ? v.supplierTexts : [](const QString&, const QString&) {});
            // The city names are filled whatever the answer to the question.
            imp::fillSupplierCities(b.destinationLookup, ledger);
            return true;
        case Step::Clients: {
            if (!imp::importClients(source, b.scratch, *v.choices, progress)) return false;
            Unshown unshown;
            RecordedProgress phones(v.phones ? *v.phones : unshown, ledger);
            imp::normalisePhones(b.phoneList, b.phoneFix, phones);
            return true;
        }
        case Step::Products:
            return imp::importProducts(
                source, b.productWriter, b.scratch, *v.choices, progress,
                v.productStoredAgain ? v.productStoredAgain : [](const QString&) {});
        case Step::Prices:
            // The walk is of the products' query, in the products' order.
            cmp::comparePrices(source, b.sourceCount, b.destinationLookup, *v.list, progress);
            return true;
        case Step::Stock:
            cmp::compareStock(b.sourceStock, b.sourceCount, b.destinationLookup, b.productWriter,
                              *v.list, progress);
            return true;
    }
    return false;
}

}  // namespace

db::Activity activityOf(Step step, bool trial) {
    db::Activity a;
    a.trial = trial;
    const run::RunKind kind = info(step).kind;
    a.kind = kind == run::RunKind::PriceComparison || kind == run::RunKind::StockComparison
                 ? db::Activity::Kind::Comparison
                 : db::Activity::Kind::Import;
    a.writes = kind != run::RunKind::PriceComparison;
    return a;
}

bool perform(Workbench& bench, Step step, bool trial, const Views& views) {
    const StepInfo& s = info(step);
    const db::Activity activity = activityOf(step, trial);
    const db::ActivityScope running(activity);
    run::RunRecord record(run::Journal::session(), {s.kind, caption(step), QLatin1String(s.table),
                                                    trial, run::describeConnection(bench.source()),
                                                    run::describeConnection(bench.destination())});
    const auto tell = [&] {
        const run::Summary& summary = record.finish();
        if (views.ended) views.ended(summary);
    };
    try {
        // A trial writes the session's copies of the tables, never the tables themselves.
        std::optional<run::TrialCopies> own;
        run::TrialCopies* copies = views.trialCopies;
        if (trial && !copies) copies = &own.emplace(bench.destination());
        if (trial && s.writes) copies->cover(QLatin1String(s.table));
        Views asked = views;
        std::optional<AnsweredChoices> answered;
        if (views.choices) asked.choices = &answered.emplace(*views.choices, record);
        if (!runSteps(bench, step, record, asked)) {
            record.discard();
            return false;
        }
    } catch (const runstop::Stopped&) {
        record.stoppedByOperator();
        tell();
        throw;
    } catch (db::DbError& e) {
        // Its sentence is told once the action has ended, by the door.
        e.setActivity(activity);
        // The runs tell where they stopped; what failed around them is told here.
        if (record.summary().error.isEmpty()) record.failed(db::sentence(e), 0, 0, {});
        tell();
        throw;
    } catch (const std::exception& e) {
        if (record.summary().error.isEmpty()) record.failed(QString::fromUtf8(e.what()), 0, 0, {});
        tell();
        throw;
    }
    tell();
    return true;
}

}  // namespace actions
