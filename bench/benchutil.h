#pragma once

// What every benchmark program shares: sizes, the bench databases, the bare baselines' Firebird
// reader, measured runs in child processes (so peak memory is per run), alternation and the table.

#include <ibase.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "import/importrun.h"
#include "platform/db/connection.h"
#include "run/progress.h"

namespace bench {

// Throws what went wrong; the program's main prints it (or a case's row says it).
[[noreturn]] void fail(const QString& what);

// ------------------------------------------------------------------ sizes and environment

// IC_BENCH_SCALE in (0, 1] lowers every row count (default 1); IC_BENCH_RUNS overrides every
// alternation count.
double scale();
int scaled(int rows);
int runsFor(int defaultRuns);

// The environment scripts/bench.sh gives, for a program started by hand.
void defaultEnvironment();

// ------------------------------------------------------------------ databases

// The Firebird bench database (generated rows) and the MariaDB database every case starts from:
// ic_bench, or the one IC_BENCH_DB names (so a trial run does not disturb a measurement running on
// the same servers).
QString sourcePath();
QString destination();

// Table sizes the bench database holds; scaled runs read the first rows by key.
inline constexpr int kWalkRows = 200000;
inline constexpr int kSectionRows = 50000;
inline constexpr int kPlanRows = 50000;
inline constexpr int kProductRows = 100000;
inline constexpr int kClientRows = 50000;
inline constexpr int kSupplierRows = 50000;

// The rows of each table of a generated source database.
struct SourceSizes {
    int sections = 0;
    int plans = 0;
    int products = 0;
    int clients = 0;
    int suppliers = 0;
    int walk = 0;  // a table of the bench's own, for the bare reading
};
inline constexpr SourceSizes kBenchSizes{kSectionRows, kPlanRows,     kProductRows,
                                         kClientRows,  kSupplierRows, kWalkRows};

// Builds the bench database unless it is there, of this generator's version and complete.
void ensureSourceData();
// The same for a database of other sizes at `path` (in firebirdFolder()); true when it was built.
bool ensureSourceData(const QString& path, const SourceSizes& sizes);
// Where the servers' Firebird databases live (the firebird user must reach them).
QString firebirdFolder();
// Creates the Firebird database file `path` through isql from `statements` (what follows its
// CREATE DATABASE, in the connection's `charset`), `defaultCharset` being the database's. It is
// built under a temporary name and renamed when complete, so a half-built file never carries the
// name and an interrupted build is simply built again.
void createFirebirdDatabase(const QString& path, const QByteArray& charset,
                            const QByteArray& defaultCharset, const QByteArray& statements,
                            const QString& what);
// Drops and re-creates destination() from tests/fixtures/destination.sql.
void freshDestination();
// The same for another destination database, then runs `thenSql` in it (rows a case starts from).
void recreateDestination(const QString& database, const QByteArray& thenSql);

// The program's connections (the test bed's), not yet connected: on the bench databases unless
// told another.
std::unique_ptr<db::Connection> zelvan(const QString& path = sourcePath());
std::unique_ptr<db::Connection> mirova(const QString& database = destination());
// CHECKSUM TABLE of a destination table: equal sums show two runs wrote the same rows.
QString tableChecksum(const QString& table, const QString& database = destination());

// ------------------------------------------------------------------ bare Firebird reading

// A bare libfbclient fetch loop over the bench database (lc_ctype UTF8, so the server turns
// declared charsets into UTF-8, where our connection attaches as NONE and decodes them itself),
// decoding values the way a hand-written loop would: Windows-1252 for charset NONE, UTF-8 for
// declared charsets, exact numbers from their scaled integers, dates by day number.
class BareFbReader {
  public:
    // On the bench database, or on another database file the server can reach.
    explicit BareFbReader(const QString& path = sourcePath());
    ~BareFbReader();
    BareFbReader(const BareFbReader&) = delete;
    BareFbReader& operator=(const BareFbReader&) = delete;

    void open(const QString& sql);
    bool fetch();
    void close();
    qint64 scalar(const QString& sql);  // first column of the first row, as an integer

    int columnCount() const { return int(vars_.size()); }
    int column(const QString& name) const;  // case-insensitive; throws when absent
    bool isNull(int c) const { return ind_[size_t(c)] < 0; }
    // The text form under pt_BR settings: integers plain, exact numbers with a decimal comma and
    // no trailing zeros, dates dd/MM/yyyy, CHAR without its padding; null gives a null QString.
    QString text(int c) const;
    qint64 integer(int c) const;  // unscaled integer columns
    double number(int c) const;   // exact or integer columns
    QDate date(int c) const;

  private:
    struct Var {
        QString name;
        short type = 0;
        short scale = 0;
        short len = 0;
        int charset = 0;
        size_t offset = 0;
    };
    void check(const char* what);
    const char* data(int c) const { return buf_.data() + vars_[size_t(c)].offset; }

    ISC_STATUS_ARRAY st_{};
    isc_db_handle db_ = 0;
    isc_tr_handle tr_ = 0;
    isc_stmt_handle stmt_ = 0;
    std::vector<char> sqlda_;
    std::vector<Var> vars_;
    std::vector<char> buf_;
    std::vector<short> ind_;
};

// ------------------------------------------------------------------ views without a window

struct HeadlessChoices : imp::Choices {
    bool ticked = true;
    bool confirm(const imp::Question&) override { return true; }
    bool clearTicked() const override { return ticked; }
    void untickClear() override { ticked = false; }
};

struct HeadlessProgress : run::Progress {
    void start(int) override {}
    void counter(const QString&) override {}
    void step(int) override {}
    void pump() override {}
};

// ------------------------------------------------------------------ measured runs

// Resident memory figures of this process from /proc/self/status, in KiB.
long statusKb(const char* key);  // "VmHWM", "VmRSS"

// In a child: the clock runs from start() to stop(), memory is VmHWM at stop() against VmRSS
// at start(), CPU is this process's user + system time in between (the client's own work, which
// the disk's swings do not touch); report() prints the one line the parent reads.
class ChildRun {
  public:
    void start();
    void stop();
    void report(const QString& check = {}) const;

  private:
    qint64 startNs_ = 0;
    qint64 ns_ = 0;
    qint64 startCpuUs_ = 0;
    qint64 cpuUs_ = 0;
    qint64 startUserUs_ = 0;
    qint64 userUs_ = 0;
    long rssBeforeKb_ = 0;
    long hwmKb_ = 0;
};

struct Sample {
    double ms = 0;
    double cpuMs = 0;   // user + system time of the child in the measured part
    double userMs = 0;  // the user part of it: the program's own work, without the kernel's
    long hwmKb = 0;     // peak resident memory of the child
    long growthKb = 0;  // peak minus resident memory before the measured part
    QString check;      // what the run produced (checksum), to compare variants
};

// Runs this program again with `args` (child mode) and reads its report; throws when it fails.
Sample runChild(const QStringList& args);

struct Variant {
    QString name;
    QStringList args;             // child arguments
    std::function<void()> reset;  // before each run (may be empty)
};

// Waits until MariaDB has written out what earlier runs left in memory (dirty pages, the redo log
// behind its checkpoint, undo to purge). Its idle page cleaner leaves them until the log is nearly
// full, and then flushes hard during whichever run comes next.
void settleServer();

// Runs every variant `runs` times, rotating the order each round so that no variant always
// runs first, each on a settled server; returns the samples per variant.
QVector<QVector<Sample>> alternate(const QVector<Variant>& variants, int runs);

double medianMs(const QVector<Sample>& s);
double medianCpuMs(const QVector<Sample>& s);
double medianUserMs(const QVector<Sample>& s);
// The median over rounds of a[i].ms / b[i].ms: runs of one round sit next to each other in time,
// so a swing of the disk between rounds moves both sides of a round's ratio alike.
double medianRatio(const QVector<Sample>& a, const QVector<Sample>& b);
long medianGrowthKb(const QVector<Sample>& s);
long maxHwmKb(const QVector<Sample>& s);
// "same" when every run of every variant produced the same check text, else "DIFFERENT".
QString sameChecks(const QVector<QVector<Sample>>& samples);

// ------------------------------------------------------------------ the table

struct Row {
    QString name;
    int rows = 0;
    int runs = 0;
    double ours = 0;
    double base = 0;
    double ratio = -1;    // when not ours / base (e.g. a median of per-round ratios)
    double oursCpu = -1;  // client CPU, when measured
    double baseCpu = -1;
    double target = 0;  // the ratio ours/base must stay at or under it; 0 when none
    QString memory;
    QString note;
};

// A table row from the samples of ours (s[0]) and of the baseline (s[1]): medians and ratio.
Row summarize(const QString& name, int rows, int runs, const QVector<QVector<Sample>>& s,
              double target);

void printTable(const QString& title, const QVector<Row>& rows);
QString mb(long kb);  // "12.3 MB"

// Progress lines go to stderr, so stdout holds the tables only.
void progress(const QString& text);

}  // namespace bench
