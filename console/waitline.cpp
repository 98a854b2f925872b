#include "console/waitline.h"

#include <QCoreApplication>

#include "run/runstop.h"

namespace console {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(console::WaitLine)
};

}  // namespace

WaitLine::WaitLine(std::FILE* err, bool terminal, Describe describe)
    : err_(err), terminal_(terminal), describe_(std::move(describe)) {
    db::setWaitWatcher(this);
}

WaitLine::~WaitLine() {
    if (db::waitWatcher() == this) db::setWaitWatcher(nullptr);
}

qint64 WaitLine::nextLogSecond(qint64 second) {
    if (second < 5) return 5;
    if (second < 10) return 10;
    if (second < 30) return 30;
    return (second / 60 + 1) * 60;
}

QString WaitLine::server(const QString& connection) const {
    return describe_ ? describe_(connection) : connection;
}

void WaitLine::write(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), err_);
    std::fflush(err_);
}

bool WaitLine::waiting(const QString& connection, qint64 elapsedMs) {
    const qint64 second = elapsedMs / 1000;
    lastMs_ = elapsedMs;
    if (elapsedMs >= kSayAfterMs && second != saidSecond_ &&
        (terminal_ || second >= nextLogSecond_)) {
        saidSecond_ = second;
        connection_ = connection;
        //: Aguardando a resposta do servidor %1 há %2 s…
        const QString text = QCoreApplication::translate(
                                 "WaitPanel", "Waiting for the server %1 to answer for %2 s…")
                                 .arg(server(connection))
                                 .arg(second);
        if (terminal_) {
            write(QStringLiteral("\r\033[K") + text);
        } else {
            write(text + u'\n');
            nextLogSecond_ = nextLogSecond(second);
        }
    }
    // A stop signal sets the request. A call that answers within moments is let finish, so the
    // run still stops between two rows as it did; one that keeps waiting is cancelled.
    return runstop::requested() && elapsedMs >= kCancelAfterMs;
}

void WaitLine::waited() {
    if (saidSecond_ < 0) return;
    if (terminal_) {
        write(QStringLiteral("\r\033[K"));
    } else {
        //: A espera pelo servidor %1 terminou após %2 s.
        write(Text::tr("The wait for the server %1 ended after %2 s.")
                  .arg(server(connection_))
                  .arg(lastMs_ / 1000) +
              u'\n');
    }
    saidSecond_ = -1;
    nextLogSecond_ = 1;
}

void WaitLine::cancelled() {
    throw runstop::Stopped();
}

}  // namespace console
