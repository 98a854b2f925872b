/*
 * Runs the window's stock comparison against a destination seeded with kDestination, then checks
 * the listed rows, the last-sale dates written back, the counter label, the gauge and the boxes
 * shown. Each test seeds cadprod, presses the comparison through compare(), and reads the grid
 * through the shared helpers and the dates through dates(). The source rows are walked in
 * description order (qryEstoque sorts by produto.prodes), so both where the failing run stops and
 * which of Água's dates is kept follow from that order. The tests cover a full run and a repeat,
 * an empty source, a shorter second run, a write refused midway and a trial run.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/mainwindow.h"
#include "app/summaryview.h"
#include "platform/ui/gauge.h"
#include "support/comparetest.h"
#include "support/printers.h"

namespace {

using Rows = QList<QStringList>;
// Text of the single warning a finished comparison leaves; the refused-write test expects it to be
// absent.
const QString kDone = QStringLiteral("Comparação comcluída com sucesso");

class StockCompare : public CompareTest {
  protected:
    StockCompare() : CompareTest("stock") {}
    // Button15 is the COMPARAR ESTOQUE button on TabSheet11.
    void compare() { press(form->part<QPushButton>("Button15")); }
    ui::StringGrid* grid() { return form->part<ui::StringGrid>("StringGrid1"); }
    // Sorted by codprod, so index 5 is always product 1006 (1001, 1002, 1003, 1004, 1005, 1006).
    Rows dates() {
        return testenv::destRows(destination,
                                 "select codprod, dtultvenda from cadprod order by codprod");
    }
};

// The source's stock rows (fixture), in the order of their product's description:
//   1001 Açúcar 120 (10/03/2024), 1004 Biscoito 0 (24/12/2023), 1002 Café 35,5 (09/03/2024),
//   1005 Feijão -3 (29/02/2024), 1003 Maçã 12,75 (no date), 1007 Pão 5 (no date),
//   1099 Produto Sem Cadastro 1, 110 Queijo 4,333 (08/03/2024), 1009 Sabão 7,125 (01/03/2024),
//   1006 Água 240 (10/03/2024) and 12 (15/01/2024).
const char* const kDestination =
    "insert into cadprod (codprod, descricao, qtestoque, dtultvenda) values "
    "(1001, 'Açúcar', 120, NULL),"           // equal stock: not listed, date filled
    "(1002, 'Café', 30, '2024-01-01'),"      // listed; its own date kept
    "(1003, 'Maçã', 12.75, NULL),"           // equal; no source date
    "(1004, 'Biscoito', 5, NULL),"           // listed; date filled
    "(1005, 'Feijão', NULL, NULL),"          // null stock reads 0: listed; date filled
    "(1006, 'Água', 5, NULL),"               // two stock rows: both listed, the date written once
    "(1007, 'Pão', 5.000, '2020-01-01'),"    // 5 and 5,000: not listed
    "(1009, 'Sabão', 7.125, '2023-01-01')";  // equal; date kept though the source's is later

}  // namespace

TEST_F(StockCompare, ListsDifferentStocksAndFillsMissingDates) {
    testenv::destExec(destination, kDestination);
    compare();
    EXPECT_TRUE(errors().isEmpty()) << errors().join("|").toStdString();
    EXPECT_EQ(header(grid()),
              (QStringList{"CÓDIGO", "DESCRIÇÃO", "E.ZELVAN", "E.MIROVA", "DIFERENÇA", "", ""}));
    // Água's two stock rows come in either order (they share the description); the date it gets
    // is that of the first, not the later one's.
    const Rows list = listed(grid());
    // Asserting the size keeps the indexing of list[3] and list[4] below inside the list.
    ASSERT_EQ(list.size(), 5);
    // Column 2 is the E.ZELVAN (source) stock, which tells which of Água's two rows came fourth.
    const bool bigFirst = list[3][2] == QLatin1String("240");
    const QStringList big = {"1006", "Água", "240", "5", "235"};
    const QStringList small = {"1006", "Água", "12", "5", "7"};
    // DIFERENÇA is source minus destination, with decimal commas: Café 35,5 − 30 = 5,5. Feijão's
    // null destination stock shows blank but counts as 0, so −3 − 0 = −3. Água gives 240 − 5 = 235
    // and 12 − 5 = 7.
    EXPECT_EQ(list, (Rows{{"1004", "Biscoito", "0", "5", "-5"},
                          {"1002", "Café", "35,5", "30", "5,5"},
                          {"1005", "Feijão", "-3", "", "-3"},
                          bigFirst ? big : small,
                          bigFirst ? small : big}));
    // Only the first Água row fills the empty date; the second finds it already set.
    const QString aguaDate = bigFirst ? "2024-03-10" : "2024-01-15";
    // 1003 stays null because the source has no date for it. 1002, 1007 and 1009 keep their own
    // dates even where the source's is later.
    EXPECT_EQ(dates(), (Rows{{"1001", "2024-03-10"},
                             {"1002", "2024-01-01"},
                             {"1003", "<null>"},
                             {"1004", "2023-12-24"},
                             {"1005", "2024-02-29"},
                             {"1006", aguaDate},
                             {"1007", "2020-01-01"},
                             {"1009", "2023-01-01"}}));
    expectListColumns(grid());
    EXPECT_EQ(grid()->listedRows(), 5);
    // Label5 starts as the PRODUTOS caption; the comparison overwrites it with the listed count.
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("5"));
    // 11 is every source stock row, counting 1099 and 110, which have no matching destination row,
    // and both Água rows.
    EXPECT_EQ(form->part<ui::Gauge>("gProd")->maxValue(), 11);
    EXPECT_EQ(form->part<ui::Gauge>("gProd")->progress(), 11);
    EXPECT_EQ(warnings(), QStringList{kDone});
    // The stock query has been walked to its end.
    EXPECT_TRUE(form->query("qryEstoque").Eof());
    // The stocks themselves are not touched.
    EXPECT_EQ(testenv::destRows(destination, "select sum(qtestoque) from cadprod"),
              (Rows{{"184.875"}}));

    // A second run lists the same rows and writes nothing new.
    compare();
    // The equal rows are still listed. 1006's date keeps the first run's value because it is no
    // longer empty.
    EXPECT_EQ(grid()->listedRows(), 5);
    EXPECT_EQ(dates()[5], (QStringList{"1006", aguaDate}));
}

TEST_F(StockCompare, AnEmptySourceLeavesTheHeaderAndTheCounter) {
    testenv::destExec(destination, kDestination);
    testenv::sourceExec(source, "delete from estoque;");
    // Set beforehand so the check below shows that a run listing nothing leaves the label alone.
    form->part<QLabel>("Label5")->setText(QStringLiteral("12"));
    compare();
    EXPECT_TRUE(errors().isEmpty());
    // Only the header row remains; its third column still reads E.ZELVAN.
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(grid()->cell(2, 0), QStringLiteral("E.ZELVAN"));
    EXPECT_EQ(grid()->listedRows(), 0);
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("12"));
    // With zero source rows the gauge's maximum is 0.
    EXPECT_EQ(form->part<ui::Gauge>("gProd")->maxValue(), 0);
    EXPECT_EQ(warnings(), QStringList{kDone});
    // Five null dates are the seeded ones (1001, 1003, 1004, 1005, 1006), so none were filled.
    EXPECT_EQ(
        testenv::destRows(destination, "select count(*) from cadprod where dtultvenda is null"),
        (Rows{{"5"}}));
}

TEST_F(StockCompare, AShorterSecondRunLeavesNoRowsBelow) {
    testenv::destExec(destination, kDestination);
    compare();
    // The first run filled grid rows 1 to 5, so rows 4 and 5 hold entries that the shorter run
    // must clear.
    ASSERT_EQ(grid()->listedRows(), 5);
    // These updates make Biscoito and Café equal to the source, leaving Feijão and the two Água
    // rows.
    testenv::destExec(destination,
                      "update cadprod set qtestoque = 0 where codprod = 1004;"
                      "update cadprod set qtestoque = 35.5 where codprod = 1002");
    compare();
    const Rows list = listed(grid());
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0], (QStringList{"1005", "Feijão", "-3", "", "-3"}));
    // Água's two rows can come in either order, so only their codes are checked.
    EXPECT_EQ(list[1][0], QStringLiteral("1006"));
    EXPECT_EQ(list[2][0], QStringLiteral("1006"));
    // The grid is checked for blanks from row 4 to 10, below the three listed rows.
    EXPECT_TRUE(blank(grid(), 4, 10));
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("3"));
}

TEST_F(StockCompare, AFailingWriteStopsTheRunKeepingRowsAndDatesBeforeIt) {
    testenv::destExec(destination, kDestination);
    // The destination refuses Feijão's date: the fourth stock row.
    testenv::destExec(destination,
                      "alter table cadprod add constraint sem_data_1005 "
                      "check (dtultvenda is null or dtultvenda <> '2024-02-29')");
    compare();
    // The single error carries the destination's message, which names the refusing constraint.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QLatin1String("sem_data_1005"))) << errors()[0].toStdString();
    // The completion warning is not shown when the run stops on an error.
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(listed(grid()),
              (Rows{{"1004", "Biscoito", "0", "5", "-5"}, {"1002", "Café", "35,5", "30", "5,5"}}));
    EXPECT_EQ(grid()->listedRows(), 2);
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("2"));
    // The walk reached its fourth row, Feijão (after Açúcar, Biscoito and Café), and stopped
    // there.
    EXPECT_EQ(form->part<ui::Gauge>("gProd")->progress(), 4);
    const Rows d = dates();
    // Dates written for earlier rows stay in place after the failure.
    EXPECT_EQ(d[0], (QStringList{"1001", "2024-03-10"}));  // written before the failure
    EXPECT_EQ(d[3], (QStringList{"1004", "2023-12-24"}));
    EXPECT_EQ(d[4], (QStringList{"1005", "<null>"}));
    EXPECT_EQ(d[5], (QStringList{"1006", "<null>"}));  // never reached
}

TEST_F(StockCompare, ATrialListsTheSameRowsAndLeavesEveryDateAsItWas) {
    testenv::destExec(destination, kDestination);
    const Rows before = dates();
    // The trial button is looked up by findChild rather than part().
    press(form->findChild<QPushButton*>(QStringLiteral("stockTrial")));
    EXPECT_TRUE(errors().isEmpty()) << errors().join("|").toStdString();
    // A trial run writes no date at all.
    EXPECT_EQ(dates(), before);
    EXPECT_EQ(grid()->listedRows(), 5);
    const run::Summary trial =
        form->findChild<SummaryView*>(QStringLiteral("runSummary"))->summary();
    EXPECT_TRUE(trial.info.trial);
    EXPECT_EQ(trial.listed, 5);

    compare();
    const run::Summary real =
        form->findChild<SummaryView*>(QStringLiteral("runSummary"))->summary();
    int written = 0;
    const Rows after = dates();
    // Both lists come from dates(), ordered by codprod, over the same eight products, so equal
    // indexes compare the same product.
    for (int i = 0; i < after.size(); ++i) written += after[i] != before[i];
    // The real run's datesFilled equals the number of rows whose date changed.
    EXPECT_EQ(real.datesFilled, written);
    // The trial's datesFilled equals the number of dates the real run then wrote.
    EXPECT_EQ(trial.datesFilled, written);
    // The four written dates are 1001, 1004, 1005 and 1006.
    EXPECT_EQ(written, 4);
}
