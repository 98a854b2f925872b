#pragma once

#include <QMessageBox>
#include <QString>
#include <QVector>

class QWidget;

namespace ui {

// The application title: the title bar and the caption of the default error box.
inline const QString kAppTitle = QStringLiteral("IMPORTAR ZELVAN");
// The caption of every box of the tool's own.
inline const QString kAttention = QStringLiteral("Atenção");

// Ends the running handler without any box (after a box of the handler's own has been shown).
struct SilentAbort {};

enum class BoxKind { Question, Warning, Error };
enum class Answer { Yes, No, Ok };

struct ShownBox {
    BoxKind kind;
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    Answer answer;
    Answer byDefault = Answer::Ok;  // the button Enter presses
    QString informative;            // the line under the text, saying more
    QString details;                // shown on request, under a button of the box
};

// Every box the tool shows goes through here, so tests can answer boxes in advance and see what
// was shown. A queued answer is taken by the next question instead of showing it. In test mode no
// box ever waits for a click: a warning or error box is only recorded, and a question with no
// queued answer counts as answered No and is logged as unanswered, so a test that forgot an
// answer fails on that count instead of hanging.
class MsgBox {
  public:
    // Yes and No, question icon, Yes the default button unless told otherwise, and under the
    // text, when given, an informative line. True when the answer is Yes.
    static bool question(QWidget* parent, const QString& text, const QString& caption = kAttention,
                         Answer byDefault = Answer::Yes, const QString& informative = {});
    // OK only, warning icon; the informative line under the text and the details (shown on
    // request) when given.
    static void warning(QWidget* parent, const QString& text, const QString& caption = kAttention,
                        const QString& informative = {}, const QString& details = {});
    // The box for an error no handler caught: the message (with a closing full stop when needed),
    // the application title as caption, error icon, OK, and the details when given.
    static void error(QWidget* parent, const QString& message, const QString& details = {});
    // The message as the default error box shows it: a full stop is added when the last character
    // sorts after '.' (so texts ending in a letter, digit or ')' gain one, and "..." or "!" do
    // not).
    static QString errorText(const QString& message);

    // Test hooks.
    static void setTestMode(bool on);
    static bool testMode();
    static void setNextAnswer(Answer a);
    static int queuedAnswers();
    static const QVector<ShownBox>& shown();
    static int unansweredQuestions();
    static void reset();  // forget queued answers, the record and the unanswered count

  private:
    static Answer show(QWidget* parent, BoxKind kind, const QString& caption, const QString& text,
                       Answer byDefault = Answer::Ok, const QString& informative = {},
                       const QString& details = {});
};

}  // namespace ui
