#pragma once

#include <QString>
#include <QWidget>

namespace ui {

// A horizontal progress bar that shows its whole-number percentage. It redraws at once (not at the
// next pass of the event loop), so a long loop that lets the event loop run only now and then, or
// never, still shows its progress.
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

    // How many immediate redraws the gauge has asked for, and how many times it was painted.
    int redrawRequests() const { return redrawRequests_; }
    int paintCount() const { return paintCount_; }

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
};

}  // namespace ui
