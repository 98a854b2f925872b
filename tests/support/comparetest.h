#pragma once

#include <QLabel>
#include <QTest>

#include "platform/ui/stringgrid.h"
#include "support/gridfit.h"
#include "support/windowtest.h"

// The comparison tests: press a comparison button (it asks nothing) and read its grid back.
class CompareTest : public WindowTest {
  protected:
    using WindowTest::WindowTest;

    void press(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The rows under the header, five columns each, as shown.
    static QList<QStringList> listed(const ui::StringGrid* grid) {
        QList<QStringList> out;
        for (int r = 1; r < grid->rows(); ++r) {
            QStringList row;
            for (int c = 0; c < 5; ++c) row << grid->cell(c, r);
            out << row;
        }
        return out;
    }
    static QStringList header(const ui::StringGrid* grid) {
        QStringList out;
        for (int c = 0; c < grid->columns(); ++c) out << grid->cell(c, 0);
        return out;
    }
    // True when no cell of rows `from` to `to` holds any text.
    static bool blank(const ui::StringGrid* grid, int from, int to) {
        for (int r = from; r <= to; ++r)
            for (int c = 0; c < grid->columns(); ++c)
                if (!grid->cell(c, r).isEmpty()) return false;
        return true;
    }
    // The warning boxes shown so far.
    static QStringList warnings() {
        QStringList out;
        for (const ui::ShownBox& b : ui::MsgBox::shown())
            if (b.kind == ui::BoxKind::Warning && b.caption == ui::kAttention) out << b.text;
        return out;
    }
};
