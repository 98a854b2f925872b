/*
 * Checks what the string grid copies to the clipboard and that it never edits a cell. The fixture
 * fills four rows of a seven-column grid, shows and focuses it, and puts a marker text on the
 * clipboard. Tests then select cells by model ranges, standard shortcuts, Shift+Space or the
 * context-menu actions, and compare the clipboard with tab-separated lines, one per row, each
 * ending in a newline.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "platform/ui/stringgrid.h"
#include "support/printers.h"

namespace {

// A listed grid as a comparison leaves it: a header row and three rows, columns 5 and 6 unused.
class GridCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        const QStringList rows[] = {{"CÓDIGO", "DESCRIÇÃO", "P.ZELVAN", "P.MIROVA", "DIFERENÇA"},
                                    {"1", "Açúcar", "5,5", "5", "0,5"},
                                    {"2", "Com\ttab e\nquebra", "1", "", "1"},
                                    {"3", "Café", "2", "3", "-1"}};
        for (int r = 0; r < 4; ++r) grid.setRowTexts(r, rows[r]);
        // Four rows are set, matching the four filled rows. Columns 5 and 6 get no text, and a
        // copy must leave them out.
        grid.setRows(4);
        grid.show();
        grid.setFocus();
        // A copy that writes nothing leaves this marker, which the last test checks.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
    }
    // ClearAndSelect replaces any earlier selection with the rectangle from (top, left) to
    // (bottom, right), both corners included.
    void select(int top, int left, int bottom, int right) {
        grid.selectionModel()->select(
            QItemSelection(grid.model()->index(top, left), grid.model()->index(bottom, right)),
            QItemSelectionModel::ClearAndSelect);
    }
    void keys(QKeySequence::StandardKey key) {
        // Uses the first combination the platform binds to the standard key, so the tests press
        // whatever Copy or Select All is on that system.
        const QKeyCombination k = QKeySequence(key)[0];
        QTest::keyClick(&grid, k.key(), k.keyboardModifiers());
    }
    static QString clipboard() { return QApplication::clipboard()->text(); }

    ui::StringGrid grid{7, 1};
};

}  // namespace

TEST_F(GridCopy, EverythingWithTheHeaderAndWithoutTheUnusedColumns) {
    keys(QKeySequence::SelectAll);
    keys(QKeySequence::Copy);
    // The header row is copied once, as a selected row. The cell holding a tab and a newline comes
    // out with spaces, so the copied text keeps one line per row and one field per column.
    EXPECT_EQ(clipboard(), QStringLiteral("CÓDIGO\tDESCRIÇÃO\tP.ZELVAN\tP.MIROVA\tDIFERENÇA\n"
                                          "1\tAçúcar\t5,5\t5\t0,5\n"
                                          "2\tCom tab e quebra\t1\t\t1\n"
                                          "3\tCafé\t2\t3\t-1\n"));
}

TEST_F(GridCopy, SomeCellsComeUnderTheirHeaders) {
    // Rows 2–3 and columns 1–3 come under the header texts of those same columns. Row 2's empty
    // fourth cell stays an empty field before the newline.
    select(2, 1, 3, 3);
    keys(QKeySequence::Copy);
    EXPECT_EQ(clipboard(),
              QStringLiteral("DESCRIÇÃO\tP.ZELVAN\tP.MIROVA\nCom tab e quebra\t1\t\nCafé\t2\t3\n"));
}

TEST_F(GridCopy, WholeRowsFromTheKeyboardOrTheMenu) {
    select(3, 2, 3, 2);
    // Shift+Space widens the one-cell selection to the whole of row 3.
    QTest::keyClick(&grid, Qt::Key_Space, Qt::ShiftModifier);
    keys(QKeySequence::Copy);
    EXPECT_EQ(
        clipboard(),
        QStringLiteral("CÓDIGO\tDESCRIÇÃO\tP.ZELVAN\tP.MIROVA\tDIFERENÇA\n3\tCafé\t2\t3\t-1\n"));

    QStringList texts;
    for (QAction* a : grid.actions()) texts << a->text();
    // The menu holds exactly these three actions in this order, and the indexes used below rely on
    // it.
    ASSERT_EQ(texts, (QStringList{"Copiar", "Selecionar linhas", "Selecionar tudo"}));
    EXPECT_EQ(grid.contextMenuPolicy(), Qt::ActionsContextMenu);
    select(1, 0, 1, 0);
    grid.actions()[1]->trigger();
    // With the clipboard emptied first, the text checked next can only come from the Copy action.
    QApplication::clipboard()->clear();
    grid.actions()[0]->trigger();
    EXPECT_EQ(clipboard(),
              QStringLiteral(
                  "CÓDIGO\tDESCRIÇÃO\tP.ZELVAN\tP.MIROVA\tDIFERENÇA\n1\tAçúcar\t5,5\t5\t0,5\n"));
    grid.actions()[2]->trigger();
    // Select all gives the header and three rows, four lines ending in a newline.
    EXPECT_EQ(grid.selectionText().count(QLatin1Char('\n')), 4);
}

TEST_F(GridCopy, NothingSelectedCopiesNothingAndTypingChangesNoCell) {
    keys(QKeySequence::Copy);
    EXPECT_EQ(clipboard(), QStringLiteral("antes"));
    grid.setCurrentIndex(grid.model()->index(1, 1));
    QTest::keyClicks(&grid, "xyz");
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return})
        QTest::keyClick(&grid, k);
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("Açúcar"));
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("CÓDIGO"));
    EXPECT_FALSE(grid.isPersistentEditorOpen(grid.model()->index(1, 1)));
}
