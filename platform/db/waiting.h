#pragma once

#include <QString>

namespace db {

// Told while a call to a server keeps the program waiting, so that the program stays alive
// meanwhile (a window repaints and takes input, a terminal shows the wait) and can have the call
// cancelled. Every call is made on the thread that set the watcher (the window's, say).
class WaitWatcher {
  public:
    // Every few tens of milliseconds while a call of `connection` waits, `elapsedMs` after it
    // began (never for a call that answers within kQuietMs). Returns true to cancel the call.
    virtual bool waiting(const QString& connection, qint64 elapsedMs) = 0;
    // The wait told of is over, however it ended.
    virtual void waited() = 0;
    // A call cancelled on request came back (the link it used is closed): throws what ends the
    // caller's work. When it returns, the call's own outcome stands.
    virtual void cancelled() = 0;

  protected:
    ~WaitWatcher() = default;
};

// How long a call may wait before the watcher is told, and how often it is told again.
constexpr int kQuietMs = 30;
constexpr int kWaitSliceMs = 20;

// The watcher (null: calls are waited for without a word, as before). Not owned.
void setWaitWatcher(WaitWatcher* watcher);
WaitWatcher* waitWatcher();

}  // namespace db
