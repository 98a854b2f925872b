#include "actions/stopsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "platform/db/firebird.h"
#include "run/runstop.h"

namespace {

int g_pipe[2] = {-1, -1};

// Ctrl+C, a request to end (kill, a shutdown), and the terminal or session going away.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void onSignal(int signo) {
    const int savedErrno = errno;
    runstop::request(signo);
    const unsigned char byte = static_cast<unsigned char>(signo);
    // A full pipe already holds a signal for the event loop to read; losing this one is harmless.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

void setHandler(int signo, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // Restarted calls keep the database clients' reads and writes from failing with EINTR.
    sa.sa_flags = SA_RESTART;
    ::sigaction(signo, &sa, nullptr);
}

}  // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    // Otherwise the Firebird client takes SIGINT and SIGTERM as the first login begins, and a
    // login that hangs could not be stopped by them.
    db::prepareFirebirdClient();
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
    if (g_pipe[0] >= 0) {
        notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::readPipe);
    }
    install();
}

StopSignals::~StopSignals() {
    for (const int signo : kStopSignals) setHandler(signo, SIG_DFL);
}

void StopSignals::install() {
    if (g_pipe[1] < 0) return;
    for (const int signo : kStopSignals) setHandler(signo, onSignal);
}

void StopSignals::readPipe() {
    unsigned char byte = 0;
    int last = 0;
    while (::read(g_pipe[0], &byte, 1) == 1) last = byte;
    if (last) emit received(last);
}

namespace {

QString signalName(int signo) {
    if (signo == SIGINT) return QStringLiteral("SIGINT");
    if (signo == SIGTERM) return QStringLiteral("SIGTERM");
    if (signo == SIGHUP) return QStringLiteral("SIGHUP");
    //: o sinal %1
    return QCoreApplication::translate("StopSignals", "signal %1").arg(signo);
}

}  // namespace

namespace {

// "a importação em andamento parou entre duas linhas (as já gravadas ficam gravadas)", as true of
// the action that stopped.
QString whatStopped(const db::Activity& a) {
    using Kind = db::Activity::Kind;
    if (a.trial)
        //: a simulação em andamento parou entre duas linhas e foi desfeita (nada dela fica gravado)
        return QCoreApplication::translate("StopSignals",
                                           "the running trial stopped between two rows and was "
                                           "undone (nothing of it stays written)");
    if (a.kind == Kind::Comparison && !a.writes)
        //: a comparação em andamento parou entre duas linhas (ela não grava nada)
        return QCoreApplication::translate(
            "StopSignals", "the running comparison stopped between two rows (it writes nothing)");
    if (a.kind == Kind::Comparison)
        //: a comparação em andamento parou entre duas linhas (o que ela já gravou fica gravado)
        return QCoreApplication::translate("StopSignals",
                                           "the running comparison stopped between two rows (what "
                                           "it already wrote stays written)");
    if (a.kind == Kind::Import)
        //: a importação em andamento parou entre duas linhas (as já gravadas ficam gravadas)
        return QCoreApplication::translate("StopSignals",
                                           "the running import stopped between two rows (those "
                                           "already written stay written)");
    //: a ação em andamento parou
    return QCoreApplication::translate("StopSignals", "the running action stopped");
}

}  // namespace

QString stoppedLine(int signo, bool runStopped, const db::Activity& stopped) {
    if (runStopped)
        //: ImportaCaldrin: encerrado por %1; %2; conexões fechadas.
        return QCoreApplication::translate("StopSignals",
                                           "ImportaCaldrin: ended by %1; %2; connections closed.")
                   .arg(signalName(signo), whatStopped(stopped)) +
               u'\n';
    //: ImportaCaldrin: encerrado por %1; conexões fechadas.
    return QCoreApplication::translate("StopSignals",
                                       "ImportaCaldrin: ended by %1; connections closed.")
               .arg(signalName(signo)) +
           u'\n';
}
