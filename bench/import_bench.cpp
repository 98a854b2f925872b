// The import runs against bare loops doing the same statements:
//   sections   imp::importSections (Limpar Banco ticked), headless and on a window's controls
//   plans      imp::importPaymentPlans
//   products   imp::importProducts, one prepared INSERT per row; peak memory at two sizes
//   clients    imp::importClients, then imp::CorrigirTelefones
//   suppliers  imp::importSuppliers, then imp::fillSupplierCities
// Every baseline reads the Firebird rows through a bare libfbclient loop (bench::BareFbReader)
// and writes through prepared QSqlQuery statements with autocommit, one look-up and one write per
// row where ours looks up. Both sides empty the table and count the source rows as ours does.
// Usage: import_bench [sections] [plans] [products] [clients] [suppliers]   (all when none named)

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "app/runviews.h"
#include "benchutil.h"
#include "import/clientimport.h"
#include "import/masktext.h"
#include "import/phonepass.h"
#include "import/productimport.h"
#include "import/simpleimports.h"
#include "import/supplierimport.h"
#include "platform/db/query.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"

namespace {

using bench::BareFbReader;
using bench::ChildRun;

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

void prepare(QSqlQuery& q, const QString& sql) {
    if (!q.prepare(sql)) fail(sql + QStringLiteral(": ") + q.lastError().text());
}
void run(QSqlQuery& q) {
    if (!q.exec()) fail(q.lastQuery() + QStringLiteral(": ") + q.lastError().text());
}

QString sourceSql(const char* table, const char* key, int rows) {
    return QStringLiteral("select * from %1 where %2 <= %3")
        .arg(QLatin1String(table), QLatin1String(key))
        .arg(rows);
}

QString countSql(const QString& sql) {
    return QStringLiteral("select count(*) from (\n") + sql + QStringLiteral("\n) t");
}

// What ours writes for a text column: the text, with a null source value as empty text.
QVariant text(const QString& s) {
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}
QVariant integer(const BareFbReader& r, int c) {
    return r.isNull(c) ? QVariant() : QVariant(qlonglong(r.integer(c)));
}
QVariant date(const BareFbReader& r, int c) {
    return r.isNull(c) ? QVariant() : QVariant(r.date(c));
}

// ------------------------------------------------------------------ our side

// The window's scratch queries and a source query on fresh connections.
struct Ours {
    std::unique_ptr<db::Connection> zelvan = bench::zelvan();
    std::unique_ptr<db::Connection> mirova = bench::mirova();
    db::Query qryConta{QStringLiteral("qryConta"), *zelvan, QStringLiteral("select * from secao")};
    db::Query qryTeste{QStringLiteral("qryTeste"), *mirova,
                       QStringLiteral("select * from cadformapagamento")};
    imp::Scratch scratch{qryConta, qryTeste};

    Ours() {
        zelvan->connect();
        mirova->connect();
    }
};

// The controls one run uses on the window, on real widgets: "Limpar Banco" ticked, the counter
// label and the gauge, shown (offscreen) so that repaints really paint.
struct WindowControls {
    QWidget window;
    QCheckBox* clearBox = new QCheckBox(QStringLiteral("Limpar Banco"));
    QLabel* counter = new QLabel(QStringLiteral("0/0"));
    ui::Gauge* gauge = new ui::Gauge;

    WindowControls() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(clearBox);
        layout->addWidget(counter);
        layout->addWidget(gauge);
        clearBox->setChecked(true);
        window.resize(640, 200);
        window.show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
    }
};

QString checksum(const QString& table) {
    QSqlDatabase c = bench::bareMysql(QStringLiteral("check"));
    return bench::tableChecksum(c, table);
}

void sectionsOurs(int rows, bool onWindow) {
    Ours o;
    db::Query source(QStringLiteral("qrySecao"), *o.zelvan, sourceSql("grupos", "codigo", rows));
    std::unique_ptr<WindowControls> w;
    std::unique_ptr<imp::RunView> view;
    if (onWindow) {
        w = std::make_unique<WindowControls>();
        view = std::make_unique<WindowRunView>(&w->window, w->clearBox, w->counter, w->gauge);
    } else {
        view = std::make_unique<bench::HeadlessRunView>();
    }
    ChildRun t;
    t.start();
    if (!imp::importSections(source, o.scratch, *view)) fail(QStringLiteral("not confirmed"));
    t.stop();
    t.report(checksum(QStringLiteral("cadsecao")));
}

void plansOurs(int rows) {
    Ours o;
    db::Query source(QStringLiteral("qryPlano"), *o.zelvan, sourceSql("planopag", "PLACOD", rows));
    bench::HeadlessRunView view;
    ChildRun t;
    t.start();
    imp::importPaymentPlans(source, o.scratch, view);
    t.stop();
    t.report(checksum(QStringLiteral("cadformapagamento")));
}

void productsOurs(int rows) {
    Ours o;
    db::Query source(QStringLiteral("qryProd"), *o.zelvan, sourceSql("produtoS", "procod", rows));
    db::Query tblProd(QStringLiteral("tblProd"), *o.mirova,
                      QStringLiteral("select * from cadprod"));
    bench::HeadlessRunView view;
    QStringList log;
    ChildRun t;
    t.start();
    imp::importProducts(source, tblProd, o.scratch, view, [&log](const QString& s) { log << s; });
    t.stop();
    if (!log.isEmpty()) fail(QStringLiteral("%1 products went to the failure log").arg(log.size()));
    t.report(checksum(QStringLiteral("cadprod")));
}

void clientsOurs(int rows) {
    Ours o;
    db::Query source(QStringLiteral("qryCliente"), *o.zelvan,
                     sourceSql("clientes", "CODIGO", rows));
    db::Query qryLista(QStringLiteral("qryLista"), *o.mirova,
                       QStringLiteral("select * from cadformapagamento"));
    db::Query qryCorrige(QStringLiteral("qryCorrige"), *o.mirova,
                         QStringLiteral("select * from cadformapagamento"));
    bench::HeadlessRunView view;
    bench::HeadlessPhoneView phones;
    ChildRun t;
    t.start();
    if (imp::importClients(source, o.scratch, view))
        imp::CorrigirTelefones(qryLista, qryCorrige, phones);
    t.stop();
    t.report(checksum(QStringLiteral("cadcliente")));
}

void suppliersOurs(int rows) {
    Ours o;
    db::Query source(QStringLiteral("qryFornec"), *o.zelvan,
                     sourceSql("fornecedores", "codigo", rows));
    bench::HeadlessRunView view;
    QString lastCep, lastTax;  // what the window's two masked boxes would show
    ChildRun t;
    t.start();
    imp::importSuppliers(source, o.scratch, view, [&](const QString& cep, const QString& tax) {
        lastCep = cep;
        lastTax = tax;
    });
    imp::fillSupplierCities(o.qryTeste);
    t.stop();
    t.report(checksum(QStringLiteral("cadfornec")));
}

// ------------------------------------------------------------------ bare side

// A row written by key the plain way: one prepared look-up, then one prepared INSERT or UPDATE
// of a fixed column set (some tables write one of two sets, e.g. CPF/RG or CNPJ/IE).
class BareLookup {
  public:
    BareLookup(QSqlDatabase& c, const QString& table, const QString& key,
               const QList<QStringList>& columnSets)
        : sel_(c) {
        sel_.setForwardOnly(true);
        prepare(sel_, QStringLiteral("select * from %1 where %2 = ?").arg(table, key));
        for (const QStringList& cols : columnSets) {
            sets_.push_back({QSqlQuery(c), QSqlQuery(c), int(cols.size())});
            Set& s = sets_.back();
            QStringList marks(cols.size() + 1, QStringLiteral("?"));
            prepare(s.insert, QStringLiteral("INSERT INTO %1 (%2,%3) VALUES (%4)")
                                  .arg(table, key, cols.join(u','), marks.join(u',')));
            prepare(s.update, QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?")
                                  .arg(table, cols.join(QStringLiteral("=?,")), key));
        }
    }

    void write(const QVariant& key, int set, const QVariant* values) {
        sel_.bindValue(0, key);
        run(sel_);
        const bool found = sel_.next();
        sel_.finish();
        Set& s = sets_[size_t(set)];
        if (found) {
            for (int i = 0; i < s.columns; ++i) s.update.bindValue(i, values[i]);
            s.update.bindValue(s.columns, key);
            run(s.update);
        } else {
            s.insert.bindValue(0, key);
            for (int i = 0; i < s.columns; ++i) s.insert.bindValue(i + 1, values[i]);
            run(s.insert);
        }
    }

  private:
    struct Set {
        QSqlQuery insert;
        QSqlQuery update;
        int columns;
    };
    QSqlQuery sel_;
    std::vector<Set> sets_;
};

// Truncates, counts and opens the source as ours does; returns the row count.
qint64 startBare(QSqlDatabase& c, BareFbReader& r, const QString& table, const QString& sql) {
    bench::exec(c, QStringLiteral("truncate ") + table);
    const qint64 total = r.scalar(countSql(sql));
    r.open(sql);
    return total;
}

void oneTextBare(int rows, const char* source, const char* sourceKey, const char* sourceText,
                 const QString& table, const QString& key, const QString& column) {
    QSqlDatabase c = bench::bareMysql(QStringLiteral("bare"));
    BareFbReader r;
    const QString sql = sourceSql(source, sourceKey, rows);
    ChildRun t;
    t.start();
    startBare(c, r, table, sql);
    const int kc = r.column(QLatin1String(sourceKey)), tc = r.column(QLatin1String(sourceText));
    BareLookup w(c, table, key, {{column}});
    while (r.fetch()) {
        const QVariant v = text(r.text(tc));
        w.write(qlonglong(r.integer(kc)), 0, &v);
    }
    r.close();
    t.stop();
    t.report(bench::tableChecksum(c, table));
}

void productsBare(int rows) {
    QSqlDatabase c = bench::bareMysql(QStringLiteral("bare"));
    BareFbReader r;
    const QString sql = sourceSql("produtoS", "procod", rows);
    QString insert = imp::productInsertLines().join(u'\n');
    insert.replace(QRegularExpression(QStringLiteral(":\\w+")), QStringLiteral("?"));
    ChildRun t;
    t.start();
    startBare(c, r, QStringLiteral("cadprod"), sql);
    QSqlQuery ins(c);
    prepare(ins, insert);
    const int codigo = r.column(QStringLiteral("codigo")),
              ativo = r.column(QStringLiteral("ativo")),
              descricao = r.column(QStringLiteral("descricao")),
              fornecedor = r.column(QStringLiteral("cod_fornecedor")),
              grupo = r.column(QStringLiteral("cod_grupo")),
              preco = r.column(QStringLiteral("preco")),
              barras = r.column(QStringLiteral("cod_barras")),
              ncm = r.column(QStringLiteral("cod_ncm")),
              cest = r.column(QStringLiteral("cod_cest")),
              custo = r.column(QStringLiteral("custo_medio"));
    const QVariant s = QStringLiteral("S"), n = QStringLiteral("N"), zero = 0.0;
    const QVariant today = QDateTime(QDate::currentDate(), QTime(0, 0));
    while (r.fetch()) {
        const QVariant cost = r.number(custo);
        const QVariant values[36] = {text(r.text(codigo)),
                                     text(r.text(ativo)),
                                     text(r.text(descricao)),
                                     s,
                                     n,
                                     n,
                                     n,
                                     text(r.text(fornecedor)),
                                     zero,
                                     zero,
                                     QStringLiteral("INTEIRO"),
                                     n,
                                     n,
                                     n,
                                     s,
                                     QStringLiteral("M"),
                                     n,
                                     QStringLiteral("1"),
                                     QStringLiteral("0"),
                                     n,
                                     qlonglong(1),
                                     QStringLiteral("DISPONIVEL"),
                                     zero,
                                     zero,
                                     zero,
                                     zero,
                                     text(r.text(grupo)),
                                     r.number(preco),
                                     text(r.text(barras)),
                                     text(r.text(ncm)),
                                     QStringLiteral("UN"),
                                     text(r.text(cest)),
                                     cost,
                                     cost,
                                     cost,
                                     today};
        for (int i = 0; i < 36; ++i) ins.bindValue(i, values[i]);
        run(ins);
    }
    r.close();
    t.stop();
    t.report(bench::tableChecksum(c, QStringLiteral("cadprod")));
}

void clientsBare(int rows) {
    QSqlDatabase c = bench::bareMysql(QStringLiteral("bare"));
    BareFbReader r;
    const QString sql = sourceSql("clientes", "CODIGO", rows);
    ChildRun t;
    t.start();
    startBare(c, r, QStringLiteral("cadcliente"), sql);
    auto columns = [](const char* doc, const char* companion) {
        return QStringList{
            QStringLiteral("cliente"),  QStringLiteral("ENDERECO"),     QLatin1String(doc),
            QLatin1String(companion),   QStringLiteral("BAIRRO"),       QStringLiteral("CEP"),
            QStringLiteral("CIDADE"),   QStringLiteral("NUMERO"),       QStringLiteral("UF"),
            QStringLiteral("FANTASIA"), QStringLiteral("DTCADASTRO"),   QStringLiteral("OBS"),
            QStringLiteral("EMAIL"),    QStringLiteral("codmunicipio"), QStringLiteral("CODPAIS"),
            QStringLiteral("TIPOFJ"),   QStringLiteral("dtnascimento"), QStringLiteral("tel1"),
            QStringLiteral("tel2")};
    };
    BareLookup w(c, QStringLiteral("cadcliente"), QStringLiteral("codcli"),
                 {columns("CPF", "RG"), columns("CNPJ", "IE")});
    auto col = [&](const char* name) { return r.column(QLatin1String(name)); };
    const int codigo = col("CODIGO"), nome = col("NOME"), endereco = col("ENDERECO"),
              doc = col("CLICPFCGC"), companion = col("CLIRGCGF"), bairro = col("CLIBAI"),
              cep = col("CLICEP"), cidade = col("CLICID"), numero = col("CLINUM"),
              uf = col("CLIEST"), cadastro = col("CLIDTCAD"), obs = col("CLIOBS"),
              email = col("CLIEMAIL"), ibge = col("CLICODIGOIBGE"), pais = col("CLIPAIS"),
              pfpj = col("CLIPFPJ"), nascimento = col("CLIDTNAS"), tel = col("CLITEL"),
              tel2 = col("CLITEL2");
    while (r.fetch()) {
        const masktext::ClientTaxNumber tax = masktext::clientTaxNumber(r.text(doc));
        const QString name = r.text(nome);
        const QString country = r.text(pais).trimmed();
        const QVariant values[19] = {
            text(name),
            text(r.text(endereco)),
            text(tax.formatted),
            text(r.text(companion)),
            text(r.text(bairro)),
            text(masktext::cep(r.text(cep))),
            text(r.text(cidade)),
            text(r.text(numero)),
            text(r.text(uf)),
            text(name),
            date(r, cadastro),
            text(r.text(obs)),
            text(r.text(email)),
            integer(r, ibge),
            country.isEmpty() ? QVariant() : QVariant(country.toLongLong()),
            text(r.text(pfpj)),
            date(r, nascimento),
            text(r.text(tel)),
            text(r.text(tel2))};
        w.write(qlonglong(r.integer(codigo)), tax.company ? 1 : 0, values);
    }
    r.close();

    // The phone pass: every row read, one update each, then the old placeholders cleared.
    QSqlQuery list(c), fix(c);
    list.setForwardOnly(true);
    if (!list.exec(QStringLiteral("select cpf,codcli,cliente,tel1,tel2,tel3 from cadcliente")))
        fail(list.lastError().text());
    prepare(fix, QStringLiteral("update cadcliente set tel1=?,tel2=?,tel3=? where codcli=?"));
    auto phone = [](const QVariant& stored) {
        const std::optional<QString> p = masktext::phone(stored.toString());
        return p ? QVariant(*p) : QVariant();
    };
    while (list.next()) {
        fix.bindValue(0, phone(list.value(3)));
        fix.bindValue(1, phone(list.value(4)));
        fix.bindValue(2, phone(list.value(5)));
        fix.bindValue(3, list.value(1));
        run(fix);
    }
    bench::exec(c, QStringLiteral("update cadcliente set tel1=null where tel1='(00)   00-   0'"));
    bench::exec(c, QStringLiteral("update cadcliente set tel2=null where tel2='(00)   00-   0'"));
    t.stop();
    t.report(bench::tableChecksum(c, QStringLiteral("cadcliente")));
}

void suppliersBare(int rows) {
    QSqlDatabase c = bench::bareMysql(QStringLiteral("bare"));
    BareFbReader r;
    const QString sql = sourceSql("fornecedores", "codigo", rows);
    ChildRun t;
    t.start();
    startBare(c, r, QStringLiteral("cadfornec"), sql);
    auto columns = [](const char* doc) {
        return QStringList{QStringLiteral("FORNECEDOR"),  QStringLiteral("FANTASIA"),
                           QStringLiteral("ENDERECO"),    QStringLiteral("BAIRRO"),
                           QStringLiteral("UF"),          QStringLiteral("CEP"),
                           QStringLiteral("NUMERO"),      QLatin1String(doc),
                           QStringLiteral("IE"),          QStringLiteral("CODPAIS"),
                           QStringLiteral("CODMUNICIPIO")};
    };
    BareLookup w(c, QStringLiteral("cadfornec"), QStringLiteral("codfornec"),
                 {columns("CPF"), columns("CGC")});
    auto col = [&](const char* name) { return r.column(QLatin1String(name)); };
    const int codigo = col("codigo"), razao = col("RAZAO_SOCIAL"), fantasia = col("NOME_FANTASIA"),
              endereco = col("ENDERECO"), bairro = col("BAIRRO"), uf = col("UF"), cep = col("CEP"),
              numero = col("NUMERO"), doc = col("CPF_CNPJ"), cgf = col("CGF"),
              municipio = col("COD_MUNICIPIO");
    const QVariant brazil = QStringLiteral("1058");
    while (r.fetch()) {
        const masktext::SupplierTaxNumber tax = masktext::supplierTaxNumber(r.text(doc));
        const QVariant values[11] = {text(r.text(razao)),    text(r.text(fantasia)),
                                     text(r.text(endereco)), text(r.text(bairro)),
                                     text(r.text(uf)),       text(masktext::cep(r.text(cep))),
                                     text(r.text(numero)),   text(tax.formatted),
                                     text(r.text(cgf)),      brazil,
                                     integer(r, municipio)};
        w.write(qlonglong(r.integer(codigo)), tax.company ? 1 : 0, values);
    }
    r.close();
    bench::exec(c, QStringLiteral("UPDATE cadfornec,u_nfe_municipios SET cadfornec.cidade= "
                                  "u_nfe_municipios.nome WHERE cadfornec.codmunicipio= "
                                  "u_nfe_municipios.id"));
    t.stop();
    t.report(bench::tableChecksum(c, QStringLiteral("cadfornec")));
}

int child(const QStringList& args) {
    const QString name = args.value(0), variant = args.value(1);
    const int rows = args.value(2).toInt();
    const bool bare = variant == QLatin1String("bare");
    if (name == QLatin1String("sections")) {
        if (bare)
            oneTextBare(rows, "grupos", "codigo", "descricao", QStringLiteral("cadsecao"),
                        QStringLiteral("codsecao"), QStringLiteral("secao"));
        else
            sectionsOurs(rows, variant == QLatin1String("window"));
    } else if (name == QLatin1String("plans")) {
        if (bare)
            oneTextBare(rows, "planopag", "PLACOD", "PLADES", QStringLiteral("cadformapagamento"),
                        QStringLiteral("codforma"), QStringLiteral("descricao"));
        else
            plansOurs(rows);
    } else if (name == QLatin1String("products")) {
        bare ? productsBare(rows) : productsOurs(rows);
    } else if (name == QLatin1String("clients")) {
        bare ? clientsBare(rows) : clientsOurs(rows);
    } else if (name == QLatin1String("suppliers")) {
        bare ? suppliersBare(rows) : suppliersOurs(rows);
    } else {
        fail(QStringLiteral("unknown case ") + name);
    }
    return 0;
}

// ------------------------------------------------------------------ the parent

bench::Variant variant(const QString& name, const QString& bcase, const QString& which, int rows) {
    return {name, {bcase, which, QString::number(rows)}, bench::freshDestination};
}

// Ours against the bare loop, alternated; returns the samples of both.
QVector<QVector<bench::Sample>> oursAgainstBare(const QString& bcase, int rows, int runs) {
    bench::progress(QStringLiteral("%1: %2 rows, %3 alternations").arg(bcase).arg(rows).arg(runs));
    return bench::alternate({variant(QStringLiteral("ours"), bcase, QStringLiteral("ours"), rows),
                             variant(QStringLiteral("bare"), bcase, QStringLiteral("bare"), rows)},
                            runs);
}

bench::Row row(const QString& bcase, int rows, int runs, const QVector<QVector<bench::Sample>>& s,
               double target) {
    bench::Row r = bench::summarize(bcase, rows, runs, s, target);
    r.note = QStringLiteral("tables %1").arg(bench::sameChecks(s));
    return r;
}

QVector<bench::Row> sections(int runs) {
    const int rows = bench::scaled(bench::kSectionRows);
    bench::progress(QStringLiteral("sections: %1 rows, %2 alternations").arg(rows).arg(runs));
    const QString c = QStringLiteral("sections");
    const auto s = bench::alternate(
        {variant(QStringLiteral("ours"), c, QStringLiteral("ours"), rows),
         variant(QStringLiteral("bare"), c, QStringLiteral("bare"), rows),
         variant(QStringLiteral("ours-window"), c, QStringLiteral("window"), rows)},
        runs);
    const bench::Row headless = row(c, rows, runs, s, 1.2);
    bench::Row onWindow = row(QStringLiteral("  window/hdless"), rows, runs, {s[2], s[0]}, 0);
    onWindow.note = QStringLiteral(
                        "ours on the window vs ours headless: the window costs %1 us/row wall, %2 "
                        "us/row client CPU; window vs bare %3")
                        .arg((onWindow.ours - onWindow.base) * 1000.0 / rows, 0, 'f', 1)
                        .arg((onWindow.oursCpu - onWindow.baseCpu) * 1000.0 / rows, 0, 'f', 1)
                        .arg(bench::medianRatio(s[2], s[1]), 0, 'f', 2);
    return {headless, onWindow};
}

bench::Row simple(const QString& bcase, int tableRows, int runs, double target) {
    const int rows = bench::scaled(tableRows);
    return row(bcase, rows, runs, oursAgainstBare(bcase, rows, runs), target);
}

bench::Row products(int runs) {
    const QString c = QStringLiteral("products");
    const int rows = bench::scaled(bench::kProductRows);
    const int small = std::max(100, rows / 10);
    const auto s = oursAgainstBare(c, rows, runs);
    bench::progress(QStringLiteral("products: peak memory at %1 rows").arg(small));
    const auto m = oursAgainstBare(c, small, 1);
    bench::Row r = row(c, rows, runs, s, 1.2);
    r.memory =
        QStringLiteral("peak growth ours +%1 @%2, +%3 @%4; bare +%5, +%6")
            .arg(bench::mb(bench::medianGrowthKb(m[0])))
            .arg(small)
            .arg(bench::mb(bench::medianGrowthKb(s[0])))
            .arg(rows)
            .arg(bench::mb(bench::medianGrowthKb(m[1])), bench::mb(bench::medianGrowthKb(s[1])));
    return r;
}

int parentMain(QStringList cases) {
    const QStringList all{QStringLiteral("sections"), QStringLiteral("plans"),
                          QStringLiteral("products"), QStringLiteral("clients"),
                          QStringLiteral("suppliers")};
    if (cases.isEmpty()) cases = all;
    for (const QString& c : cases)
        if (!all.contains(c)) fail(QStringLiteral("unknown case ") + c);
    // Each run is tens of thousands of autocommitted writes (~15 s per 50,000 rows at best on
    // these machines), so the import cases alternate twice by default.
    const int runs = bench::runsFor(2);
    bench::ensureSourceData();
    QVector<bench::Row> rows;
    bool failed = false;
    for (const QString& c : cases) {
        // One case failing leaves the others measured.
        try {
            if (c == QLatin1String("sections")) rows << sections(runs);
            if (c == QLatin1String("plans")) rows << simple(c, bench::kPlanRows, runs, 1.2);
            if (c == QLatin1String("products")) rows << products(runs);
            if (c == QLatin1String("clients")) rows << simple(c, bench::kClientRows, runs, 1.2);
            if (c == QLatin1String("suppliers")) rows << simple(c, bench::kSupplierRows, runs, 1.2);
        } catch (const std::exception& e) {
            failed = true;
            bench::Row r;
            r.name = c;
            r.note = QStringLiteral("FAILED: ") + QString::fromUtf8(e.what());
            rows << r;
        }
    }
    bench::printTable(
        QStringLiteral("import_bench (scale %1; %2 alternations per case, as each run is tens of "
                       "thousands of autocommitted writes; each run a fresh process on a fresh "
                       "ic_bench; ours/base ms: medians; ratio: median of the rounds' ours/base; "
                       "baselines read Firebird through bare libfbclient)")
            .arg(bench::scale())
            .arg(runs),
        rows);
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    bench::defaultEnvironment();
    // Only the run on the window needs widgets.
    const bool widgets =
        argc > 3 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[3], "window") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (widgets) {
        // The offscreen platform says on every shown window that it cannot pass size hints on.
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (previous && !message.contains(QLatin1String("propagateSizeHints")))
                    previous(type, context, message);
            });
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (args.value(0) == QLatin1String("--child")) return child(args.mid(1));
        return parentMain(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "import_bench: %s\n", e.what());
        return 1;
    }
}
