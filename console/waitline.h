#pragma once

#include <cstdio>

#include "platform/db/waiting.h"

namespace console {

// Watches the calls of `ImportaCaldrin run` that keep it waiting for a server: after a stop
// signal, a call still waiting (a login included) is cancelled and the run ends as a stop between
// two rows does; on a terminal, a line says which server it waits for and for how long. In place
// from construction to destruction.
class WaitLine : public db::WaitWatcher {
  public:
    WaitLine(std::FILE* err, bool terminal);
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

  private:
    std::FILE* err_;
    bool terminal_;
    qint64 saidSecond_ = -1;  // the second last told, -1 when nothing is shown
};

}  // namespace console
