/*
 * Every MsgBox call shares one process-wide BoxState. show() returns without a dialog when a
 * queued answer is waiting for a question, or when test mode is on, and records each call in
 * `shown` whether or not a dialog appeared. The test hooks read and clear this state.
 */
#include "platform/ui/msgbox.h"

#include <QDebug>
#include <QQueue>

namespace ui {

namespace {

// Questions use up queued answers first in, first out. `unanswered` counts questions that test
// mode had to answer by itself.
struct BoxState {
    bool testMode = false;
    QQueue<Answer> answers;
    QVector<ShownBox> shown;
    int unanswered = 0;
};

BoxState& state() {
    // A function-local static, built on first use.
    static BoxState s;
    return s;
}

QMessageBox::Icon iconOf(BoxKind kind) {
    switch (kind) {
        case BoxKind::Question:
            return QMessageBox::Question;
        case BoxKind::Warning:
            return QMessageBox::Warning;
        case BoxKind::Error:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

Answer execBox(QWidget* parent, BoxKind kind, const QString& caption, const QString& text,
               Answer byDefault, const QString& informative, const QString& details) {
    // A lone carriage return separates lines in the tool's texts; Qt's labels break only on '\n'.
    QString shownText = text;
    // Pairs are replaced first so that "\r\n" becomes one break and not two.
    shownText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shownText.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QMessageBox box(iconOf(kind), caption, shownText, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    if (!informative.isEmpty()) box.setInformativeText(informative.toHtmlEscaped());
    if (!details.isEmpty()) box.setDetailedText(details);
    if (kind == BoxKind::Question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(byDefault == Answer::No ? QMessageBox::No : QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    const int pressed = box.exec();
    // A box that is not a question gives Ok however it was closed.
    if (kind != BoxKind::Question) return Answer::Ok;
    // Any way of closing a question except Yes, Escape included, counts as No.
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

}  // namespace

Answer MsgBox::show(QWidget* parent, BoxKind kind, const QString& caption, const QString& text,
                    Answer byDefault, const QString& informative, const QString& details) {
    BoxState& s = state();
    Answer answer;
    // Only questions have a choice to make, so only they take queued answers.
    if (kind == BoxKind::Question && !s.answers.isEmpty()) {
        // A queued answer is used even outside test mode, so no real dialog appears for that
        // question.
        answer = s.answers.dequeue();
    } else if (s.testMode) {
        if (kind == BoxKind::Question) {
            ++s.unanswered;
            qWarning().noquote() << "unanswered question box:" << text;
            // The answer is No whatever byDefault says.
            answer = Answer::No;
        } else {
            answer = Answer::Ok;
        }
    } else {
        answer = execBox(parent, kind, caption, text, byDefault, informative, details);
    }
    // Every branch reaches this record, including answers that came from the queue.
    s.shown.append({kind, caption, text, iconOf(kind), answer, byDefault, informative, details});
    return answer;
}

bool MsgBox::question(QWidget* parent, const QString& text, const QString& caption,
                      Answer byDefault, const QString& informative) {
    return show(parent, BoxKind::Question, caption, text, byDefault, informative) == Answer::Yes;
}

void MsgBox::warning(QWidget* parent, const QString& text, const QString& caption,
                     const QString& informative, const QString& details) {
    show(parent, BoxKind::Warning, caption, text, Answer::Ok, informative, details);
}

void MsgBox::error(QWidget* parent, const QString& message, const QString& details) {
    // Errors always carry the application title as caption.
    show(parent, BoxKind::Error, kAppTitle, errorText(message), Answer::Ok, {}, details);
}

QString MsgBox::errorText(const QString& message) {
    // A period is added only when the last character's code is above '.'. For example, "Falhou"
    // becomes "Falhou.", while a text ending in '.', '!' or ')' stays as it is.
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + QLatin1Char('.');
    return message;
}

void MsgBox::setTestMode(bool on) {
    state().testMode = on;
}
bool MsgBox::testMode() {
    return state().testMode;
}
void MsgBox::setNextAnswer(Answer a) {
    state().answers.enqueue(a);
}
int MsgBox::queuedAnswers() {
    return int(state().answers.size());
}
const QVector<ShownBox>& MsgBox::shown() {
    return state().shown;
}
int MsgBox::unansweredQuestions() {
    return state().unanswered;
}

// Test mode is kept as it was; only the answers, the record and the count are cleared.
void MsgBox::reset() {
    BoxState& s = state();
    s.answers.clear();
    s.shown.clear();
    s.unanswered = 0;
}

}  // namespace ui
