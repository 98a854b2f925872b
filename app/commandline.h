#pragma once

#include <QString>

// The program's own arguments: --help and --version; "run" as the first argument, a scripted
// migration without a window (its options are console::parseRun's); Qt's own options
// (-platform vnc:port=5900, -style ..., -display ...) pass through to Qt, and anything else is
// refused.
namespace cli {

enum class Action { Run, Script, Help, Version, Refuse };

struct Outcome {
    Action action = Action::Run;
    QString text;      // what to print (stdout for help and version, stderr for a refusal)
    int exitCode = 0;  // when not Run
};

Outcome parse(int argc, const char* const* argv);

}  // namespace cli
