#include "actions/programend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/db/callthread.h"
#include "run/journal.h"

namespace actions {

namespace {
// Long enough for a login that has just been answered to log out again.
constexpr int kGraceMs = 300;
}  // namespace

int endProgram(int status) {
    if (db::awaitAbandonedCalls(kGraceMs)) return status;
    if (run::Journal* journal = run::Journal::session()) journal->flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace actions
