#pragma once

#include <QString>
#include <QWidget>

#include "platform/ui/pace.h"

namespace ui {

// A horizontal progress bar that shows its whole-number percentage. It redraws at once (not at the
// next pass of the event loop), so a long loop that lets the event loop run only now and then, or
// never, still shows its progress; but at most every 40 ms, as each redraw goes to the display
// server at once and a run may change the percentage far more often.
// A change held back is drawn when the interval is over, or by flush(); whatever draws the gauge
// meanwhile (an expose) draws the current percentage.
class Gauge : public QWidget {
    Q_OBJECT

  public:
    explicit Gauge(QWidget* parent = nullptr);

    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    int progress() const { return progress_; }

    // The range always keeps min <= max: a minimum above the maximum drags the maximum with it,
    // and the other way round. The progress is clamped into the range.
    void setMinValue(int v);
    void setMaxValue(int v);
    void setProgress(int v);

    // floor((progress - min) * 100 / (max - min)); 0 for an empty range.
    int percent() const;
    QString text() const;  // "42%"

    // Draws a change still held back now (a run's end or error).
    void flush() { redraw_.flush(); }
    void setRedrawInterval(int ms) { redraw_.setInterval(ms); }

    // How many changes of what it shows the gauge has had, and how many times it was painted.
    int redrawRequests() const { return redrawRequests_; }
    int paintCount() const { return paintCount_; }
    int paintedPercent() const { return paintedPercent_; }  // -1 before the first paint

    QSize sizeHint() const override { return {488, 20}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void changed(bool rangeChanged, int oldPercent);

    int min_ = 0;
    int max_ = 100;
    int progress_ = 0;
    int redrawRequests_ = 0;
    int paintCount_ = 0;
    int paintedPercent_ = -1;
    Pace redraw_{[this] { repaint(); }};
};

}  // namespace ui
