#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "import/phonepass.h"
#include "import/runview.h"

// Plain stand-ins for the window in import tests: they answer the question box as told, keep the
// "Limpar Banco" box, and record what the run shows.
struct RecordingRunView : imp::RunView {
    bool answer = true;
    bool ticked = false;
    QStringList questions;
    QStringList counters;
    int gaugeMin = -1;
    int gaugeMax = -1;
    QList<int> progress;
    int pumps = 0;
    int finishedCalls = 0;
    // Runs whenever the gauge moves, so a test can look at the database at that moment.
    std::function<void(int)> onProgress;

    bool confirm(const QString& question) override {
        questions << question;
        return answer;
    }
    bool clearTicked() const override { return ticked; }
    void untickClear() override { ticked = false; }
    void setCounter(const QString& text) override { counters << text; }
    void setGaugeRange(int minimum, int maximum) override {
        gaugeMin = minimum;
        gaugeMax = maximum;
    }
    void setGaugeProgress(int p) override {
        progress << p;
        if (onProgress) onProgress(p);
    }
    void pumpMessages() override { ++pumps; }
    void finished() override { ++finishedCalls; }
};

// Records the phone pass in order: "range 0 3", "digits 85987654321|0|0", "progress 1", "pump",
// "restore".
struct RecordingPhoneView : imp::PhoneView {
    QStringList events;

    void setGaugeRange(int minimum, int maximum) override {
        events << QStringLiteral("range %1 %2").arg(minimum).arg(maximum);
    }
    void setGaugeProgress(int p) override { events << QStringLiteral("progress %1").arg(p); }
    void showDigits(const QString& tel1, const QString& tel2, const QString& tel3) override {
        events << QStringLiteral("digits ") + tel1 + u'|' + tel2 + u'|' + tel3;
    }
    void restoreCaptions() override { events << QStringLiteral("restore"); }
    void pumpMessages() override { events << QStringLiteral("pump"); }

    QStringList digitsShown() const { return events.filter(QStringLiteral("digits ")); }
};
