/*
 * Gives each door its two connections and every named query. The eight source-table queries come
 * from one table of specs, indexed by the Source value. The six work queries sit on the source or
 * the destination connection. Look-ups by name search the connections and queries one by one. The
 * products' order is read and written as the products query's index field names.
 */
#include "actions/workbench.h"

namespace actions {

namespace {

// One source table: the query's name, the statement it opens with, and the table a grid writes
// edited rows back to.
struct SourceSpec {
    const char* query;
    const char* sql;
    const char* table;
};

// In the order of Source.
const SourceSpec kSources[] = {
    {"qryProd", "select * from produtoS", "produtoS"},
    {"qryCliente", "select * from clientes ", "clientes"},
    {"qryFornec", "select * from fornecedores", "fornecedores"},
    {"qrySecao", "select * from grupos", "grupos"},
    {"qryPlano", "select * from planopag", "planopag"},
    {"qryBandeira", "select * from bandeira", "bandeira"},
    {"qryReceber", "select * from contareceber", "contareceber"},
    {"qryPagar", "select * from contapagar", "contapagar"},
};
// Keeps the spec table and the enum the same length, so adding a Source without a row here fails
// to compile.
static_assert(std::size(kSources) == size_t(Source::Count));

}  // namespace

// Members are built in their order in the header, so source_ and destination_ already hold the
// connections when the work queries dereference them. scratch comes last, after the two queries it
// is given.
Workbench::Workbench(std::unique_ptr<db::Connection> source,
                     std::unique_ptr<db::Connection> destination)
    : source_(std::move(source)),
      destination_(std::move(destination)),
      sourceCount(QStringLiteral("qryConta"), *source_),
      sourceStock(QStringLiteral("qryEstoque"), *source_),
      productWriter(QStringLiteral("tblProd"), *destination_,
                    QStringLiteral("select * from cadprod")),
      destinationLookup(QStringLiteral("qryTeste"), *destination_),
      phoneList(QStringLiteral("qryLista"), *destination_),
      phoneFix(QStringLiteral("qryCorrige"), *destination_) {
    // Index s is the Source value, the position in sources_ and the row of kSources at once.
    for (size_t s = 0; s < sources_.size(); ++s)
        sources_[s] = std::make_unique<db::Query>(QLatin1String(kSources[s].query), *source_,
                                                  QLatin1String(kSources[s].sql));
    // The work queries get their statements from the runs that use them; the stock comparison's
    // is the one it always runs.
    for (const char* line :
         {"select produto.procod,produto.prodes,estoque.datultsai ", ",estoque.estatu",
          "from produto,estoque", "where produto.procod=estoque.procod", "order by produto.prodes"})
        sourceStock.SQL().Add(QLatin1String(line));
}

Workbench::~Workbench() = default;

// s must be below Source::Count, since it indexes kSources directly.
QString Workbench::sourceTable(Source s) {
    return QLatin1String(kSources[size_t(s)].table);
}

// Only steps with a table of their own map to it. Products, Prices and Stock all fall through to
// the products table.
Source Workbench::sourceOf(Step step) {
    switch (step) {
        case Step::Sections:
            return Source::Sections;
        case Step::PaymentPlans:
            return Source::PaymentPlans;
        case Step::Suppliers:
            return Source::Suppliers;
        case Step::Clients:
            return Source::Clients;
        case Step::Products:
        case Step::Prices:
        case Step::Stock:
            break;
    }
    // Also the result for any Step value the switch does not name.
    return Source::Products;
}

// The source is checked first, so if both connections share a name the source wins.
db::Connection* Workbench::findConnection(const QString& name) const {
    for (db::Connection* c : {source_.get(), destination_.get()})
        if (c->name() == name) return c;
    return nullptr;
}

// Source-table queries are searched before the work queries, and the first name that matches is
// returned.
db::Query* Workbench::findQuery(const QString& name) {
    for (const auto& q : sources_)
        if (q->name() == name) return q.get();
    for (db::Query* q :
         {&sourceCount, &sourceStock, &productWriter, &destinationLookup, &phoneList, &phoneFix})
        if (q->name() == name) return q;
    return nullptr;
}

// Takes effect on the products query itself, so every later walk of it uses this order.
void Workbench::setProductOrder(const QString& order) {
    sourceQuery(Source::Products).SetIndexFieldNames(order);
}

QString Workbench::productOrder() const {
    return sourceQuery(Source::Products).IndexFieldNames();
}

}  // namespace actions
