/*
 * Runs the bench baselines. Each import copies rows from the Firebird source through BareFbReader
 * into MariaDB with plain prepared statements, is timed by a ChildRun, and is reported with the
 * destination table's checksum. startBare empties the table when asked, counts the source through
 * countSql and opens the cursor. BareLookup writes each row by key with a look-up followed by an
 * INSERT or an UPDATE, and BareBatches groups the writes into transactions. Products are inserted
 * without any look-up, suppliers get their city names from a join at the end, and clients can be
 * followed by phoneLoop, which rewrites the three phone columns.
 */
#include "bareloops.h"

#include <QRegularExpression>
#include <memory>
#include <vector>

#include "benchutil.h"
#include "import/masktext.h"
#include "import/productimport.h"
#include "platform/db/settings.h"

namespace bench {

namespace {

// What ours writes for a text column: the text, with a null source value as empty text.
QVariant text(const QString& s) {
    // A null QString becomes an empty, non-null string, so the column gets '' rather than NULL.
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}
// Unlike text, a null source value stays SQL NULL for integers and dates.
QVariant integer(const BareFbReader& r, int c) {
    return r.isNull(c) ? QVariant() : QVariant(qlonglong(r.integer(c)));
}
QVariant date(const BareFbReader& r, int c) {
    return r.isNull(c) ? QVariant() : QVariant(r.date(c));
}

// Writes in transactions of the runs' batch size (the same setting, MIROVA_BATCH_SIZE), each
// committed once it holds its rows, as the runs write; a size of 1 leaves every write
// autocommitted.
class BareBatches {
  public:
    // The batch size is read once per writer, from the destination's settings.
    explicit BareBatches(testbed::MariadbClient& c)
        : c_(c), size_(db::mirovaSettings().batchSize) {}
    void before() {
        // A transaction is opened only at the first row of a batch.
        if (size_ > 1 && rows_ == 0) c_.exec(QStringLiteral("START TRANSACTION"));
    }
    void after() {
        // The row is counted after its write. At the size-th row the batch commits and the count
        // restarts, so a size of 500 commits after rows 500, 1000 and so on.
        if (size_ > 1 && ++rows_ == size_) done();
    }
    void done() {
        // With no open batch there is nothing to commit. That is always the case for a size of 1
        // or less, because rows_ is never incremented then.
        if (rows_ == 0) return;
        c_.exec(QStringLiteral("COMMIT"));
        rows_ = 0;
    }

  private:
    testbed::MariadbClient& c_;
    int size_;
    int rows_ = 0;
};

// A row written by key the plain way: one prepared look-up, then one prepared INSERT or UPDATE
// of a fixed column set (some tables write one of two sets, e.g. CPF/RG or CNPJ/IE).
class BareLookup {
  public:
    BareLookup(testbed::MariadbClient& c, const QString& table, const QString& key,
               const QList<QStringList>& columnSets)
        : sel_(c, QStringLiteral("select * from %1 where %2 = ?").arg(table, key)), batches_(c) {
        // Each column set gets one insert and one update, and the set index given to write picks
        // the pair. For columns a,b the update reads UPDATE table SET a=?,b=? WHERE key=?, because
        // joining with "=?," leaves the last column's "=?" to the literal that follows.
        for (const QStringList& cols : columnSets) {
            // One mark per column plus one for the key, which the insert lists first.
            QStringList marks(cols.size() + 1, QStringLiteral("?"));
            sets_.push_back(std::unique_ptr<Set>(
                new Set{BareStatement(c, QStringLiteral("INSERT INTO %1 (%2,%3) VALUES (%4)")
                                             .arg(table, key, cols.join(u','), marks.join(u','))),
                        BareStatement(c, QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?")
                                             .arg(table, cols.join(QStringLiteral("=?,")), key)),
                        int(cols.size())}));
        }
    }

    // Commits the last batch.
    void done() { batches_.done(); }

    void write(const QVariant& key, int set, const QVariant* values) {
        // The batch is opened before the look-up, so the look-up and the write run in the batch's
        // transaction.
        batches_.before();
        sel_.bind(0, key);
        sel_.execute();
        const bool found = sel_.next();
        // The look-up's cursor is finished before the write; only whether a row came back is kept.
        sel_.finish();
        Set& s = *sets_[size_t(set)];
        // values holds the set's columns in order. On update they are bound first and the key
        // last; on insert the key comes first. This matches the statements built in the
        // constructor.
        if (found) {
            for (int i = 0; i < s.columns; ++i) s.update.bind(i, values[i]);
            s.update.bind(s.columns, key);
            s.update.execute();
        } else {
            s.insert.bind(0, key);
            for (int i = 0; i < s.columns; ++i) s.insert.bind(i + 1, values[i]);
            s.insert.execute();
        }
        batches_.after();
    }

  private:
    struct Set {
        BareStatement insert;
        BareStatement update;
        int columns;
    };
    BareStatement sel_;
    std::vector<std::unique_ptr<Set>> sets_;
    BareBatches batches_;
};

// Empties the table when asked (as a ticked "Limpar Banco"), counts and opens the source as ours
// does; returns the row count.
qint64 startBare(testbed::MariadbClient& c, BareFbReader& r, const QString& table,
                 const QString& sql, Start start) {
    // Only Start::Empty truncates. Otherwise rows are written by key onto what the table already
    // holds.
    if (start == Start::Empty) c.exec(QStringLiteral("truncate ") + table);
    const qint64 total = r.scalar(countSql(sql));
    r.open(sql);
    return total;
}

void oneTextBare(int rows, const char* source, const char* sourceKey, const char* sourceText,
                 const QString& table, const QString& key, const QString& column, Start start) {
    testbed::MariadbClient c{destination()};
    BareFbReader r;
    // The source statement takes the rows whose key is at most rows, so rows is a key bound, not a
    // row count.
    const QString sql = sourceSql(source, sourceKey, rows);
    ChildRun t;
    // Timing starts before the emptying and the count, so both are part of the measured time.
    t.start();
    startBare(c, r, table, sql, start);
    // Columns are looked up by name once, after open, and read by index inside the loop.
    const int kc = r.column(QLatin1String(sourceKey)), tc = r.column(QLatin1String(sourceText));
    BareLookup w(c, table, key, {{column}});
    while (r.fetch()) {
        const QVariant v = text(r.text(tc));
        // Single-column tables always use set 0.
        w.write(qlonglong(r.integer(kc)), 0, &v);
    }
    w.done();
    r.close();
    // The timer stops before the checksum is taken, so the check is not timed.
    t.stop();
    t.report(c.checksum(table));
}

}  // namespace

void phoneLoop(testbed::MariadbClient& c) {
    // Walks every client and rewrites its three phones in masked form; a phone that
    // masktext::phone rejects becomes NULL. The client is found by codcli, read as text from the
    // list's second column.
    BareStatement list(c,
                       QStringLiteral("select cpf,codcli,cliente,tel1,tel2,tel3 from cadcliente"));
    BareStatement fix(c,
                      QStringLiteral("update cadcliente set tel1=?,tel2=?,tel3=? where codcli=?"));
    auto phone = [](const QString& stored) {
        const std::optional<QString> p = masktext::phone(stored);
        return p ? QVariant(*p) : QVariant();
    };
    BareBatches batches(c);
    list.execute();
    while (list.next()) {
        batches.before();
        // Columns 3 to 5 of the list statement are tel1 to tel3, and column 1 is codcli.
        fix.bind(0, phone(list.text(3)));
        fix.bind(1, phone(list.text(4)));
        fix.bind(2, phone(list.text(5)));
        fix.bind(3, list.text(1).toLongLong());
        fix.execute();
        batches.after();
    }
    batches.done();
    // After the batches are committed, two fixed strings left in tel1 and tel2 are set to NULL;
    // tel3 gets no such cleanup.
    c.exec(QStringLiteral("update cadcliente set tel1=null where tel1='(00)   00-   0'"));
    c.exec(QStringLiteral("update cadcliente set tel2=null where tel2='(00)   00-   0'"));
}

// Wraps any statement as a derived table, so its count equals its row count whatever it selects.
QString countSql(const QString& sql) {
    return QStringLiteral("select count(*) from (\n") + sql + QStringLiteral("\n) t");
}

// Worked example: sourceSql("grupos", "codigo", 100) gives select * from grupos where codigo <=
// 100.
QString sourceSql(const char* table, const char* key, int rows) {
    return QStringLiteral("select * from %1 where %2 <= %3")
        .arg(QLatin1String(table), QLatin1String(key))
        .arg(rows);
}

// Sections and payment plans are one-text tables, a key and a description written by key.
void sectionsBare(int rows, Start start) {
    oneTextBare(rows, "grupos", "codigo", "descricao", QStringLiteral("cadsecao"),
                QStringLiteral("codsecao"), QStringLiteral("secao"), start);
}

void plansBare(int rows, Start start) {
    oneTextBare(rows, "planopag", "PLACOD", "PLADES", QStringLiteral("cadformapagamento"),
                QStringLiteral("codforma"), QStringLiteral("descricao"), start);
}

void productsBare(int rows) {
    testbed::MariadbClient c{destination()};
    BareFbReader r;
    const QString sql = sourceSql("produtoS", "procod", rows);
    QString insert = imp::productInsertLines().join(u'\n');
    // The product INSERT uses named parameters (:name), and each is turned into a positional ?.
    // The values below must therefore follow the order in which the names appear in that
    // statement.
    insert.replace(QRegularExpression(QStringLiteral(":\\w+")), QStringLiteral("?"));
    ChildRun t;
    t.start();
    // Products always start from an emptied table and are only inserted, with no look-up.
    startBare(c, r, QStringLiteral("cadprod"), sql, Start::Empty);
    BareStatement ins(c, insert);
    BareBatches batches(c);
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
    // Every row gets today's date at midnight, taken once before the loop.
    const QVariant today = QDateTime(QDate::currentDate(), QTime(0, 0));
    while (r.fetch()) {
        // The average cost is read once and written into three columns.
        const QVariant cost = r.number(custo);
        // 36 values, one per parameter of the insert and in its order. The columns not read from
        // the source get fixed values.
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
        for (int i = 0; i < 36; ++i) ins.bind(i, values[i]);
        batches.before();
        ins.execute();
        batches.after();
    }
    batches.done();
    r.close();
    t.stop();
    t.report(c.checksum(QStringLiteral("cadprod")));
}

void clientsBare(int rows, Start start, bool phones) {
    testbed::MariadbClient c{destination()};
    BareFbReader r;
    const QString sql = sourceSql("clientes", "CODIGO", rows);
    ChildRun t;
    t.start();
    // When phones is set, the phone pass runs after the client rows and before the timer stops, so
    // it is part of the measured time.
    startBare(c, r, QStringLiteral("cadcliente"), sql, start);
    // The two column sets differ only in the document pair, CPF with RG or CNPJ with IE. Each has
    // 19 columns, matching the values below.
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
        // The document decides the set: tax.company picks the CNPJ/IE set (1), otherwise CPF/RG
        // (0). The formatted text is what gets written.
        const masktext::ClientTaxNumber tax = masktext::clientTaxNumber(r.text(doc));
        const QString name = r.text(nome);
        // A blank country leaves CODPAIS NULL; otherwise the trimmed text is written as a number.
        const QString country = r.text(pais).trimmed();
        // The name is written twice, as cliente and as FANTASIA.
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
    w.done();
    r.close();

    if (phones) phoneLoop(c);
    t.stop();
    t.report(c.checksum(QStringLiteral("cadcliente")));
}

void suppliersBare(int rows) {
    testbed::MariadbClient c{destination()};
    BareFbReader r;
    const QString sql = sourceSql("fornecedores", "codigo", rows);
    ChildRun t;
    t.start();
    // The table is always emptied first, so each write's look-up finds nothing and inserts, unless
    // a code repeats, while still paying for the look-up.
    startBare(c, r, QStringLiteral("cadfornec"), sql, Start::Empty);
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
    // Every supplier is written with the same country code text.
    const QVariant brazil = QStringLiteral("1058");
    while (r.fetch()) {
        // The document picks the set, CGC for a company and CPF otherwise; CGF goes into IE in
        // both sets.
        const masktext::SupplierTaxNumber tax = masktext::supplierTaxNumber(r.text(doc));
        const QVariant values[11] = {text(r.text(razao)),    text(r.text(fantasia)),
                                     text(r.text(endereco)), text(r.text(bairro)),
                                     text(r.text(uf)),       text(masktext::cep(r.text(cep))),
                                     text(r.text(numero)),   text(tax.formatted),
                                     text(r.text(cgf)),      brazil,
                                     integer(r, municipio)};
        w.write(qlonglong(r.integer(codigo)), tax.company ? 1 : 0, values);
    }
    w.done();
    r.close();
    // After all the writes, each supplier's city is taken from the municipality table by
    // codmunicipio. Suppliers with no match keep the city they were inserted with.
    c.exec(
        QStringLiteral("UPDATE cadfornec,u_nfe_municipios SET cadfornec.cidade= "
                       "u_nfe_municipios.nome WHERE cadfornec.codmunicipio= "
                       "u_nfe_municipios.id"));
    t.stop();
    t.report(c.checksum(QStringLiteral("cadfornec")));
}

// The phone pass alone, on whatever cadcliente already holds, timed and checksummed like the
// imports.
void phonesBare() {
    testbed::MariadbClient c{destination()};
    ChildRun t;
    t.start();
    phoneLoop(c);
    t.stop();
    t.report(c.checksum(QStringLiteral("cadcliente")));
}

}  // namespace bench
