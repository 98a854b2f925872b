// Runs through the window that say before what they will do, and after what they did: the
// question's second line, trial runs from their own buttons, the summary above Memo1 and the
// session's journal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"
#include "app/rungauge.h"
#include "app/summaryview.h"
#include "run/journal.h"
#include "support/printers.h"
#include "support/windowtest.h"

namespace {

using Rows = QList<QStringList>;

class Accountable : public WindowTest {
  protected:
    Accountable() : WindowTest("accountable") {}

    QPushButton* buttonNamed(const char* name) {
        auto* b = form->findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    QCheckBox* boxNamed(const char* name) {
        return form->findChild<QCheckBox*>(QLatin1String(name));
    }
    const run::Summary& summary() {
        return form->findChild<SummaryView*>(QStringLiteral("runSummary"))->summary();
    }
    Rows all(const char* sql) { return testenv::destRows(destination, QLatin1String(sql)); }
    QString journalText() {
        run::Journal* j = run::Journal::session();
        if (!j) return {};
        QFile f(j->textPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

}  // namespace

TEST_F(Accountable, TheQuestionSaysWhatWillHappenAndDefaultsToNoWhenItEmpties) {
    testenv::destExec(destination, "insert into cadsecao values (99, 'Antiga', 1.00)");
    form->connection("Mirova").connect();
    // Products: "Limpar Banco" ticked at start.
    run(buttonNamed("Button5"), ui::Answer::No);
    // Sections: not ticked.
    run(buttonNamed("Button8"), ui::Answer::No);
    const QVector<ui::ShownBox>& boxes = ui::MsgBox::shown();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, QStringLiteral("IMPORTAR PRODUTOS?"));
    EXPECT_EQ(boxes[0].byDefault, ui::Answer::No);
    EXPECT_TRUE(boxes[0].informative.contains(QLatin1String("cadprod")));
    EXPECT_TRUE(boxes[0].informative.contains(QLatin1String("esvaziada")))
        << boxes[0].informative.toStdString();
    EXPECT_EQ(boxes[1].text, QStringLiteral("IMPORTAR SEÇÕES?"));
    EXPECT_EQ(boxes[1].byDefault, ui::Answer::Yes);
    EXPECT_TRUE(boxes[1].informative.contains(QLatin1String("cadsecao (linhas agora: 1)")))
        << boxes[1].informative.toStdString();
    // Declined: nothing happened, so nothing is recorded.
    EXPECT_TRUE(summary().info.action.isEmpty());
    EXPECT_EQ(all("select count(*) from cadsecao"), (Rows{{"1"}}));
}

TEST_F(Accountable, ATrialAsksNothingWritesNothingAndSaysWhatTheRealRunWill) {
    testenv::destExec(destination, "insert into cadsecao values (99, 'Antiga', 1.00)");
    boxNamed("cSessao")->setChecked(true);
    const Rows before = all("select * from cadsecao order by codsecao");

    QTest::mouseClick(buttonNamed("sectionTrial"), Qt::LeftButton);
    EXPECT_TRUE(ui::MsgBox::shown().isEmpty());
    EXPECT_EQ(all("select * from cadsecao order by codsecao"), before);
    const run::Summary trial = summary();
    EXPECT_TRUE(trial.info.trial);
    EXPECT_TRUE(trial.ended);
    EXPECT_EQ(trial.emptiedRows, 1);
    EXPECT_EQ(trial.inserted, 9);
    // The box stays as it was for the real run.
    EXPECT_TRUE(boxNamed("cSessao")->isChecked());
    const QString shown = form->findChild<SummaryView*>(QStringLiteral("runSummary"))->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("SIMULAÇÃO"))) << shown.toStdString();

    run(buttonNamed("Button8"));
    const run::Summary real = summary();
    EXPECT_FALSE(real.info.trial);
    EXPECT_EQ(real.emptiedRows, trial.emptiedRows);
    EXPECT_EQ(real.inserted, trial.inserted);
    EXPECT_EQ(all("select count(*) from cadsecao"), (Rows{{"9"}}));
    EXPECT_FALSE(boxNamed("cSessao")->isChecked());

    // Both are in the session's journal, the trial marked as such.
    const QString journal = journalText();
    EXPECT_TRUE(journal.contains(QStringLiteral("SIMULAÇÃO"))) << journal.toStdString();
    EXPECT_EQ(journal.count(QStringLiteral("IMPORTAR SEÇÃO")), 2) << journal.toStdString();
}

TEST_F(Accountable, AFailedRunSaysWhereItStoppedInTheSummary) {
    testenv::sourceExec(source, "insert into grupos values (null, 'Sem código');");
    run(buttonNamed("Button8"));
    EXPECT_EQ(errors().size(), 1);
    EXPECT_FALSE(summary().ended);
    EXPECT_FALSE(summary().error.isEmpty());
    EXPECT_EQ(summary().inserted,
              all("select count(*) from cadsecao").value(0).value(0).toLongLong());
}

// The time a run's summary gives is the run's: it counts from the answer to its question, not
// from the click, however long the question stayed open.
TEST_F(Accountable, TheTimeCountsFromTheAnswerToTheQuestion) {
    constexpr int kQuestionOpenMs = 1500;
    ui::MsgBox::setTestMode(false);
    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || clock.elapsed() < kQuestionOpenMs) return;
        poll.stop();
        box->button(QMessageBox::Yes)->click();
    });
    clock.start();
    poll.start();
    QTest::mouseClick(buttonNamed("Button8"), Qt::LeftButton);
    poll.stop();
    ui::MsgBox::setTestMode(true);
    EXPECT_GE(clock.elapsed(), kQuestionOpenMs);
    EXPECT_TRUE(summary().ended);
    EXPECT_EQ(summary().inserted, 9);
    EXPECT_LT(summary().elapsedMs, kQuestionOpenMs - 500) << summary().counts().toStdString();
}

// A trial looks like one in the upper strip, until the next real run on its row: its gauge
// hatched and blue with "SIMULAÇÃO" before the percentage, the mark beside its counter, and a
// summary set apart; a real run shows exactly what it always showed.
TEST_F(Accountable, ATrialLooksLikeATrialUntilTheNextRealRun) {
    auto* gauge = form->findChild<RunGauge*>(QStringLiteral("gSecao"));
    auto* mark = form->findChild<QLabel*>(QStringLiteral("Label12Trial"));
    auto* view = form->findChild<SummaryView*>(QStringLiteral("runSummary"));
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isHidden());
    // The middle of the bar's left part: black for a real run at 100 %, the trial's blue else.
    const auto barColour = [&] {
        gauge->flush();
        return gauge->grab().toImage().pixelColor(6, gauge->height() / 2 + 4);
    };
    const struct {
        const char* button;
        bool trial;
    } steps[] = {{"sectionTrial", true}, {"Button8", false}, {"sectionTrial", true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        if (step.trial)
            QTest::mouseClick(buttonNamed(step.button), Qt::LeftButton);
        else
            run(buttonNamed(step.button));
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label12"))->text(),
                  QStringLiteral("9/9"));
        EXPECT_EQ(gauge->text(), QStringLiteral("100%"));
        EXPECT_EQ(gauge->trial(), step.trial);
        EXPECT_EQ(gauge->caption(),
                  step.trial ? QStringLiteral("SIMULAÇÃO 100%") : QStringLiteral("100%"));
        EXPECT_EQ(mark->isVisible(), step.trial);
        EXPECT_EQ(mark->text(), QStringLiteral("SIMULAÇÃO"));
        const QColor bar = barColour();
        if (step.trial)  // the trial's blue, or its lighter hatch
            EXPECT_TRUE(bar.blue() > 150 && bar.red() < 150) << bar.name().toStdString();
        else
            EXPECT_EQ(bar, QColor(Qt::black)) << bar.name().toStdString();
        EXPECT_EQ(view->styleSheet().isEmpty(), !step.trial);
        EXPECT_EQ(view->text().contains(QStringLiteral("SIMULAÇÃO")), step.trial);
    }
    // The other rows were not touched.
    EXPECT_FALSE(form->findChild<RunGauge*>(QStringLiteral("gProd"))->trial());
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("Label5Trial"))->isHidden());
}
