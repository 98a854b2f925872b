#include "firebird_watchdog.h"

namespace db::fb {

Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Watchdog::arm(isc_db_handle* db, int seconds) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_);
        if (depth_++ > 0) return;
        db_ = db;
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        fired_ = false;
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
        wake = idle_;
    }
    if (wake) cv_.notify_all();
}

bool Watchdog::disarm() {
    std::lock_guard<std::mutex> lock(m_);
    if (depth_ > 0) --depth_;
    return fired_;
}

void Watchdog::loop() {
    std::unique_lock<std::mutex> lock(m_);
    while (!stop_) {
        if (depth_ == 0) {
            idle_ = true;
            cv_.wait(lock);
            idle_ = false;
            continue;
        }
        // The deadline only moves later while the thread sleeps: check it again on waking.
        if (std::chrono::steady_clock::now() < deadline_) {
            cv_.wait_until(lock, deadline_);
            continue;
        }
        // A call still waits past its time: cut the link under it. Done under the lock, so the
        // call cannot end and its attachment go away meanwhile.
        ISC_STATUS_ARRAY st;
        fb_cancel_operation(st, db_, fb_cancel_abort);
        fired_ = true;
        depth_ = 0;
    }
}

}  // namespace db::fb
