#include "platform/ui/pace.h"

#include <algorithm>

namespace ui {

namespace {
int defaultInterval = Pace::kIntervalMs;
}

void Pace::setDefaultInterval(int ms) {
    defaultInterval = ms;
}

Pace::Pace(std::function<void()> display) : show_(std::move(display)), interval_(defaultInterval) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // A timer runs from the event loop, which nothing may throw into; what would have shown
        // shows at the next change or flush instead.
        try {
            if (pending_) show();
        } catch (...) {
        }
    });
}

void Pace::changed() {
    const qint64 elapsed = since_.isValid() ? since_.elapsed() : interval_;
    if (elapsed >= interval_) {
        show();
        return;
    }
    pending_ = true;
    if (!timer_.isActive()) timer_.start(int(std::max<qint64>(interval_ - elapsed, 1)));
}

void Pace::flush() {
    if (pending_) show();
}

void Pace::drop() {
    pending_ = false;
    timer_.stop();
}

void Pace::show() {
    pending_ = false;
    if (timer_.isActive()) timer_.stop();
    since_.start();
    ++shown_;
    show_();
}

}  // namespace ui
