#include "productimport.h"

#include <QCoreApplication>
#include <QSet>
#include <optional>

#include "platform/db/dberror.h"
#include "platform/db/textforms.h"
#include "run/keylookup.h"
#include "run/multirowinsert.h"

namespace imp {

namespace {

// Every parameter of the statement, in line order, and how its value is set.
enum class Setter { AsString, Text, Char, Float, Integer, Date };
struct Line {
    const char* name;
    Setter setter;
};

constexpr Line kLines[] = {
    {"codprod", Setter::AsString},
    {"Excluido", Setter::AsString},
    {"descricao", Setter::Text},
    {"revenda", Setter::Char},
    {"acessorio", Setter::Char},
    {"importado", Setter::Char},
    {"foradelinha", Setter::Char},
    {"codfornec", Setter::Text},
    {"qtestoque", Setter::Float},
    {"quota", Setter::Float},
    {"TipoFracionamento", Setter::Text},
    {"materiaprima", Setter::Char},
    {"ProducPropria", Setter::Char},
    {"Calcados", Setter::Char},
    {"TabPreco", Setter::Char},
    {"CorMiudeza", Setter::Char},
    {"Veiculo", Setter::AsString},
    {"MultiploAtacado", Setter::AsString},
    {"cubagem", Setter::AsString},
    {"CotrolIBAMA", Setter::AsString},
    {"QtEmbCompra", Setter::Integer},
    {"Situacao", Setter::Text},
    {"estoqueminimo", Setter::Float},
    {"estoqueideal", Setter::Float},
    {"iss", Setter::Float},
    {"comissao", Setter::Float},
    {"codsecao", Setter::AsString},
    {"punit", Setter::Float},
    {"ean13", Setter::AsString},
    {"NomenclaturaMercosul", Setter::AsString},
    {"und", Setter::AsString},
    {"cest", Setter::AsString},
    {"pcompra", Setter::Float},
    {"pcusto", Setter::Float},
    {"custocont", Setter::Float},
    {"dtcadastro", Setter::Date},
};
constexpr int kParams = int(std::size(kLines));

// The values of one source row, by parameter, in the type its setter gives.
struct Row {
    QVariant values[kParams];
};

// Today at 00:00, local time. Asking the clock for the local date costs a time zone check on every
// call; the day only changes at midnight, so the date is looked up again only then.
QDateTime today() {
    static qint64 nextMidnight = 0;
    static QDateTime midnight;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now >= nextMidnight) {
        const QDate date = QDate::currentDate();
        midnight = QDateTime(date, QTime(0, 0));
        nextMidnight = QDateTime(date.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    }
    return midnight;
}

QVariant typed(Setter s, const QString& text) {
    switch (s) {
        case Setter::AsString:
        case Setter::Text:
            return text.isNull() ? QStringLiteral("") : text;
        case Setter::Char:
            return text.isEmpty() ? QStringLiteral("") : text.left(1);
        case Setter::Float:
            return readNumber(text);
        case Setter::Integer:
            return text.toLongLong();
        case Setter::Date:
            return today();
    }
    return text;
}

// The fallback's error, which stopped the run, as the server told it (its kind, reason and what
// it named), with the first statement's error as its cause: the details show both.
db::DbError bothFailed(const db::DbError& first, const db::DbError& fallback) {
    db::DbError both = fallback;
    both.setCause(std::make_shared<const db::DbError>(first));
    return both;
}

// Whether a refusal of the first statement is what the fallback is for: a code already there, or
// a value the table refuses. A lost link, a deadlock, a server that is full or read-only refused
// nothing of the row's own: storing it again would make two of it.
bool fallBackOn(const db::DbError& e) {
    return !e.connectionLost() &&
           (e.kind() == db::ErrorKind::KeyTaken || e.kind() == db::ErrorKind::ValueRefused);
}

class ProductWriter : public RowTarget {
  public:
    ProductWriter(db::Query& productWriter, const std::function<void(const QString&)>& log)
        : tbl_(productWriter), log_(log) {}

    std::unique_ptr<run::Unit> stage(db::Query& source) override {
        // Read the ten source columns first: a missing one stops the run before any write.
        const QString codigo = source.FieldByName(QStringLiteral("codigo")).AsString();
        const QString ativo = source.FieldByName(QStringLiteral("ativo")).AsString();
        const QString descricao = source.FieldByName(QStringLiteral("descricao")).AsString();
        const QString fornecedor = source.FieldByName(QStringLiteral("cod_fornecedor")).AsString();
        const QString grupo = source.FieldByName(QStringLiteral("cod_grupo")).AsString();
        const QString preco = source.FieldByName(QStringLiteral("preco")).AsString();
        const QString barras = source.FieldByName(QStringLiteral("cod_barras")).AsString();
        const QString ncm = source.FieldByName(QStringLiteral("cod_ncm")).AsString();
        const QString cest = source.FieldByName(QStringLiteral("cod_cest")).AsString();
        const QString custo = source.FieldByName(QStringLiteral("custo_medio")).AsString();
        auto row = std::make_unique<Row>();
        row->key = codigo;
        const QString texts[kParams] = {codigo,
                                        ativo,
                                        descricao,
                                        QStringLiteral("S"),
                                        QStringLiteral("N"),
                                        QStringLiteral("N"),
                                        QStringLiteral("N"),
                                        fornecedor,
                                        QStringLiteral("0"),
                                        QStringLiteral("0"),
                                        QStringLiteral("INTEIRO"),
                                        QStringLiteral("N"),
                                        QStringLiteral("N"),
                                        QStringLiteral("N"),
                                        QStringLiteral("S"),
                                        QStringLiteral("M"),
                                        QStringLiteral("N"),
                                        QStringLiteral("1"),
                                        QStringLiteral("0"),
                                        QStringLiteral("N"),
                                        QStringLiteral("1"),
                                        QStringLiteral("DISPONIVEL"),
                                        QStringLiteral("0"),
                                        QStringLiteral("0"),
                                        QStringLiteral("0"),
                                        QStringLiteral("0"),
                                        grupo,
                                        preco,
                                        barras,
                                        ncm,
                                        QStringLiteral("UN"),
                                        cest,
                                        custo,
                                        custo,
                                        custo,
                                        QString()};
        for (int i = 0; i < kParams; ++i) row->texts[i] = texts[i];
        return row;
    }

    void tableEmptied() override { emptied_ = true; }

    // In the emptied table a whole-number code met for the first time cannot be taken: its row
    // can wait for others. Any other code is written on its own, after the rows waiting.
    bool hold(run::Unit& u, run::HeldRow& held) override {
        if (!emptied_) return false;
        Row& row = static_cast<Row&>(u);
        bool whole = false;
        const qlonglong code = row.key.toLongLong(&whole);
        if (!whole || codesSeen_.contains(code)) return false;
        codesSeen_.insert(code);
        static const QStringList columns = [] {
            QStringList c;
            for (const Line& l : kLines) c << QLatin1String(l.name);
            return c;
        }();
        held.table = table();
        held.columns = columns;
        held.values.resize(kParams);
        for (int i = 0; i < kParams; ++i) held.values[i] = typed(kLines[i].setter, row.texts[i]);
        return true;
    }

    run::Written write(run::Unit& u) override {
        static const QStringList first = productInsertLines();
        static const QStringList fallback = productFallbackLines();
        Row& row = static_cast<Row&>(u);
        if (row.again && row.written.result == run::RowResult::StoredAgain) {
            // Written again after its batch was taken back: under the code the table gave it
            // then, so the run ends as it would have without the interruption.
            execute(first, 0, &row.written.newKey, row);
            return row.written;
        }
        row.fellBack = false;
        try {
            execute(first, 0, nullptr, row);
            return {run::RowResult::Inserted, {}};
        } catch (const db::DbError& refused) {
            if (!fallBackOn(refused)) throw;
            row.fellBack = true;
            try {
                execute(fallback, 1, nullptr, row);
            } catch (const db::DbError& e) {
                throw bothFailed(refused, e);
            }
            const QVariant given = tbl_.connection().lastChange().insertId;
            // A code the table gave is taken for the rows after it.
            codesSeen_.insert(given.toLongLong());
            return {run::RowResult::StoredAgain, given.toString()};
        }
    }

    void committed(const run::Unit& u) override {
        if (u.written.result == run::RowResult::StoredAgain) log_(u.key);
    }
    void stoppedAt(const run::Unit& u) override {
        if (static_cast<const Row&>(u).fellBack) log_(u.key);
    }

    QString sourceKey() const override { return QStringLiteral("codigo"); }
    run::Landing landed(const run::Unit& u) override {
        // A row stored again went under the code the table gave it; any other under its own,
        // which only a whole number can be.
        bool whole = false;
        const qlonglong code = u.written.result == run::RowResult::StoredAgain
                                   ? u.written.newKey.toLongLong(&whole)
                                   : u.key.toLongLong(&whole);
        if (!whole) return run::Landing::Unknown;
        return run::rowWithKey(tbl_.connection(), table(), QLatin1String(kLines[0].name), code)
                   ? run::Landing::Inserted
                   : run::Landing::NotInserted;
    }
    QString table() const override { return QStringLiteral("cadprod"); }
    QString whenKept() const override {
        //: Ela não será esvaziada: um produto cujo código já estiver lá será gravado de novo com um código novo.
        return QCoreApplication::translate("imp::ProductImport",
                                           "It will not be emptied: a product whose code is "
                                           "already there is stored again under a new code.");
    }

  private:
    // One source row's texts, by parameter.
    struct Row : run::Unit {
        QString texts[kParams];
        bool fellBack = false;  // its first statement was refused: its code goes to the memo
    };

    // Runs one of the two statements for `row`; `code`, when given, in place of its own.
    void execute(const QStringList& lines, int first, const QString* code, const Row& row) {
        if (tbl_.SQL().lines() != lines) {
            tbl_.Close();
            tbl_.SQL().Clear();
            for (const QString& l : lines) tbl_.SQL().Add(l);
        }
        static const QVector<QString> names = [] {
            QVector<QString> n;
            for (const Line& l : kLines) n << QLatin1String(l.name);
            return n;
        }();
        for (int i = first; i < kParams; ++i)
            tbl_.ParamByName(names[i]).Set(
                typed(kLines[i].setter, i == 0 && code ? *code : row.texts[i]));
        tbl_.Execute();
    }

    db::Query& tbl_;
    const std::function<void(const QString&)>& log_;
    bool emptied_ = false;
    QSet<qlonglong> codesSeen_;
};

}  // namespace

QStringList productInsertLines() {
    QStringList lines{QStringLiteral("insert into cadprod set ")};
    for (int i = 0; i < kParams; ++i) {
        const QString n = QLatin1String(kLines[i].name);
        lines << (i == 0 ? QStringLiteral(" ") : QStringLiteral(",")) + n + QStringLiteral("=:") +
                     n;
    }
    return lines;
}

QStringList productFallbackLines() {
    QStringList lines = productInsertLines();
    lines.removeAt(1);
    lines[1] = QStringLiteral(" Excluido=:Excluido");
    return lines;
}

double readNumber(const QString& text) {
    double v = 0;
    return db::textform::parseNumber(text, &v) ? v : 0.0;
}

bool importProducts(db::Query& sourceProducts, db::Query& productWriter, Scratch& scratch,
                    Choices& choices, run::Progress& progress,
                    const std::function<void(const QString&)>& appendToLog) {
    ProductWriter writer(productWriter, appendToLog);
    ImportRun run;
    run.confirmation = QStringLiteral("IMPORTAR PRODUTOS?");
    run.emptyingStatement = QStringLiteral("truncate cadprod");
    run.source = &sourceProducts;
    run.ownTarget = &writer;
    run.gaugeAfterWrite = true;
    return runImport(run, scratch, choices, progress);
}

}  // namespace imp
