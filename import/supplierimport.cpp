#include "import/supplierimport.h"

#include "import/masktext.h"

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

void fillSupplierCities(db::Query& destinationLookup, run::Ledger& ledger) {
    // What the statement will change, read first for the record: the suppliers whose city is
    // not byte for byte the name it will take.
    destinationLookup.Close();
    destinationLookup.SQL().SetText(
        QStringLiteral("select f.codfornec, f.cidade, m.nome from cadfornec f, u_nfe_municipios m"
                       " where f.codmunicipio = m.id and not (binary f.cidade <=> binary m.nome)"
                       " order by f.codfornec"));
    destinationLookup.Open();
    struct Change {
        QString key, before, after;
    };
    QVector<Change> changes;
    for (; !destinationLookup.Eof(); destinationLookup.Next()) {
        const db::Field city = destinationLookup.FieldByName(QStringLiteral("cidade"));
        changes.append({destinationLookup.FieldByName(QStringLiteral("codfornec")).AsString(),
                        city.IsNull() ? QString() : city.AsString(),
                        destinationLookup.FieldByName(QStringLiteral("nome")).AsString()});
    }

    destinationLookup.Close();
    destinationLookup.SQL().Clear();
    destinationLookup.SQL().Add(QStringLiteral("UPDATE cadfornec,u_nfe_municipios"));
    destinationLookup.SQL().Add(QStringLiteral(" SET   cadfornec.cidade= u_nfe_municipios.nome"));
    destinationLookup.SQL().Add(
        QStringLiteral(" WHERE cadfornec.codmunicipio= u_nfe_municipios.id"));
    destinationLookup.Execute();
    for (const Change& c : std::as_const(changes))
        ledger.changed(QStringLiteral("cadfornec"), c.key, QStringLiteral("cidade"), c.before,
                       c.after);
}

}  // namespace imp
