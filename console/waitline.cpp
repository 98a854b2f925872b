#include "console/waitline.h"

#include <QCoreApplication>

#include "run/runstop.h"

namespace console {

WaitLine::WaitLine(std::FILE* err, bool terminal) : err_(err), terminal_(terminal) {
    db::setWaitWatcher(this);
}

WaitLine::~WaitLine() {
    if (db::waitWatcher() == this) db::setWaitWatcher(nullptr);
}

bool WaitLine::waiting(const QString& connection, qint64 elapsedMs) {
    const qint64 second = elapsedMs / 1000;
    if (terminal_ && elapsedMs >= kSayAfterMs && second != saidSecond_) {
        saidSecond_ = second;
        //: Aguardando a resposta do servidor %1 há %2 s…
        const QString text = QCoreApplication::translate(
                                 "WaitPanel", "Waiting for the server %1 to answer for %2 s…")
                                 .arg(connection)
                                 .arg(second);
        std::fputs(("\r\033[K" + text).toLocal8Bit().constData(), err_);
        std::fflush(err_);
    }
    // A stop signal sets the request. A call that answers within moments is let finish, so the
    // run still stops between two rows as it did; one that keeps waiting is cancelled.
    return runstop::requested() && elapsedMs >= kCancelAfterMs;
}

void WaitLine::waited() {
    if (saidSecond_ < 0) return;
    saidSecond_ = -1;
    std::fputs("\r\033[K", err_);
    std::fflush(err_);
}

void WaitLine::cancelled() {
    throw runstop::Stopped();
}

}  // namespace console
