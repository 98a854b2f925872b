#pragma once

#include <array>

#include "app/rungauge.h"

class QLabel;
class SummaryView;
class QPlainTextEdit;
class QWidget;

// One row of the strip above the pages: a gauge, its fixed caption on the left and the counter
// label under it, which the runs of that row write; and at the right end of the counter's line
// the mark "SIMULAÇÃO", shown while the gauge and the counter show a trial run.
struct StripRow {
    RunGauge* gauge = nullptr;
    QLabel* caption = nullptr;
    QLabel* counter = nullptr;
    QLabel* trialMark = nullptr;

    // The row now shows a trial run, or a real one: the gauge's look and the mark.
    void showTrial(bool trial) const;
};

// The strip above the pages: a row per import with a counter (the comparisons use the products'
// row), the log of products that needed the fallback insert ("Memo1"), and above it the summary
// of the last run.
class UpperStrip {
  public:
    enum Row { Products, Clients, Suppliers, Sections, PaymentPlans, RowCount };

    // Builds the strip on the window, straight on it (not in a panel of its own).
    explicit UpperStrip(QWidget* window);

    const StripRow& row(Row r) const { return rows_[r]; }
    QPlainTextEdit* failureLog() const { return failureLog_; }
    // The summary of the last run, above the log.
    SummaryView* summary() const { return summary_; }

  private:
    std::array<StripRow, RowCount> rows_;
    QPlainTextEdit* failureLog_ = nullptr;
    SummaryView* summary_ = nullptr;
};
