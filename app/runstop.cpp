#include "app/runstop.h"

#include <atomic>

namespace runstop {

namespace {
// Lock-free, so a signal handler may store into it.
std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

void request() noexcept {
    g_requested.store(true, std::memory_order_relaxed);
}

bool requested() noexcept {
    return g_requested.load(std::memory_order_relaxed);
}

void clear() noexcept {
    g_requested.store(false, std::memory_order_relaxed);
}

void checkpoint() {
    if (requested()) throw Stopped();
}

}  // namespace runstop
