#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

namespace db {

// The thread a connection's blocking calls to its server run on, so that the thread that asks
// for them (the window's) only waits for them: briefly and quietly when they answer at once,
// past kQuietMs telling the wait watcher (waiting.h), which keeps the program alive and may
// have the call cancelled. One call at a time: a call asked for while one is on its way (by
// something the watcher let run meanwhile) is refused with a DbError instead of starting a
// second call on the same link.
class CallThread {
  public:
    // `connection` names the waits; `cancel` is called on the waiting thread, while a call is on
    // its way, to make it come back at once (it closes the link under it).
    CallThread(QString connection, std::function<void()> cancel);
    ~CallThread();
    CallThread(const CallThread&) = delete;
    CallThread& operator=(const CallThread&) = delete;

    // Runs `call` on the thread and returns what it returns or throws what it throws. A call
    // made from inside another (on the thread itself) runs at once.
    template <typename F>
    auto run(F&& call) -> decltype(call()) {
        using R = decltype(call());
        if (std::this_thread::get_id() == workerId_) return call();
        std::exception_ptr error;
        if constexpr (std::is_void_v<R>) {
            auto job = [&] {
                try {
                    call();
                } catch (...) {
                    error = std::current_exception();
                }
            };
            perform(&invoke<decltype(job)>, &job, error);
        } else {
            std::optional<R> out;
            auto job = [&] {
                try {
                    out.emplace(call());
                } catch (...) {
                    error = std::current_exception();
                }
            };
            perform(&invoke<decltype(job)>, &job, error);
            return std::move(*out);
        }
    }
    // A call is on its way.
    bool busy() const { return busy_; }
    // Throws the DbError that refuses a call while one is on its way.
    [[noreturn]] void refuse() const;
    // Told when a call cancelled on request comes back, before the watcher is.
    std::function<void()> onCancelled;

  private:
    template <typename J>
    static void invoke(void* job) {
        (*static_cast<J*>(job))();
    }
    // Hands the job over, waits for it, and throws its error (or what a cancel calls for).
    void perform(void (*invoker)(void*), void* job, std::exception_ptr& error);
    void loop();
    // Past kQuietMs: waits with the watcher told, cancelling the call when it asks.
    void waitWatched();

    QString connection_;
    std::function<void()> cancel_;
    std::mutex m_;
    std::condition_variable postedCv_;
    std::condition_variable doneCv_;
    void (*invoker_)(void*) = nullptr;
    void* job_ = nullptr;
    // Set without the lock, so that a call answered at once and the next one asked for at once
    // pass without either thread going to sleep; each is also set under the lock before a
    // notify, for the thread that did.
    std::atomic<bool> posted_{false};
    std::atomic<bool> finished_{false};
    bool stop_ = false;
    bool busy_ = false;
    bool cancelled_ = false;  // the call on its way was cancelled on request
    qint64 lastCallNs_ = 0;   // how long the last call took
    std::thread thread_;      // started on the first call
    std::thread::id workerId_;
};

}  // namespace db
