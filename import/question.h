#pragma once

#include <QString>

#include "import/importrun.h"

namespace imp {

// The rows of a destination table, counted on `q`.
qint64 countTable(db::Query& q, const QString& table);

// The question of a run: its documented text, and a second line that says what will happen. The
// table's rows are counted only on a connection already open: asking must not log in by itself.
Question question(const ImportRun& run, db::Query& destinationLookup, const RowTarget& target,
                  bool emptying);

}  // namespace imp
