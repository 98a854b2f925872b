#pragma once

#include <QString>

#include "dberror.h"

namespace db {

// What the operator reads about a failure: one sentence in the operator's language that says what
// happened, on which connection (server, port, database) and what to do about it, chosen by the
// error's kind. An error of no known kind is its own text, after where it happened.
QString sentence(const DbError& e);

// Everything else the failure carries, one item a line, for the box's details: the connection,
// the run row and key, the text the server (or this program) gave, the statement ('?' for each
// bound value), the kind and code, where the settings came from, and the causes.
QString details(const DbError& e);

// Where in a run: "linha 7/250, chave '12'" (empty when no row is known).
QString placeText(const DbError& e);

// A short name for the kind, in the operator's language ("senha recusada").
QString kindText(ErrorKind kind);

}  // namespace db
