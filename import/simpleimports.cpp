#include "simpleimports.h"

namespace imp {

bool importSections(db::Query& qrySecao, Scratch& scratch, RunView& view) {
    // The look-up names the table as the destination spells it: on a server that compares table
    // names by case, an upper-case name would name no table at all.
    LookupWriter writer(scratch.qryTeste, QStringLiteral("cadsecao"),
                        QStringLiteral("select * from cadsecao where codsecao ="),
                        QStringLiteral("codigo"), QStringLiteral("codsecao"),
                        copyColumns({{QStringLiteral("secao"), QStringLiteral("descricao")}}));
    RunParams params;
    params.confirmation = QStringLiteral("IMPORTAR SEÇÕES?");
    params.emptyingStatement = QStringLiteral("truncate cadsecao");
    params.source = &qrySecao;
    // No other handler can start during a run (the window's guard), so the section run may let
    // messages run like the others and its window no longer freezes.
    params.pumpMessages = true;
    return runImport(params, scratch, writer, view);
}

bool importPaymentPlans(db::Query& qryPlano, Scratch& scratch, RunView& view) {
    LookupWriter writer(scratch.qryTeste, QStringLiteral("cadformapagamento"),
                        QStringLiteral("select * from cadformapagamento where CODFORMA ="),
                        QStringLiteral("PLACOD"), QStringLiteral("codforma"),
                        copyColumns({{QStringLiteral("descricao"), QStringLiteral("PLADES")}}));
    RunParams params;
    params.confirmation = QStringLiteral("IMPORTAR PLANO DE PAGAMENTO?");
    params.emptyingStatement = QStringLiteral("truncate cadformapagamento");
    params.source = &qryPlano;
    return runImport(params, scratch, writer, view);
}

}  // namespace imp
