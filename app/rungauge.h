#pragma once

#include "platform/ui/gauge.h"

// A gauge of the upper strip. After a trial run (the "SIMULAR" buttons) it looks unmistakably
// unlike a real run's, until the next real run on its row: a hatched blue bar instead of the
// black one, and "SIMULAÇÃO" before its percentage. A real run's look is the plain gauge's.
class RunGauge : public ui::Gauge {
    Q_OBJECT

  public:
    explicit RunGauge(QWidget* parent = nullptr);

    void setTrial(bool trial);
    bool trial() const { return trial_; }
    // The text drawn over the bar: text() for a real run, marked for a trial.
    QString caption() const;

    // The bar's colour in a trial.
    static const QColor kTrialColour;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool trial_ = false;
};
