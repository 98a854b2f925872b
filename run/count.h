#pragma once

#include <QString>

namespace db {
class Query;
}

namespace run {

// Number of rows a source statement returns, counted by the database on `counter` (a query on the
// statement's connection), instead of a second full walk.
int countRows(db::Query& counter, const QString& sourceSql);

// The counter text of a row: "7/250".
QString counterText(int recNo, int total);

}  // namespace run
