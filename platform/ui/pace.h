#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace ui {

// Brings one thing on the screen up to date with a value that changes far faster than anyone can
// read it (a run's current row, its counter): shown at once when it was last shown at least an
// interval ago, otherwise held back and shown when the interval is over, so the last change shows
// even when no further one comes. Checking costs a clock read, so callers may report every change.
class Pace {
  public:
    static constexpr int kIntervalMs = 40;

    explicit Pace(std::function<void()> display);
    Pace(const Pace&) = delete;
    Pace& operator=(const Pace&) = delete;

    void changed();
    // Shows a held-back change now (a run's end or error).
    void flush();
    // Forgets a held-back change (what it would show is replaced).
    void drop();
    int shown() const { return shown_; }  // how many times it was shown
    int interval() const { return interval_; }
    void setInterval(int ms) { interval_ = ms; }
    // The interval of paces made from now on (tests widen it to count what a run shows).
    static void setDefaultInterval(int ms);

  private:
    void show();

    std::function<void()> show_;
    int interval_;
    QElapsedTimer since_;
    QTimer timer_;
    bool pending_ = false;
    int shown_ = 0;
};

}  // namespace ui
