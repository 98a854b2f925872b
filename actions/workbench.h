#pragma once

#include <QString>
#include <array>
#include <memory>

#include "actions/steps.h"
#include "import/importrun.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace actions {

// The shop's source tables, each read by a query of its own (the window shows each on a tab).
enum class Source {
    Products,
    Clients,
    Suppliers,
    Sections,
    PaymentPlans,
    CardBrands,
    Receivables,
    Payables,
    Count
};

// The two connections and every query the actions work with, each keeping the name the
// operator's documentation gives it: the queries of the source tables (qryProd, qryCliente, ...)
// and the work queries (qryConta, qryEstoque, tblProd, qryTeste, qryLista, qryCorrige). One per
// door: the window owns one, a command-line run another.
class Workbench {
  public:
    Workbench(std::unique_ptr<db::Connection> source, std::unique_ptr<db::Connection> destination);
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    db::Connection& source() const { return *source_; }
    db::Connection& destination() const { return *destination_; }

    // The query of a source table, and the table its rows are read from (where a grid writes the
    // rows edited in it).
    db::Query& sourceQuery(Source s) const { return *sources_[size_t(s)]; }
    static QString sourceTable(Source s);
    // The source table an import reads, and the one the price comparison walks.
    static Source sourceOf(Step step);

    // A connection or query by its name ("Mirova", "qryProd"), or null.
    db::Connection* findConnection(const QString& name) const;
    db::Query* findQuery(const QString& name);

    // The products' order, as the product grid's title click sets it ("descricao DESC"): the
    // product import and the price comparison walk them in it.
    void setProductOrder(const QString& order);
    QString productOrder() const;

  private:
    // First, so the queries on them go first.
    std::unique_ptr<db::Connection> source_;
    std::unique_ptr<db::Connection> destination_;
    std::array<std::unique_ptr<db::Query>, size_t(Source::Count)> sources_;

  public:
    db::Query sourceCount;        // qryConta: counts a run's source rows
    db::Query sourceStock;        // qryEstoque: the stock comparison's source rows
    db::Query productWriter;      // tblProd: the product inserts, the last-sale dates
    db::Query destinationLookup;  // qryTeste: look-ups, emptying, updates
    db::Query phoneList;          // qryLista: the phone pass's walk
    db::Query phoneFix;           // qryCorrige: the phone pass's writes

    // What every import run works with besides its source.
    imp::Scratch scratch{sourceCount, destinationLookup};
};

}  // namespace actions
