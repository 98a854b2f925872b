#pragma once

#include <QString>
#include <cstdio>
#include <functional>

#include "platform/db/waiting.h"

namespace console {

// Watches the calls of `ImportaCaldrin run` that keep it waiting for a server: after a stop
// signal, a call still waiting (a login included) is cancelled and the run ends as a stop between
// two rows does. A wait is told on stderr: on a terminal, one line renewed each second; in a log,
// a line at 1, 5, 10 and 30 seconds and every minute after, each naming the server (through
// `describe`, given the connection's name) and how long it has waited, and one when the wait
// ends. In place from construction to destruction.
class WaitLine : public db::WaitWatcher {
  public:
    using Describe = std::function<QString(const QString& connection)>;
    WaitLine(std::FILE* err, bool terminal, Describe describe = {});
    ~WaitLine();
    WaitLine(const WaitLine&) = delete;
    WaitLine& operator=(const WaitLine&) = delete;

    bool waiting(const QString& connection, qint64 elapsedMs) override;
    void waited() override;
    void cancelled() override;

    // A wait shorter than this is not told.
    static constexpr int kSayAfterMs = 1000;
    // A call waiting less than this is let finish after a stop signal.
    static constexpr int kCancelAfterMs = 500;

    // In a log, the second after which the next line is written, once one was written at
    // `second`.
    static qint64 nextLogSecond(qint64 second);

  private:
    QString server(const QString& connection) const;
    void write(const QString& text);

    std::FILE* err_;
    bool terminal_;
    Describe describe_;
    qint64 saidSecond_ = -1;  // the second last told, -1 when nothing is shown
    qint64 nextLogSecond_ = 1;
    QString connection_;  // the connection of the wait told
    qint64 lastMs_ = 0;   // how long the current wait has lasted
};

}  // namespace console
