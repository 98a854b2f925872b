#include "import/supplierimport.h"

#include "import/masktext.h"

namespace imp {

namespace {

// The column mapping of one supplier, in the order the destination columns are assigned.
struct LastTexts {
    QString cep;
    QString taxNumber;
};

void copySupplier(db::Query& fornecedores, db::Query& cadfornec, LastTexts* last) {
    const auto text = [&](const QString& column) {
        return fornecedores.FieldByName(column).AsString();
    };
    const auto set = [&](const QString& column, const QString& value) {
        cadfornec.FieldByName(column).SetAsString(value);
    };

    set(QStringLiteral("FORNECEDOR"), text(QStringLiteral("RAZAO_SOCIAL")));
    set(QStringLiteral("FANTASIA"), text(QStringLiteral("NOME_FANTASIA")));
    set(QStringLiteral("ENDERECO"), text(QStringLiteral("ENDERECO")));
    set(QStringLiteral("BAIRRO"), text(QStringLiteral("BAIRRO")));
    set(QStringLiteral("UF"), text(QStringLiteral("UF")));
    const QString cep = masktext::cep(text(QStringLiteral("CEP")));
    set(QStringLiteral("CEP"), cep);
    set(QStringLiteral("NUMERO"), text(QStringLiteral("NUMERO")));
    // Only the chosen column is assigned, so an existing row keeps the other one.
    const masktext::SupplierTaxNumber tax =
        masktext::supplierTaxNumber(text(QStringLiteral("CPF_CNPJ")));
    set(tax.company ? QStringLiteral("CGC") : QStringLiteral("CPF"), tax.formatted);
    set(QStringLiteral("IE"), text(QStringLiteral("CGF")));
    set(QStringLiteral("CODPAIS"), QStringLiteral("1058"));  // Brazil, whatever the source says
    set(QStringLiteral("CODMUNICIPIO"), text(QStringLiteral("COD_MUNICIPIO")));
    last->cep = cep;
    last->taxNumber = tax.formatted;
}

}  // namespace

bool importSuppliers(db::Query& qryFornec, Scratch& scratch, RunView& view,
                     const ShowSupplierTexts& showLast) {
    RunParams run;
    run.confirmation = QStringLiteral("IMPORTAR FORNECEDORES?");
    run.emptyingStatement = QStringLiteral("truncate cadfornec");
    run.source = &qryFornec;
    run.progressAfterWrite = true;
    // The boxes show the last supplier's texts once the run is over, however it ended.
    LastTexts last;
    struct Show {
        LastTexts& last;
        const ShowSupplierTexts& show;
        ~Show() {
            if (show && !last.cep.isNull()) show(last.cep, last.taxNumber);
        }
    } showAtEnd{last, showLast};
    LookupWriter writer(scratch.qryTeste, QStringLiteral("cadfornec"),
                        QStringLiteral("select * from cadfornec where codfornec ="),
                        QStringLiteral("codigo"), QStringLiteral("CODFORNEC"),
                        [&last](db::Query& source, db::Query& destination) {
                            copySupplier(source, destination, &last);
                        });
    return runImport(run, scratch, writer, view);
}

void fillSupplierCities(db::Query& qryTeste) {
    qryTeste.Close();
    qryTeste.SQL().Clear();
    qryTeste.SQL().Add(QStringLiteral("UPDATE cadfornec,u_nfe_municipios"));
    qryTeste.SQL().Add(QStringLiteral(" SET   cadfornec.cidade= u_nfe_municipios.nome"));
    qryTeste.SQL().Add(QStringLiteral(" WHERE cadfornec.codmunicipio= u_nfe_municipios.id"));
    qryTeste.Execute();
}

}  // namespace imp
