#pragma once

#include <QString>
#include <QStringList>

namespace db::mysqlsession {

// The statements that set up every destination session. The server's own sql_mode is not
// trusted: on a non-strict server a value that does not fit its column would be cut, clamped or
// turned into zero without a word, so the session asks for strict checks itself (and for plain
// backslash escapes and double-quoted strings, whatever the server prefers).
QString setNames();    // SET NAMES utf8mb4
QString setSqlMode();  // SET SESSION sql_mode = '...'
QString readBack();    // the session's sql_mode and character sets, as one row

// The modes the session must have: STRICT_ALL_TABLES, NO_ZERO_DATE, NO_ZERO_IN_DATE,
// ERROR_FOR_DIVISION_BY_ZERO.
QStringList requiredModes();

// What the session reads back, checked: empty when it is as asked, else a text naming what is
// wrong. `values` are sql_mode, character_set_client, character_set_connection,
// character_set_results.
QString problemWith(const QStringList& values);

}  // namespace db::mysqlsession
