#include "callthread.h"

#include <poll.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>

#include "dberror.h"
#include "waiting.h"

namespace db {

namespace {

std::atomic<WaitWatcher*> g_watcher{nullptr};
std::thread::id g_watcherThread;

// Calls abandoned by their callers and still on their way.
std::mutex g_abandonedM;
std::condition_variable g_abandonedCv;
int g_abandoned = 0;

// Clears a flag however the scope ends.
struct Busy {
    explicit Busy(bool& flag) : flag(flag) { flag = true; }
    ~Busy() { flag = false; }
    bool& flag;
};

// A thread spins a little before going to sleep when the last wait was as short: a fast call (a
// row the client library already holds) comes back, and the next call comes, within a few
// microseconds, where a futex round trip each way would cost more than the call. After a long
// wait it goes to sleep at once, so slow calls cost no spinning.
constexpr qint64 kSpinNs = 30000;

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

template <typename Ready>
bool spin(Ready ready, qint64 lastWaitNs) {
    if (lastWaitNs > kSpinNs) return ready();
    const qint64 until = nowNs() + kSpinNs;
    do {
        for (int i = 0; i < 64; ++i)
            if (ready()) return true;
    } while (nowNs() < until);
    return ready();
}

}  // namespace

void setWaitWatcher(WaitWatcher* watcher) {
    g_watcherThread = std::this_thread::get_id();
    g_watcher.store(watcher);
}

WaitWatcher* waitWatcher() {
    return std::this_thread::get_id() == g_watcherThread ? g_watcher.load() : nullptr;
}

void runDetached(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> count(g_abandonedM);
        ++g_abandoned;
    }
    std::thread([job = std::move(job)] {
        try {
            job();
        } catch (...) {
            // Nobody is there to be told.
        }
        {
            std::lock_guard<std::mutex> count(g_abandonedM);
            --g_abandoned;
        }
        g_abandonedCv.notify_all();
    }).detach();
}

int abandonedCalls() {
    std::lock_guard<std::mutex> lock(g_abandonedM);
    return g_abandoned;
}

bool awaitAbandonedCalls(int ms) {
    std::unique_lock<std::mutex> lock(g_abandonedM);
    return g_abandonedCv.wait_for(lock, std::chrono::milliseconds(ms),
                                  [] { return g_abandoned == 0; });
}

CallThread::CallThread(QString connection, std::function<void()> cancel)
    : connection_(std::move(connection)), cancel_(std::move(cancel)) {}

CallThread::~CallThread() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    postedCv_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void CallThread::loop() {
    qint64 lastIdleNs = kSpinNs + 1;
    for (;;) {
        const qint64 idleFrom = nowNs();
        if (!spin([&] { return posted_.load(std::memory_order_acquire); }, lastIdleNs)) {
            std::unique_lock<std::mutex> lock(m_);
            postedCv_.wait(lock, [&] { return stop_ || posted_.load(std::memory_order_acquire); });
            if (stop_) return;
        }
        lastIdleNs = nowNs() - idleFrom;
        posted_.store(false, std::memory_order_relaxed);
        invoker_(job_);
        {
            std::lock_guard<std::mutex> lock(m_);
            finished_.store(true, std::memory_order_release);
        }
        doneCv_.notify_one();
    }
}

void CallThread::refuse() const {
    //: %1 ainda espera a resposta do servidor a outra chamada.
    DbError e(QCoreApplication::translate("Connection",
                                          "%1 is still waiting for the server to answer another "
                                          "call")
                  .arg(connection_));
    e.setOrigin(connection_);
    throw e;
}

void CallThread::waitWatched() {
    WaitWatcher* watcher = waitWatcher();
    QElapsedTimer clock;
    clock.start();
    bool cancelled = false;
    std::unique_lock<std::mutex> lock(m_);
    auto isDone = [&] { return finished_.load(std::memory_order_acquire); };
    while (!isDone()) {
        if (watcher) {
            lock.unlock();
            const bool cancel = watcher->waiting(connection_, clock.elapsed() + kQuietMs);
            if (cancel && !cancelled) {
                cancelled = true;
                if (cancel_) cancel_();
            }
            lock.lock();
        }
        doneCv_.wait_for(lock, std::chrono::milliseconds(kWaitSliceMs), isDone);
    }
    lock.unlock();
    if (watcher) watcher->waited();
    cancelled_ = cancelled;
}

void CallThread::perform(void (*invoker)(void*), void* job, std::exception_ptr& error) {
    if (busy_) refuse();
    Busy busy(busy_);
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { loop(); });
        workerId_ = thread_.get_id();
    }
    invoker_ = invoker;
    job_ = job;
    finished_.store(false, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(m_);
        posted_.store(true, std::memory_order_release);
    }
    postedCv_.notify_one();
    auto isDone = [&] { return finished_.load(std::memory_order_acquire); };
    const qint64 from = nowNs();
    if (!spin(isDone, lastCallNs_)) {
        std::unique_lock<std::mutex> lock(m_);
        if (!doneCv_.wait_for(lock, std::chrono::milliseconds(kQuietMs), isDone)) {
            lock.unlock();
            waitWatched();
        }
    }
    lastCallNs_ = nowNs() - from;
    // Even a call that came back well had its link closed by the cancel: what called it stops
    // (a ping's "no answer" must not lead to logging in again, say).
    if (cancelled_) {
        cancelled_ = false;
        if (onCancelled) onCancelled();
        if (WaitWatcher* watcher = waitWatcher()) watcher->cancelled();
    }
    cancelled_ = false;
    if (error) std::rethrow_exception(error);
}

CallThread*& CallThread::current() {
    thread_local CallThread* gate = nullptr;
    return gate;
}

CallThread::Here::Here(CallThread& gate) : gate_(gate), outer_(current()) {
    if (gate.busy_) gate.refuse();
    gate.busy_ = true;
    gate.hereFromNs_ = nowNs();
    gate.hereWatcher_ = waitWatcher();
    gate.watched_ = false;
    gate.cancelled_ = false;
    current() = &gate;
}

CallThread::Here::~Here() {
    current() = outer_;
    gate_.busy_ = false;
    gate_.cancelled_ = false;
}

void CallThread::Here::finish(std::exception_ptr error) {
    current() = outer_;
    WaitWatcher* watcher = gate_.hereWatcher_;
    if (gate_.watched_ && watcher) watcher->waited();
    // Even a call that came back well had its link closed by the cancel: what called it stops.
    if (gate_.cancelled_) {
        gate_.cancelled_ = false;
        if (gate_.onCancelled) gate_.onCancelled();
        if (watcher) watcher->cancelled();
    }
    if (error) std::rethrow_exception(error);
}

void CallThread::tellWatcher(qint64 elapsedMs) {
    watched_ = true;
    // What the watcher lets run meanwhile is not part of the call: a call it asks for on this
    // link is refused.
    struct Outside {
        Outside() : self(current()) { current() = nullptr; }
        ~Outside() { current() = self; }
        CallThread* self;
    } outside;
    const bool cancel = hereWatcher_->waiting(connection_, elapsedMs);
    if (cancel && !cancelled_) {
        cancelled_ = true;
        if (cancel_) cancel_();
    }
}

short CallThread::awaitSocket(int fd, short events, int timeoutMs) {
    CallThread* gate = current();
    const qint64 from = nowNs();
    for (;;) {
        int sliceMs = -1;
        if (gate && gate->hereWatcher_) {
            const qint64 sinceCallMs = (nowNs() - gate->hereFromNs_) / 1000000;
            if (sinceCallMs < kQuietMs) {
                sliceMs = int(kQuietMs - sinceCallMs);
            } else {
                gate->tellWatcher(sinceCallMs);
                sliceMs = kWaitSliceMs;
            }
        }
        if (timeoutMs >= 0) {
            const qint64 leftMs = std::max<qint64>(0, timeoutMs - (nowNs() - from) / 1000000);
            sliceMs = sliceMs < 0 ? int(leftMs) : int(std::min<qint64>(sliceMs, leftMs));
        }
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, sliceMs);
        // An error of the socket itself is for the client library to find and tell.
        if (n > 0) return p.revents ? p.revents : events;
        if (n < 0 && errno != EINTR) return events;
        if (timeoutMs >= 0 && (nowNs() - from) / 1000000 >= timeoutMs) return 0;
    }
}

void CallThread::performAbandonable(std::shared_ptr<Abandonable> job) {
    if (busy_) refuse();
    Busy busy(busy_);
    std::thread([job] {
        try {
            job->run();
        } catch (...) {
            job->error = std::current_exception();
        }
        std::unique_lock<std::mutex> lock(job->m);
        job->done = true;
        job->cv.notify_all();
        // The caller either takes the outcome or has gone; it decides at once either way.
        job->cv.wait(lock, [&] { return job->collected || job->abandoned; });
        if (!job->abandoned) return;
        lock.unlock();
        job->undo();
        {
            std::lock_guard<std::mutex> count(g_abandonedM);
            --g_abandoned;
        }
        g_abandonedCv.notify_all();
    }).detach();

    std::unique_lock<std::mutex> lock(job->m);
    const auto isDone = [&] { return job->done; };
    bool cancelled = false;
    WaitWatcher* watcher = nullptr;
    if (!job->cv.wait_for(lock, std::chrono::milliseconds(kQuietMs), isDone)) {
        watcher = waitWatcher();
        QElapsedTimer clock;
        clock.start();
        while (!job->done) {
            if (watcher) {
                lock.unlock();
                cancelled = watcher->waiting(connection_, clock.elapsed() + kQuietMs);
                lock.lock();
                if (cancelled) break;
            }
            job->cv.wait_for(lock, std::chrono::milliseconds(kWaitSliceMs), isDone);
        }
    }
    if (cancelled) {
        // Even a login that came back meanwhile is undone: the operator asked for the stop.
        job->abandoned = true;
        {
            std::lock_guard<std::mutex> count(g_abandonedM);
            ++g_abandoned;
        }
    } else {
        job->collected = true;
    }
    lock.unlock();
    job->cv.notify_all();
    if (watcher) watcher->waited();
    if (cancelled) {
        watcher->cancelled();
        //: O pedido de conexão de %1 foi abandonado enquanto o servidor não respondia.
        DbError e(QCoreApplication::translate(
                      "Connection", "The login of %1 was given up while the server did not answer")
                      .arg(connection_));
        e.setOrigin(connection_);
        throw e;
    }
    if (job->error) std::rethrow_exception(job->error);
}

}  // namespace db
