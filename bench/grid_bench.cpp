// The source grids on a large table (the bench database's 10-column walk table, 200,000 rows):
//   open   the query opened and shown in a data grid until its first screen is drawn, against a
//          bare libfbclient loop reading the whole table (only the first screen should be read);
//   sort   a title click's work: every row read, then ordered in memory by a text column (by the
//          regional collation) or by an exact number, against the same bare loop reading the
//          whole table; the sorted grid's peak memory is reported.
// Usage: grid_bench [rows]   (default 200,000 × IC_BENCH_SCALE)
// Each run is a child process of its own, so its peak memory is its own; variants alternate.

#include <QApplication>

#include "app/dbgrid.h"
#include "bareloops.h"
#include "benchprogram.h"
#include "benchutil.h"
#include "platform/db/query.h"
#include "platform/db/textforms.h"

namespace {

using bench::ChildRun;

QString walkSql(int rows) {
    return bench::sourceSql("walk", "id", rows);
}

void openOurs(int rows) {
    auto z = bench::zelvan();
    z->connect();
    db::Query q(QStringLiteral("qryProd"), *z, walkSql(rows));
    DbGrid grid;
    grid.resize(830, 400);
    ChildRun run;
    run.start();
    q.Open();
    grid.setQuery(q);
    grid.show();
    QCoreApplication::processEvents();
    grid.repaint();
    run.stop();
    run.report(QStringLiteral("fetched=%1").arg(q.rowsAvailable()));
    grid.detachQuery();
}

void sortOurs(int rows, const QString& order) {
    auto z = bench::zelvan();
    z->connect();
    db::Query q(QStringLiteral("qryProd"), *z, walkSql(rows));
    ChildRun run;
    run.start();
    q.Open();
    q.SetIndexFieldNames(order);
    q.First();
    run.stop();
    const int col = q.findColumn(order.section(QLatin1Char(' '), 0, 0));
    QString first = q.FieldByName(QStringLiteral("id")).AsString();
    run.report(QStringLiteral("rows=%1,first=%2,key=%3")
                   .arg(q.RecordCount())
                   .arg(first, db::textform::toText(q.valueAt(0, col))));
}

void readBare(int rows) {
    bench::BareFbReader r;
    ChildRun run;
    run.start();
    r.open(walkSql(rows));
    qint64 n = 0, sum = 0;
    while (r.fetch()) {
        for (int c = 0; c < r.columnCount(); ++c) sum += r.text(c).size();
        ++n;
    }
    r.close();
    run.stop();
    run.report(QStringLiteral("rows=%1,chars=%2").arg(n).arg(sum));
}

void child(const QStringList& args) {
    const QString name = args.value(0);
    const int rows = args.value(1).toInt();
    if (name == QLatin1String("open"))
        openOurs(rows);
    else if (name == QLatin1String("text"))
        sortOurs(rows, QStringLiteral("descricao ASC"));
    else if (name == QLatin1String("number"))
        sortOurs(rows, QStringLiteral("preco DESC"));
    else if (name == QLatin1String("bare"))
        readBare(rows);
    else
        bench::fail(QStringLiteral("unknown case"));
}

int parentMain(const QStringList& args) {
    bool given = false;
    const int asked = args.value(0).toInt(&given);
    const int rows =
        given && asked > 0 ? std::min(asked, bench::kWalkRows) : bench::scaled(bench::kWalkRows);
    const int runs = bench::runsFor(5);
    bench::ensureSourceData();
    bench::progress(QStringLiteral("grid: %1 rows, %2 alternations").arg(rows).arg(runs));
    const QString n = QString::number(rows);
    auto variant = [&](const char* name) {
        return bench::Variant{QLatin1String(name), {QLatin1String(name), n}, {}};
    };
    const auto s = bench::alternate(
        {variant("open"), variant("text"), variant("number"), variant("bare")}, runs);

    bench::Row open =
        bench::summarize(QStringLiteral("grid first screen"), rows, runs, {s[0], s[3]}, 0);
    open.memory = QStringLiteral("peak +%1").arg(bench::mb(bench::medianGrowthKb(s[0])));
    open.note = QStringLiteral("base: whole table read bare; %1").arg(s[0][0].check);
    QVector<bench::Row> table{open};
    for (const auto& [v, name] :
         {std::pair{1, "sort by text (descricao)"}, std::pair{2, "sort by number (preco)"}}) {
        bench::Row r = bench::summarize(QLatin1String(name), rows, runs, {s[v], s[3]}, 1.5);
        r.memory = QStringLiteral("sorted rows peak +%1 (bare read +%2)")
                       .arg(bench::mb(bench::medianGrowthKb(s[v])),
                            bench::mb(bench::medianGrowthKb(s[3])));
        r.note = bench::sameChecks({s[v]}) + QStringLiteral(" ") + s[v][0].check;
        table << r;
    }
    bench::printTable(
        QStringLiteral("grid_bench (ours/base ms: medians of alternated runs, each a fresh "
                       "process; base: a bare libfbclient loop reading every row as text)"),
        table);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Every child has widgets, as the grid's does: the runs differ only in what they measure.
    // Nothing is written to a destination database, so a stop drops none.
    return bench::runProgram(
        argc, argv,
        {"grid_bench", child, parentMain, [](const QStringList&) { return true; }, QString()});
}
