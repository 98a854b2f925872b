#pragma once

#include <QString>

class QProcess;

// SIGINT and SIGTERM in a benchmark program. The parent runs every measured run in a child and
// waits for it through waitOrStop(): on a signal it kills the child (whose databases are thrown
// away anyway), throws Stopped, and the program's main hands that to afterStop(), which drops
// what the program created and exits with 128 + the signal number.
namespace bench {

struct Stopped {
    int signo = 0;
};

// (Re)installs the handlers. The Firebird client library replaces them when it attaches, so
// waitOrStop() puts them back each time it looks.
void watchStopSignals();

// Waits up to timeoutMs (-1: no limit) for p; returns false on a timeout. On a signal, kills p
// and throws Stopped.
bool waitOrStop(QProcess& p, int timeoutMs);

// Throws Stopped when a signal has come.
void checkStop();

// The bench database file was built by this program (so it goes when the program is stopped).
void noteSourceBuilt();

// Drops `database` (the destination the program's runs write; none when empty), removes the bench
// database file when this program built it, prints one line on stderr and returns the exit code.
int afterStop(const char* program, const Stopped& s, const QString& database);

}  // namespace bench
