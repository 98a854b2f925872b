#include "app/handlerguard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "actions/stopsignals.h"
#include "app/errorbox.h"
#include "platform/db/connection.h"
#include "platform/db/errortext.h"
#include "platform/ui/msgbox.h"
#include "run/runstop.h"

namespace {

// Asked when the window is closed during a run: what runs, and what stopping it leaves.
QString stopQuestion(const db::Activity& a) {
    using Kind = db::Activity::Kind;
    if (a.trial)
        //: Uma simulação está em andamento. Interromper? Nada dela fica gravado.
        return QCoreApplication::translate(
            "HandlerGuard", "A trial is running. Stop it? Nothing of it stays written.");
    if (a.kind == Kind::Import)
        //: Uma importação está em andamento. Interromper?
        return QCoreApplication::translate("HandlerGuard", "An import is running. Stop it?");
    if (a.kind == Kind::Comparison && a.writes)
        //: Uma comparação está em andamento. Interromper? O que ela já gravou fica gravado.
        return QCoreApplication::translate(
            "HandlerGuard",
            "A comparison is running. Stop it? What it already wrote stays written.");
    if (a.kind == Kind::Comparison)
        //: Uma comparação está em andamento. Interromper?
        return QCoreApplication::translate("HandlerGuard", "A comparison is running. Stop it?");
    //: Uma operação está em andamento. Interromper?
    return QCoreApplication::translate("HandlerGuard", "An operation is running. Stop it?");
}

// Clears the busy flag however the handler ends.
class BusyScope {
  public:
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& flag_;
};

// How often, while the program ends, a dialog that opened meanwhile is dismissed and the event
// loops are looked at again.
constexpr int kEndingPollMs = 20;

// Answers every open dialog as cancelled (a box No or OK, the preview closed, a file dialog
// without a file); each returns to the code that opened it.
void dismissDialogs() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
}

}  // namespace

HandlerGuard::HandlerGuard(QWidget* window, QVector<db::Connection*> connections)
    : window_(window), connections_(std::move(connections)) {}

bool HandlerGuard::run(const std::function<void()>& handler) {
    if (busy_) return false;
    {
        BusyScope scope(busy_);
        runStopped_ = false;
        db::forgetLastActivity();
        try {
            handler();
        } catch (const ui::SilentAbort&) {
        } catch (const runstop::Stopped&) {
            runStopped_ = true;
            // The action has unwound: what it was is kept for the line that tells of the stop.
            stoppedActivity_ = db::lastActivity();
        } catch (const std::exception& e) {
            errorbox::show(window_, e);
        }
    }
    for (db::Connection* c : connections_) c->closeIfLost();
    // A stop asked for by the wait panel's button ends this run only; one that ends the program
    // (a signal, the window closed) stays asked for, also when the run stopped at a row before
    // the window's events told of the signal.
    if (!quitSignal_ && !closeAfterRun_ && runstop::signal() == 0) runstop::clear();
    afterHandler();
    return true;
}

void HandlerGuard::stopAndQuit(int signo) {
    runstop::request();
    if (quitSignal_) return;  // already ending
    quitSignal_ = signo;
    // Dialogs (a box, the preview, a file dialog over it) would hold up the handler that opened
    // them, or the code a grid runs after its box: they are dismissed, and so is any that code
    // opens before the program ends. A run ends at its next row boundary.
    dismissDialogs();
    auto* dismisser = new QTimer(window_);
    QObject::connect(dismisser, &QTimer::timeout, window_, &dismissDialogs);
    dismisser->start(kEndingPollMs);
    if (!busy_) finishQuit();
}

bool HandlerGuard::mayClose() {
    if (!busy_) return true;
    // The window closes from afterHandler() once the run has stopped between two rows.
    if (closeAfterRun_ || quitSignal_) return false;
    if (ui::MsgBox::question(window_, stopQuestion(db::currentActivity()), ui::kAttention,
                             ui::Answer::No)) {
        closeAfterRun_ = true;
        runstop::request();
    }
    return false;
}

void HandlerGuard::afterHandler() {
    if (quitSignal_) {
        finishQuit();
    } else if (closeAfterRun_) {
        closeAfterRun_ = false;
        window_->close();
    }
}

void HandlerGuard::finishQuit() {
    if (quitting_) return;
    // Only from the main event loop: while a dialog's loop still runs, the code that opened it
    // has yet to return, and would go on with the connections closed.
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(kEndingPollMs, window_, [this] { finishQuit(); });
        return;
    }
    quitting_ = true;
    for (db::Connection* c : connections_) c->disconnect();
    std::fputs(stoppedLine(quitSignal_, runStopped_, stoppedActivity_).toLocal8Bit().constData(),
               stderr);
    std::fflush(stderr);
    QCoreApplication::exit(128 + quitSignal_);
}
