#include "runviews.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

#include "app/dbgrid.h"
#include "app/upperstrip.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"

WindowProgress::WindowProgress(QLabel* counter, ui::Gauge* gauge, DbGrid* grid,
                               QVector<QLabel*> shown, const StripRow* row, bool trial)
    : counter_(counter),
      gauge_(gauge),
      grid_(grid),
      shown_(std::move(shown)),
      row_(row),
      trial_(trial),
      counterPace_([this] {
          if (counter_) counter_->setText(counterText_);
      }),
      shownPace_([this] {
          for (int i = 0; i < shown_.size() && i < shownTexts_.size(); ++i)
              shown_[i]->setText(shownTexts_[i]);
      }) {
    for (QLabel* l : shown_) captions_ << l->text();
}

void WindowProgress::start(int total) {
    if (row_) row_->showTrial(trial_);
    if (!gauge_) return;
    gauge_->setMinValue(0);
    gauge_->setMaxValue(total);
}

void WindowProgress::counter(const QString& text) {
    counterText_ = text;
    counterPace_.changed();
}

void WindowProgress::step(int rowNo) {
    if (gauge_) gauge_->setProgress(rowNo);
}

void WindowProgress::show(const QStringList& texts) {
    shownTexts_ = texts;
    shownPace_.changed();
}

void WindowProgress::pump() {
    // A row takes tens of microseconds; looking for the window's events after every one of them
    // would cost a run a good part of its time, and nobody sees the difference under a few
    // milliseconds.
    if (pumped_.isValid() && pumped_.nsecsElapsed() < kPumpEveryNs) return;
    QCoreApplication::processEvents();
    pumped_.start();
}

void WindowProgress::finished() {
    counterPace_.flush();
    // The captions replace whatever texts were still held back.
    shownPace_.drop();
    for (int i = 0; i < shown_.size(); ++i) shown_[i]->setText(captions_[i]);
    if (gauge_) gauge_->flush();
    if (grid_) grid_->followNow();
}

bool WindowChoices::confirm(const imp::Question& question) {
    return ui::MsgBox::question(window_, question.text, ui::kAttention,
                                question.defaultNo ? ui::Answer::No : ui::Answer::Yes,
                                question.details);
}

bool WindowChoices::clearTicked() const {
    return clearBox_ && clearBox_->isChecked();
}

void WindowChoices::untickClear() {
    if (clearBox_ && !trial_) clearBox_->setChecked(false);
}
