#pragma once

// The shape every measuring program shares. One executable is both the parent, which alternates
// measured runs and prints the table, and (started again with --child) one measured run; a signal
// stops it cleanly; each case is measured on its own, so one failing still leaves the others' rows.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "benchutil.h"

namespace bench {

using WidgetRule = std::function<bool(const QStringList& childArgs)>;

struct Program {
    const char* name = "";  // "import_bench": the start of its error and stop lines
    std::function<void(const QStringList& childArgs)> child;
    std::function<int(const QStringList& args)> parent;  // returns the exit code
    // Whether a child run with these arguments shows widgets and so needs a QApplication (the
    // others stay on a QCoreApplication, which loads no platform plugin); none do when empty.
    WidgetRule widgets = {};
    // The destination database its runs write, dropped when a signal stops the program; none when
    // empty.
    QString database = destination();
};

// The program's main: environment, the Qt application, child or parent, and the exit code.
int runProgram(int argc, char** argv, const Program& program);

// Children whose variant (their second argument, after the case) is one of these show widgets.
WidgetRule childVariantIn(const QStringList& variants);

// The cases named on the command line, or all of them when none is; throws on an unknown name.
QStringList namedCases(const QStringList& asked, const QStringList& all);

// The rows of every case in turn. A case that throws gets one row saying why and marks the table
// failed; the cases after it are still measured.
struct Table {
    QVector<Row> rows;
    bool failed = false;
};
Table measureEach(const QStringList& cases,
                  const std::function<QVector<Row>(const QString& name)>& measure);
// Prints the table under its title; returns the parent's exit code, 1 when a case failed.
int finish(const QString& title, const Table& table);

// Ours against the bare loop at `rows`, alternated `runs` times: each child gets
// {bcase, "ours" or "bare", rows}, each run starts after `reset`.
QVector<QVector<Sample>> oursAgainstBare(const QString& bcase, int rows, int runs,
                                         const std::function<void()>& reset);

// The same, then once each at a tenth of the size, for how peak memory grows with the rows.
struct WithPeak {
    int rows = 0;
    int tenth = 0;
    QVector<QVector<Sample>> whole;  // ours, bare at `rows`
    QVector<QVector<Sample>> small;  // ours, bare at `tenth`
    // "peak growth ours +A @tenth, +B @rows; bare +C, +D"
    QString peakGrowth() const;
};
WithPeak oursAgainstBareWithPeak(const QString& bcase, int rows, int runs,
                                 const std::function<void()>& reset);

}  // namespace bench
