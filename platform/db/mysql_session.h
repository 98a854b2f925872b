#pragma once

#include <QString>
#include <QStringList>

namespace db::mysqlsession {

// The statements that set up every destination session. The server's own sql_mode is not
// trusted: on a non-strict server a value that does not fit its column would be cut, clamped or
// turned into zero without a word, so the session asks for strict checks itself (and for plain
// backslash escapes and double-quoted strings, whatever the server prefers). The character set
// (utf8mb4) is asked for when logging in.
QString setSqlMode();  // SET SESSION sql_mode = '...'
QString readBack();    // the session's sql_mode and character sets, as one row

// The session's time zone is this machine's, so that a TIMESTAMP column reads as the wall clock
// the operator lives by, and CURRENT_TIMESTAMP and NOW() give it. DATE, DATETIME and TIME values
// carry no zone and travel untouched whatever the zone.
// The zones to try in turn: the system zone's name (which needs the server's time zone tables),
// then the offset from UTC it has now ("-03:00"), which every server takes.
QStringList timeZones();
QString setTimeZone(const QString& zone);  // SET SESSION time_zone = '...'

// The modes the session must have: STRICT_ALL_TABLES, NO_ZERO_DATE, NO_ZERO_IN_DATE,
// ERROR_FOR_DIVISION_BY_ZERO.
QStringList requiredModes();

// What the session reads back, checked: empty when it is as asked, else a text naming what is
// wrong. `values` are sql_mode, character_set_client, character_set_connection,
// character_set_results.
QString problemWith(const QStringList& values);

}  // namespace db::mysqlsession
