#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/connection.h"
#include "testbed/connections.h"

// The test harness: fresh databases on the local test servers (scripts/servers.sh), connections
// on them, and statements run outside the code under test. Every failure (server unreachable,
// statement refused) throws std::runtime_error carrying the server's message, which fails the
// running test; nothing here ever skips a test.
namespace testenv {

// A fresh Firebird database for this test: a copy of the template built from
// tests/fixtures/source.sql (built once per ctest run by scripts/test.sh at
// /tmp/importacaldrin/fb/template.fdb, or built on first use if missing or older than the
// fixture), named after `name` + the pid, owned by the firebird user.
// Returns the path as the server sees it.
QString freshSourceDatabase(const QString& name);

// Drops and re-creates the MariaDB database "t_<name>_<pid>" and loads
// tests/fixtures/destination.sql into it. Returns the database name.
QString freshDestinationDatabase(const QString& name);

// Connections on those databases, named "Zelvan" and "Mirova" like the window's, not yet
// connected: the test bed's.
using testbed::mirova;
using testbed::zelvan;

// Runs statements outside the code under test (setup/inspection):
// on Firebird through isql-fb, the text converted to Windows-1252 and sent with SET NAMES WIN1252
// (so literals land as cp1252 bytes in NONE columns and as proper text in WIN1252 ones); every
// statement ends with ';', and the script is committed at its end;
void sourceExec(const QString& database, const QString& sqlScript);
// on MariaDB through a plain client session of the harness (testbed::MariadbClient, not the code
// under test); several statements separated by ';' are run one by one.
void destExec(const QString& database, const QString& sql);

// Rows of a MariaDB query as lists of strings (NULL -> "<null>"), for assertions. Values read as
// the server prints them: DECIMAL with its scale ("4.99"), DATE "yyyy-MM-dd", DATETIME
// "yyyy-MM-dd hh:mm:ss" (and its fraction, when the column keeps one).
QList<QStringList> destRows(const QString& database, const QString& sql);

// Called by the test program's main after the run: closes the harness's connections and, when
// every test passed, removes the databases this process created (a failed test's are kept for
// a look; scripts/test.sh clears them before the next run).
void finish(bool allPassed);

}  // namespace testenv
