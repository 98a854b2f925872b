// The phone pass's memory at two table sizes, against a bare loop: one forward-only QSqlQuery
// over the same columns and one prepared UPDATE per row. Ours reads the table a page at a time,
// so its peak should not grow with the table; the bare loop holds the whole result.
// Usage: phonepass_bench   (uses its own database, ic_bench_phones)

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "benchutil.h"
#include "import/masktext.h"
#include "import/phonepass.h"
#include "platform/db/mysql.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"

namespace {

const QString kDatabase = QStringLiteral("ic_bench_phones");

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

QSqlDatabase bare(const QString& name, const QString& database) {
    const db::SiteSettings s = db::mirovaSettings();
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    c.setHostName(QStringLiteral("127.0.0.1"));
    c.setPort(s.port);
    c.setUserName(s.user);
    c.setPassword(s.password);
    c.setDatabaseName(database);
    if (!c.open()) fail(QStringLiteral("cannot connect to MariaDB: ") + c.lastError().text());
    bench::exec(c, QStringLiteral("SET NAMES utf8mb4"));
    return c;
}

// A fresh table of `rows` clients with phones in the shapes the pass meets.
void fill(int rows) {
    {
        QSqlDatabase admin = bare(QStringLiteral("admin"), QString());
        bench::exec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kDatabase));
        bench::exec(admin,
                    QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(kDatabase));
        QSqlDatabase c = bare(QStringLiteral("fill"), kDatabase);
        bench::exec(
            c, QStringLiteral("CREATE TABLE cadcliente (codcli INT NOT NULL PRIMARY KEY, cliente "
                              "VARCHAR(60), CPF VARCHAR(20), tel1 VARCHAR(20), tel2 VARCHAR(20), "
                              "tel3 VARCHAR(20), ENDERECO VARCHAR(60)) ENGINE=InnoDB"));
        bench::exec(
            c, QStringLiteral("INSERT INTO cadcliente SELECT seq, CONCAT('Cliente ', seq), "
                              "LPAD(seq, 11, '0'), CONCAT('(85) 9', LPAD(seq % 10000000, 8, '0')), "
                              "CONCAT('3234-', LPAD(seq % 10000, 4, '0')), IF(seq % 3 = 0, NULL, "
                              "'(00)   00-   0'), REPEAT('Rua das Flores ', 4) FROM seq_1_to_%1")
                   .arg(rows));
    }
    for (const QString& n : {QStringLiteral("admin"), QStringLiteral("fill")})
        QSqlDatabase::removeDatabase(n);
}

QString checksum() {
    QSqlDatabase c = bare(QStringLiteral("check"), kDatabase);
    return bench::tableChecksum(c, QStringLiteral("cadcliente"));
}

int child(const QStringList& args) {
    bench::ChildRun t;
    if (args.value(0) == QLatin1String("ours")) {
        const db::SiteSettings s = db::mirovaSettings();
        db::MysqlConnection mirova(
            QStringLiteral("Mirova"),
            db::profileFrom(s, QStringLiteral("MySQL"), QStringLiteral("127.0.0.1"), kDatabase),
            s.password);
        mirova.connect();
        db::Query phoneList(QStringLiteral("qryLista"), mirova);
        db::Query phoneFix(QStringLiteral("qryCorrige"), mirova);
        bench::HeadlessProgress view;
        t.start();
        imp::normalisePhones(phoneList, phoneFix, view);
        t.stop();
    } else {
        QSqlDatabase c = bare(QStringLiteral("bare"), kDatabase);
        auto phone = [](const QVariant& stored) {
            const std::optional<QString> p = masktext::phone(stored.toString());
            return p ? QVariant(*p) : QVariant(QMetaType::fromType<QString>());
        };
        t.start();
        {
            QSqlQuery list(c);
            list.setForwardOnly(true);
            if (!list.exec(
                    QStringLiteral("select cpf,codcli,cliente,tel1,tel2,tel3 from cadcliente")))
                fail(list.lastError().text());
            QSqlQuery fix(c);
            if (!fix.prepare(
                    QStringLiteral("update cadcliente set tel1=?,tel2=?,tel3=? where codcli=?")))
                fail(fix.lastError().text());
            while (list.next()) {
                fix.bindValue(0, phone(list.value(3)));
                fix.bindValue(1, phone(list.value(4)));
                fix.bindValue(2, phone(list.value(5)));
                fix.bindValue(3, list.value(1));
                if (!fix.exec()) fail(fix.lastError().text());
            }
            for (const char* col : {"tel1", "tel2"}) {
                QSqlQuery clear(c);
                if (!clear.exec(
                        QStringLiteral("update cadcliente set %1=null where %1='(00)   00-   0'")
                            .arg(QLatin1String(col))))
                    fail(clear.lastError().text());
            }
        }
        t.stop();
    }
    t.report(checksum());
    return 0;
}

int parentMain() {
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
    bench::defaultEnvironment();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (args.value(0) == QLatin1String("--child")) return child(args.mid(1));
        return parentMain();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "phonepass_bench: %s\n", e.what());
        return 1;
    }
}
