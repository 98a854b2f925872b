#pragma once

#include <QString>

#include "import/phonepass.h"
#include "import/runview.h"
#include "platform/ui/pace.h"

class DbGrid;
class QCheckBox;
class QLabel;
class QWidget;
namespace ui {
class Gauge;
}

// One import run's controls on the window: its question box, "Limpar Banco" box, counter label,
// gauge, and the grid that shows the source rows. A run reports every row; the screen follows at
// a human pace (the counter and the grid's current line at most every 40 ms, see ui::Pace), and
// shows exactly where the run stopped once it ends, normally or by an error. At each row boundary
// it ends the run (runstop::Stopped) once a stop has been requested.
class WindowRunView : public imp::RunView {
  public:
    WindowRunView(QWidget* window, QCheckBox* clearBox, QLabel* counter, ui::Gauge* gauge,
                  DbGrid* grid = nullptr);

    bool confirm(const QString& question) override;
    bool clearTicked() const override;
    void untickClear() override;
    void setCounter(const QString& text) override;
    void setGaugeRange(int minimum, int maximum) override;
    void setGaugeProgress(int progress) override;
    void pumpMessages() override;
    void finished() override;

  private:
    QWidget* window_;
    QCheckBox* clearBox_;
    QLabel* counter_;
    ui::Gauge* gauge_;
    DbGrid* grid_;
    QString counterText_;
    ui::Pace counterPace_;
};

// The phone pass on the window: the client gauge, and the three labels of the settings tab, which
// show the digits of the row being rewritten (at most every 40 ms) and get their captions back
// when the pass is over.
class WindowPhoneView : public imp::PhoneView {
  public:
    WindowPhoneView(QLabel* label1, QLabel* label2, QLabel* label3, ui::Gauge* gauge);

    void setGaugeRange(int minimum, int maximum) override;
    void setGaugeProgress(int progress) override;
    void showDigits(const QString& tel1, const QString& tel2, const QString& tel3) override;
    void restoreCaptions() override;
    void pumpMessages() override;

  private:
    QLabel* labels_[3];
    QString captions_[3];
    QString digits_[3];
    ui::Gauge* gauge_;
    ui::Pace digitsPace_;
};
