// Closing the window while an import runs asks first; Sim stops the run between two rows and
// closes, Não lets both go on.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

#include "support/printers.h"
#include "support/windowtest.h"

namespace {

class CloseDuringRun : public WindowTest {
  protected:
    CloseDuringRun() : WindowTest("closerun") {}

    // Presses "IMPORTAR PLANO DE PAGAMENTO" and asks to close the window as the run lets the
    // first events through, i.e. right after its first row.
    void closeDuringRun(ui::Answer closeAnswer) {
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
        ui::MsgBox::setNextAnswer(closeAnswer);
        QTimer::singleShot(0, form.get(), [this] { form->close(); });
        QTest::mouseClick(form->part<QPushButton>("Button12"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    int plans() {
        return testenv::destRows(destination, "select count(*) from cadformapagamento")[0][0]
            .toInt();
    }
};

TEST_F(CloseDuringRun, AsksWithNaoAsTheDefault) {
    closeDuringRun(ui::Answer::No);
    ASSERT_EQ(ui::MsgBox::shown().size(), 2);
    const ui::ShownBox& box = ui::MsgBox::shown()[1];
    EXPECT_EQ(box.kind, ui::BoxKind::Question);
    EXPECT_EQ(box.text, QStringLiteral("Uma importação está em andamento. Interromper?"));
    EXPECT_EQ(box.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(box.byDefault, ui::Answer::No);
}

TEST_F(CloseDuringRun, NaoKeepsTheRunAndTheWindow) {
    closeDuringRun(ui::Answer::No);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("|").toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(plans(), 8);
    EXPECT_EQ(form->part<QLabel>("Label14")->text(), QStringLiteral("8/8"));
    EXPECT_FALSE(form->part<QCheckBox>("cPlano")->isChecked());

    // With no run, the window closes without a question.
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ui::MsgBox::shown().size(), 2);
}

TEST_F(CloseDuringRun, SimStopsTheRunBetweenTwoRowsAndCloses) {
    closeDuringRun(ui::Answer::Yes);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("|").toStdString();
    EXPECT_FALSE(form->isVisible());
    // The close comes as the run first lets events through: at its first row boundary, or while
    // a call before it waits (which the stop cancels); the rows before the stop stay.
    const QList<QStringList> rows =
        testenv::destRows(destination, "select codforma, descricao from cadformapagamento");
    EXPECT_LE(rows.size(), 1);
    if (!rows.isEmpty()) {
        EXPECT_EQ(rows[0], (QStringList{"1", "À VISTA"}));
    }
    EXPECT_FALSE(form->busy());
}

// The question says what runs, and what stopping it leaves: a trial leaves nothing, a comparison
// is not an import.
TEST_F(CloseDuringRun, TheQuestionSaysWhatRuns) {
    const struct {
        const char* button;
        const char* asks;
    } cases[] = {
        {"paymentPlanTrial",
         "Uma simulação está em andamento. Interromper? Nada dela fica gravado."},
        {"Button13", "Uma comparação está em andamento. Interromper?"},
        {"stockTrial", "Uma simulação está em andamento. Interromper? Nada dela fica gravado."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ui::MsgBox::reset();
        ui::MsgBox::setNextAnswer(ui::Answer::No);
        QTimer::singleShot(0, form.get(), [this] { form->close(); });
        QTest::mouseClick(form->part<QPushButton>(c.button), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_FALSE(ui::MsgBox::shown().isEmpty());
        const ui::ShownBox& box = ui::MsgBox::shown()[0];
        EXPECT_EQ(box.kind, ui::BoxKind::Question);
        EXPECT_EQ(box.text, QString::fromUtf8(c.asks));
        EXPECT_EQ(box.byDefault, ui::Answer::No);
        EXPECT_TRUE(form->isVisible());
    }
}

}  // namespace
