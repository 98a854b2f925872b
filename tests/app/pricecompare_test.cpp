/*
 * Checks the price comparison that Button13 starts. Each source product whose price text differs
 * from the destination price, shown as text, is listed in StringGridSessao with both prices and
 * their difference. The count goes to Label5, and every row read advances the gauge. The tests
 * cover which rows are listed, an empty source, a long list followed by a shorter one, the product
 * grid's sort order, and errors that stop the run partway while keeping what was already listed.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "app/mainwindow.h"
#include "platform/ui/gauge.h"
#include "support/comparetest.h"
#include "support/printers.h"

namespace {

using Rows = QList<QStringList>;
// The warning that each completed run ends with, compared exactly as written.
const QString kDone = QStringLiteral("Comparação comcluída com sucesso");

class PriceCompare : public CompareTest {
  protected:
    PriceCompare() : CompareTest("prices") {}
    void compare() { press(form->part<QPushButton>("Button13")); }
    ui::StringGrid* grid() { return form->part<ui::StringGrid>("StringGridSessao"); }

    // A source product table whose codes and prices are plain texts, so a test chooses their
    // text forms.
    void textSource(const QString& inserts) {
        // Dropping and recreating produtoS with varchar columns replaces the fixture's rows. Only
        // the given inserts remain, and their texts reach the comparison as typed.
        testenv::sourceExec(source,
                            "drop table produtoS;\n"
                            "create table produtoS (procod varchar(20), proprc1 varchar(20));\n" +
                                inserts);
    }
};

}  // namespace

TEST_F(PriceCompare, ListsTheProductsWhosePriceTextsDiffer) {
    // Destination prices are shown with a comma and no trailing zeros, so 10.50 reads '10,5' and
    // is listed against '10,50' with difference '0'. A null price shows empty and leaves the whole
    // source price as the difference. Very small and very large values use exponent form.
    const struct {
        const char* code;
        const char* sourcePrice;
        const char* destination;  // description and price in cadprod; nullptr: not there
        const char*
            listed;  // "code|description|source|destination|difference"; nullptr: not listed
    } cases[] = {
        {"1", "5,00", nullptr, nullptr},                         // not in cadprod
        {"2", "10,50", "'Dois', 10.50", "2|Dois|10,50|10,5|0"},  // same number, other text
        {"3", "7,25", "'Três', NULL", "3|Três|7,25||7,25"},      // null destination price
        {"4", "10,5", "'Quatro', 9.90", "4|Quatro|10,5|9,9|0,6"},
        {"5", "9,9", "'Cinco', 10.50", "5|Cinco|9,9|10,5|-0,6"},
        {"6", "0,00001", "'Seis', 0", "6|Seis|0,00001|0|1E-5"},
        {"7", "1,5E20", "'Sete', 1", "7|Sete|1,5E20|1|1,5E20"},
        {"8", "3,5", "'Oito', 3.50", nullptr},  // same text
    };
    QString inserts;
    Rows expected;
    // One loop builds the source inserts, writes each destination row at once, and collects the
    // expected rows in case order.
    for (const auto& c : cases) {
        inserts += QStringLiteral("insert into produtoS values ('%1', '%2');\n")
                       .arg(c.code, c.sourcePrice);
        if (c.destination)
            testenv::destExec(
                destination,
                QStringLiteral("insert into cadprod (codprod, descricao, punit) values (%1, %2)")
                    .arg(c.code, QString::fromUtf8(c.destination)));
        if (c.listed) expected << QString::fromUtf8(c.listed).split(QLatin1Char('|'));
    }
    textSource(inserts);

    compare();
    EXPECT_TRUE(errors().isEmpty()) << errors().join("|").toStdString();
    EXPECT_EQ(header(grid()),
              (QStringList{"CÓDIGO", "DESCRIÇÃO", "P.ZELVAN", "P.MIROVA", "DIFERENÇA", "", ""}));
    EXPECT_EQ(listed(grid()), expected);
    expectListColumns(grid());
    EXPECT_EQ(grid()->listedRows(), expected.size());
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QString::number(expected.size()));
    // The gauge counts every source row read, listed or not, so its maximum and its progress are
    // both 8.
    EXPECT_EQ(form->part<ui::Gauge>("gProd")->maxValue(), 8);
    EXPECT_EQ(form->part<ui::Gauge>("gProd")->progress(), 8);
    EXPECT_EQ(warnings(), QStringList{kDone});
    // In the check below, the destination holds its seven inserted rows: 10.50 + 0 + 9.90 + 10.50
    // + 0 + 1 + 3.50 = 35.40, with the null price skipped by sum.
    EXPECT_TRUE(form->query("qryProd").Eof());
    // Nothing was written.
    EXPECT_EQ(testenv::destRows(destination, "select count(*), sum(punit) from cadprod"),
              (Rows{{"7", "35.40"}}));
}

TEST_F(PriceCompare, AnEmptySourceLeavesTheHeaderAndTheCounter) {
    testenv::sourceExec(source, "delete from produtoS;");
    compare();
    EXPECT_TRUE(errors().isEmpty());
    // Only the header row remains; cell takes the column first, so (1, 0) is the second header
    // text. Label5 keeps its own text rather than showing 0.
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(grid()->cell(1, 0), QStringLiteral("DESCRIÇÃO"));
    EXPECT_EQ(grid()->listedRows(), 0);
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("PRODUTOS"));
    EXPECT_EQ(form->part<ui::Gauge>("gProd")->maxValue(), 0);
    EXPECT_EQ(warnings(), QStringList{kDone});
}

TEST_F(PriceCompare, ALongListIsShownWholeAndAShorterOneLeavesNothingBelow) {
    QString inserts;
    QStringList values;
    // Each source price is i.25 against a destination price of i, so all 300 products differ by
    // 0,25 and the grid needs 301 rows including its header.
    for (int i = 1; i <= 300; ++i) {
        inserts +=
            QStringLiteral("insert into produtoS (procod, proprc1) values (%1, %1.25);\n").arg(i);
        values << QStringLiteral("(%1, 'P%1', %1)").arg(i);
    }
    testenv::sourceExec(source, "delete from produtoS;\n" + inserts);
    testenv::destExec(destination, "insert into cadprod (codprod, descricao, punit) values " +
                                       values.join(QLatin1Char(',')));
    compare();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(grid()->rows(), 301);
    EXPECT_EQ(grid()->listedRows(), 300);
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("300"));
    EXPECT_EQ(listed(grid()).last(), (QStringList{"300", "P300", "300,25", "300", "0,25"}));

    // Now only three prices differ.
    testenv::destExec(destination, "update cadprod set punit = punit + 0.25 where codprod > 3");
    // After the update only codes 1 to 3 still differ. Rows 4 to 300, left over from the first
    // run, must be blank, and one done warning per run makes two.
    compare();
    EXPECT_EQ(listed(grid()), (Rows{{"1", "P1", "1,25", "1", "0,25"},
                                    {"2", "P2", "2,25", "2", "0,25"},
                                    {"3", "P3", "3,25", "3", "0,25"}}));
    EXPECT_EQ(grid()->listedRows(), 3);
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("3"));
    EXPECT_TRUE(blank(grid(), 4, 300));
    EXPECT_EQ(warnings().size(), 2);
}

TEST_F(PriceCompare, FollowsTheOrderChosenInTheProductGrid) {
    testenv::destExec(destination,
                      "insert into cadprod (codprod, descricao, punit) values "
                      "(1001, 'A', 1), (1004, 'B', 3.50), (110, 'C', 2), (1012, 'D', 0.01)");
    // Sorting needs the product query open, and two sorts on one field give descending order. The
    // listing follows it numerically: 1012, 1001, then 110, where text order would put 110 first.
    // Code 1004 is not listed.
    form->query("qryProd").Open();  // as the source connect leaves it
    form->sortProducts(QStringLiteral("procod"));
    form->sortProducts(QStringLiteral("procod"));  // a second click: descending
    ASSERT_EQ(form->query("qryProd").IndexFieldNames(), QStringLiteral("procod DESC"));
    compare();
    EXPECT_TRUE(errors().isEmpty()) << errors().join("|").toStdString();
    EXPECT_EQ(listed(grid()), (Rows{{"1012", "D", "0", "0,01", "-0,01"},
                                    {"1001", "A", "4,99", "1", "3,99"},
                                    {"110", "C", "39,9", "2", "37,9"}}));
}

TEST_F(PriceCompare, ACodeThatIsNoKeyStopsTheRunKeepingWhatWasListed) {
    testenv::destExec(destination,
                      "insert into cadprod (codprod, descricao, punit) values "
                      "(2, 'Dois', 1), (4, 'Quatro', 1)");
    textSource(
        "insert into produtoS values ('2', '2');\n"
        "insert into produtoS values ('abc', '3');\n"
        "insert into produtoS values ('4', '4');\n");
    // Each case runs on the table as the previous case left it: the second case turns 'abc' into
    // an empty code, which has its own message. Boxes are reset for each case so that every run's
    // errors stand alone.
    const struct {
        const char* update;
        const char* error;
    } cases[] = {
        {nullptr,
         "Linha 2/3, chave 'abc': 'abc' is not a valid integer value for field 'codprod'."},
        {"update produtoS set procod = '' where procod = 'abc';",
         "Linha 2/3, chave '': '' não é um valor de chave válido para o campo 'codprod'."},
    };
    for (const auto& c : cases) {
        ui::MsgBox::reset();
        if (c.update) testenv::sourceExec(source, c.update);
        compare();
        EXPECT_EQ(errors(), QStringList{c.error});
        EXPECT_TRUE(warnings().isEmpty());
        // The run stops at row 2 of 3 without the done warning. Code 2, read before the failure,
        // stays listed and counted, and the gauge stays at the failing row.
        EXPECT_EQ(listed(grid()), (Rows{{"2", "Dois", "2", "1", "1"}}));
        EXPECT_EQ(grid()->listedRows(), 1);
        EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("1"));
        EXPECT_EQ(form->part<ui::Gauge>("gProd")->progress(), 2);  // the row it stopped at
    }
}

TEST_F(PriceCompare, ASourceWithoutTheColumnsStopsAtTheFirstRow) {
    // The column is dropped after the row is inserted, so reading row 1 fails. The query's field
    // error comes back prefixed by the row and key, and the grid keeps only its header.
    textSource(
        "insert into produtoS values ('1', '1');\n"
        "alter table produtoS drop proprc1;\n");
    compare();
    EXPECT_EQ(errors(), QStringList{"Linha 1/1, chave '1': qryProd: Field 'proprc1' not found."});
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(grid()->cell(2, 0), QStringLiteral("P.ZELVAN"));
}
