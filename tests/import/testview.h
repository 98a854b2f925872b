#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "import/importrun.h"
#include "run/progress.h"

// Plain stand-ins for the window in import tests: they answer the question box as told, keep the
// "Limpar Banco" box, and record what the run shows.
struct RecordingRunView : imp::Choices, run::Progress {
    bool answer = true;
    bool ticked = false;
    QStringList questions;
    QList<imp::Question> asked;
    QStringList counters;
    int gaugeMin = -1;
    int gaugeMax = -1;
    QList<int> progress;
    int pumps = 0;
    int finishedCalls = 0;
    // Runs whenever the gauge moves, so a test can look at the database at that moment.
    std::function<void(int)> onProgress;

    bool confirm(const imp::Question& question) override {
        questions << question.text;
        asked << question;
        return answer;
    }
    bool clearTicked() const override { return ticked; }
    void untickClear() override { ticked = false; }
    void start(int total) override {
        gaugeMin = 0;
        gaugeMax = total;
    }
    void counter(const QString& text) override { counters << text; }
    void step(int p) override {
        progress << p;
        if (onProgress) onProgress(p);
    }
    void pump() override { ++pumps; }
    void finished() override { ++finishedCalls; }
};

// Records the phone pass in order: "range 0 3", "digits 85987654321|0|0", "progress 1", "pump",
// "restore".
struct RecordingPhoneView : run::Progress {
    QStringList events;

    void start(int total) override { events << QStringLiteral("range 0 %1").arg(total); }
    void counter(const QString& text) override { events << QStringLiteral("counter ") + text; }
    void step(int p) override { events << QStringLiteral("progress %1").arg(p); }
    void show(const QStringList& texts) override {
        events << QStringLiteral("digits ") + texts.join(u'|');
    }
    void finished() override { events << QStringLiteral("restore"); }
    void pump() override { events << QStringLiteral("pump"); }

    QStringList digitsShown() const { return events.filter(QStringLiteral("digits ")); }
};
