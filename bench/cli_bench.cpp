// The command line's door against the bare loops:
//   sequence   `ImportaCaldrin run --runs sections,clients --empty sections,clients` on the bench
//              databases (50,000 sections, then 50,000 clients and the phone pass over them), the
//              program started as a process of its own with its journal on, against the bare
//              section loop followed by the bare client loop with its phone pass.
// Wall time only: the program runs in a process of its own, whose CPU the measured child does
// not see. The whole tables are read (the command reads them whole), so IC_BENCH_SCALE does not
// apply. Usage: cli_bench [sequence]

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "bareloops.h"
#include "benchprogram.h"
#include "benchutil.h"

namespace {

using bench::ChildRun;
using bench::fail;

QString checksums() {
    return bench::tableChecksum(QStringLiteral("cadsecao")) + u',' +
           bench::tableChecksum(QStringLiteral("cadcliente"));
}

void sequenceOurs() {
    QTemporaryDir journals;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("IMPORTACALDRIN_JOURNAL_DIR"), journals.path());
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    ChildRun t;
    t.start();
    program.start(QStringLiteral(IC_PROGRAM),
                  {QStringLiteral("run"), QStringLiteral("--zelvan-database"), bench::sourcePath(),
                   QStringLiteral("--mirova-database"), bench::destination(),
                   QStringLiteral("--runs"), QStringLiteral("sections,clients"),
                   QStringLiteral("--empty"), QStringLiteral("sections,clients")});
    if (!program.waitForStarted(10000)) fail(QStringLiteral("cannot start ") + IC_PROGRAM);
    program.waitForFinished(-1);
    t.stop();
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        fail(QStringLiteral("ImportaCaldrin run ended with %1").arg(program.exitCode()));
    t.report(checksums());
}

void child(const QStringList& args) {
    const QString name = args.value(0), variant = args.value(1);
    const int rows = args.value(2).toInt();
    if (name == QLatin1String("sections")) {
        bench::sectionsBare(rows, bench::Start::Empty);
    } else if (name == QLatin1String("clients")) {
        bench::clientsBare(rows, bench::Start::Empty, true);
    } else if (name == QLatin1String("sequence") && variant == QLatin1String("ours")) {
        sequenceOurs();
    } else {
        fail(QStringLiteral("unknown case ") + name);
    }
}

QVector<bench::Row> sequence(int runs) {
    // The bench database's whole tables: the command reads them whole.
    const int rows = bench::kSectionRows;
    static_assert(bench::kSectionRows == bench::kClientRows);
    bench::progress(QStringLiteral("sequence: %1 sections and %1 clients, %2 alternations")
                        .arg(rows)
                        .arg(runs));
    const QString n = QString::number(rows);
    QVector<QVector<bench::Sample>> s(2);
    const auto ours = [&] {
        bench::freshDestination();
        s[0].append(bench::runChild({QStringLiteral("sequence"), QStringLiteral("ours"), n}));
        bench::progress(QStringLiteral("  ours: %1 ms").arg(s[0].last().ms, 0, 'f', 0));
    };
    const auto bare = [&] {
        bench::freshDestination();
        const bench::Sample a =
            bench::runChild({QStringLiteral("sections"), QStringLiteral("bare"), n});
        const bench::Sample b =
            bench::runChild({QStringLiteral("clients"), QStringLiteral("bare"), n});
        bench::Sample sum;
        sum.ms = a.ms + b.ms;
        sum.check = checksums();
        s[1].append(sum);
        bench::progress(QStringLiteral("  bare: %1 ms").arg(sum.ms, 0, 'f', 0));
    };
    for (int r = 0; r < runs; ++r) {
        if (r % 2) {
            bare();
            ours();
        } else {
            ours();
            bare();
        }
    }
    bench::Row row = bench::summarize(QStringLiteral("sequence"), rows * 2, runs, s, 1.1);
    row.oursCpu = row.baseCpu = -1;
    row.note = QStringLiteral(
                   "tables %1; wall time of the whole program (start, connect, "
                   "journal) against the two bare loops' measured parts")
                   .arg(bench::sameChecks(s));
    return {row};
}

int parentMain(const QStringList& args) {
    const QStringList cases = bench::namedCases(args, {QStringLiteral("sequence")});
    const int runs = bench::runsFor(2);
    bench::ensureSourceData();
    const bench::Table t = bench::measureEach(
        cases, [runs](const QString&) -> QVector<bench::Row> { return sequence(runs); });
    return bench::finish(QStringLiteral("ImportaCaldrin run against the bare loops"), t);
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runProgram(argc, argv, {"cli_bench", child, parentMain});
}
