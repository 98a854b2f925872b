#pragma once

// The bare loops the runs are measured against. Each reads the Firebird rows through a bare
// libfbclient loop (BareFbReader) and writes through the MariaDB client library's prepared
// statements (BareStatement) with autocommit, one look-up and one write per row where ours looks
// up; each counts the source rows as ours does. Each is a measured child run (ChildRun) reporting
// the table's checksum.

#include <QString>

#include "barestatement.h"
#include "testbed/mariadb.h"

namespace bench {

// The first `rows` rows of a bench table by key: "select * from grupos where codigo <= 5000".
QString sourceSql(const char* table, const char* key, int rows);
// How ours counts a source statement's rows before a run.
QString countSql(const QString& sql);

// Whether a run first empties its table (a ticked "Limpar Banco") or finds every row there.
enum class Start { Empty, Keep };

void sectionsBare(int rows, Start start);
void plansBare(int rows, Start start);
void productsBare(int rows);
// The client import; `phones` adds the phone pass over the whole table after it.
void clientsBare(int rows, Start start, bool phones);
// The phone pass alone, over the clients the table holds.
void phonesBare();
// The phone pass's bare work without a clock: every row read, one update each, then the old
// placeholders cleared; for programs that measure it on a database of their own.
void phoneLoop(testbed::MariadbClient& c);
void suppliersBare(int rows);

}  // namespace bench
