#pragma once

#include <QElapsedTimer>
#include <QString>

#include "import/phonepass.h"
#include "import/runview.h"

class QCheckBox;
class QLabel;
class QWidget;
namespace ui {
class Gauge;
}

// One import run's controls on the window: its question box, "Limpar Banco" box, counter label
// and gauge. The counter's text is always current, but the label is repainted at most a few dozen
// times a second: repainting it on every row would cost more than the database work.
class WindowRunView : public imp::RunView {
public:
    WindowRunView(QWidget* window, QCheckBox* clearBox, QLabel* counter, ui::Gauge* gauge);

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
    QString pendingCounter_;
    bool counterPending_ = false;
    QElapsedTimer sinceShown_;
};

// The phone pass on the window: the client gauge, and the three labels of the settings tab, which
// show the digits of the row being rewritten (at most a few dozen times a second) and get their
// captions back when the pass is over.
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
    ui::Gauge* gauge_;
    QElapsedTimer sinceShown_;
};
