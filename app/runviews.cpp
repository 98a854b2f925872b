#include "runviews.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

#include "app/dbgrid.h"
#include "app/runstop.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"

WindowRunView::WindowRunView(QWidget* window, QCheckBox* clearBox, QLabel* counter,
                             ui::Gauge* gauge, DbGrid* grid)
    : window_(window),
      clearBox_(clearBox),
      counter_(counter),
      gauge_(gauge),
      grid_(grid),
      counterPace_([this] {
          if (counter_) counter_->setText(counterText_);
      }) {}

bool WindowRunView::confirm(const QString& question) {
    return ui::MsgBox::question(window_, question);
}

bool WindowRunView::clearTicked() const {
    return clearBox_ && clearBox_->isChecked();
}

void WindowRunView::untickClear() {
    if (clearBox_) clearBox_->setChecked(false);
}

void WindowRunView::setCounter(const QString& text) {
    // Called as each row begins: the rows before it are written in full.
    runstop::checkpoint();
    counterText_ = text;
    counterPace_.changed();
}

void WindowRunView::setGaugeRange(int minimum, int maximum) {
    if (!gauge_) return;
    gauge_->setMinValue(minimum);
    gauge_->setMaxValue(maximum);
}

void WindowRunView::setGaugeProgress(int progress) {
    if (gauge_) gauge_->setProgress(progress);
}

void WindowRunView::pumpMessages() {
    QCoreApplication::processEvents();
    runstop::checkpoint();
}

void WindowRunView::finished() {
    counterPace_.flush();
    if (gauge_) gauge_->flush();
    if (grid_) grid_->followNow();
}

WindowPhoneView::WindowPhoneView(QLabel* label1, QLabel* label2, QLabel* label3, ui::Gauge* gauge)
    : labels_{label1, label2, label3}, gauge_(gauge), digitsPace_([this] {
          for (int i = 0; i < 3; ++i) labels_[i]->setText(digits_[i]);
      }) {
    for (int i = 0; i < 3; ++i) captions_[i] = labels_[i]->text();
}

void WindowPhoneView::setGaugeRange(int minimum, int maximum) {
    gauge_->setMinValue(minimum);
    gauge_->setMaxValue(maximum);
}

void WindowPhoneView::setGaugeProgress(int progress) {
    gauge_->setProgress(progress);
}

void WindowPhoneView::showDigits(const QString& tel1, const QString& tel2, const QString& tel3) {
    // Called as each row begins: the rows before it are rewritten in full.
    runstop::checkpoint();
    digits_[0] = tel1;
    digits_[1] = tel2;
    digits_[2] = tel3;
    digitsPace_.changed();
}

void WindowPhoneView::restoreCaptions() {
    // The captions replace whatever digits were still held back.
    digitsPace_.drop();
    for (int i = 0; i < 3; ++i) labels_[i]->setText(captions_[i]);
    gauge_->flush();
}

void WindowPhoneView::pumpMessages() {
    QCoreApplication::processEvents();
    runstop::checkpoint();
}
