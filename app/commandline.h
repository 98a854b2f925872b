#pragma once

#include <QString>

// The program's own arguments: --help and --version; "run" as the first argument, a scripted
// migration without a window (everything after it is console::parseRun's, --help included); Qt's
// own options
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

// The program's help (--help), which the manual page is made from; and the help of
// `ImportaCaldrin run --help`. In the installed catalogue's language: Brazilian Portuguese in the
// program, the English source texts where no catalogue is installed.
QString helpText();
QString runHelpText();

}  // namespace cli
