#pragma once

#include <QString>
#include <QStringList>

#include "run/ledger.h"

namespace run {

// What a long run (an import, the phone pass, a comparison) shows while it works, and the message
// pump. The window implements it with its gauges and labels, tests record it; the run code knows
// no widgets. The screen follows at a human pace: an implementation may hold texts back between
// repaints, and shows the last of them by finished().
class Progress {
  public:
    virtual ~Progress() = default;
    // The run has `total` rows to go: the gauge goes from 0 to total.
    virtual void start(int total) = 0;
    // The counter text of the row being worked on ("7/250", see counterText).
    virtual void counter(const QString& text) = 0;
    // The gauge stands at `rowNo`.
    virtual void step(int rowNo) = 0;
    // What the row being worked on holds, for a run that shows it (the phone pass: the digits of
    // the three phones).
    virtual void show(const QStringList& /*texts*/) {}
    // Once per row, after the row's work: lets the pending window messages run.
    virtual void pump() = 0;
    // The run has ended, normally or by an error.
    virtual void finished() {}
    // Where the run tells what it wrote, for its summary and the journal; nobody by default.
    virtual Ledger& ledger() { return noLedger(); }
};

// Calls finished() however the run ends.
class FinishOnExit {
  public:
    explicit FinishOnExit(Progress& progress) : progress_(progress) {}
    ~FinishOnExit() { progress_.finished(); }
    FinishOnExit(const FinishOnExit&) = delete;
    FinishOnExit& operator=(const FinishOnExit&) = delete;

  private:
    Progress& progress_;
};

}  // namespace run
