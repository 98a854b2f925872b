#pragma once

// The request to stop the running action: set from a signal handler or by the window, read at row
// boundaries through the run's progress (actions::perform), where the run ends by throwing
// Stopped. The run code itself knows nothing of it.
namespace runstop {

// Ends a run between two rows: the rows already written stay written. Caught silently by the
// window's handler guard, like a silent abort; the command line ends with the signal's status.
struct Stopped {};

// Async-signal-safe. `signo` is the signal that asked for it, 0 when the operator did.
void request(int signo = 0) noexcept;
bool requested() noexcept;
// The last signal that asked for a stop, 0 when none did.
int signal() noexcept;
void clear() noexcept;

// Throws Stopped when a stop has been requested.
void checkpoint();

}  // namespace runstop
