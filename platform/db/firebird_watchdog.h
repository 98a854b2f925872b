#pragma once

#include <ibase.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace db::fb {

// Ends a call to the server that waits longer than allowed. Firebird 3's client has a timeout for
// logging in but none for an answer: a server that stops answering would hold the call, and the
// window with it, for good. A thread of its own waits beside each watched call and, once the time
// is up, closes the client side of the attachment (fb_cancel_abort); the waiting call then
// returns with a network error.
class Watchdog {
  public:
    Watchdog() = default;
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Watches from now on; a watch inside a watch keeps the outer one's time. Cheap enough to
    // wrap every fetch: the thread is only woken when it sleeps without a watch.
    void arm(isc_db_handle* db, int seconds);
    // Ends a watch; true when the time ran out and the attachment was closed.
    bool disarm();

  private:
    void loop();

    std::mutex m_;
    std::condition_variable cv_;
    isc_db_handle* db_ = nullptr;
    std::chrono::steady_clock::time_point deadline_;
    int depth_ = 0;  // watches open
    bool fired_ = false;
    bool idle_ = true;  // the thread waits without a time
    bool stop_ = false;
    std::thread thread_;  // started on the first watch
};

}  // namespace db::fb
