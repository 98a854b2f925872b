#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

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

// The arguments after "run": --file FILE first, then the other options over it. A refusal is
// the sentence to write on stderr (exit status kRefused); empty when the plan can run.
struct Parsed {
    Plan plan;
    QString refusal;
};
Parsed parseRun(const QStringList& args);

// Runs the plan; progress and errors go to `err`, the summaries (or the JSON document) to `out`.
// Needs an application object; connects both sides itself.
int execute(const Plan& plan, std::FILE* out, std::FILE* err);

// The whole command, argv being the program's: makes its application (a window-system-free one,
// the offscreen platform when a PDF is asked for), parses and executes.
int runCommand(int argc, char** argv);

}  // namespace console
