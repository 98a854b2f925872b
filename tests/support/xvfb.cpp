/*
 * Starts an Xvfb child process and points DISPLAY at the display number it reports; the destructor
 * stops it.
 */
#include "support/xvfb.h"

bool Xvfb::start(const QString& screen) {
    server_.setProgram(QStringLiteral("Xvfb"));
    // With -displayfd 1, Xvfb picks a free display itself and writes the number, ended by a
    // newline, to standard output.
    server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                          QStringLiteral("-screen"), QStringLiteral("0"), screen,
                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    server_.start();
    if (!server_.waitForStarted(10000)) {
        problem_ = QStringLiteral("cannot run Xvfb: ") + server_.errorString();
        return false;
    }
    QByteArray out;
    // Output is read until a newline arrives or 15 s pass with no output.
    while (!out.contains('\n') && server_.waitForReadyRead(15000))
        out += server_.readAllStandardOutput();
    if (!out.contains('\n')) {
        problem_ = QStringLiteral("Xvfb did not report its display: ") +
                   QString::fromLocal8Bit(server_.readAllStandardError());
        return false;
    }
    // For example, the output "5\n" sets DISPLAY to ":5".
    qputenv("DISPLAY", ":" + QByteArray::number(out.trimmed().toInt()));
    return true;
}

Xvfb::~Xvfb() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    // The process is asked to end, then killed if it has not exited within 5 s.
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}
