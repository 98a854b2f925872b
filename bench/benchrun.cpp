// Measured runs in child processes, their alternation, and the table of ratios.
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <tuple>

#include "benchinternal.h"
#include "benchstop.h"
#include "benchutil.h"
#include "platform/db/firebird.h"
#include "platform/db/firebird_charset.h"
#include "platform/db/settings.h"
#include "platform/db/textforms.h"

namespace bench {

// ------------------------------------------------------------------ measured runs

long statusKb(const char* key) {
    // Returns the number from a line such as "VmHWM:   20480 kB", here 20480, or -1 when the file
    // cannot be read or the key is absent.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // The colon keeps a key from matching a longer key that starts with the same letters.
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

namespace {
qint64 nowNs() {
    timespec ts;
    // A monotonic clock, so a change of the wall clock does not change the measured time.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
qint64 us(const timeval& t) {
    return qint64(t.tv_sec) * 1000000 + t.tv_usec;
}
// CPU time of this process so far: user + system, and user alone.
std::pair<qint64, qint64> cpuUs() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return {us(u.ru_utime) + us(u.ru_stime), us(u.ru_utime)};
}
}  // namespace

void ChildRun::start() {
    // Resets VmHWM to the current resident size, so the peak is the measured part's own.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // If the file cannot be opened, VmHWM keeps the process's earlier peak, and hwm and growth
    // then cover more than the measured part.
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    rssBeforeKb_ = statusKb("VmRSS");
    std::tie(startCpuUs_, startUserUs_) = cpuUs();
    startNs_ = nowNs();
    // ns_ stays -1 until stop, so a report before stop shows a negative time.
    ns_ = -1;
}

void ChildRun::stop() {
    ns_ = nowNs() - startNs_;
    std::tie(cpuUs_, userUs_) = cpuUs();
    cpuUs_ -= startCpuUs_;
    userUs_ -= startUserUs_;
    // report's growth is this peak minus the resident size at start: a peak of 30000 kB over 20000
    // kB gives growth=10000.
    hwmKb_ = statusKb("VmHWM");
}

void ChildRun::report(const QString& check) const {
    // QString::arg fills the lowest-numbered placeholder first, so the six args go to %1 to %6
    // (ms, hwm, growth, check, cpu, user), whatever their order in the text. An empty check prints
    // as "-" to keep the field one token for runChild's split.
    const QString line =
        QStringLiteral("BENCH-RESULT ms=%1 cpu=%5 user=%6 hwm=%2 growth=%3 check=%4\n")
            .arg(double(ns_) / 1e6, 0, 'f', 2)
            .arg(hwmKb_)
            .arg(hwmKb_ - rssBeforeKb_)
            .arg(check.isEmpty() ? QStringLiteral("-") : check)
            .arg(double(cpuUs_) / 1e3, 0, 'f', 2)
            .arg(double(userUs_) / 1e3, 0, 'f', 2);
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

Sample runChild(const QStringList& args) {
    QProcess p;
    // The child's stderr passes straight to the terminal; only stdout is captured, for the result
    // line.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    if (!p.waitForStarted(10000)) fail(QStringLiteral("cannot start a child run"));
    waitOrStop(p, -1);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // A crash or nonzero exit fails the run even when a result line was printed.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(
            QStringLiteral("child run %1 failed (exit %2)").arg(args.join(u' ')).arg(p.exitCode()));
    for (const QString& line : out.split(u'\n')) {
        if (!line.startsWith(QLatin1String("BENCH-RESULT "))) continue;
        Sample s;
        // mid(13) skips "BENCH-RESULT "; unknown keys are ignored, and only the first result line
        // is used.
        for (const QString& part : line.mid(13).split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype eq = part.indexOf(u'=');
            const QString key = part.left(eq), value = part.mid(eq + 1);
            if (key == QLatin1String("ms")) s.ms = value.toDouble();
            if (key == QLatin1String("cpu")) s.cpuMs = value.toDouble();
            if (key == QLatin1String("user")) s.userMs = value.toDouble();
            if (key == QLatin1String("hwm")) s.hwmKb = value.toLong();
            if (key == QLatin1String("growth")) s.growthKb = value.toLong();
            if (key == QLatin1String("check")) s.check = value;
        }
        return s;
    }
    fail(QStringLiteral("child run %1 printed no result").arg(args.join(u' ')));
}

QVector<QVector<Sample>> alternate(const QVector<Variant>& variants, int runs) {
    QVector<QVector<Sample>> out(variants.size());
    for (int r = 0; r < runs; ++r) {
        for (int k = 0; k < variants.size(); ++k) {
            // Rotating the start each round: with two variants, round 0 runs ours then bare and
            // round 1 bare then ours, so neither always goes first; out[v] still gathers each
            // variant's samples in its own vector.
            const int v = (k + r) % int(variants.size());
            if (variants[v].reset) variants[v].reset();
            settleServer();
            const Sample s = runChild(variants[v].args);
            progress(QStringLiteral("  %1 run %2/%3: %4 ms (client CPU %5 ms)")
                         .arg(variants[v].name)
                         .arg(r + 1)
                         .arg(runs)
                         .arg(s.ms, 0, 'f', 0)
                         .arg(s.cpuMs, 0, 'f', 0));
            out[v].append(s);
        }
    }
    return out;
}

namespace {
double median(QVector<double> v) {
    // Sorts its own copy; an even count averages the middle two, e.g. {3,1,4,2} gives 2.5; an
    // empty list gives 0.
    std::sort(v.begin(), v.end());
    if (v.isEmpty()) return 0;
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
}  // namespace

double medianMs(const QVector<Sample>& s) {
    QVector<double> v;
    for (const Sample& x : s) v << x.ms;
    return median(v);
}

double medianRatio(const QVector<Sample>& a, const QVector<Sample>& b) {
    QVector<double> v;
    // One ratio per round, pairing the i-th samples; pairs with a zero base time are skipped, and
    // the median of these ratios can differ from the ratio of the medians.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (b[i].ms > 0) v << a[i].ms / b[i].ms;
    return median(v);
}

double medianUserMs(const QVector<Sample>& s) {
    QVector<double> v;
    for (const Sample& x : s) v << x.userMs;
    return median(v);
}

double medianCpuMs(const QVector<Sample>& s) {
    QVector<double> v;
    for (const Sample& x : s) v << x.cpuMs;
    return median(v);
}

long medianGrowthKb(const QVector<Sample>& s) {
    QVector<long> v;
    for (const Sample& x : s) v << x.growthKb;
    std::sort(v.begin(), v.end());
    // For an even count this takes the upper middle without averaging: {10, 20} gives 20.
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

long maxHwmKb(const QVector<Sample>& s) {
    long m = 0;
    // Starts at 0, so samples that reported -1 never become the maximum.
    for (const Sample& x : s) m = std::max(m, x.hwmKb);
    return m;
}

QString sameChecks(const QVector<QVector<Sample>>& samples) {
    QString first;
    for (const auto& runs : samples) {
        for (const Sample& s : runs) {
            // The first non-empty check becomes the reference, and every sample of every variant
            // must match it, so ours and bare must report the same table checksum.
            if (first.isEmpty()) first = s.check;
            if (s.check != first) return QStringLiteral("DIFFERENT");
        }
    }
    return QStringLiteral("same");
}

// ------------------------------------------------------------------ the table

QString mb(long kb) {
    // 15360 kB gives "15.0 MB".
    return QStringLiteral("%1 MB").arg(kb / 1024.0, 0, 'f', 1);
}

void progress(const QString& text) {
    std::fputs((text + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

void printTable(const QString& title, const QVector<Row>& rows) {
    QString out = QStringLiteral("\n%1\n").arg(title);
    const QString header = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8  %9  %10\n")
                               .arg(QStringLiteral("case"), -16)
                               .arg(QStringLiteral("rows"), 7)
                               .arg(QStringLiteral("runs"), 4)
                               .arg(QStringLiteral("ours ms"), 9)
                               .arg(QStringLiteral("base ms"), 9)
                               .arg(QStringLiteral("ratio"), 6)
                               .arg(QStringLiteral("target"), 7)
                               .arg(QString(), 4)
                               .arg(QStringLiteral("client CPU ms ours/base"), -25)
                               .arg(QStringLiteral("memory / notes"));
    out += header;
    // The rule line runs 20 characters past the header.
    out += QString(header.size() + 20, u'-') + u'\n';
    for (const Row& r : rows) {
        // Judged on the ratio as printed, two decimals.
        const double raw = r.ratio >= 0 ? r.ratio : (r.base > 0 ? r.ours / r.base : 0);
        const double ratio = std::round(raw * 100) / 100;
        const QString verdict =
            r.target <= 0 ? QString()
                          : (ratio <= r.target ? QStringLiteral("ok") : QStringLiteral("MISS"));
        QString cpu;
        // The CPU column is filled only when both times are known and base is above zero, so the
        // division never meets zero.
        if (r.oursCpu >= 0 && r.baseCpu > 0) {
            cpu = QStringLiteral("%1/%2 (%3)")
                      .arg(r.oursCpu, 0, 'f', 0)
                      .arg(r.baseCpu, 0, 'f', 0)
                      .arg(r.oursCpu / r.baseCpu, 0, 'f', 2);
        }
        QString notes = r.memory;
        if (!r.note.isEmpty())
            notes += (notes.isEmpty() ? QString() : QStringLiteral("; ")) + r.note;
        // Negative field widths left-align the name and CPU columns.
        out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8  %9  %10\n")
                   .arg(r.name, -16)
                   .arg(r.rows, 7)
                   .arg(r.runs, 4)
                   .arg(r.ours, 9, 'f', 0)
                   .arg(r.base, 9, 'f', 0)
                   .arg(ratio, 6, 'f', 2)
                   .arg(r.target > 0 ? QStringLiteral("<=") + QString::number(r.target, 'g', 3)
                                     : QStringLiteral("-"),
                        7)
                   .arg(verdict, 4)
                   .arg(cpu, -25)
                   .arg(notes);
    }
    std::fputs(out.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

Row summarize(const QString& name, int rows, int runs, const QVector<QVector<Sample>>& s,
              double target) {
    Row r;
    r.name = name;
    r.rows = rows;
    r.runs = runs;
    // s[0] is ours and s[1] is the bare base; the ratio is the median of the per-round ratios, not
    // ours over base.
    r.ours = medianMs(s[0]);
    r.base = medianMs(s[1]);
    r.ratio = medianRatio(s[0], s[1]);
    r.oursCpu = medianCpuMs(s[0]);
    r.baseCpu = medianCpuMs(s[1]);
    r.target = target;
    return r;
}

}  // namespace bench
