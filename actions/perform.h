#pragma once

#include <QString>
#include <functional>

#include "actions/steps.h"
#include "compare/resultgrid.h"
#include "import/importrun.h"
#include "import/supplierimport.h"
#include "platform/db/errortext.h"
#include "run/progress.h"
#include "run/record.h"
#include "run/trialcopies.h"

namespace actions {

class Workbench;

// What a door gives an action: where it asks and where it shows. The window gives its boxes,
// gauges, grids and labels; the command line its options and the terminal.
struct Views {
    imp::Choices* choices = nullptr;  // an import's question and "Limpar Banco"; imports only
    run::Progress* progress = nullptr;
    run::Progress* phones = nullptr;  // the phone pass after the client import; none: not shown
    cmp::ResultGrid* list = nullptr;  // a comparison's list; comparisons only
    // A product refused under its own code and stored again under a new one: its code.
    std::function<void(const QString& code)> productStoredAgain = {};
    // The postal code and tax number just laid out for a supplier.
    imp::ShowSupplierTexts supplierTexts = {};
    // The action's summary once it has ended, however it ended (before an error goes on).
    std::function<void(const run::Summary&)> ended = {};
    // A trial's copies of the tables, kept across the actions of a trial of a whole sequence;
    // none: the action's trial makes its own, dropped at its end.
    run::TrialCopies* trialCopies = nullptr;
};

// Runs one action as the operator asked for it, the same way from either door: which runs it is
// made of (the client import and its phone pass, the supplier import and its city fill, ...), on
// which queries of the workbench; its record in the session's journal, counted as its summary;
// and, for a trial, the same runs on the session's temporary copies of the tables they write
// (run::TrialCopies), dropped at its end (or kept for the next action of a trial of a whole
// sequence, which gives its own). A stop request ends
// it between two rows (run/runstop.h, checked through its progress).
// Returns false when the operator declined and nothing was done (nothing recorded). Errors, and
// runstop::Stopped, go on once the summary has been given to views.ended.
bool perform(Workbench& bench, Step step, bool trial, const Views& views);

// What the step is while it runs, for what its error sentences and its stop say stays written.
db::Activity activityOf(Step step, bool trial);

// The runs' progress that tells the action's record what they wrote, and ends them at a row
// boundary once a stop is requested; the rest goes to the door's progress.
class RecordedProgress : public run::Progress {
  public:
    RecordedProgress(run::Progress& shown, run::Ledger& ledger) : shown_(shown), ledger_(ledger) {}

    void start(int total) override { shown_.start(total); }
    void counter(const QString& text) override;
    void step(int rowNo) override { shown_.step(rowNo); }
    void show(const QStringList& texts) override;
    void pump() override;
    void finished() override { shown_.finished(); }
    run::Ledger& ledger() override { return ledger_; }

  private:
    run::Progress& shown_;
    run::Ledger& ledger_;
};

}  // namespace actions
