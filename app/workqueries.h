#pragma once

#include <QString>

#include "import/importrun.h"
#include "platform/db/query.h"

// The queries the runs work with besides the ones the import tabs show, on the two connections;
// each keeps the name the operator's documentation gives it.
struct WorkQueries {
    WorkQueries(db::Connection& source, db::Connection& destination);

    db::Query sourceCount;        // qryConta: counts a run's source rows
    db::Query sourceStock;        // qryEstoque: the stock comparison's source rows
    db::Query productWriter;      // tblProd: the product inserts, the last-sale dates
    db::Query destinationLookup;  // qryTeste: look-ups, emptying, updates
    db::Query phoneList;          // qryLista: the phone pass's walk
    db::Query phoneFix;           // qryCorrige: the phone pass's writes

    // What every import run works with besides its source.
    imp::Scratch scratch{sourceCount, destinationLookup};

    // The query of that name, or null.
    db::Query* find(const QString& name);
};
