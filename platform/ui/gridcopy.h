#pragma once

#include <QString>
#include <QVector>
#include <functional>

namespace ui {

// Rows of text cells as tab-separated text for a spreadsheet: the cells of one row joined by
// tabs, the rows by line breaks. A tab or line break inside a cell becomes a blank, so every cell
// stays in its place; trailing columns that are empty in every row are left out.
// `cell(col, row)` gives the texts; `rows` are the rows to write, in order; columns run from
// `firstCol` to `lastCol`.
QString tabSeparated(const std::function<QString(int col, int row)>& cell, const QVector<int>& rows,
                     int firstCol, int lastCol);

}  // namespace ui
