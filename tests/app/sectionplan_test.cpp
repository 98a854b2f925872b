/*
 * Tests that drive the main window's section import (source table grupos into cadsecao, button
 * Button8, box cSessao) and payment-plan import (planopag into cadformapagamento, button Button12,
 * box cPlano). Each test seeds the source or destination through testenv, ticks a box, presses the
 * button through the WindowTest fixture's run(), then reads the destination back through
 * sections() or plans() and checks the counter label, the gauge, the box and the message boxes. A
 * ticked box empties the destination table first and is unticked after a run that ends without
 * error. A failed or declined run leaves the box ticked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/mainwindow.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "support/windowtest.h"

namespace {

using Rows = QList<QStringList>;

class SectionAndPlanImport : public WindowTest {
  protected:
    SectionAndPlanImport() : WindowTest("sections") {}
    // Rows come back ordered by key with every value as text, so commissions compare as strings
    // such as "0.00".
    Rows sections() {
        return testenv::destRows(
            destination, "select codsecao, secao, comissao from cadsecao order by codsecao");
    }
    Rows plans() {
        return testenv::destRows(
            destination,
            "select codforma, descricao, parcelas from cadformapagamento order by codforma");
    }
};

// The expected cadsecao after the fixture's source is copied whole: nine rows, no key 9, and a
// commission of "0.00" on each, since the commission is outside the mapping (see the update test
// below).
const Rows kAllSections = {{"1", "Mercearia", "0.00"},
                           {"2", "Seção de Açúcar", "0.00"},
                           {"3", "Bebidas", "0.00"},
                           {"4", "Higiene & Beleza", "0.00"},
                           {"5", "Frios e Laticínios", "0.00"},
                           {"6", "Hortifrúti", "0.00"},
                           {"7", "Padaria D'Ávila", "0.00"},
                           {"8", "", "0.00"},  // null copied as text
                           {"10", "Limpeza", "0.00"}};

}  // namespace

// Declining the confirmation must touch nothing: the destination-only row 99 stays, the box stays
// ticked, the label keeps its caption, and the only box shown is the question itself.
TEST_F(SectionAndPlanImport, AnsweringNoChangesNothing) {
    testenv::destExec(destination, "insert into cadsecao values (99, 'Antiga', 1.00)");
    form->part<QCheckBox>("cSessao")->setChecked(true);
    run(form->part<QPushButton>("Button8"), ui::Answer::No);
    EXPECT_EQ(sections(), (Rows{{"99", "Antiga", "1.00"}}));
    EXPECT_TRUE(form->part<QCheckBox>("cSessao")->isChecked());
    EXPECT_EQ(form->part<QLabel>("Label12")->text(), QStringLiteral("SEÇÃO"));
    EXPECT_EQ(ui::MsgBox::shown().size(), 1);
    EXPECT_EQ(ui::MsgBox::shown()[0].text, QStringLiteral("IMPORTAR SEÇÕES?"));
    EXPECT_EQ(ui::MsgBox::shown()[0].caption, QStringLiteral("Atenção"));
}

// Row 99 is absent from the result, which shows that the ticked box empties cadsecao before
// copying rather than merging into it.
TEST_F(SectionAndPlanImport, ARunWithLimparBancoLeavesOneRowPerSourceKey) {
    testenv::destExec(destination, "insert into cadsecao values (99, 'Antiga', 1.00)");
    form->part<QCheckBox>("cSessao")->setChecked(true);
    run(form->part<QPushButton>("Button8"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join("|").toStdString();
    EXPECT_EQ(sections(), kAllSections);  // accents of a WIN1252 column intact
    EXPECT_FALSE(form->part<QCheckBox>("cSessao")->isChecked());
    EXPECT_EQ(form->part<QLabel>("Label12")->text(), QStringLiteral("9/9"));
    EXPECT_EQ(form->part<ui::Gauge>("gSecao")->text(), QStringLiteral("100%"));
    // RecNo counts from 1, so 1 means the query is back on its first row.
    EXPECT_EQ(form->query("qrySecao").RecNo(), 1);  // rewound

    // Payment plans: the description is in a column without charset (Windows-1252 bytes).
    form->part<QCheckBox>("cPlano")->setChecked(true);
    // Plans use their own box, button, counter label (Label14) and gauge, independent of the
    // section run above.
    run(form->part<QPushButton>("Button12"));
    EXPECT_EQ(plans(), (Rows{{"1", "À VISTA", "1"},
                             {"2", "CARTÃO DE CRÉDITO", "1"},
                             {"3", "CARTÃO DE DÉBITO", "1"},
                             {"4", "CHEQUE PRÉ-DATADO", "1"},
                             {"5", "CREDIÁRIO 30/60/90", "1"},
                             {"6", "PIX", "1"},
                             {"7", "", "1"},
                             {"8", "BOLETO BANCÁRIO", "1"}}));
    EXPECT_EQ(form->part<QLabel>("Label14")->text(), QStringLiteral("8/8"));
    EXPECT_FALSE(form->part<QCheckBox>("cPlano")->isChecked());
}

// With cSessao left unticked, rows are matched by key. Key 3 gets the later source description but
// keeps its commission of 5.50, and row 99, which has no source row, is kept.
TEST_F(SectionAndPlanImport, WithoutLimparBancoRowsAreUpdatedNeverDuplicated) {
    // An existing section keeps the columns outside the mapping; a destination-only one survives.
    testenv::destExec(destination,
                      "insert into cadsecao values (3, 'Velha', 5.50), (99, 'Só aqui', 1.00)");
    // Two source rows with one key: the later one wins.
    testenv::sourceExec(source, "insert into grupos values (3, 'Bebidas Geladas');");
    run(form->part<QPushButton>("Button8"));
    // Both runs must leave the same table, so the second run may only update rows.
    run(form->part<QPushButton>("Button8"));  // a second run updates every row and inserts none
    // Index 2 of kAllSections is key 3. Row 99 is appended last because it sorts after 10 in key
    // order.
    Rows expected = kAllSections;
    expected[2] = QStringList{"3", "Bebidas Geladas", "5.50"};
    expected << QStringList{"99", "Só aqui", "1.00"};
    EXPECT_EQ(sections(), expected);
    // The counter counts source rows read, not destination rows: nine from the fixture plus the
    // extra key-3 row gives 10/10.
    EXPECT_EQ(form->part<QLabel>("Label12")->text(), QStringLiteral("10/10"));
    EXPECT_TRUE(errors().isEmpty());
}

// No source rows at all. The ticked box still empties the destination (row 5 goes), and the gauge
// is redrawn at 0% over the preset 40. The counter keeps its preset "3/3" because no row ever
// updates it. Since the run ends without error, the box is unticked.
TEST_F(SectionAndPlanImport, AnEmptySource) {
    testenv::destExec(destination, "insert into cadformapagamento values (5, 'Antigo', 2)");
    testenv::sourceExec(source, "delete from planopag;");
    form->part<QLabel>("Label14")->setText(QStringLiteral("3/3"));
    form->part<ui::Gauge>("gPlano")->setProgress(40);
    form->part<QCheckBox>("cPlano")->setChecked(true);
    run(form->part<QPushButton>("Button12"));
    EXPECT_TRUE(plans().isEmpty());  // emptied because ticked
    EXPECT_EQ(form->part<ui::Gauge>("gPlano")->text(), QStringLiteral("0%"));
    EXPECT_EQ(form->part<QLabel>("Label14")->text(), QStringLiteral("3/3"));
    EXPECT_FALSE(form->part<QCheckBox>("cPlano")->isChecked());
    EXPECT_TRUE(errors().isEmpty());
}

// The run stops at the first key that fails to convert. Row 1 is written and row 3 never is. The
// error reads "Linha <row>/<total>, chave '<key>': " followed by the conversion message.
TEST_F(SectionAndPlanImport, AKeyThatDoesNotConvertStopsTheRunAtItsRow) {
    // Keys holding quotes and semicolons are bound, so they can only fail to convert.
    testenv::sourceExec(
        source,
        "drop table grupos;\n"
        "create table grupos (codigo varchar(40), descricao varchar(40) character set WIN1252);\n"
        "insert into grupos values ('1', 'Mercearia');\n"
        "insert into grupos values ('2; drop table cadsecao', 'Injeção');\n"
        "insert into grupos values ('3', 'Bebidas');\n");
    form->part<QCheckBox>("cSessao")->setChecked(true);
    run(form->part<QPushButton>("Button8"));
    EXPECT_EQ(errors(), QStringList{QStringLiteral(
                            "Linha 2/3, chave '2; drop table cadsecao': '2; drop table cadsecao' "
                            "is not a valid integer value for field 'codsecao'.")});
    EXPECT_EQ(sections(), (Rows{{"1", "Mercearia", "0.00"}}));  // the table is still there
    // A failed run keeps the box ticked, and both the counter and the query (RecNo 2) stay on the
    // failing row.
    EXPECT_TRUE(form->part<QCheckBox>("cSessao")->isChecked());
    EXPECT_EQ(form->part<QLabel>("Label12")->text(), QStringLiteral("2/3"));
    EXPECT_EQ(form->query("qrySecao").RecNo(), 2);

    // An empty key stops the run too, naming the value.
    ui::MsgBox::reset();
    // The source now holds four rows with an empty key at row 2. The run stops there, so the
    // counter total is 4.
    testenv::sourceExec(source,
                        "update grupos set codigo = '' where descricao = 'Injeção';\n"
                        "insert into grupos values ('4''; --', 'Aspas');");
    run(form->part<QPushButton>("Button8"));
    ASSERT_EQ(errors().size(), 1);
    // Only the start of the message is checked, so the text after the key's description can change
    // freely.
    EXPECT_TRUE(errors()[0].startsWith(
        QStringLiteral("Linha 2/4, chave '': '' não é um valor de chave válido")))
        << errors()[0].toStdString();
    EXPECT_EQ(sections(), (Rows{{"1", "Mercearia", "0.00"}}));
}
