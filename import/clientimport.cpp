#include "import/clientimport.h"

#include "import/masktext.h"

namespace imp {

namespace {

// The column mapping of one client, in the order the destination columns are assigned.
void copyClient(db::Query& clientes, db::Query& cadcliente) {
    const auto text = [&](const QString& column) {
        return clientes.FieldByName(column).AsString();
    };
    const auto set = [&](const QString& column, const QString& value) {
        cadcliente.FieldByName(column).SetAsString(value);
    };

    set(QStringLiteral("cliente"), text(QStringLiteral("NOME")));
    set(QStringLiteral("ENDERECO"), text(QStringLiteral("ENDERECO")));
    // Only the chosen pair is assigned, so an existing row keeps the other pair's values.
    const masktext::ClientTaxNumber tax =
        masktext::clientTaxNumber(text(QStringLiteral("CLICPFCGC")));
    set(tax.company ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), tax.formatted);
    set(tax.company ? QStringLiteral("IE") : QStringLiteral("RG"),
        text(QStringLiteral("CLIRGCGF")));
    set(QStringLiteral("BAIRRO"), text(QStringLiteral("CLIBAI")));
    set(QStringLiteral("CEP"), masktext::cep(text(QStringLiteral("CLICEP"))));
    set(QStringLiteral("CIDADE"), text(QStringLiteral("CLICID")));
    set(QStringLiteral("NUMERO"), text(QStringLiteral("CLINUM")));
    set(QStringLiteral("UF"), text(QStringLiteral("CLIEST")));
    // The client's name is also its trade name.
    set(QStringLiteral("FANTASIA"), text(QStringLiteral("NOME")));
    set(QStringLiteral("DTCADASTRO"), text(QStringLiteral("CLIDTCAD")));
    set(QStringLiteral("OBS"), text(QStringLiteral("CLIOBS")));
    set(QStringLiteral("EMAIL"), text(QStringLiteral("CLIEMAIL")));
    set(QStringLiteral("codmunicipio"), text(QStringLiteral("CLICODIGOIBGE")));
    set(QStringLiteral("CODPAIS"), text(QStringLiteral("CLIPAIS")));
    set(QStringLiteral("TIPOFJ"), text(QStringLiteral("CLIPFPJ")));
    set(QStringLiteral("dtnascimento"), text(QStringLiteral("CLIDTNAS")));
    // Copied as they come; the phone pass that follows the import lays them out.
    set(QStringLiteral("tel1"), text(QStringLiteral("CLITEL")));
    set(QStringLiteral("tel2"), text(QStringLiteral("CLITEL2")));
}

}  // namespace

bool importClients(db::Query& qryCliente, Scratch& scratch, RunView& view) {
    RunParams run;
    run.confirmation = QStringLiteral("IMPORTAR CLIENTES?");
    run.emptyingStatement = QStringLiteral("truncate cadcliente");
    run.source = &qryCliente;
    LookupWriter writer(scratch.qryTeste, QStringLiteral("cadcliente"),
                        QStringLiteral("select * from cadcliente where codcli ="),
                        QStringLiteral("CODIGO"), QStringLiteral("CODCLI"), copyClient);
    return runImport(run, scratch, writer, view);
}

}  // namespace imp
