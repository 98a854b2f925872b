#pragma once

// The last step of either door. A login given up by the operator may still wait for its server
// on a thread of its own (see db::CallThread::runAbandonable): it must neither hold the program
// up nor meet the client libraries' exit handlers halfway. When one is still on its way after a
// moment, the journal is written out and the program ends at once; otherwise as usual.
namespace actions {

int endProgram(int status);

}  // namespace actions
