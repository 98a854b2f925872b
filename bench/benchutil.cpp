/*
 * Provides the shared plumbing of the benchmark programs: sizes and run counts from the
 * environment, the Firebird bench database and the MariaDB destination. ensureSourceData() accepts
 * an existing bench file only when its version row and per-table counts match. Otherwise it fills
 * generatorScript() with the sizes, encodes it as Windows-1252 and builds the file through isql in
 * createFirebirdDatabase(), under a temporary name that is renamed at the end. External tools run
 * through runTool(), whose wait kills them on a stop signal. settleServer() waits for MariaDB's
 * background writing to finish before a measurement.
 */
#include "benchutil.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "benchinternal.h"
#include "benchstop.h"
#include "platform/db/firebird_charset.h"
#include "platform/db/settings.h"
#include "platform/db/textforms.h"
#include "testbed/connections.h"
#include "testbed/mariadb.h"
#include "testbed/tools.h"

namespace bench {

namespace {

// Bump when the generated rows change, so an older bench database is rebuilt.
constexpr int kDataVersion = 2;

// Every Firebird file the bench builds lives here; ensureSourceData() refuses to build when the
// folder is absent.
const QString kFbDir = QStringLiteral("/tmp/importacaldrin/fb");

// Throws through fail() on any character Windows-1252 cannot hold, so the generator's literals
// must stay within that code page.
QByteArray toCp1252(const QString& text) {
    QByteArray out;
    if (!db::fb::encodeWin1252(text, &out))
        fail(QStringLiteral("no Windows-1252 code for a character"));
    return out;
}

// The source tables of tests/fixtures/source.sql (its statements before the first row), the bench's
// own tables, and the generated rows. Text mixes WIN1252 columns
// and charset NONE columns holding Windows-1252 bytes (accents, an en dash, the euro sign), with
// NULLs, punctuated and bare tax numbers and messy phones spread through the rows. Values stay
// within the destination's column sizes, since the server runs in strict mode.
QString fixtureSchema() {
    QString text = testbed::readFixture(QStringLiteral("source.sql"));
    // Finds the newline just before the first INSERT INTO; everything from there on is row data.
    const qsizetype rows = text.indexOf(QStringLiteral("\nINSERT INTO"));
    if (rows < 0) fail(QStringLiteral("source.sql holds no rows"));
    // Keeps indexes 0 through rows, ending on that newline; e.g. a newline at index 900 gives
    // truncate(901).
    text.truncate(rows + 1);
    // The script that loads it sets the connection's charset itself.
    text.remove(QStringLiteral("SET NAMES WIN1252;"));
    return text;
}

QString generatorScript(const SourceSizes& sizes) {
    // Each EXECUTE BLOCK inserts rows 1 to N, choosing NULLs and variants by MOD of the row
    // number; e.g. every 101st grupos name is NULL. SET TERM switches the terminator so that the
    // blocks' inner semicolons do not end the statement.
    QString s = QStringLiteral(R"(
@FIXTURE_SCHEMA@
CREATE TABLE walk (
    id INTEGER,
    codigo VARCHAR(20),
    nome VARCHAR(60) CHARACTER SET WIN1252,
    descricao VARCHAR(60),
    uf CHAR(2),
    quantidade INTEGER,
    preco NUMERIC(15,2),
    custo NUMERIC(15,4),
    cadastro DATE,
    obs VARCHAR(40) CHARACTER SET WIN1252
);
CREATE TABLE bench_meta (version INTEGER);
COMMIT;

SET TERM ^ ;

EXECUTE BLOCK AS
DECLARE i INTEGER = 1;
BEGIN
  WHILE (i <= @SECTIONS@) DO BEGIN
    INSERT INTO grupos VALUES (:i, IIF(MOD(:i, 101) = 0, NULL, 'Seção de Açúcar nº ' || :i));
    i = i + 1;
  END
END^

EXECUTE BLOCK AS
DECLARE i INTEGER = 1;
BEGIN
  WHILE (i <= @PLANS@) DO BEGIN
    INSERT INTO planopag VALUES (:i, IIF(MOD(:i, 97) = 0, NULL, 'CARTÃO DE CRÉDITO – ' || :i));
    i = i + 1;
  END
END^

EXECUTE BLOCK AS
DECLARE i INTEGER = 1;
BEGIN
  WHILE (i <= @PRODUCTS@) DO BEGIN
    INSERT INTO produtoS VALUES (CAST(:i AS VARCHAR(20)), IIF(MOD(:i, 10) = 0, 'N', 'S'),
      IIF(MOD(:i, 211) = 0, NULL, 'Açúcar Cristal Orgânico 1kg nº ' || :i),
      MOD(:i, 500) + 1, MOD(:i, 50) + 1,
      IIF(MOD(:i, 173) = 0, NULL, MOD(:i * 37, 99999) * 0.01 + 0.99),
      IIF(MOD(:i, 13) = 0, NULL, '789' || LPAD(CAST(:i AS VARCHAR(10)), 10, '0')),
      '1701' || LPAD(CAST(MOD(:i, 10000) AS VARCHAR(4)), 4, '0'),
      IIF(MOD(:i, 7) = 0, NULL, '17001' || LPAD(CAST(MOD(:i, 100) AS VARCHAR(2)), 2, '0')),
      MOD(:i * 53, 99999) * 0.0001 + 0.5,
      :i, MOD(:i * 37, 99999) * 0.01 + 0.99);
    i = i + 1;
  END
END^

EXECUTE BLOCK AS
DECLARE i INTEGER = 1;
BEGIN
  WHILE (i <= @CLIENTS@) DO BEGIN
    INSERT INTO clientes VALUES (:i,
      'Conceição Araújo ' || :i,
      'Rua São José, ' || MOD(:i, 2000),
      IIF(MOD(:i, 3) = 0, '12' || LPAD(CAST(:i AS VARCHAR(12)), 12, '0'),
          IIF(MOD(:i, 5) = 1, '123.456.789-' || LPAD(CAST(MOD(:i, 100) AS VARCHAR(2)), 2, '0'),
              LPAD(CAST(:i AS VARCHAR(11)), 11, '0'))),
      IIF(MOD(:i, 3) = 0, 'ISENTO', '2001' || :i),
      'Aldeota',
      IIF(MOD(:i, 11) = 0, NULL, '60' || LPAD(CAST(MOD(:i, 1000000) AS VARCHAR(6)), 6, '0')),
      IIF(MOD(:i, 2) = 0, 'Fortaleza', 'Maracanaú'),
      CAST(MOD(:i, 3000) AS VARCHAR(10)),
      'CE',
      DATEADD(MOD(:i, 8000) DAY TO DATE '2000-01-01'),
      IIF(MOD(:i, 4) = 0, 'Prefere "boleto"; não ligar', NULL),
      'cliente' || :i || '@exemplo.com.br',
      2304400,
      '1058',
      IIF(MOD(:i, 3) = 0, 'J', 'F'),
      IIF(MOD(:i, 3) = 0, NULL, DATEADD(MOD(:i, 20000) DAY TO DATE '1940-01-01')),
      CASE MOD(:i, 4)
        WHEN 0 THEN '(85) 98765-' || LPAD(CAST(MOD(:i, 10000) AS VARCHAR(4)), 4, '0')
        WHEN 1 THEN '859' || LPAD(CAST(MOD(:i, 100000000) AS VARCHAR(8)), 8, '0')
        WHEN 2 THEN '0'
        ELSE NULL END,
      IIF(MOD(:i, 3) = 0, NULL, '3234-' || LPAD(CAST(MOD(:i, 10000) AS VARCHAR(4)), 4, '0')));
    i = i + 1;
  END
END^

EXECUTE BLOCK AS
DECLARE i INTEGER = 1;
BEGIN
  WHILE (i <= @SUPPLIERS@) DO BEGIN
    INSERT INTO fornecedores VALUES (:i,
      'Distribuidora Ribeirão Ltda ' || :i,
      IIF(MOD(:i, 9) = 0, NULL, 'Ribeirão Atacado ' || :i),
      'Av. Bezerra de Menezes, ' || MOD(:i, 3000),
      'São Gerardo',
      'CE',
      IIF(MOD(:i, 10) = 0, NULL, '60' || LPAD(CAST(MOD(:i, 1000000) AS VARCHAR(6)), 6, '0')),
      CAST(MOD(:i, 3000) AS VARCHAR(10)),
      IIF(MOD(:i, 2) = 0, '12' || LPAD(CAST(:i AS VARCHAR(12)), 12, '0'),
          LPAD(CAST(:i AS VARCHAR(11)), 11, '0')),
      IIF(MOD(:i, 5) = 0, 'ISENTO', '06.' || LPAD(CAST(MOD(:i, 1000000) AS VARCHAR(6)), 6, '0') || '-7'),
      CASE MOD(:i, 7) WHEN 0 THEN 2303709 WHEN 1 THEN 2304400 WHEN 2 THEN 2307650
        WHEN 3 THEN 2312908 WHEN 4 THEN 3304557 WHEN 5 THEN 3550308 ELSE 9999999 END);
    i = i + 1;
  END
END^

EXECUTE BLOCK AS
DECLARE i INTEGER = 1;
BEGIN
  WHILE (i <= @WALK@) DO BEGIN
    INSERT INTO walk VALUES (:i, 'W' || LPAD(CAST(:i AS VARCHAR(7)), 7, '0'),
      'Conceição Araújo da Silva ' || :i,
      IIF(MOD(:i, 50) = 0, NULL, 'Açúcar – € ' || MOD(:i, 977)),
      IIF(MOD(:i, 2) = 0, 'CE', 'SP'),
      MOD(:i, 1000),
      MOD(:i * 37, 99999) * 0.01 + 0.99,
      MOD(:i * 53, 99999) * 0.0001,
      DATEADD(MOD(:i, 9000) DAY TO DATE '2000-01-01'),
      IIF(MOD(:i, 3) = 0, NULL, 'Observação nº ' || MOD(:i, 100)));
    i = i + 1;
  END
END^

SET TERM ; ^
INSERT INTO bench_meta VALUES (@VERSION@);
COMMIT;
)");
    s.replace(QStringLiteral("@FIXTURE_SCHEMA@"), fixtureSchema());
    s.replace(QStringLiteral("@SECTIONS@"), QString::number(sizes.sections));
    s.replace(QStringLiteral("@PLANS@"), QString::number(sizes.plans));
    s.replace(QStringLiteral("@PRODUCTS@"), QString::number(sizes.products));
    s.replace(QStringLiteral("@CLIENTS@"), QString::number(sizes.clients));
    s.replace(QStringLiteral("@SUPPLIERS@"), QString::number(sizes.suppliers));
    s.replace(QStringLiteral("@WALK@"), QString::number(sizes.walk));
    // The bench_meta row carries kDataVersion, which sourceDataReady() reads back and compares.
    s.replace(QStringLiteral("@VERSION@"), QString::number(kDataVersion));
    return s;
}

// Any exception from attaching or querying, such as a missing table, makes the file count as not
// ready instead of being reported.
bool sourceDataReady(const QString& path, const SourceSizes& sizes) {
    if (!QFileInfo::exists(path)) return false;
    try {
        BareFbReader r(path);
        if (r.scalar(QStringLiteral("select max(version) from bench_meta")) != kDataVersion)
            return false;
        const struct {
            const char* table;
            int rows;
        } expected[] = {{"grupos", sizes.sections},        {"planopag", sizes.plans},
                        {"produtoS", sizes.products},      {"clientes", sizes.clients},
                        {"fornecedores", sizes.suppliers}, {"walk", sizes.walk}};
        for (const auto& e : expected) {
            // Counts must match exactly, so a file built for other sizes is not ready even when it
            // holds more rows.
            if (r.scalar(QStringLiteral("select count(*) from ") + QLatin1String(e.table)) !=
                e.rows)
                return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A tool's run, given up when a stop signal comes.
void runTool(const QString& program, const QStringList& args, const QByteArray& input,
             const QProcessEnvironment& env, const QString& what) {
    // Passes waitOrStop as the wait, so a signal kills the tool and throws Stopped instead of
    // waiting for it to finish.
    testbed::runTool(program, args, input, what, env, waitOrStop);
}

}  // namespace

// ------------------------------------------------------------------ sizes and environment

double scale() {
    bool ok = false;
    const double s = qEnvironmentVariable("IC_BENCH_SCALE").toDouble(&ok);
    // Unparsable, zero, negative or above-1 values fall back to 1.0; e.g. 0.25 stays 0.25, while 2
    // gives 1.0.
    return ok && s > 0 && s <= 1 ? s : 1.0;
}

int scaled(int rows) {
    // Rounds to the nearest row and never goes below 100; e.g. at scale 0.001, 200000 gives 200,
    // while 50000 gives 50, raised to 100.
    return std::max(100, int(rows * scale() + 0.5));
}

int runsFor(int defaultRuns) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("IC_BENCH_RUNS", &ok);
    // An unset, unparsable, zero or negative value keeps the caller's default.
    return ok && n > 0 ? n : defaultRuns;
}

// Each variable is set only when absent, so values already in the environment win.
void defaultEnvironment() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // LANG is set only when neither variable is set, since LC_ALL would override LANG anyway.
    if (!qEnvironmentVariableIsSet("LC_ALL") && !qEnvironmentVariableIsSet("LANG"))
        qputenv("LANG", "pt_BR.UTF-8");
    if (!qEnvironmentVariableIsSet("ZELVAN_PASSWORD")) qputenv("ZELVAN_PASSWORD", "masterkey");
    if (!qEnvironmentVariableIsSet("MIROVA_PASSWORD")) qputenv("MIROVA_PASSWORD", "mirova");
    // Qt wants a private runtime folder for widgets; made here so it does not warn each run.
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        // Named by user id, so each user on the machine gets a separate folder, then restricted to
        // owner read, write and search.
        const QString dir = QDir::tempPath() + QStringLiteral("/runtime-%1").arg(::getuid());
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
    }
}

// ------------------------------------------------------------------ databases

QString sourcePath() {
    return kFbDir + QStringLiteral("/bench.fdb");
}

QString destination() {
    // Read once per process; later changes to IC_BENCH_DB are not seen.
    static const QString name = qEnvironmentVariable("IC_BENCH_DB", QStringLiteral("ic_bench"));
    return name;
}

void ensureSourceData() {
    // The flag lets afterStop() remove the file on a stop; a file that was already ready does not
    // set it here.
    if (ensureSourceData(sourcePath(), kBenchSizes)) noteSourceBuilt();
}

bool ensureSourceData(const QString& path, const SourceSizes& sizes) {
    // Returns false without touching a file that already holds this version and these sizes.
    if (sourceDataReady(path, sizes)) return false;
    if (!QFileInfo(kFbDir).isDir())
        fail(kFbDir +
             QStringLiteral(" does not exist: start the servers (scripts/servers.sh start)"));
    progress(QStringLiteral("building the bench database %1 (once)...").arg(path));
    QElapsedTimer t;
    t.start();
    // The script goes in as Windows-1252 bytes under SET NAMES WIN1252, and the database default
    // is NONE, so columns without a declared charset keep those raw bytes.
    createFirebirdDatabase(path, "WIN1252", "NONE", toCp1252(generatorScript(sizes)),
                           QStringLiteral("generating the bench rows"));
    // Milliseconds over 1000 shown with one decimal; e.g. 83456 ms prints 83.5 s.
    progress(QStringLiteral("bench database built in %1 s").arg(t.elapsed() / 1000.0, 0, 'f', 1));
    // Re-checked after building, so a script that ran but produced wrong counts fails here rather
    // than in a later measurement.
    if (!sourceDataReady(path, sizes))
        fail(QStringLiteral("the new bench database does not hold the expected rows"));
    return true;
}

QString firebirdFolder() {
    return kFbDir;
}

void createFirebirdDatabase(const QString& path, const QByteArray& charset,
                            const QByteArray& defaultCharset, const QByteArray& statements,
                            const QString& what) {
    const QFileInfo target(path);
    // The temporary file sits beside the target and carries the pid; e.g. bench.fdb built by pid
    // 4242 loads into bench.loading.4242.fdb, so concurrent builders never share a file.
    const QString loading =
        target.absolutePath() +
        QStringLiteral("/%1.loading.%2.fdb").arg(target.completeBaseName()).arg(::getpid());
    // Clears a leftover of that name before CREATE DATABASE runs.
    QFile::remove(loading);
    const QByteArray script = "SET NAMES " + charset + ";\nCREATE DATABASE '" +
                              testbed::firebirdAddress(loading).toUtf8() +
                              "' PAGE_SIZE 8192 DEFAULT CHARACTER SET " + defaultCharset + ";\n" +
                              statements;
    try {
        runTool(QStringLiteral("isql-fb"), testbed::isqlArgs(charset), script,
                testbed::isqlEnvironment(), what);
    } catch (...) {
        QFile::remove(loading);
        throw;
    }
    // Removed first because QFile::rename does not overwrite an existing target.
    QFile::remove(path);
    if (!QFile::rename(loading, path)) fail(QStringLiteral("cannot rename ") + loading);
}

void freshDestination() {
    recreateDestination(destination(), {});
}

void recreateDestination(const QString& database, const QByteArray& thenSql) {
    // The fixture is read once and reused for every re-creation in this process.
    static const QByteArray schema = [] {
        return testbed::readFixture(QStringLiteral("destination.sql")).toUtf8();
    }();
    const QByteArray name = database.toUtf8();
    // The name goes into the SQL unquoted, so it must be a plain identifier.
    const QByteArray script = "DROP DATABASE IF EXISTS " + name + ";\nCREATE DATABASE " + name +
                              " CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;\nUSE " + name +
                              ";\n" + schema + thenSql;
    const testbed::Server server = testbed::destinationServer();
    runTool(QStringLiteral("mariadb"), testbed::mariadbArgs(server), script,
            testbed::mariadbEnvironment(server), QStringLiteral("re-creating ") + database);
}

std::unique_ptr<db::Connection> zelvan(const QString& path) {
    return testbed::zelvan(path);
}

std::unique_ptr<db::Connection> mirova(const QString& database) {
    return testbed::mirova(database);
}

QString tableChecksum(const QString& table, const QString& database) {
    testbed::MariadbClient c(database);
    return c.checksum(table);
}

void settleServer() {
    testbed::MariadbClient c;
    // Saved so the setting can be put back once the wait ends.
    const QString dirtyPct = c.value(QStringLiteral("SELECT @@GLOBAL.innodb_max_dirty_pages_pct"));
    // Below this percentage of dirty pages the cleaner writes nothing while the server idles.
    c.exec(QStringLiteral("SET GLOBAL innodb_max_dirty_pages_pct = 0"));
    QElapsedTimer waited;
    waited.start();
    bool quiet = false;
    // Polls every 200 ms for at most 60 s, until dirty pages, checkpoint age and history list
    // length add up to zero.
    while (!quiet && waited.elapsed() < 60000) {
        qint64 left = 0;
        for (const QStringList& row : c.rows(QStringLiteral(
                 "SHOW GLOBAL STATUS WHERE Variable_name IN ('Innodb_buffer_pool_pages_dirty', "
                 "'Innodb_checkpoint_age', 'Innodb_history_list_length')"))) {
            const qint64 v = row.value(1).toLongLong();
            // The checkpoint never quite reaches the log's end: a few KB remain.
            left += row.value(0) == QLatin1String("Innodb_checkpoint_age") ? (v > 64 * 1024 ? v : 0)
                                                                           : v;
        }
        quiet = left == 0;
        if (!quiet) QThread::msleep(200);
    }
    // Restored after the loop, whether or not the server went quiet.
    c.exec(QStringLiteral("SET GLOBAL innodb_max_dirty_pages_pct = ") + dirtyPct);
    if (!quiet) progress(QStringLiteral("  (MariaDB still writing after 60 s; measuring anyway)"));
}

void fail(const QString& what) {
    // Carries the message as UTF-8 in a std::runtime_error.
    throw std::runtime_error(what.toStdString());
}

namespace internal {

QString fromCp1252(const char* bytes, qsizetype n) {
    return db::fb::decodeWin1252(bytes, n);
}

}  // namespace internal

}  // namespace bench
