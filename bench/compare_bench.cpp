// The comparisons against bare loops doing the same look-ups (and writes):
//   prices   cmp::comparePrices over 100,000 products, one in a hundred priced differently
//   stock    cmp::compareStock over 100,000 stock rows, a tenth needing a last-sale date, one in a
//            hundred with a different quantity
//   grid     every product priced differently: ours headless, ours on the window's grid, bare;
//            what the grid costs per listed row
// Prices and stock also give the peak memory growth at a tenth of the size and at the whole.
// The baselines read Firebird through a bare libfbclient loop (bench::BareFbReader) and look up
// and write through the MariaDB client library's prepared statements (bench::BareStatement) with
// autocommit; they keep the listed rows as texts too. Source rows live in a database of this
// program's own (compare_bench.fdb), the destination in ic_bench_compare, so other benchmarks
// running meanwhile are not disturbed. Usage: compare_bench [prices] [stock] [grid]   (all when
// none named)

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

#include "app/resultgridview.h"
#include "app/runviews.h"
#include "bareloops.h"
#include "benchprogram.h"
#include "benchutil.h"
#include "compare/pricecompare.h"
#include "compare/stockcompare.h"
#include "platform/db/query.h"
#include "platform/db/textforms.h"
#include "platform/ui/gauge.h"
#include "platform/ui/stringgrid.h"

namespace {

using bench::BareFbReader;
using bench::BareStatement;
using bench::ChildRun;
using bench::fail;

constexpr int kRows = 100000;
constexpr int kDataVersion = 1;
// IC_BENCH_COMPARE_DB names another destination database, for a child run by hand meanwhile.
const QString kDestination =
    qEnvironmentVariable("IC_BENCH_COMPARE_DB", QStringLiteral("ic_bench_compare"));

QString sourcePath() {
    return QFileInfo(bench::sourcePath()).absolutePath() + QStringLiteral("/compare_bench.fdb");
}

// ------------------------------------------------------------------ data

// Source: products priced MOD(i * 37, 99999) / 100 + 0.99; one stock row per product, each with a
// last-sale date; descriptions that sort as the codes do.
const char* const kSourceScript = R"(
CREATE TABLE produtoS (procod INTEGER, proprc1 NUMERIC(15,2), descricao VARCHAR(60));
CREATE TABLE produto (procod INTEGER, prodes VARCHAR(60));
CREATE TABLE estoque (procod INTEGER, datultsai DATE, estatu NUMERIC(15,3));
CREATE TABLE compare_meta (version INTEGER);
COMMIT;
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE i INTEGER = 1;
BEGIN
  WHILE (i <= @ROWS@) DO BEGIN
    INSERT INTO produtoS VALUES (:i, MOD(:i * 37, 99999) * 0.01 + 0.99, 'Açúcar nº ' || :i);
    INSERT INTO produto VALUES (:i, 'Produto ' || LPAD(CAST(:i AS VARCHAR(6)), 6, '0'));
    INSERT INTO estoque VALUES (:i, DATEADD(MOD(:i, 3000) DAY TO DATE '2015-01-01'),
                                MOD(:i * 13, 5000) * 0.5);
    i = i + 1;
  END
END^
SET TERM ; ^
INSERT INTO compare_meta VALUES (@VERSION@);
COMMIT;
)";

bool sourceReady() {
    try {
        BareFbReader r(sourcePath());
        return r.scalar(QStringLiteral("select max(version) from compare_meta")) == kDataVersion &&
               r.scalar(QStringLiteral("select count(*) from estoque")) == kRows;
    } catch (const std::exception&) {
        return false;
    }
}

void ensureSource() {
    if (sourceReady()) return;
    bench::progress(QStringLiteral("building %1 (once)...").arg(sourcePath()));
    QString script = QString::fromUtf8(kSourceScript);
    script.replace(QStringLiteral("@ROWS@"), QString::number(kRows));
    script.replace(QStringLiteral("@VERSION@"), QString::number(kDataVersion));
    bench::createFirebirdDatabase(sourcePath(), "UTF8", "UTF8", script.toUtf8(),
                                  QStringLiteral("generating the comparison rows"));
    if (!sourceReady()) fail(QStringLiteral("the comparison database is incomplete"));
}

// A fresh destination whose cadprod matches the source but for one product in a hundred (price
// and stock), or every product's price when `allDiffer`; a tenth of the products have no
// last-sale date.
void freshDestination(bool allDiffer) {
    bench::recreateDestination(
        kDestination,
        QByteArray("\nINSERT INTO cadprod (codprod, descricao, punit, qtestoque, dtultvenda)\n"
                   "SELECT seq, CONCAT('Produto ', seq), MOD(seq * 37, 99999) * 0.01 + 0.99 + ") +
            (allDiffer ? "1" : "IF(MOD(seq, 100) = 0, 1, 0)") +
            ",\n  MOD(seq * 13, 5000) * 0.5 + IF(MOD(seq, 100) = 50, 1, 0),\n"
            "  IF(MOD(seq, 10) = 0, NULL, '2010-01-01') FROM mysql.seq_1_to_" +
            QByteArray::number(kRows) + ";\n");
}

QString priceSql(int rows) {
    return QStringLiteral("select * from produtoS where procod <= %1").arg(rows);
}

QStringList stockLines(int rows) {
    return {
        QStringLiteral("select produto.procod,produto.prodes,estoque.datultsai "),
        QStringLiteral(",estoque.estatu"), QStringLiteral("from produto,estoque"),
        QStringLiteral("where produto.procod=estoque.procod and produto.procod <= %1").arg(rows),
        QStringLiteral("order by produto.prodes")};
}

// Every plain session of this program is on its own destination, not on ic_bench.
QString check(int listed) {
    return QStringLiteral("listed=%1 ").arg(listed) +
           bench::tableChecksum(QStringLiteral("cadprod"), kDestination);
}

// ------------------------------------------------------------------ our side

// Keeps the listed rows as the window's grid would, without a widget.
struct HeadlessGrid : cmp::ResultGrid {
    QVector<QStringList> rows;
    int listed = 0;
    void start(const QVector<cmp::Heading>& headings) override {
        rows.clear();
        QStringList header;
        for (const cmp::Heading& h : headings) header << h.text;
        rows << header;
    }
    void list(int, const QStringList& cells) override { rows << cells; }
    void finish(int n) override { listed = n; }
};

// The window's gauge, counter label and result grid, shown (offscreen) so repaints really paint.
struct WindowControls {
    QWidget window;
    QLabel* counter = new QLabel(QStringLiteral("PRODUTOS"));
    ui::Gauge* gauge = new ui::Gauge;
    ui::StringGrid* grid = new ui::StringGrid(7, 1);

    WindowControls() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(counter);
        layout->addWidget(gauge);
        layout->addWidget(grid);
        window.resize(800, 500);
        window.show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
};

void ours(const QString& bcase, int rows, bool onWindow) {
    const auto zelvan = bench::zelvan(sourcePath());
    const auto mirova = bench::mirova(kDestination);
    zelvan->connect();
    mirova->connect();
    db::Query sourceCount(QStringLiteral("qryConta"), *zelvan,
                          QStringLiteral("select * from secao"));
    db::Query destinationLookup(QStringLiteral("qryTeste"), *mirova);
    db::Query productWriter(QStringLiteral("tblProd"), *mirova,
                            QStringLiteral("select * from cadprod"));
    const bool stock = bcase == QLatin1String("stock");
    db::Query source(stock ? QStringLiteral("qryEstoque") : QStringLiteral("qryProd"), *zelvan);
    if (stock) {
        for (const QString& line : stockLines(rows)) source.SQL().Add(line);
    } else {
        source.SQL().SetText(priceSql(rows));
    }

    std::unique_ptr<WindowControls> w;
    std::unique_ptr<run::Progress> view;
    std::unique_ptr<cmp::ResultGrid> grid;
    HeadlessGrid* headless = nullptr;
    if (onWindow) {
        w = std::make_unique<WindowControls>();
        view = std::make_unique<WindowProgress>(w->counter, w->gauge);
        grid = std::make_unique<WindowResultGrid>(w->grid);
    } else {
        view = std::make_unique<bench::HeadlessProgress>();
        grid = std::make_unique<HeadlessGrid>();
        headless = static_cast<HeadlessGrid*>(grid.get());
    }
    ChildRun t;
    t.start();
    if (stock) {
        cmp::compareStock(source, sourceCount, destinationLookup, productWriter, *grid, *view);
    } else {
        cmp::comparePrices(source, sourceCount, destinationLookup, *grid, *view);
    }
    t.stop();
    t.report(check(headless ? headless->listed : w->grid->listedRows()));
}

// ------------------------------------------------------------------ bare side

// A destination DECIMAL as the operator reads it: decimal comma, no trailing zeros.
QString decimalText(const QString& text) {
    if (text.isNull()) return QString();
    QString s = text;
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    s.replace(u'.', u',');
    return s;
}

void pricesBare(int rows) {
    testbed::MariadbClient c(kDestination);
    BareFbReader r(sourcePath());
    const QString sql = priceSql(rows);
    ChildRun t;
    t.start();
    r.scalar(bench::countSql(sql));
    r.open(sql);
    BareStatement sel(
        c, QStringLiteral("select codprod,descricao,punit from cadprod where codprod = ?"));
    const int code = r.column(QStringLiteral("procod")),
              price = r.column(QStringLiteral("proprc1"));
    QVector<QStringList> listed;
    while (r.fetch()) {
        sel.bind(0, qlonglong(r.integer(code)));
        sel.execute();
        if (sel.next()) {
            const QString ours = r.text(price);
            const QString theirs = decimalText(sel.text(2));
            if (ours != theirs)
                listed.append(
                    {sel.text(0), sel.text(1), ours, theirs,
                     db::textform::formatFloat(r.number(price) - sel.text(2).toDouble())});
        }
        sel.finish();
    }
    r.close();
    t.stop();
    t.report(check(int(listed.size())));
}

void stockBare(int rows) {
    testbed::MariadbClient c(kDestination);
    BareFbReader r(sourcePath());
    const QString sql = stockLines(rows).join(u'\n');
    ChildRun t;
    t.start();
    r.scalar(bench::countSql(sql));
    r.open(sql);
    BareStatement sel(
        c, QStringLiteral(
               "select codprod,descricao,qtestoque,dtultvenda from cadprod where codprod = ?"));
    BareStatement upd(c, QStringLiteral("update cadprod set dtultvenda = ? where codprod = ?"));
    const int code = r.column(QStringLiteral("procod")),
              date = r.column(QStringLiteral("datultsai")),
              stock = r.column(QStringLiteral("estatu"));
    QVector<QStringList> listed;
    while (r.fetch()) {
        const qlonglong key = r.integer(code);
        sel.bind(0, key);
        sel.execute();
        if (sel.next()) {
            if (!r.isNull(date) && sel.text(3).isNull()) {
                upd.bind(0, r.date(date));
                upd.bind(1, key);
                upd.execute();
            }
            const double ours = r.isNull(stock) ? 0 : r.number(stock);
            const double theirs = sel.text(2).toDouble();
            if (ours != theirs)
                listed.append({sel.text(0), sel.text(1), r.text(stock), decimalText(sel.text(2)),
                               db::textform::formatFloat(ours - theirs)});
        }
        sel.finish();
    }
    r.close();
    t.stop();
    t.report(check(int(listed.size())));
}

void child(const QStringList& args) {
    const QString bcase = args.value(0), variant = args.value(1);
    const int rows = args.value(2).toInt();
    if (variant == QLatin1String("bare")) {
        bcase == QLatin1String("stock") ? stockBare(rows) : pricesBare(rows);
    } else {
        ours(bcase, rows, variant == QLatin1String("window"));
    }
}

// ------------------------------------------------------------------ the parent

bench::Variant variant(const QString& bcase, const QString& which, int rows, bool allDiffer) {
    const QString name = allDiffer ? which + QStringLiteral("-all") : which;
    return {
        name, {bcase, which, QString::number(rows)}, [allDiffer] { freshDestination(allDiffer); }};
}

bench::Row row(const QString& name, int rows, int runs, const QVector<QVector<bench::Sample>>& s,
               double target) {
    bench::Row r = bench::summarize(name, rows, runs, s, target);
    r.note = QStringLiteral("results %1 (%2)")
                 .arg(bench::sameChecks(s), s[0][0].check.section(u' ', 0, 0));
    return r;
}

// Ours against the bare loop at the whole size, alternated, then once each at a tenth of it for
// peak memory.
QVector<bench::Row> againstBare(const QString& bcase, int runs) {
    const bench::WithPeak p = bench::oursAgainstBareWithPeak(bcase, bench::scaled(kRows), runs,
                                                             [] { freshDestination(false); });
    bench::Row r = row(bcase, p.rows, runs, p.whole, 1.2);
    r.memory = p.peakGrowth();
    return {r};
}

// Every product listed: ours headless against bare; then ours on the window listing every product
// against ours on the window listing one in a hundred, so what remains is the grid's cost per
// listed row (the window's per-row cost, counter, gauge and message pump, is in both).
QVector<bench::Row> grid(int runs) {
    const int rows = bench::scaled(kRows);
    const QString c = QStringLiteral("prices");
    bench::progress(QStringLiteral("grid: %1 rows, %2 alternations").arg(rows).arg(runs));
    const auto s = bench::alternate({variant(c, QStringLiteral("ours"), rows, true),
                                     variant(c, QStringLiteral("bare"), rows, true),
                                     variant(c, QStringLiteral("window"), rows, true),
                                     variant(c, QStringLiteral("window"), rows, false)},
                                    runs);
    bench::Row all = row(QStringLiteral("all listed"), rows, runs, {s[0], s[1]}, 1.2);
    const int fewListed = s[3][0].check.section(u' ', 0, 0).section(u'=', 1).toInt();
    const int moreListed = rows - fewListed;
    bench::Row grid = row(QStringLiteral("  window all/few"), rows, runs, {s[2], s[3]}, 0);
    grid.note = QStringLiteral(
                    "%1 more rows listed cost %2 us each wall, %3 us client CPU; window vs "
                    "headless %4, window vs bare %5")
                    .arg(moreListed)
                    .arg((grid.ours - grid.base) * 1000.0 / moreListed, 0, 'f', 1)
                    .arg((grid.oursCpu - grid.baseCpu) * 1000.0 / moreListed, 0, 'f', 1)
                    .arg(bench::medianRatio(s[2], s[0]), 0, 'f', 2)
                    .arg(bench::medianRatio(s[2], s[1]), 0, 'f', 2);
    grid.memory =
        QStringLiteral("peak growth window +%1 all, +%2 few; headless +%3 all")
            .arg(bench::mb(bench::medianGrowthKb(s[2])), bench::mb(bench::medianGrowthKb(s[3])),
                 bench::mb(bench::medianGrowthKb(s[0])));
    return {all, grid};
}

int parentMain(const QStringList& args) {
    const QStringList cases = bench::namedCases(
        args, {QStringLiteral("prices"), QStringLiteral("stock"), QStringLiteral("grid")});
    const int runs = bench::runsFor(3);
    ensureSource();
    const bench::Table t = bench::measureEach(cases, [runs](const QString& c) {
        return c == QLatin1String("grid") ? grid(runs) : againstBare(c, runs);
    });
    return bench::finish(
        QStringLiteral("compare_bench (scale %1; %2 alternations; each run a fresh process on a "
                       "fresh %3; ours/base ms: medians; ratio: median of the rounds' ours/base; "
                       "baselines read Firebird through bare libfbclient)")
            .arg(bench::scale())
            .arg(runs)
            .arg(kDestination),
        t);
}

}  // namespace

int main(int argc, char** argv) {
    // Only the comparison on the window's controls needs widgets.
    return bench::runProgram(argc, argv,
                             {"compare_bench", child, parentMain,
                              bench::childVariantIn({QStringLiteral("window")}), kDestination});
}
