#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>

#include "actions/migration.h"

// `ImportaCaldrin run`: a whole migration from the command line, without a window. The same
// actions as the window's buttons (actions::perform), on connections made from the same settings
// file and environment, with the same journal.
namespace console {

// The exit statuses: every run ended; an error stopped a run (or a connection failed); an option,
// the migration file or a setting was refused before anything ran. A signal ends with 128 plus
// its number (130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP), a running action stopping
// between two rows.
enum ExitStatus { kEnded = 0, kFailed = 1, kRefused = 2 };

// What the command was asked for.
struct Plan {
    actions::Migration migration;
    QString lists;     // folder the comparisons' lists are written to; empty: none
    bool pdf = false;  // their listings as PDF too
    bool json = false;
};

// What the arguments ask for: a run, or only its help or the version.
enum class Ask { Run, Help, Version };

// The arguments after "run", through QCommandLineParser: --file FILE first, then the other
// options over it; an option given twice is refused (the last would silently win), and so is a
// plan without both databases, or a --lists folder that cannot be written or where a list's name
// is taken by a link. A refusal is the sentence to write on stderr (exit status kRefused); empty
// when the plan can run.
struct Parsed {
    Ask ask = Ask::Run;
    Plan plan;
    QString refusal;
};
Parsed parseRun(const QStringList& args);

// Runs the plan; the start line (the version, each side's server, port and database), progress
// and errors go to `err`, the summaries (or the JSON document) to `out`. Needs an application
// object; connects both sides itself, and checks the products' order against the source table
// before the first run. A summary that cannot be written makes a command that ended well end
// with kFailed, said on `err`.
int execute(const Plan& plan, std::FILE* out, std::FILE* err);

// The whole command, argv being the program's: makes its application (a window-system-free one,
// the offscreen platform when a PDF is asked for, with a private runtime folder when the
// environment names none), parses and executes. `help` gives the text of `run --help`.
int runCommand(int argc, char** argv, const std::function<QString()>& help);

}  // namespace console
