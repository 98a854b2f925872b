/*
 * Turns SIGINT and SIGTERM into a Stopped exception. The handler only records the signal number in
 * g_signo, and checkStop() or waitOrStop() throw once they see it set. waitOrStop() polls a child
 * process in 100 ms slices, reinstalls the handlers on each pass, and kills the child before
 * throwing. afterStop() then drops and removes what the run made and turns the signal into an exit
 * code.
 */
#include "benchstop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <cstdio>
#include <stdexcept>

#include "benchinternal.h"
#include "benchutil.h"
#include "testbed/mariadb.h"

namespace bench {

namespace {

// Written from the signal handler, hence volatile sig_atomic_t; zero means no signal has come yet.
volatile std::sig_atomic_t g_signo = 0;
bool g_sourceBuilt = false;

void onSignal(int signo) {
    g_signo = signo;
}

const char* signalName(int signo) {
    return signo == SIGINT ? "SIGINT" : signo == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace

void watchStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets system calls that the signal interrupts resume instead of failing with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
}

void checkStop() {
    if (g_signo) throw Stopped{int(g_signo)};
}

bool waitOrStop(QProcess& p, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        watchStopSignals();
        if (g_signo) {
            p.kill();
            p.waitForFinished(10000);
            checkStop();
        }
        if (p.waitForFinished(100) || p.state() == QProcess::NotRunning) {
            // A child stopped by the same Ctrl+C fails; that is the stop, not the child's fault.
            checkStop();
            return true;
        }
        // With a negative timeout only the child ending or a signal leaves this loop.
        if (timeoutMs >= 0 && t.elapsed() >= timeoutMs) return false;
    }
}

void noteSourceBuilt() {
    g_sourceBuilt = true;
}

int afterStop(const char* program, const Stopped& s, const QString& database) {
    QString line = QStringLiteral("%1: stopped by %2")
                       .arg(QLatin1String(program), QLatin1String(signalName(s.signo)));
    if (!database.isEmpty()) {
        try {
            testbed::MariadbClient().exec(QStringLiteral("DROP DATABASE IF EXISTS ") + database);
            line += QStringLiteral("; dropped %1").arg(database);
        } catch (const std::exception& e) {
            line += QStringLiteral("; could not drop %1: %2")
                        .arg(database, QString::fromUtf8(e.what()));
        }
    }
    if (g_sourceBuilt && QFile::remove(sourcePath()))
        line += QStringLiteral("; removed %1, built by this run").arg(sourcePath());
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    // Follows the shell convention: SIGINT (2) gives 130, SIGTERM (15) gives 143.
    return 128 + s.signo;
}

}  // namespace bench
