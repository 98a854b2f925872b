#pragma once

#include <QString>

#include "import/importrun.h"

namespace imp {

// The rows of a destination table, counted on `q`.
qint64 countTable(db::Query& q, const QString& table);

// How many of the rows a source statement returns carry a key the destination table already
// holds under its primary key (a single column). Both sides are walked a part at a time: the
// source's keys as they are fetched, the destination's looked up a thousand at a time, so no
// table is read whole into memory, however large. Only whole-number keys count: another key
// cannot be the table's own. The program's events run now and then meanwhile, and a stop asked
// for ends the walk (runstop::Stopped).
struct KeysThere {
    qint64 sourceRows = 0;
    qint64 alreadyThere = 0;
};
KeysThere keysAlreadyThere(db::Connection& source, const QString& sourceSql,
                           const QString& sourceKey, db::Connection& destination,
                           const QString& table);

// The question of a run: its documented text, and a second line that says what will happen. The
// table's rows are counted only on a connection already open: asking must not log in by itself.
// For a run that writes its rows its own way instead of looking them up (the products), a row
// whose key is already in a table that is not emptied is stored again: the line says how many of
// the source's rows that is, and No is the default button, as when the table is emptied.
Question question(const ImportRun& run, db::Query& destinationLookup, const RowTarget& target,
                  bool emptying);

}  // namespace imp
