/*
 * Holds a stop request in two process-wide atomics: request() sets them, from a signal handler or
 * the window, checkpoint() turns a set flag into a thrown Stopped, and clear() resets both before
 * the next run.
 */
#include "run/runstop.h"

#include <atomic>

namespace runstop {

namespace {
// Lock-free, so a signal handler may store into them.
std::atomic<bool> g_requested{false};
std::atomic<int> g_signal{0};
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);
}  // namespace

void request(int signo) noexcept {
    // An operator request (signo 0) leaves the last signal number as it was, so signal() still
    // reports an earlier signal.
    if (signo) g_signal.store(signo, std::memory_order_relaxed);
    g_requested.store(true, std::memory_order_relaxed);
}

bool requested() noexcept {
    return g_requested.load(std::memory_order_relaxed);
}

int signal() noexcept {
    return g_signal.load(std::memory_order_relaxed);
}

void clear() noexcept {
    g_requested.store(false, std::memory_order_relaxed);
    g_signal.store(0, std::memory_order_relaxed);
}

void checkpoint() {
    if (requested()) throw Stopped();
}

}  // namespace runstop
