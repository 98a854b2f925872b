// Data access against bare drivers:
//   fbwalk  every column of a 10-column Firebird table read as text through db::Query (keeping
//           the rows it passed, the default, and without, as an import walks), against a bare
//           libfbclient fetch loop decoding the same columns into the same texts;
//   lookup  a destination look-up by key plus one autocommitted write per row through db::Query
//           (the scratch query's way: Close, parameter, Open, Edit or Insert, ApplyUpdates),
//           against the MariaDB client library's prepared statements doing the same work.
//   callcost one short call made as a connection makes it (db::CallThread) against the same call
//           made on the calling thread with the client library's blocking call: a prepared
//           look-up by key on MariaDB, driven without blocking on the calling thread
//           (CallThread::runHere), and a prepared singleton select on Firebird, handed to the
//           connection's call thread (CallThread::run); prints µs per call and the ratio.
// Usage: db_bench [fbwalk] [lookup] [callcost]   (all when none named)
// Each run is a child process of its own, so its peak memory is its own; variants alternate.

#include <ibase.h>
#include <mariadb/mysql.h>

#include <QFile>
#include <cstdlib>

#include "bareloops.h"
#include "barestatement.h"
#include "benchprogram.h"
#include "benchutil.h"
#include "platform/db/callthread.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "testbed/connections.h"
#include "testbed/mariadb.h"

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

// ------------------------------------------------------------------ callcost

// A singleton select prepared once on a bare attachment, its one value read into an integer.
class FbSingleton {
  public:
    FbSingleton() {
        const db::SiteSettings s = db::zelvanSettings();
        std::string dpb(1, char(isc_dpb_version1));
        auto add = [&](char item, const QByteArray& v) {
            dpb += item;
            dpb += char(v.size());
            dpb.append(v.constData(), size_t(v.size()));
        };
        add(isc_dpb_user_name, s.user.toUtf8());
        add(isc_dpb_password, s.password.toUtf8());
        const QByteArray path = testbed::firebirdAddress(bench::sourcePath()).toUtf8();
        isc_attach_database(st_, 0, path.constData(), &db_, short(dpb.size()), dpb.data());
        check("attach");
        static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                   isc_tpb_rec_version, isc_tpb_nowait};
        isc_start_transaction(st_, &tr_, 1, &db_, short(sizeof tpb), tpb);
        check("start transaction");
        isc_dsql_allocate_statement(st_, &db_, &stmt_);
        check("allocate");
        out_ = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(1)));
        out_->version = SQLDA_VERSION1;
        out_->sqln = 1;
        isc_dsql_prepare(st_, &tr_, &stmt_, 0, "select rdb$relation_id from rdb$database",
                         SQL_DIALECT_V6, out_);
        check("prepare");
        // The client converts the column to the type asked for.
        out_->sqlvar[0].sqltype = SQL_INT64 | 1;
        out_->sqlvar[0].sqllen = sizeof value_;
        out_->sqlvar[0].sqlscale = 0;
        out_->sqlvar[0].sqldata = reinterpret_cast<char*>(&value_);
        out_->sqlvar[0].sqlind = &null_;
    }
    ~FbSingleton() {
        isc_dsql_free_statement(st_, &stmt_, DSQL_drop);
        isc_commit_transaction(st_, &tr_);
        isc_detach_database(st_, &db_);
        std::free(out_);
    }
    FbSingleton(const FbSingleton&) = delete;
    FbSingleton& operator=(const FbSingleton&) = delete;

    qint64 once() {
        isc_dsql_execute2(st_, &tr_, &stmt_, SQL_DIALECT_V6, nullptr, out_);
        check("execute");
        return null_ ? 0 : value_;
    }

  private:
    void check(const char* what) {
        if (st_[0] != 1 || st_[1] == 0) return;
        char buf[512];
        const ISC_STATUS* p = st_;
        fb_interpret(buf, sizeof buf, &p);
        bench::fail(
            QStringLiteral("Firebird %1: %2").arg(QLatin1String(what), QString::fromUtf8(buf)));
    }
    ISC_STATUS_ARRAY st_{};
    isc_db_handle db_ = 0;
    isc_tr_handle tr_ = 0;
    isc_stmt_handle stmt_ = 0;
    XSQLDA* out_ = nullptr;
    qint64 value_ = 0;
    short null_ = 0;
};

constexpr int kCallKeys = 100;

// `calls` short calls, each as a connection makes it or bare on this thread; `server` is "mysql"
// or "firebird".
void callCost(const QString& server, bool ours, int calls) {
    db::CallThread thread(QStringLiteral("bench"), {});
    const bool mysql = server == QLatin1String("mysql");
    quint64 sum = 0;
    auto measure = [&](const std::function<quint64(int)>& call) {
        auto made = [&](int i) -> quint64 {
            if (!ours) return call(i);
            return mysql ? thread.runHere([&] { return call(i); })
                         : thread.run([&] { return call(i); });
        };
        // The thread is started, and both sides warmed, before the clock runs.
        for (int i = 0; i < 100; ++i) sum += made(i);
        sum = 0;
        ChildRun run;
        run.start();
        for (int i = 0; i < calls; ++i) sum += made(i);
        run.stop();
        run.report(QStringLiteral("sum=%1").arg(sum));
    };
    if (server == QLatin1String("firebird")) {
        FbSingleton fb;
        measure([&](int) { return quint64(fb.once()); });
        return;
    }
    testbed::MariadbClient c{bench::destination()};
    c.exec(QStringLiteral("delete from cadsecao"));
    QString rows;
    for (int k = 1; k <= kCallKeys; ++k)
        rows +=
            (k > 1 ? QStringLiteral(",") : QString()) + QStringLiteral("(%1,'seção %1')").arg(k);
    c.exec(QStringLiteral("insert into cadsecao (codsecao, secao) values ") + rows);
    // As the program's links are made, for calls that do not block.
    const size_t callStack = 256 * 1024;
    mysql_optionsv(c.handle(), MYSQL_OPT_NONBLOCK, &callStack);
    BareStatement sel(c, QStringLiteral("select secao from cadsecao where codsecao = ?"));
    measure([&](int i) {
        sel.bind(0, qlonglong(i % kCallKeys + 1));
        sel.execute(ours);
        quint64 n = 0;
        while (sel.next()) n += quint64(sel.text(0).size());
        return n;
    });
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
    } else if (name == QLatin1String("callcost")) {
        callCost(args.value(3), ours, rows);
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

// The machine's load average over the last minute, as /proc/loadavg says it.
QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 0);
}

QVector<bench::Row> callcost() {
    const int calls = bench::scaled(20000);
    const int runs = bench::runsFor(5);
    QVector<bench::Row> out;
    for (const QString& server : {QStringLiteral("mysql"), QStringLiteral("firebird")}) {
        bench::progress(QStringLiteral("callcost %1: %2 calls, %3 alternations")
                            .arg(server)
                            .arg(calls)
                            .arg(runs));
        const QString count = QString::number(calls), c = QStringLiteral("callcost");
        if (server == QLatin1String("mysql")) bench::freshDestination();
        const QString load = loadAverage();
        const auto s = bench::alternate(
            {{QStringLiteral("ours"), {c, QStringLiteral("ours"), count, server}, {}},
             {QStringLiteral("bare"), {c, QStringLiteral("bare"), count, server}, {}}},
            runs);
        bench::Row r = bench::summarize(QStringLiteral("callcost ") + server, calls, runs, s, 0);
        const double us = 1000.0 / calls;
        r.note = QStringLiteral("µs/call: as a connection calls %1, bare %2 (+%3); load %4→%5; %6")
                     .arg(r.ours * us, 0, 'f', 1)
                     .arg(r.base * us, 0, 'f', 1)
                     .arg((r.ours - r.base) * us, 0, 'f', 1)
                     .arg(load, loadAverage(), bench::sameChecks(s));
        out << r;
    }
    return out;
}

int parentMain(const QStringList& args) {
    const QStringList cases = bench::namedCases(
        args, {QStringLiteral("fbwalk"), QStringLiteral("lookup"), QStringLiteral("callcost")});
    bench::ensureSourceData();
    const bench::Table t = bench::measureEach(cases, [](const QString& c) {
        if (c == QLatin1String("callcost")) return callcost();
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
