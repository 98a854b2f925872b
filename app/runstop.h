#pragma once

// The request to stop the running import: set from a signal handler or by the window, read by the
// window's run views at row boundaries, where they end the run by throwing Stopped. The run code
// itself knows nothing of it.
namespace runstop {

// Ends a run between two rows: the rows already written stay written. Caught silently by the
// window's handler guard, like a silent abort.
struct Stopped {};

// Async-signal-safe.
void request() noexcept;
bool requested() noexcept;
void clear() noexcept;

// Throws Stopped when a stop has been requested.
void checkpoint();

}  // namespace runstop
