#pragma once

#include <QLabel>

#include "run/record.h"

// The summary of the last run that wrote or compared, in the upper strip where the operator sees
// it without a click: what ran (marked when it was a trial), its counts, how it ended, and a link
// that opens the journal. The whole summary is also its tooltip.
class SummaryView : public QLabel {
    Q_OBJECT

  public:
    explicit SummaryView(QWidget* parent = nullptr);

    void showSummary(const run::Summary& summary);
    const run::Summary& summary() const { return summary_; }

  private:
    run::Summary summary_;
};
