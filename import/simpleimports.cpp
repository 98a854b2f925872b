#include "simpleimports.h"

namespace imp {

bool importSections(db::Query& sourceSections, Scratch& scratch, Choices& choices,
                    run::Progress& progress) {
    ImportRun run;
    run.confirmation = QStringLiteral("IMPORTAR SEÇÕES?");
    run.emptyingStatement = QStringLiteral("truncate cadsecao");
    run.source = &sourceSections;
    // The look-up names the table as the destination spells it: on a server that compares table
    // names by case, an upper-case name would name no table at all.
    run.target = {QStringLiteral("cadsecao"),
                  QStringLiteral("select * from cadsecao where codsecao ="),
                  QStringLiteral("codigo"), QStringLiteral("codsecao")};
    run.mapping = {{QStringLiteral("secao"), QStringLiteral("descricao")}};
    return runImport(run, scratch, choices, progress);
}

bool importPaymentPlans(db::Query& sourcePaymentPlans, Scratch& scratch, Choices& choices,
                        run::Progress& progress) {
    ImportRun run;
    run.confirmation = QStringLiteral("IMPORTAR PLANO DE PAGAMENTO?");
    run.emptyingStatement = QStringLiteral("truncate cadformapagamento");
    run.source = &sourcePaymentPlans;
    run.target = {QStringLiteral("cadformapagamento"),
                  QStringLiteral("select * from cadformapagamento where CODFORMA ="),
                  QStringLiteral("PLACOD"), QStringLiteral("codforma")};
    run.mapping = {{QStringLiteral("descricao"), QStringLiteral("PLADES")}};
    return runImport(run, scratch, choices, progress);
}

}  // namespace imp
