#include "simpleimports.h"

namespace imp {

bool importSections(db::Query& qrySecao, Scratch& scratch, RunView& view) {
    // The look-up names the table as the destination spells it: on a server that compares table
    // names by case, an upper-case name would name no table at all.
    LookupWriter writer(scratch.qryTeste, QStringLiteral("select * from cadsecao where codsecao ="),
                        QStringLiteral("codigo"), QStringLiteral("codsecao"),
                        copyColumns({{QStringLiteral("secao"), QStringLiteral("descricao")}}));
    RunSpec spec;
    spec.confirmation = QStringLiteral("IMPORTAR SEÇÕES?");
    spec.emptyingStatement = QStringLiteral("truncate cadsecao");
    spec.source = &qrySecao;
    // No other handler can start during a run (the window's guard), so the section run may let
    // messages run like the others and its window no longer freezes.
    spec.pumpMessages = true;
    return runImport(spec, scratch, writer, view);
}

bool importPaymentPlans(db::Query& qryPlano, Scratch& scratch, RunView& view) {
    LookupWriter writer(scratch.qryTeste,
                        QStringLiteral("select * from cadformapagamento where CODFORMA ="),
                        QStringLiteral("PLACOD"), QStringLiteral("codforma"),
                        copyColumns({{QStringLiteral("descricao"), QStringLiteral("PLADES")}}));
    RunSpec spec;
    spec.confirmation = QStringLiteral("IMPORTAR PLANO DE PAGAMENTO?");
    spec.emptyingStatement = QStringLiteral("truncate cadformapagamento");
    spec.source = &qryPlano;
    return runImport(spec, scratch, writer, view);
}

}  // namespace imp
