/*
 * Serves as the main of each measuring program and gives its parent the means to measure cases.
 * runProgram tells a child run from argv alone and creates a QApplication only for children that
 * the widgets rule accepts. It then calls the program's child or parent and turns a Stopped or any
 * other exception into the exit code. measureEach gathers each case's rows, and oursAgainstBare
 * alternates one case's "ours" and "bare" child runs. oursAgainstBareWithPeak adds one run of each
 * at a tenth of the rows, so that peakGrowth can compare peak memory growth at two sizes.
 */
#include "benchprogram.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "benchstop.h"

namespace bench {

namespace {

// The offscreen platform says on every window shown that it cannot pass size hints on; in a run
// that shows hundreds, that line would bury everything else on stderr.
void quietSizeHints() {
    // Static because the lambda captures nothing, which lets it convert to the plain function
    // pointer qInstallMessageHandler takes; it reaches the replaced handler through this.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (previous && !message.contains(QLatin1String("propagateSizeHints")))
                previous(type, context, message);
        });
}

// Order matters: index 0 is ours and 1 is bare, as summarize and peakGrowth read them; the child
// arguments look like {"grupos", "ours", "5000"}.
QVector<Variant> oursAndBare(const QString& bcase, int rows, const std::function<void()>& reset) {
    const QString n = QString::number(rows);
    return {{QStringLiteral("ours"), {bcase, QStringLiteral("ours"), n}, reset},
            {QStringLiteral("bare"), {bcase, QStringLiteral("bare"), n}, reset}};
}

}  // namespace

int runProgram(int argc, char** argv, const Program& program) {
    defaultEnvironment();
    // Which application a child needs is known only from argv: Qt reads its arguments once made.
    const bool isChild = argc > 1 && std::strcmp(argv[1], "--child") == 0;
    QStringList childArgs;
    // Only the arguments after "--child" are kept, e.g. {case, variant, rows}, for the widgets
    // rule to judge.
    for (int i = 2; isChild && i < argc; ++i) childArgs << QString::fromLocal8Bit(argv[i]);
    std::unique_ptr<QCoreApplication> app;
    // The rule is asked only for child runs; a parent, or a program without a rule, gets a
    // QCoreApplication.
    if (isChild && program.widgets && program.widgets(childArgs)) {
        quietSizeHints();
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The program path is dropped; a child's list still starts with "--child", hence the second
    // mid(1).
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (isChild) {
            program.child(args.mid(1));
            return 0;
        }
        // Only the parent watches for stop signals; a Stopped it raises reaches afterStop with the
        // program's name and database.
        watchStopSignals();
        return program.parent(args);
    } catch (const Stopped& s) {
        return afterStop(program.name, s, program.database);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program.name, e.what());
        return 1;
    }
}

WidgetRule childVariantIn(const QStringList& variants) {
    // a[1] is the variant: {"grupos", "bare", "5000"} against {"bare"} gives true; a list with
    // fewer than two arguments gives false.
    return [variants](const QStringList& a) { return a.size() > 1 && variants.contains(a[1]); };
}

QStringList namedCases(const QStringList& asked, const QStringList& all) {
    // Every name is checked before any case runs, so an unknown name fails before any measuring.
    for (const QString& c : asked)
        if (!all.contains(c)) fail(QStringLiteral("unknown case ") + c);
    return asked.isEmpty() ? all : asked;
}

Table measureEach(const QStringList& cases,
                  const std::function<QVector<Row>(const QString& name)>& measure) {
    Table t;
    for (const QString& c : cases) {
        try {
            // One case may add several rows.
            t.rows << measure(c);
        } catch (const std::exception& e) {
            t.failed = true;
            Row r;
            r.name = c;
            // The exception's text becomes the row's note; the loop goes on with the next case.
            r.note = QStringLiteral("FAILED: ") + QString::fromUtf8(e.what());
            t.rows << r;
        }
    }
    return t;
}

int finish(const QString& title, const Table& table) {
    printTable(title, table.rows);
    return table.failed ? 1 : 0;
}

QVector<QVector<Sample>> oursAgainstBare(const QString& bcase, int rows, int runs,
                                         const std::function<void()>& reset) {
    progress(QStringLiteral("%1: %2 rows, %3 alternations").arg(bcase).arg(rows).arg(runs));
    // Each child is started after the reset, in alternating order, and the samples come back as
    // {ours, bare}.
    return alternate(oursAndBare(bcase, rows, reset), runs);
}

WithPeak oursAgainstBareWithPeak(const QString& bcase, int rows, int runs,
                                 const std::function<void()>& reset) {
    WithPeak p;
    p.rows = rows;
    // At least 100 rows: 5000 rows gives 500, while 600 gives 100 rather than 60.
    p.tenth = std::max(100, rows / 10);
    p.whole = oursAgainstBare(bcase, rows, runs, reset);
    progress(QStringLiteral("%1: peak memory at %2 rows").arg(bcase).arg(p.tenth));
    // A single alternation, so small[0] and small[1] each hold one sample.
    p.small = alternate(oursAndBare(bcase, p.tenth, reset), 1);
    return p;
}

QString WithPeak::peakGrowth() const {
    // Arguments go in placeholder order: the small and whole growth of ours with their row counts,
    // then bare's small and whole growth.
    return QStringLiteral("peak growth ours +%1 @%2, +%3 @%4; bare +%5, +%6")
        .arg(mb(medianGrowthKb(small[0])))
        .arg(tenth)
        .arg(mb(medianGrowthKb(whole[0])))
        .arg(rows)
        .arg(mb(medianGrowthKb(small[1])), mb(medianGrowthKb(whole[1])));
}

}  // namespace bench
