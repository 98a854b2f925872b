/*
 * Writes text cells as tab-separated text. It first finds the rightmost column that is non-empty
 * in any row, then writes every row up to that column with each cell flattened by flat.
 */
#include "platform/ui/gridcopy.h"

namespace ui {

namespace {

QString flat(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}

}  // namespace

QString tabSeparated(const std::function<QString(int col, int row)>& cell, const QVector<int>& rows,
                     int firstCol, int lastCol) {
    // Each row is scanned from the right only down to the column found so far, so `last` can only
    // grow. When every cell is empty, only firstCol is written, giving one empty line per row.
    int last = firstCol;
    for (int row : rows)
        for (int c = lastCol; c > last; --c)
            if (!cell(c, row).isEmpty()) {
                last = c;
                break;
            }
    QString out;
    for (int row : rows) {
        for (int c = firstCol; c <= last; ++c) {
            if (c > firstCol) out += QLatin1Char('\t');
            out += flat(cell(c, row));
        }
        out += QLatin1Char('\n');
    }
    return out;
}

}  // namespace ui
