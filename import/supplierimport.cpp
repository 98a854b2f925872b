#include "import/supplierimport.h"

#include "import/masktext.h"
#include "run/keylookup.h"
#include "run/writeengine.h"

namespace imp {

namespace {

struct LastTexts {
    QString cep;
    QString taxNumber;
};

// The columns of one supplier, in the order they are assigned; the laid-out texts are kept for
// the boxes.
Mapping supplierMapping(LastTexts* row) {
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    return {
        {s("FORNECEDOR"), s("RAZAO_SOCIAL")},
        {s("FANTASIA"), s("NOME_FANTASIA")},
        {s("ENDERECO"), s("ENDERECO")},
        {s("BAIRRO"), s("BAIRRO")},
        {s("UF"), s("UF")},
        {s("CEP"), s("CEP"), [row](const QString& t) { return row->cep = masktext::cep(t); }},
        {s("NUMERO"), s("NUMERO")},
        // Only the chosen column is assigned, so an existing row keeps the other one.
        {{},
         s("CPF_CNPJ"),
         [row](const QString& t) {
             return row->taxNumber = masktext::supplierTaxNumber(t).formatted;
         },
         [](db::Query& f) {
             const QString t = f.FieldByName(QStringLiteral("CPF_CNPJ")).AsString();
             return masktext::supplierTaxNumber(t).company ? QStringLiteral("CGC")
                                                           : QStringLiteral("CPF");
         }},
        {s("IE"), s("CGF")},
        // Brazil, whatever the source says.
        {s("CODPAIS"), {}, [](const QString&) { return QStringLiteral("1058"); }},
        {s("CODMUNICIPIO"), s("COD_MUNICIPIO")},
    };
}

}  // namespace

bool importSuppliers(db::Query& sourceSuppliers, Scratch& scratch, Choices& choices,
                     run::Progress& progress, const ShowSupplierTexts& showLast) {
    // The boxes show the last supplier's texts once the run is over, however it ended.
    LastTexts row, last;
    struct Show {
        LastTexts& last;
        const ShowSupplierTexts& show;
        ~Show() {
            if (show && !last.cep.isNull()) show(last.cep, last.taxNumber);
        }
    } showAtEnd{last, showLast};

    ImportRun run;
    run.confirmation = QStringLiteral("IMPORTAR FORNECEDORES?");
    run.emptyingStatement = QStringLiteral("truncate cadfornec");
    run.source = &sourceSuppliers;
    run.target = {QStringLiteral("cadfornec"),
                  QStringLiteral("select * from cadfornec where codfornec ="),
                  QStringLiteral("codigo"), QStringLiteral("CODFORNEC")};
    run.mapping = supplierMapping(&row);
    run.staged = [&] { last = row; };
    run.gaugeAfterWrite = true;
    return runImport(run, scratch, choices, progress);
}

namespace {

// The city fill as one unit: the suppliers whose city changes, read under lock inside the
// statement's own transaction, then the statement.
struct CityFill : run::Unit {
    struct Change {
        QVariant key;
        QString keyText, before, after;
    };
    QVector<Change> changes;
};

class CityWriter : public run::Writer {
  public:
    explicit CityWriter(db::Query& q) : q_(q) {}

    run::Written write(run::Unit& u) override {
        CityFill& fill = static_cast<CityFill&>(u);
        // What the statement will change, read first for the record: the suppliers whose city
        // is not byte for byte the name it will take. Locked, so nobody changes them between.
        q_.Close();
        q_.SQL().SetText(QStringLiteral(
            "select f.codfornec, f.cidade, m.nome from cadfornec f, u_nfe_municipios m"
            " where f.codmunicipio = m.id and not (binary f.cidade <=> binary m.nome)"
            " order by f.codfornec for update"));
        q_.Open();
        fill.changes.clear();
        for (; !q_.Eof(); q_.Next()) {
            const db::Field key = q_.FieldByName(QStringLiteral("codfornec"));
            const db::Field city = q_.FieldByName(QStringLiteral("cidade"));
            fill.changes.append({key.value(), key.AsString(),
                                 city.IsNull() ? QString() : city.AsString(),
                                 q_.FieldByName(QStringLiteral("nome")).AsString()});
        }
        q_.Close();
        q_.SQL().Clear();
        q_.SQL().Add(QStringLiteral("UPDATE cadfornec,u_nfe_municipios"));
        q_.SQL().Add(QStringLiteral(" SET   cadfornec.cidade= u_nfe_municipios.nome"));
        q_.SQL().Add(QStringLiteral(" WHERE cadfornec.codmunicipio= u_nfe_municipios.id"));
        q_.Execute();
        return {fill.changes.isEmpty() ? run::RowResult::Unchanged : run::RowResult::Updated, {}};
    }
    void tell(run::Ledger& ledger, const run::Unit& u) override {
        for (const CityFill::Change& c : static_cast<const CityFill&>(u).changes)
            ledger.changed(QStringLiteral("cadfornec"), c.keyText, QStringLiteral("cidade"),
                           c.before, c.after);
    }
    run::Landing landed(const run::Unit& u) override {
        const CityFill::Change& c = static_cast<const CityFill&>(u).changes.constLast();
        const auto now =
            run::rowValues(q_.connection(), QStringLiteral("cadfornec"),
                           QStringLiteral("codfornec"), c.key, {QStringLiteral("cidade")});
        if (!now) return run::Landing::Gone;
        const QString city = now->at(0).isNull() ? QString() : now->at(0).toString();
        if (city == c.after) return run::Landing::Updated;
        return city == c.before ? run::Landing::NotUpdated : run::Landing::Changed;
    }

  private:
    db::Query& q_;
};

}  // namespace

void fillSupplierCities(db::Query& destinationLookup, run::Ledger& ledger) {
    CityWriter writer(destinationLookup);
    run::WriteEngine engine(destinationLookup.connection(), writer, ledger, 1);
    auto fill = std::make_unique<CityFill>();
    fill->recNo = 1;
    fill->total = 1;
    engine.write(std::move(fill));
}

}  // namespace imp
