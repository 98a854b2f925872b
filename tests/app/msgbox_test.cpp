/*
 * Checks the message-box layer in test mode, where boxes are recorded instead of shown and
 * questions take their answers from a queue filled beforehand. Every test starts and ends with
 * reset, which the counts of shown boxes, queued answers and unanswered questions depend on. One
 * test also checks that the installed Qt translations give the standard buttons Portuguese texts.
 */
#include "platform/ui/msgbox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "app/startup.h"
#include "support/printers.h"

namespace {

class Boxes : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
    }
    void TearDown() override { ui::MsgBox::reset(); }
};

// The cases show the rule: a full stop is added only when the last character comes after '.' in
// code order. Letters and '/' therefore get one, while ')', '-', '!', a blank or a stop already
// there get none, and an empty text stays empty.
TEST_F(Boxes, TheErrorBoxEndsTheMessageWithOneFullStop) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Field 'x' not found", "Field 'x' not found."},
        {"Conversion failed.", "Conversion failed."},
        {"", ""},
        {"value 42", "value 42."},
        {"(closed)", "(closed)"},       // ')' is 0x29, before '.'
        {"path /tmp/", "path /tmp/."},  // '/' is 0x2F, the first character after '.'
        {"a - b -", "a - b -"},         // '-' is 0x2D, just before '.'
        {"Stop!", "Stop!"},
        {"trailing blank ", "trailing blank "},
        {"Atenção", "Atenção."},
        {"...", "..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::MsgBox::errorText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown))
            << c.message;
    }
}

TEST_F(Boxes, EveryBoxIsRecordedWithItsKindCaptionTextAndIcon) {
    // Answers are used in queue order: the first question takes Yes, and the fourth box, the
    // second question, takes No, which leaves the queue empty.
    ui::MsgBox::setNextAnswer(ui::Answer::Yes);
    ui::MsgBox::setNextAnswer(ui::Answer::No);
    EXPECT_TRUE(ui::MsgBox::question(nullptr, QStringLiteral("IMPORTAR SEÇÕES?")));
    ui::MsgBox::warning(nullptr, QStringLiteral("linha 1\rlinha 2"));
    ui::MsgBox::error(nullptr, QStringLiteral("qryProd: Field 'x' not found"));
    EXPECT_FALSE(ui::MsgBox::question(nullptr, QStringLiteral("IMPORTAR CLIENTES?")));

    const auto& shown = ui::MsgBox::shown();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0].kind, ui::BoxKind::Question);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(shown[0].icon, QMessageBox::Question);
    EXPECT_EQ(shown[1].kind, ui::BoxKind::Warning);
    EXPECT_EQ(shown[1].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(shown[1].text, QStringLiteral("linha 1\rlinha 2"));
    EXPECT_EQ(shown[1].icon, QMessageBox::Warning);
    EXPECT_EQ(shown[2].kind, ui::BoxKind::Error);
    // An error carries its own caption and gets its full stop from errorText, while the warning's
    // text keeps its '\r' unchanged.
    EXPECT_EQ(shown[2].caption, QStringLiteral("IMPORTAR ZELVAN"));
    EXPECT_EQ(shown[2].text, QStringLiteral("qryProd: Field 'x' not found."));
    EXPECT_EQ(shown[2].icon, QMessageBox::Critical);
    EXPECT_EQ(shown[3].answer, ui::Answer::No);
    EXPECT_EQ(ui::MsgBox::unansweredQuestions(), 0);
    EXPECT_EQ(ui::MsgBox::queuedAnswers(), 0);
}

TEST_F(Boxes, AnUnansweredQuestionNeverWaitsAndCountsAsNo) {
    // With no answer queued, the question returns at once as No and is counted. A test can then
    // notice a box it did not expect to answer.
    EXPECT_FALSE(ui::MsgBox::question(nullptr, QStringLiteral("IMPORTAR PRODUTOS?")));
    EXPECT_EQ(ui::MsgBox::unansweredQuestions(), 1);
    ASSERT_EQ(ui::MsgBox::shown().size(), 1);
    EXPECT_EQ(ui::MsgBox::shown()[0].answer, ui::Answer::No);
}

TEST_F(Boxes, StandardButtonsSpeakPortuguese) {
    ASSERT_TRUE(installQtTranslations(*qApp)) << "qtbase_pt_BR.qm is missing";
    QMessageBox box(QMessageBox::Question, QStringLiteral("Atenção"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    QMessageBox ok(QMessageBox::Warning, QStringLiteral("Atenção"), QStringLiteral("!"),
                   QMessageBox::Ok);
    // Qt marks the mnemonic with '&', so it is removed before the texts are compared.
    auto plain = [](QAbstractButton* b) { return b->text().remove(QLatin1Char('&')); };
    EXPECT_EQ(plain(box.button(QMessageBox::Yes)), QStringLiteral("Sim"));
    EXPECT_EQ(plain(box.button(QMessageBox::No)), QStringLiteral("Não"));
    EXPECT_EQ(plain(ok.button(QMessageBox::Ok)), QStringLiteral("OK"));
}

}  // namespace
