// Ending the program during a run: on a signal, or when the operator closes the window.
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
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
    return "o sinal " + QByteArray::number(signo);
}

}  // namespace

void MainWindow::stopAndQuit(int signo) {
    runstop::request();
    if (!quitSignal_) quitSignal_ = signo;
    if (!busy_) {
        finishQuit();
        return;
    }
    // The handler ends at the run's next row boundary; a box waiting for an answer would hold it
    // up, so it is answered No (or OK).
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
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
