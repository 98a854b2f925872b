#include "app/workqueries.h"

WorkQueries::WorkQueries(db::Connection& source, db::Connection& destination)
    : sourceCount(QStringLiteral("qryConta"), source),
      sourceStock(QStringLiteral("qryEstoque"), source),
      productWriter(QStringLiteral("tblProd"), destination,
                    QStringLiteral("select * from cadprod")),
      destinationLookup(QStringLiteral("qryTeste"), destination),
      phoneList(QStringLiteral("qryLista"), destination),
      phoneFix(QStringLiteral("qryCorrige"), destination) {
    // The work queries get their statements from the runs that use them; the stock comparison's
    // is the one it always runs.
    for (const char* line :
         {"select produto.procod,produto.prodes,estoque.datultsai ", ",estoque.estatu",
          "from produto,estoque", "where produto.procod=estoque.procod", "order by produto.prodes"})
        sourceStock.SQL().Add(QLatin1String(line));
}

db::Query* WorkQueries::find(const QString& name) {
    for (db::Query* q :
         {&sourceCount, &sourceStock, &productWriter, &destinationLookup, &phoneList, &phoneFix})
        if (q->name() == name) return q;
    return nullptr;
}
