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

class WaitWatcher;

// The way a connection's calls to its server are made so that the thread that asks for them (the
// window's) only waits for them: briefly and quietly when they answer at once, past kQuietMs
// telling the wait watcher (waiting.h), which keeps the program alive and may have the call
// cancelled. A client library that blocks runs its calls on a thread of their own (run()); one
// that can be driven without blocking runs them on the caller's thread and waits for its socket
// through awaitSocket() (runHere()), which spares two thread switches a call. One call at a time:
// a call asked for while one is on its way (by something the watcher let run meanwhile) is
// refused with a DbError instead of starting a second call on the same link.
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
    // Runs `call` on the calling thread; `call` waits for its server only through awaitSocket().
    // Returns what it returns or throws what it throws. A call made from inside another runs at
    // once; one asked for by what the watcher let run meanwhile is refused.
    template <typename F>
    auto runHere(F&& call) -> decltype(call()) {
        using R = decltype(call());
        if (current() == this) return call();
        std::exception_ptr error;
        Here here(*this);
        if constexpr (std::is_void_v<R>) {
            try {
                call();
            } catch (...) {
                error = std::current_exception();
            }
            here.finish(error);
        } else {
            std::optional<R> out;
            try {
                out.emplace(call());
            } catch (...) {
                error = std::current_exception();
            }
            here.finish(error);
            return std::move(*out);
        }
    }
    // Inside a call of runHere() (or anywhere else, then simply blocking): waits until `fd` is
    // ready for `events` (poll's POLLIN, POLLOUT), at most `timeoutMs` (< 0: no limit). Returns
    // the events that came (poll's revents), 0 when the time ran out.
    static short awaitSocket(int fd, short events, int timeoutMs);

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
    // A call of runHere() on its way: marks the gate busy and, when it ends, tells the watcher
    // (finish(), which throws the call's error or what a cancel calls for).
    class Here {
      public:
        explicit Here(CallThread& gate);
        ~Here();
        void finish(std::exception_ptr error);

      private:
        CallThread& gate_;
        CallThread* outer_;
    };
    // The gate whose call of runHere() is on its way on this thread (none while its watcher is
    // told: what the watcher lets run is not part of the call).
    static CallThread*& current();
    // Tells the watcher of the call of runHere() on its way, `elapsedMs` after it began;
    // cancels it when asked to.
    void tellWatcher(qint64 elapsedMs);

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
    // A call of runHere(): when it began, its watcher, whether the watcher was told.
    qint64 hereFromNs_ = 0;
    WaitWatcher* hereWatcher_ = nullptr;
    bool watched_ = false;
    std::thread thread_;  // started on the first call
    std::thread::id workerId_;
};

// Runs `job` on a thread of its own that nobody waits for (what it does must not outlive its own
// time limits); it counts among the abandoned calls until it ends, so the program's end gives it
// a moment. What it throws is dropped.
void runDetached(std::function<void()> job);

// Calls whose caller stopped waiting (see CallThread::runAbandonable) and that have not yet
// ended on their own threads.
int abandonedCalls();
// Waits up to `ms` for them to end; true when none is left.
bool awaitAbandonedCalls(int ms);

}  // namespace db
