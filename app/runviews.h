#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVector>

#include "import/importrun.h"
#include "platform/ui/pace.h"
#include "run/progress.h"

class DbGrid;
class QCheckBox;
class QLabel;
class QWidget;
struct StripRow;
namespace ui {
class Gauge;
}

// A run's progress on the window, for imports, the phone pass and the comparisons alike: a gauge,
// a counter label (none for the phone pass), labels that show what the row being worked on holds
// (the phone pass's three labels, which get their captions back when the run is over) and the
// grid that shows the rows walked. A run reports every row; the screen follows at a human pace
// (labels and the grid's current line at most every 40 ms, see ui::Pace), and shows exactly where
// the run stopped once it ends, normally or by an error. pump() is the one call every run makes
// once per row: the window's events run there, at most every few milliseconds (a stop asked for
// meanwhile ends the run there, see actions::RecordedProgress).
class WindowProgress : public run::Progress {
  public:
    // `row`: the row of the upper strip the gauge is on. As the run starts, the row shows
    // whether it is a trial (see StripRow::showTrial) until the next run on that row.
    WindowProgress(QLabel* counter, ui::Gauge* gauge, DbGrid* grid = nullptr,
                   QVector<QLabel*> shown = {}, const StripRow* row = nullptr, bool trial = false);

    void start(int total) override;
    void counter(const QString& text) override;
    void step(int rowNo) override;
    void show(const QStringList& texts) override;
    void pump() override;
    void finished() override;

  private:
    QLabel* counter_;
    ui::Gauge* gauge_;
    DbGrid* grid_;
    QVector<QLabel*> shown_;
    const StripRow* row_ = nullptr;
    bool trial_ = false;
    QStringList captions_;
    QString counterText_;
    QStringList shownTexts_;
    // When the window's events last ran, and how often they run during a run.
    QElapsedTimer pumped_;
    static constexpr qint64 kPumpEveryNs = 5'000'000;
    ui::Pace counterPace_;
    ui::Pace shownPace_;
};

// An import's question box and "Limpar Banco" box, and whether it runs as a trial.
class WindowChoices : public imp::Choices {
  public:
    WindowChoices(QWidget* window, QCheckBox* clearBox, bool trial = false)
        : window_(window), clearBox_(clearBox), trial_(trial) {}

    bool confirm(const imp::Question& question) override;
    bool clearTicked() const override;
    // A trial leaves the box as it is: the real run that follows it empties the table too.
    void untickClear() override;
    bool trial() const override { return trial_; }

  private:
    QWidget* window_;
    QCheckBox* clearBox_;
    bool trial_;
};
