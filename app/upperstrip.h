#pragma once

#include <array>

class QLabel;
class SummaryView;
class QPlainTextEdit;
class QWidget;
namespace ui {
class Gauge;
}

// One row of the strip above the pages: a gauge, its fixed caption on the left and the counter
// label under it, which the runs of that row write.
struct StripRow {
    ui::Gauge* gauge = nullptr;
    QLabel* caption = nullptr;
    QLabel* counter = nullptr;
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
