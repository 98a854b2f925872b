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
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "benchstop.h"
#include "platform/db/firebird.h"
#include "platform/db/firebird_charset.h"
#include "platform/db/mysql.h"
#include "platform/db/settings.h"
#include "platform/db/textforms.h"

namespace bench {

namespace {

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// Bump when the generated rows change, so an older bench database is rebuilt.
constexpr int kDataVersion = 1;

const QString kFbDir = QStringLiteral("/tmp/importacaldrin/fb");

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    if (!db::fb::encodeWin1252(text, &out))
        fail(QStringLiteral("no Windows-1252 code for a character"));
    return out;
}

QString fromCp1252(const char* bytes, qsizetype n) {
    return db::fb::decodeWin1252(bytes, n);
}

// The generated source rows. Shapes follow tests/fixtures/source.sql; text mixes WIN1252 columns
// and charset NONE columns holding Windows-1252 bytes (accents, an en dash, the euro sign), with
// NULLs, punctuated and bare tax numbers and messy phones spread through the rows. Values stay
// within the destination's column sizes, since the server runs in strict mode.
QString generatorScript() {
    QString s = QStringLiteral(R"(
CREATE TABLE grupos (
    codigo INTEGER,
    descricao VARCHAR(40) CHARACTER SET WIN1252
);
CREATE TABLE planopag (
    PLACOD INTEGER,
    PLADES VARCHAR(40)
);
CREATE TABLE fornecedores (
    codigo INTEGER,
    RAZAO_SOCIAL VARCHAR(60) CHARACTER SET WIN1252,
    NOME_FANTASIA VARCHAR(60),
    ENDERECO VARCHAR(60) CHARACTER SET WIN1252,
    BAIRRO VARCHAR(40),
    UF CHAR(2),
    CEP VARCHAR(10),
    NUMERO VARCHAR(10),
    CPF_CNPJ VARCHAR(20),
    CGF VARCHAR(20),
    COD_MUNICIPIO INTEGER
);
CREATE TABLE clientes (
    CODIGO INTEGER,
    NOME VARCHAR(60),
    ENDERECO VARCHAR(60) CHARACTER SET WIN1252,
    CLICPFCGC VARCHAR(20),
    CLIRGCGF VARCHAR(20),
    CLIBAI VARCHAR(40),
    CLICEP VARCHAR(10),
    CLICID VARCHAR(40) CHARACTER SET WIN1252,
    CLINUM VARCHAR(10),
    CLIEST CHAR(2),
    CLIDTCAD DATE,
    CLIOBS VARCHAR(200),
    CLIEMAIL VARCHAR(80),
    CLICODIGOIBGE INTEGER,
    CLIPAIS VARCHAR(6),
    CLIPFPJ CHAR(1),
    CLIDTNAS DATE,
    CLITEL VARCHAR(20),
    CLITEL2 VARCHAR(20)
);
CREATE TABLE produtoS (
    codigo VARCHAR(20),
    ativo CHAR(1),
    descricao VARCHAR(60),
    cod_fornecedor INTEGER,
    cod_grupo INTEGER,
    preco NUMERIC(15,2),
    cod_barras VARCHAR(20) CHARACTER SET WIN1252,
    cod_ncm VARCHAR(10),
    cod_cest VARCHAR(10) CHARACTER SET WIN1252,
    custo_medio NUMERIC(15,4),
    procod INTEGER,
    proprc1 NUMERIC(15,2)
);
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
    s.replace(QStringLiteral("@SECTIONS@"), QString::number(kSectionRows));
    s.replace(QStringLiteral("@PLANS@"), QString::number(kPlanRows));
    s.replace(QStringLiteral("@PRODUCTS@"), QString::number(kProductRows));
    s.replace(QStringLiteral("@CLIENTS@"), QString::number(kClientRows));
    s.replace(QStringLiteral("@SUPPLIERS@"), QString::number(kSupplierRows));
    s.replace(QStringLiteral("@WALK@"), QString::number(kWalkRows));
    s.replace(QStringLiteral("@VERSION@"), QString::number(kDataVersion));
    return s;
}

bool sourceDataReady() {
    try {
        BareFbReader r;
        if (r.scalar(QStringLiteral("select max(version) from bench_meta")) != kDataVersion)
            return false;
        const struct {
            const char* table;
            int rows;
        } expected[] = {{"grupos", kSectionRows},        {"planopag", kPlanRows},
                        {"produtoS", kProductRows},      {"clientes", kClientRows},
                        {"fornecedores", kSupplierRows}, {"walk", kWalkRows}};
        for (const auto& e : expected) {
            if (r.scalar(QStringLiteral("select count(*) from ") + QLatin1String(e.table)) !=
                e.rows)
                return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void runTool(const QString& program, const QStringList& args, const QByteArray& input,
             const QProcessEnvironment& env, const QString& what) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000)) fail(what + QStringLiteral(": cannot run ") + program);
    p.write(input);
    p.closeWriteChannel();
    if (!waitOrStop(p, 600000)) {
        p.kill();
        p.waitForFinished(5000);
        fail(what + QStringLiteral(": ") + program + QStringLiteral(" did not finish"));
    }
    const QString out = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(what + QStringLiteral(" failed: ") + out);
}

QString fbAddress(const QString& path) {
    return QStringLiteral("localhost/%1:%2").arg(db::zelvanSettings().port).arg(path);
}

}  // namespace

// ------------------------------------------------------------------ sizes and environment

double scale() {
    bool ok = false;
    const double s = qEnvironmentVariable("IC_BENCH_SCALE").toDouble(&ok);
    return ok && s > 0 && s <= 1 ? s : 1.0;
}

int scaled(int rows) {
    return std::max(100, int(rows * scale() + 0.5));
}

int runsFor(int defaultRuns) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("IC_BENCH_RUNS", &ok);
    return ok && n > 0 ? n : defaultRuns;
}

void defaultEnvironment() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("LC_ALL") && !qEnvironmentVariableIsSet("LANG"))
        qputenv("LANG", "pt_BR.UTF-8");
    if (!qEnvironmentVariableIsSet("ZELVAN_PASSWORD")) qputenv("ZELVAN_PASSWORD", "masterkey");
    if (!qEnvironmentVariableIsSet("MIROVA_PASSWORD")) qputenv("MIROVA_PASSWORD", "mirova");
    // Qt wants a private runtime folder for widgets; made here so it does not warn each run.
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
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

void ensureSourceData() {
    if (sourceDataReady()) return;
    if (!QFileInfo(kFbDir).isDir())
        fail(kFbDir +
             QStringLiteral(" does not exist: start the servers (scripts/servers.sh start)"));
    progress(QStringLiteral("building the bench database %1 (once)...").arg(sourcePath()));
    QElapsedTimer t;
    t.start();
    const QString loading = kFbDir + QStringLiteral("/bench.loading.%1.fdb").arg(::getpid());
    QFile::remove(loading);
    const QByteArray script =
        "SET NAMES WIN1252;\nCREATE DATABASE '" + fbAddress(loading).toUtf8() +
        "' PAGE_SIZE 8192 DEFAULT CHARACTER SET NONE;\n" + toCp1252(generatorScript());
    const db::SiteSettings s = db::zelvanSettings();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), s.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), s.password);
    try {
        runTool(QStringLiteral("isql-fb"),
                {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-m"),
                 QStringLiteral("-ch"), QStringLiteral("WIN1252")},
                script, env, QStringLiteral("generating the bench rows"));
    } catch (...) {
        QFile::remove(loading);
        throw;
    }
    // The file appears under its name only once complete.
    QFile::remove(sourcePath());
    if (!QFile::rename(loading, sourcePath())) fail(QStringLiteral("cannot rename ") + loading);
    noteSourceBuilt();
    progress(QStringLiteral("bench database built in %1 s").arg(t.elapsed() / 1000.0, 0, 'f', 1));
    if (!sourceDataReady())
        fail(QStringLiteral("the new bench database does not hold the expected rows"));
}

void freshDestination() {
    static const QByteArray schema = [] {
        QFile f(QStringLiteral(IC_BENCH_FIXTURES_DIR "/destination.sql"));
        if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read ") + f.fileName());
        return f.readAll();
    }();
    const db::SiteSettings s = db::mirovaSettings();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MYSQL_PWD"), s.password);
    const QByteArray script = QByteArray("DROP DATABASE IF EXISTS ") + kDestination +
                              ";\nCREATE DATABASE " + kDestination +
                              " CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;\nUSE " +
                              kDestination + ";\n" + schema;
    runTool(
        QStringLiteral("mariadb"),
        {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=TCP"), QStringLiteral("-h"),
         QStringLiteral("127.0.0.1"), QStringLiteral("-P"), QString::number(s.port),
         QStringLiteral("-u"), s.user, QStringLiteral("--default-character-set=utf8mb4")},
        script, env, QStringLiteral("re-creating ") + QLatin1String(kDestination));
}

std::unique_ptr<db::Connection> zelvan() {
    const db::SiteSettings s = db::zelvanSettings();
    const db::Profile p =
        db::profileFrom(s, QStringLiteral("InterBase"), QStringLiteral("localhost"), sourcePath());
    return std::make_unique<db::FirebirdConnection>(QStringLiteral("Zelvan"), p, s.password,
                                                    s.codepage);
}

std::unique_ptr<db::Connection> mirova() {
    const db::SiteSettings s = db::mirovaSettings();
    const db::Profile p = db::profileFrom(s, QStringLiteral("MySQL"), QStringLiteral("localhost"),
                                          QLatin1String(kDestination));
    return std::make_unique<db::MysqlConnection>(QStringLiteral("Mirova"), p, s.password);
}

QSqlDatabase bareMysql(const QString& connectionName) {
    const db::SiteSettings s = db::mirovaSettings();
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    c.setHostName(QStringLiteral("127.0.0.1"));
    c.setPort(s.port);
    c.setUserName(s.user);
    c.setPassword(s.password);
    c.setDatabaseName(QLatin1String(kDestination));
    if (!c.open()) fail(QStringLiteral("cannot connect to MariaDB: ") + c.lastError().text());
    exec(c, QStringLiteral("SET NAMES utf8mb4"));
    return c;
}

void exec(QSqlDatabase& c, const QString& sql) {
    QSqlQuery q(c);
    if (!q.exec(sql)) fail(sql + QStringLiteral(": ") + q.lastError().text());
}

QString tableChecksum(QSqlDatabase& c, const QString& table) {
    QSqlQuery q(c);
    if (!q.exec(QStringLiteral("CHECKSUM TABLE ") + table) || !q.next())
        fail(QStringLiteral("CHECKSUM TABLE ") + table + QStringLiteral(": ") +
             q.lastError().text());
    return table + u'=' + q.value(1).toString();
}

// ------------------------------------------------------------------ bare Firebird reading

BareFbReader::BareFbReader(const QString& databasePath) {
    const db::SiteSettings s = db::zelvanSettings();
    std::string dpb(1, char(isc_dpb_version1));
    auto add = [&](char item, const QByteArray& v) {
        dpb += item;
        dpb += char(v.size());
        dpb.append(v.constData(), size_t(v.size()));
    };
    add(isc_dpb_user_name, s.user.toUtf8());
    add(isc_dpb_password, s.password.toUtf8());
    add(isc_dpb_lc_ctype, "UTF8");
    const QByteArray path = fbAddress(databasePath).toUtf8();
    isc_attach_database(st_, 0, path.constData(), &db_, short(dpb.size()), dpb.data());
    check("attach");
}

BareFbReader::~BareFbReader() {
    close();
    if (db_) isc_detach_database(st_, &db_);
}

void BareFbReader::check(const char* what) {
    if (st_[0] != 1 || st_[1] == 0) return;
    char buf[512];
    QString text;
    const ISC_STATUS* p = st_;
    while (fb_interpret(buf, sizeof buf, &p)) text += QString::fromUtf8(buf) + u' ';
    fail(QStringLiteral("Firebird %1: %2").arg(QLatin1String(what), text.trimmed()));
}

void BareFbReader::close() {
    if (stmt_) {
        isc_dsql_free_statement(st_, &stmt_, DSQL_drop);
        stmt_ = 0;
    }
    if (tr_) isc_commit_transaction(st_, &tr_);
    tr_ = 0;
}

void BareFbReader::open(const QString& sql) {
    close();
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                               isc_tpb_rec_version, isc_tpb_nowait};
    isc_start_transaction(st_, &tr_, 1, &db_, short(sizeof tpb), tpb);
    check("start transaction");
    isc_dsql_allocate_statement(st_, &db_, &stmt_);
    check("allocate");
    auto sqlda = [this] { return reinterpret_cast<XSQLDA*>(sqlda_.data()); };
    sqlda_.assign(XSQLDA_LENGTH(20), 0);
    sqlda()->version = SQLDA_VERSION1;
    sqlda()->sqln = 20;
    const QByteArray text = sql.toUtf8();
    isc_dsql_prepare(st_, &tr_, &stmt_, 0, text.constData(), SQL_DIALECT_V6, sqlda());
    check("prepare");
    if (sqlda()->sqld > sqlda()->sqln) {
        const short n = sqlda()->sqld;
        sqlda_.assign(XSQLDA_LENGTH(n), 0);
        sqlda()->version = SQLDA_VERSION1;
        sqlda()->sqln = n;
        isc_dsql_describe(st_, &stmt_, SQL_DIALECT_V6, sqlda());
        check("describe");
    }
    const int n = sqlda()->sqld;
    vars_.assign(size_t(n), {});
    size_t size = 0;
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = sqlda()->sqlvar[i];
        Var& out = vars_[size_t(i)];
        out.name = QString::fromUtf8(v.aliasname, v.aliasname_length);
        out.type = short(v.sqltype & ~1);
        out.scale = v.sqlscale;
        out.len = v.sqllen;
        out.charset = v.sqlsubtype & 0xFF;
        out.offset = size;
        size += (size_t(v.sqllen) + (out.type == SQL_VARYING ? 2 : 0) + 7) & ~size_t(7);
    }
    buf_.assign(std::max<size_t>(size, 8), 0);
    ind_.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = sqlda()->sqlvar[i];
        v.sqldata = buf_.data() + vars_[size_t(i)].offset;
        v.sqlind = &ind_[size_t(i)];
        v.sqltype |= 1;
    }
    isc_dsql_execute(st_, &tr_, &stmt_, SQL_DIALECT_V6, nullptr);
    check("execute");
}

bool BareFbReader::fetch() {
    const ISC_STATUS r =
        isc_dsql_fetch(st_, &stmt_, SQL_DIALECT_V6, reinterpret_cast<XSQLDA*>(sqlda_.data()));
    if (r == 100) return false;
    check("fetch");
    return true;
}

qint64 BareFbReader::scalar(const QString& sql) {
    open(sql);
    const qint64 v = fetch() && !isNull(0) ? integer(0) : -1;
    close();
    return v;
}

int BareFbReader::column(const QString& name) const {
    for (size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    fail(QStringLiteral("no column ") + name);
}

qint64 BareFbReader::integer(int c) const {
    const char* p = data(c);
    switch (vars_[size_t(c)].type) {
        case SQL_SHORT: {
            ISC_SHORT v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        case SQL_LONG: {
            ISC_LONG v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        case SQL_INT64: {
            ISC_INT64 v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        default:
            return 0;
    }
}

double BareFbReader::number(int c) const {
    if (isNull(c)) return 0;
    // One division by an exact power of ten rounds like reading the decimal text would.
    double div = 1;
    for (int i = 0; i < -vars_[size_t(c)].scale; ++i) div *= 10;
    return double(integer(c)) / div;
}

QDate BareFbReader::date(int c) const {
    if (isNull(c)) return {};
    ISC_DATE d;
    std::memcpy(&d, data(c), sizeof d);
    return QDate::fromJulianDay(qint64(d) + 2400001);
}

QString BareFbReader::text(int c) const {
    if (isNull(c)) return {};
    const Var& v = vars_[size_t(c)];
    const char* p = data(c);
    static const db::Regional regional = db::Regional::current();
    switch (v.type) {
        case SQL_VARYING:
        case SQL_TEXT: {
            qsizetype n = v.len;
            if (v.type == SQL_VARYING) {
                ISC_USHORT len;
                std::memcpy(&len, p, sizeof len);
                n = len;
                p += 2;
            } else {
                while (n > 0 && p[n - 1] == ' ') --n;
            }
            return v.charset == 4 ? QString::fromUtf8(p, n) : fromCp1252(p, n);
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            const qint64 x = integer(c);
            if (v.scale == 0) return QString::number(x);
            // Exact: integer part, then the fraction without its trailing zeros.
            quint64 u = x < 0 ? quint64(-x) : quint64(x);
            quint64 div = 1;
            for (int i = 0; i < -v.scale; ++i) div *= 10;
            const quint64 whole = u / div;
            quint64 frac = u % div;
            int digits = -v.scale;
            while (digits > 0 && frac % 10 == 0) {
                frac /= 10;
                --digits;
            }
            QString s = x < 0 ? QStringLiteral("-") : QString();
            s += QString::number(whole);
            if (digits > 0) {
                char buf[20];
                for (int i = digits - 1; i >= 0; --i, frac /= 10) buf[i] = char('0' + frac % 10);
                s += regional.decimalSeparator;
                s += QLatin1String(buf, digits);
            }
            return s;
        }
        case SQL_TYPE_DATE:
            return date(c).toString(regional.shortDateFormat);
        default:
            fail(QStringLiteral("column %1: type %2 not handled by the bench reader")
                     .arg(v.name)
                     .arg(v.type));
    }
}

// ------------------------------------------------------------------ measured runs

long statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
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
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
qint64 cpuUs() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (qint64(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000000 + u.ru_utime.tv_usec +
           u.ru_stime.tv_usec;
}
}  // namespace

void ChildRun::start() {
    // Resets VmHWM to the current resident size, so the peak is the measured part's own.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    rssBeforeKb_ = statusKb("VmRSS");
    startCpuUs_ = cpuUs();
    startNs_ = nowNs();
    ns_ = -1;
}

void ChildRun::stop() {
    ns_ = nowNs() - startNs_;
    cpuUs_ = cpuUs() - startCpuUs_;
    hwmKb_ = statusKb("VmHWM");
}

void ChildRun::report(const QString& check) const {
    const QString line = QStringLiteral("BENCH-RESULT ms=%1 cpu=%5 hwm=%2 growth=%3 check=%4\n")
                             .arg(double(ns_) / 1e6, 0, 'f', 2)
                             .arg(hwmKb_)
                             .arg(hwmKb_ - rssBeforeKb_)
                             .arg(check.isEmpty() ? QStringLiteral("-") : check)
                             .arg(double(cpuUs_) / 1e3, 0, 'f', 2);
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

Sample runChild(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    if (!p.waitForStarted(10000)) fail(QStringLiteral("cannot start a child run"));
    waitOrStop(p, -1);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(
            QStringLiteral("child run %1 failed (exit %2)").arg(args.join(u' ')).arg(p.exitCode()));
    for (const QString& line : out.split(u'\n')) {
        if (!line.startsWith(QLatin1String("BENCH-RESULT "))) continue;
        Sample s;
        for (const QString& part : line.mid(13).split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype eq = part.indexOf(u'=');
            const QString key = part.left(eq), value = part.mid(eq + 1);
            if (key == QLatin1String("ms")) s.ms = value.toDouble();
            if (key == QLatin1String("cpu")) s.cpuMs = value.toDouble();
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
            const int v = (k + r) % int(variants.size());
            if (variants[v].reset) variants[v].reset();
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
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (b[i].ms > 0) v << a[i].ms / b[i].ms;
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
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

long maxHwmKb(const QVector<Sample>& s) {
    long m = 0;
    for (const Sample& x : s) m = std::max(m, x.hwmKb);
    return m;
}

QString sameChecks(const QVector<QVector<Sample>>& samples) {
    QString first;
    for (const auto& runs : samples) {
        for (const Sample& s : runs) {
            if (first.isEmpty()) first = s.check;
            if (s.check != first) return QStringLiteral("DIFFERENT");
        }
    }
    return QStringLiteral("same");
}

// ------------------------------------------------------------------ the table

QString mb(long kb) {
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
    out += QString(header.size() + 20, u'-') + u'\n';
    for (const Row& r : rows) {
        // Judged on the ratio as printed, two decimals.
        const double raw = r.ratio >= 0 ? r.ratio : (r.base > 0 ? r.ours / r.base : 0);
        const double ratio = std::round(raw * 100) / 100;
        const QString verdict =
            r.target <= 0 ? QString()
                          : (ratio <= r.target ? QStringLiteral("ok") : QStringLiteral("MISS"));
        QString cpu;
        if (r.oursCpu >= 0 && r.baseCpu > 0) {
            cpu = QStringLiteral("%1/%2 (%3)")
                      .arg(r.oursCpu, 0, 'f', 0)
                      .arg(r.baseCpu, 0, 'f', 0)
                      .arg(r.oursCpu / r.baseCpu, 0, 'f', 2);
        }
        QString notes = r.memory;
        if (!r.note.isEmpty())
            notes += (notes.isEmpty() ? QString() : QStringLiteral("; ")) + r.note;
        out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8  %9  %10\n")
                   .arg(r.name, -16)
                   .arg(r.rows, 7)
                   .arg(r.runs, 4)
                   .arg(r.ours, 9, 'f', 0)
                   .arg(r.base, 9, 'f', 0)
                   .arg(ratio, 6, 'f', 2)
                   .arg(r.target > 0 ? QStringLiteral("<=") + QString::number(r.target, 'f', 1)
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
    r.ours = medianMs(s[0]);
    r.base = medianMs(s[1]);
    r.ratio = medianRatio(s[0], s[1]);
    r.oursCpu = medianCpuMs(s[0]);
    r.baseCpu = medianCpuMs(s[1]);
    r.target = target;
    return r;
}

}  // namespace bench
