#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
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
    // A call its caller may stop waiting for: a login, which the client libraries cannot be made
    // to give up. `call` runs on a thread of its own and owns what it works on (copies, never
    // the caller's). Cancelled, the caller stops waiting at once; what `call` makes afterwards
    // goes to `undo` on that thread (a link made too late is closed, never used), and the caller
    // gets the watcher's stop (or, when the watcher lets the call's outcome stand, a DbError that
    // says the login was given up). The call thread is not held meanwhile.
    template <typename R>
    R runAbandonable(std::function<R()> call, std::function<void(R&)> undo) {
        struct Job : Abandonable {
            std::function<R()> call;
            std::function<void(R&)> undoIt;
            std::optional<R> out;
            void run() override { out.emplace(call()); }
            void undo() noexcept override {
                try {
                    if (out && undoIt) undoIt(*out);
                    out.reset();
                } catch (...) {
                    // Nothing to tell: the caller has long gone.
                }
            }
        };
        auto job = std::make_shared<Job>();
        job->call = std::move(call);
        job->undoIt = std::move(undo);
        performAbandonable(job);
        return std::move(*job->out);
    }

    // A call is on its way.
    bool busy() const { return busy_; }
    // The caller is the thread itself (a call made from inside another).
    bool onThread() const { return std::this_thread::get_id() == workerId_; }
    // Throws the DbError that refuses a call while one is on its way.
    [[noreturn]] void refuse() const;
    // Told when a call cancelled on request comes back, before the watcher is.
    std::function<void()> onCancelled;

  private:
    // What the caller of runAbandonable() and the thread of its call share.
    struct Abandonable {
        virtual ~Abandonable() = default;
        virtual void run() = 0;
        virtual void undo() noexcept = 0;
        std::mutex m;
        std::condition_variable cv;
        std::exception_ptr error;
        bool done = false;       // the call came back
        bool collected = false;  // its caller took the outcome
        bool abandoned = false;  // its caller stopped waiting: the thread undoes the outcome
    };
    void performAbandonable(std::shared_ptr<Abandonable> job);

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

// Calls whose caller stopped waiting (see CallThread::runAbandonable) and that have not yet
// ended on their own threads.
int abandonedCalls();
// Waits up to `ms` for them to end; true when none is left.
bool awaitAbandonedCalls(int ms);

}  // namespace db
