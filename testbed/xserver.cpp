/*
 * Starts Xvfb with "-displayfd 1", so it writes the display number it chose to standard output
 * once it accepts clients; the constructor reads that line to build the display name. The
 * destructor stops it.
 */
#include "xserver.h"

#include <stdexcept>

namespace testbed {

PrivateXServer::PrivateXServer(QSize screen) {
    server_.setProgram(QStringLiteral("Xvfb"));
    // It writes the display number it took on the descriptor named, once it accepts clients.
    server_.setArguments(
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start();
    if (!server_.waitForStarted(10000))
        throw std::runtime_error("cannot run Xvfb (scripts/install.sh installs it): " +
                                 server_.errorString().toStdString());
    QByteArray out;
    // Each wait allows 15 s for more output; if the output stalls before a newline, the
    // constructor throws. A line "93\n" becomes ":93".
    while (!out.contains('\n') && server_.waitForReadyRead(15000))
        out += server_.readAllStandardOutput();
    if (!out.contains('\n')) throw std::runtime_error("Xvfb did not report its display");
    display_ = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
}

PrivateXServer::~PrivateXServer() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    // Terminate gets 5 s before a kill.
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

}  // namespace testbed
