#include "app/stopsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "app/runstop.h"

namespace {

int g_pipe[2] = {-1, -1};

// Ctrl+C, a request to end (kill, a shutdown), and the terminal or session going away.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void onSignal(int signo) {
    const int savedErrno = errno;
    runstop::request();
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
