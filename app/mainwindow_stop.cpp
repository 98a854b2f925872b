// Ending the program during a run: on a signal, or when the operator closes the window.
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "app/mainwindow.h"
#include "app/runstop.h"
#include "platform/ui/msgbox.h"

namespace {

const QString kStopQuestion = QStringLiteral("Uma importação está em andamento. Interromper?");

QByteArray signalName(int signo) {
    if (signo == SIGINT) return "SIGINT";
    if (signo == SIGTERM) return "SIGTERM";
    if (signo == SIGHUP) return "SIGHUP";
    return "o sinal " + QByteArray::number(signo);
}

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

void MainWindow::stopAndQuit(int signo) {
    runstop::request();
    if (quitSignal_) return;  // already ending
    quitSignal_ = signo;
    // Dialogs (a box, the preview, a file dialog over it) would hold up the handler that opened
    // them, or the code a grid runs after its box: they are dismissed, and so is any that code
    // opens before the program ends. A run ends at its next row boundary.
    dismissDialogs();
    auto* dismisser = new QTimer(this);
    connect(dismisser, &QTimer::timeout, this, &dismissDialogs);
    dismisser->start(kEndingPollMs);
    if (!busy_) finishQuit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!busy_) {
        QWidget::closeEvent(event);
        return;
    }
    // The window closes from afterHandler() once the run has stopped between two rows.
    event->ignore();
    if (closeAfterRun_ || quitSignal_) return;
    if (ui::MsgBox::question(this, kStopQuestion, ui::kAttention, ui::Answer::No)) {
        closeAfterRun_ = true;
        runstop::request();
    }
}

void MainWindow::afterHandler() {
    if (quitSignal_) {
        finishQuit();
    } else if (closeAfterRun_) {
        closeAfterRun_ = false;
        close();
    }
}

void MainWindow::finishQuit() {
    if (quitting_) return;
    // Only from the main event loop: while a dialog's loop still runs, the code that opened it
    // has yet to return, and would go on with the connections closed.
    if (QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(kEndingPollMs, this, [this] { finishQuit(); });
        return;
    }
    quitting_ = true;
    sourceConnection->disconnect();
    destinationConnection->disconnect();
    const QByteArray line =
        "ImportaCaldrin: encerrado por " + signalName(quitSignal_) +
        (runStopped_ ? QByteArray("; a importação em andamento parou entre duas linhas (as já "
                                  "gravadas ficam gravadas)")
                     : QByteArray()) +
        "; conexões fechadas.\n";
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    QCoreApplication::exit(128 + quitSignal_);
}
