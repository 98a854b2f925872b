#include "import/clientimport.h"

#include "import/masktext.h"

namespace imp {

namespace {

bool isCompany(db::Query& clientes) {
    return masktext::clientTaxNumber(clientes.FieldByName(QStringLiteral("CLICPFCGC")).AsString())
        .company;
}

// The columns of one client, in the order they are assigned.
Mapping clientMapping() {
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    return {
        {s("cliente"), s("NOME")},
        {s("ENDERECO"), s("ENDERECO")},
        // Only the chosen pair is assigned, so an existing row keeps the other pair's values.
        {{},
         s("CLICPFCGC"),
         [](const QString& t) { return masktext::clientTaxNumber(t).formatted; },
         [](db::Query& c) {
             return isCompany(c) ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
         }},
        {{},
         s("CLIRGCGF"),
         {},
         [](db::Query& c) { return isCompany(c) ? QStringLiteral("IE") : QStringLiteral("RG"); }},
        {s("BAIRRO"), s("CLIBAI")},
        {s("CEP"), s("CLICEP"), masktext::cep},
        {s("CIDADE"), s("CLICID")},
        {s("NUMERO"), s("CLINUM")},
        {s("UF"), s("CLIEST")},
        // The client's name is also its trade name.
        {s("FANTASIA"), s("NOME")},
        {s("DTCADASTRO"), s("CLIDTCAD")},
        {s("OBS"), s("CLIOBS")},
        {s("EMAIL"), s("CLIEMAIL")},
        {s("codmunicipio"), s("CLICODIGOIBGE")},
        {s("CODPAIS"), s("CLIPAIS")},
        {s("TIPOFJ"), s("CLIPFPJ")},
        {s("dtnascimento"), s("CLIDTNAS")},
        // Copied as they come; the phone pass that follows the import lays them out.
        {s("tel1"), s("CLITEL")},
        {s("tel2"), s("CLITEL2")},
    };
}

}  // namespace

bool importClients(db::Query& sourceClients, Scratch& scratch, Choices& choices,
                   run::Progress& progress) {
    ImportRun run;
    run.confirmation = QStringLiteral("IMPORTAR CLIENTES?");
    run.emptyingStatement = QStringLiteral("truncate cadcliente");
    run.source = &sourceClients;
    run.target = {QStringLiteral("cadcliente"),
                  QStringLiteral("select * from cadcliente where codcli ="),
                  QStringLiteral("CODIGO"), QStringLiteral("CODCLI")};
    run.mapping = clientMapping();
    return runImport(run, scratch, choices, progress);
}

}  // namespace imp
