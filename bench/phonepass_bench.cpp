// The phone pass's memory at two table sizes, against a bare loop: one prepared statement over
// the same columns and one prepared UPDATE per row, on the MariaDB client library. Ours reads the
// table a page at a time, so its peak should not grow with the table; the bare loop holds the whole
// result. Usage: phonepass_bench   (uses its own database, ic_bench_phones)

#include "bareloops.h"
#include "benchprogram.h"
#include "benchutil.h"
#include "import/phonepass.h"
#include "platform/db/query.h"

namespace {

const QString kDatabase = QStringLiteral("ic_bench_phones");

// A fresh table of `rows` clients with phones in the shapes the pass meets.
void fill(int rows) {
    testbed::MariadbClient admin;
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kDatabase));
    admin.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(kDatabase));
    testbed::MariadbClient c(kDatabase);
    c.exec(
        QStringLiteral("CREATE TABLE cadcliente (codcli INT NOT NULL PRIMARY KEY, cliente "
                       "VARCHAR(60), CPF VARCHAR(20), tel1 VARCHAR(20), tel2 VARCHAR(20), "
                       "tel3 VARCHAR(20), ENDERECO VARCHAR(60)) ENGINE=InnoDB"));
    c.exec(QStringLiteral("INSERT INTO cadcliente SELECT seq, CONCAT('Cliente ', seq), "
                          "LPAD(seq, 11, '0'), CONCAT('(85) 9', LPAD(seq % 10000000, 8, '0')), "
                          "CONCAT('3234-', LPAD(seq % 10000, 4, '0')), IF(seq % 3 = 0, NULL, "
                          "'(00)   00-   0'), REPEAT('Rua das Flores ', 4) FROM seq_1_to_%1")
               .arg(rows));
}

QString checksum() {
    return bench::tableChecksum(QStringLiteral("cadcliente"), kDatabase);
}

void child(const QStringList& args) {
    bench::ChildRun t;
    if (args.value(0) == QLatin1String("ours")) {
        const auto mirova = bench::mirova(kDatabase);
        mirova->connect();
        db::Query phoneList(QStringLiteral("qryLista"), *mirova);
        db::Query phoneFix(QStringLiteral("qryCorrige"), *mirova);
        bench::HeadlessProgress view;
        t.start();
        imp::normalisePhones(phoneList, phoneFix, view);
        t.stop();
    } else {
        testbed::MariadbClient c(kDatabase);
        t.start();
        bench::phoneLoop(c);
        t.stop();
    }
    t.report(checksum());
}

int parentMain(const QStringList&) {
    const int large = bench::scaled(100000);
    const int small = std::max(1000, large / 5);
    const int runs = bench::runsFor(1);
    QVector<bench::Row> rows;
    QStringList growth[2];  // ours, bare: one figure per size
    QVector<QVector<bench::Sample>> last;
    for (const int n : {small, large}) {
        bench::progress(QStringLiteral("phone pass: %1 clients").arg(n));
        const QVector<bench::Variant> variants{
            {QStringLiteral("ours"), {QStringLiteral("ours")}, [n] { fill(n); }},
            {QStringLiteral("bare"), {QStringLiteral("bare")}, [n] { fill(n); }}};
        last = bench::alternate(variants, runs);
        for (int k = 0; k < 2; ++k)
            growth[k]
                << QStringLiteral("+%1 @%2").arg(bench::mb(bench::medianGrowthKb(last[k]))).arg(n);
    }
    bench::Row r = bench::summarize(QStringLiteral("phone pass"), large, runs, last, 0);
    r.memory = QStringLiteral("peak growth ours %1; bare %2; results %3")
                   .arg(growth[0].join(QStringLiteral(", ")), growth[1].join(QStringLiteral(", ")),
                        bench::sameChecks(last));
    rows << r;
    bench::printTable(QStringLiteral("phonepass_bench (scale %1; peak resident memory growth of "
                                     "each run's process at two table sizes)")
                          .arg(bench::scale()),
                      rows);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runProgram(argc, argv, {"phonepass_bench", child, parentMain, {}, kDatabase});
}
