// Data access against bare drivers:
//   fbwalk  every column of a 10-column Firebird table read as text through db::Query (keeping
//           the rows it passed, the default, and without, as an import walks), against a bare
//           libfbclient fetch loop decoding the same columns into the same texts;
//   lookup  a destination look-up by key plus one autocommitted write per row through db::Query
//           (the scratch query's way: Close, parameter, Open, Edit or Insert, ApplyUpdates),
//           against the MariaDB client library's prepared statements doing the same work.
// Usage: db_bench [fbwalk] [lookup]   (all when none named)
// Each run is a child process of its own, so its peak memory is its own; variants alternate.

#include "bareloops.h"
#include "benchprogram.h"
#include "benchutil.h"
#include "platform/db/query.h"

namespace {

using bench::BareStatement;
using bench::ChildRun;

const QStringList kWalkColumns = {QStringLiteral("id"),       QStringLiteral("codigo"),
                                  QStringLiteral("nome"),     QStringLiteral("descricao"),
                                  QStringLiteral("uf"),       QStringLiteral("quantidade"),
                                  QStringLiteral("preco"),    QStringLiteral("custo"),
                                  QStringLiteral("cadastro"), QStringLiteral("obs")};

QString walkSql(int rows) {
    return bench::sourceSql("walk", "id", rows);
}

// Cheap enough not to weigh on the walk, and enough to tell two walks' texts apart.
quint64 mix(const QString& s) {
    if (s.isEmpty()) return 1;
    return quint64(s.size()) * 31 + s.front().unicode() * 7 + s.back().unicode();
}

// ------------------------------------------------------------------ fbwalk

// keep: the query holds every row it has passed (as for a grid); off, as an import walk does it.
void walkOurs(int rows, bool keep) {
    auto z = bench::zelvan();
    z->connect();
    db::Query q(QStringLiteral("qryWalk"), *z, walkSql(rows));
    q.setKeepPassedRows(keep);
    ChildRun run;
    run.start();
    quint64 sum = 0;
    qint64 n = 0;
    q.Open();
    q.First();
    while (!q.Eof()) {
        for (const QString& c : kWalkColumns) sum += mix(q.FieldByName(c).AsString());
        ++n;
        q.Next();
    }
    run.stop();
    q.Close();
    run.report(QStringLiteral("rows=%1,sum=%2").arg(n).arg(sum));
}

void walkBare(int rows) {
    bench::BareFbReader r;
    ChildRun run;
    run.start();
    quint64 sum = 0;
    qint64 n = 0;
    r.open(walkSql(rows));
    int cols[10];
    for (int i = 0; i < 10; ++i) cols[i] = r.column(kWalkColumns[i]);
    while (r.fetch()) {
        for (int c : cols) sum += mix(r.text(c));
        ++n;
    }
    r.close();
    run.stop();
    run.report(QStringLiteral("rows=%1,sum=%2").arg(n).arg(sum));
}

// ------------------------------------------------------------------ lookup

QString sectionText(qlonglong k) {
    return QStringLiteral("Seção de Açúcar nº ") + QString::number(k);
}

// Every second key is already there, so half the rows are updated and half inserted.
void seedLookupRows(int rows) {
    testbed::MariadbClient c{bench::destination()};
    QString sql;
    for (int k = 2; k <= rows; k += 2) {
        sql += sql.isEmpty() ? QStringLiteral("INSERT INTO cadsecao (codsecao, secao) VALUES ")
                             : QStringLiteral(",");
        sql += QStringLiteral("(%1,'antiga %1')").arg(k);
        if (k % 2000 == 0 || k + 2 > rows) {
            c.exec(sql);
            sql.clear();
        }
    }
}

void lookupOurs(int rows) {
    seedLookupRows(rows);
    auto m = bench::mirova();
    m->connect();
    db::Query q(QStringLiteral("qryTeste"), *m,
                QStringLiteral("select * from cadsecao where codsecao = :chave"));
    q.setUpdateTarget(QStringLiteral("cadsecao"), {QStringLiteral("codsecao")});
    ChildRun run;
    run.start();
    for (qlonglong k = 1; k <= rows; ++k) {
        q.Close();
        q.ParamByName(QStringLiteral("chave")).SetValue(k);
        q.Open();
        if (q.RecordCount() != 0) {
            q.Edit();
        } else {
            q.Insert();
            q.FieldByName(QStringLiteral("codsecao")).SetValue(QVariant(k));
        }
        q.FieldByName(QStringLiteral("secao")).SetAsString(sectionText(k));
        q.ApplyUpdates();
    }
    run.stop();
    q.Close();
    run.report(bench::tableChecksum(QStringLiteral("cadsecao")));
}

void lookupBare(int rows) {
    seedLookupRows(rows);
    testbed::MariadbClient c{bench::destination()};
    ChildRun run;
    run.start();
    BareStatement sel(c, QStringLiteral("select * from cadsecao where codsecao = ?"));
    BareStatement ins(c, QStringLiteral("INSERT INTO cadsecao (codsecao, secao) VALUES (?, ?)"));
    BareStatement upd(c, QStringLiteral("UPDATE cadsecao SET secao = ? WHERE codsecao = ?"));
    for (qlonglong k = 1; k <= rows; ++k) {
        sel.bind(0, k);
        sel.execute();
        const bool found = sel.next();
        sel.finish();
        if (found) {
            upd.bind(0, sectionText(k));
            upd.bind(1, k);
            upd.execute();
        } else {
            ins.bind(0, k);
            ins.bind(1, sectionText(k));
            ins.execute();
        }
    }
    run.stop();
    run.report(c.checksum(QStringLiteral("cadsecao")));
}

void child(const QStringList& args) {
    const QString name = args.value(0), variant = args.value(1);
    const bool ours = variant == QLatin1String("ours");
    const int rows = args.value(2).toInt();
    if (name == QLatin1String("fbwalk")) {
        if (variant == QLatin1String("bare"))
            walkBare(rows);
        else
            walkOurs(rows, ours);
    } else if (name == QLatin1String("lookup")) {
        ours ? lookupOurs(rows) : lookupBare(rows);
    } else {
        bench::fail(QStringLiteral("unknown case"));
    }
}

// ------------------------------------------------------------------ the parent

QVector<bench::Row> fbwalk() {
    const int rows = bench::scaled(bench::kWalkRows);
    const int small = std::max(100, rows / 10);
    const int runs = bench::runsFor(5);
    bench::progress(QStringLiteral("fbwalk: %1 rows, %2 alternations").arg(rows).arg(runs));
    const auto variants = [](int n) {
        const QString count = QString::number(n);
        const QString c = QStringLiteral("fbwalk");
        return QVector<bench::Variant>{
            {QStringLiteral("ours"), {c, QStringLiteral("ours"), count}, {}},
            {QStringLiteral("bare"), {c, QStringLiteral("bare"), count}, {}},
            {QStringLiteral("ours-stream"), {c, QStringLiteral("stream"), count}, {}}};
    };
    const auto s = bench::alternate(variants(rows), runs);
    bench::progress(QStringLiteral("fbwalk: peak memory at %1 rows").arg(small));
    const auto m = bench::alternate(variants(small), 1);
    auto memory = [&](int v) {
        return QStringLiteral("walk peak +%1 @%2, +%3 @%4")
            .arg(bench::mb(bench::medianGrowthKb(m[v])))
            .arg(small)
            .arg(bench::mb(bench::medianGrowthKb(s[v])))
            .arg(rows);
    };
    bench::Row keep = bench::summarize(QStringLiteral("fbwalk"), rows, runs, s, 1.3);
    keep.memory = QStringLiteral("rows kept (default): ours ") + memory(0) +
                  QStringLiteral("; bare ") + memory(1);
    keep.note = QStringLiteral("texts %1").arg(bench::sameChecks(s));
    bench::Row stream =
        bench::summarize(QStringLiteral("fbwalk stream"), rows, runs, {s[2], s[1]}, 1.3);
    stream.memory =
        QStringLiteral("setKeepPassedRows(false), as an import walks: ours ") + memory(2);
    return {keep, stream};
}

bench::Row lookup() {
    const int rows = bench::scaled(20000);
    const int runs = bench::runsFor(3);
    const auto s =
        bench::oursAgainstBare(QStringLiteral("lookup"), rows, runs, bench::freshDestination);
    bench::Row r = bench::summarize(QStringLiteral("lookup"), rows, runs, s, 1.2);
    r.note = QStringLiteral("half updates, half inserts; tables %1").arg(bench::sameChecks(s));
    return r;
}

int parentMain(const QStringList& args) {
    const QStringList cases =
        bench::namedCases(args, {QStringLiteral("fbwalk"), QStringLiteral("lookup")});
    bench::ensureSourceData();
    const bench::Table t = bench::measureEach(cases, [](const QString& c) {
        return c == QLatin1String("fbwalk") ? fbwalk() : QVector<bench::Row>{lookup()};
    });
    return bench::finish(
        QStringLiteral("db_bench (scale %1; ours/base ms: medians of alternated runs, each a "
                       "fresh process; ratio: median of the rounds' ours/base)")
            .arg(bench::scale()),
        t);
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runProgram(argc, argv, {"db_bench", child, parentMain});
}
