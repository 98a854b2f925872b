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

WindowPhoneView::WindowPhoneView(QLabel* label1, QLabel* label2, QLabel* label3, ui::Gauge* gauge)
    : labels_{label1, label2, label3}, gauge_(gauge) {
    for (int i = 0; i < 3; ++i) captions_[i] = labels_[i]->text();
}

void WindowPhoneView::setGaugeRange(int minimum, int maximum) {
    gauge_->setMinValue(minimum);
    gauge_->setMaxValue(maximum);
}

void WindowPhoneView::setGaugeProgress(int progress) { gauge_->setProgress(progress); }

void WindowPhoneView::showDigits(const QString& tel1, const QString& tel2, const QString& tel3) {
    if (sinceShown_.isValid() && sinceShown_.elapsed() < kCounterIntervalMs) return;
    sinceShown_.start();
    labels_[0]->setText(tel1);
    labels_[1]->setText(tel2);
    labels_[2]->setText(tel3);
}

void WindowPhoneView::restoreCaptions() {
    for (int i = 0; i < 3; ++i) labels_[i]->setText(captions_[i]);
}

void WindowPhoneView::pumpMessages() { QCoreApplication::processEvents(); }
