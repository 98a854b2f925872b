#pragma once

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QStringList>
#include <QStyle>

#include "platform/ui/stringgrid.h"

// The shown texts of a string grid that do not fit their columns ("column,row: text"), measured
// as the grid draws them: its font, and the margin the cell keeps on each side.
inline QStringList cutTexts(const ui::StringGrid* grid) {
    const QFontMetrics metrics(grid->font());
    const int margins =
        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    QStringList cut;
    for (int r = 0; r < grid->rows(); ++r)
        for (int c = 0; c < grid->columns(); ++c) {
            const QString text = grid->cell(c, r);
            if (text.isEmpty()) continue;
            if (grid->isColumnHidden(c) ||
                metrics.horizontalAdvance(text) + margins > grid->columnWidth(c))
                cut << QStringLiteral("%1,%2: %3").arg(c).arg(r).arg(text);
        }
    return cut;
}

// The comparison grids' columns: at least the widths the listing gives them, every text whole,
// and no empty columns trailing the five that hold the list.
inline void expectListColumns(const ui::StringGrid* grid) {
    const int least[] = {60, 400, 60, 60, 60};
    for (int c = 0; c < 5; ++c) {
        EXPECT_FALSE(grid->isColumnHidden(c)) << c;
        EXPECT_GE(grid->columnWidth(c), least[c]) << c;
    }
    for (int c = 5; c < grid->columns(); ++c) EXPECT_TRUE(grid->isColumnHidden(c)) << c;
    EXPECT_EQ(cutTexts(grid), QStringList());
}
