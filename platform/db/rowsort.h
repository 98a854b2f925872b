#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "cursor.h"

namespace db {

// One column of a sort order: its position in the result and its direction.
struct SortKey {
    int col;
    bool desc;
};

// Reads a sort text ("codigo ASC;descricao DESC", a missing direction meaning ascending) into
// keys; `find` gives a column's position or -1, and a name it does not know raises
// "Field 'x' not found" through `fail`.
QVector<SortKey> parseSortText(const QString& text, const std::function<int(const QString&)>& find,
                               const std::function<void(const QString&)>& fail);

// The order of the rows `rows` holds now, by `keys`: text as the regional settings' collation
// puts it (accents and letter case as the operator expects them), numbers, dates and times by
// value; empty values (null, empty text) come first ascending and last descending; rows with
// equal keys keep their order. Returns the row indexes in their new order.
QVector<int> sortedRows(const Cursor& rows, const QVector<SortKey>& keys);

}  // namespace db
