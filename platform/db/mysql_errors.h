#pragma once

#include <QString>

#include "dberror.h"

namespace db::mysqlerror {

// What a MariaDB error number says (a server's ER_* or the client library's CR_* number).
// A lost link is Lost here; whether it was a server that stopped answering is a matter of time,
// which the caller knows (timedOut()).
ErrorKind kindOf(unsigned code);

// The failure with the server's (or the client library's) text, its number and its kind; a
// lost link is marked so.
DbError error(unsigned code, const char* text);

// The same failure, of a call that waited `elapsedMs` where answers are awaited for `limitS`
// seconds at most: a lost link then is a server that stopped answering, told as such.
DbError error(unsigned code, const char* text, qint64 elapsedMs, int limitS);

}  // namespace db::mysqlerror
