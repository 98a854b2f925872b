#include "runviews.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"

namespace {
constexpr qint64 kCounterIntervalMs = 40;
}

WindowRunView::WindowRunView(QWidget* window, QCheckBox* clearBox, QLabel* counter,
                             ui::Gauge* gauge)
    : window_(window), clearBox_(clearBox), counter_(counter), gauge_(gauge) {}

bool WindowRunView::confirm(const QString& question) { return ui::MsgBox::question(window_, question); }

bool WindowRunView::clearTicked() const { return clearBox_ && clearBox_->isChecked(); }

void WindowRunView::untickClear() {
    if (clearBox_) clearBox_->setChecked(false);
}

void WindowRunView::setCounter(const QString& text) {
    if (!counter_) return;
    if (!sinceShown_.isValid() || sinceShown_.elapsed() >= kCounterIntervalMs) {
        counter_->setText(text);
        counterPending_ = false;
        sinceShown_.start();
    } else {
        pendingCounter_ = text;
        counterPending_ = true;
    }
}

void WindowRunView::setGaugeRange(int minimum, int maximum) {
    if (!gauge_) return;
    gauge_->setMinValue(minimum);
    gauge_->setMaxValue(maximum);
}

void WindowRunView::setGaugeProgress(int progress) {
    if (gauge_) gauge_->setProgress(progress);
}

void WindowRunView::pumpMessages() { QCoreApplication::processEvents(); }

void WindowRunView::finished() {
    if (counterPending_ && counter_) counter_->setText(pendingCounter_);
    counterPending_ = false;
}
