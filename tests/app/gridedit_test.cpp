/*
 * Drives a form's database grids with keys, clicks and typed text, and checks what reaches the
 * tables. GridEdit opens a table grupos of three rows with a primary key; kStart is how those rows
 * read back in the grid's formats. A changed line is written only when it is left, and refusals
 * keep it open. ProductOrder adds helpers that click a product column's title by field name and
 * read a column by walking qryProd. Checks compare sourceRows(), read straight from the table, and
 * errors(), the texts of the boxes shown since the last MsgBox::reset().
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "gridtest.h"
#include "platform/ui/pace.h"
#include "run/journal.h"
#include "support/printers.h"

namespace {

using Rows = QList<QStringList>;

// The section grid on a table of sections with a primary key.
class GridEdit : public GridTest {
  protected:
    GridEdit() : GridTest("gridedit") {}
    void SetUp() override {
        GridTest::SetUp();
        // Row 2 has NULL margem and criado, to check empty cells. Row 3 holds a non-ASCII text in
        // the WIN1252 column.
        openSections(
            "CREATE TABLE grupos (codigo INTEGER NOT NULL PRIMARY KEY, descricao VARCHAR(40) "
            "CHARACTER SET WIN1252, margem NUMERIC(15,2), criado DATE);\nINSERT INTO grupos VALUES "
            "(1, 'Mercearia', 10.50, '2024-01-02');\nINSERT INTO grupos VALUES (2, 'Bebidas', "
            "NULL, NULL);\nINSERT INTO grupos VALUES (3, 'Açougue', 3.00, '2023-12-31');\n");
    }
    Rows sourceRows() {
        // Ordered by codigo, so comparisons do not depend on the grid's order or on anything it
        // holds unwritten.
        return GridTest::sourceRows(
            QStringLiteral("select codigo, descricao, margem, criado from grupos order by codigo"));
    }

    // NUMERIC(15,2) 10.50 reads back as "10,5" and 3.00 as "3": a decimal comma and no trailing
    // zeros. Dates read as day/month/year, and NULL reads as an empty text.
    const Rows kStart = {{"1", "Mercearia", "10,5", "02/01/2024"},
                         {"2", "Bebidas", "", ""},
                         {"3", "Açougue", "3", "31/12/2023"}};
};

}  // namespace

TEST_F(GridEdit, ClickingOrMovingWithTheKeysMovesTheQuery) {
    select(2, "descricao");
    // RecNo counts from 1, so grid row 2 is record 3.
    EXPECT_EQ(form->query("qrySecao").RecNo(), 3);
    key(Qt::Key_Up);
    EXPECT_EQ(form->query("qrySecao").RecNo(), 2);
    EXPECT_EQ(form->query("qrySecao").FieldByName("descricao").AsString(),
              QStringLiteral("Bebidas"));
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(form->query("qrySecao").RecNo(), 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
}

TEST_F(GridEdit, LeavingAChangedLineWritesThatRowOnly) {
    type(0, "descricao", QStringLiteral("Mercearia Fina"));
    type(0, "margem", QStringLiteral("12,75"));
    // Qt::Key_unknown ends the typing with no key, so the date editor stays open and the line is
    // still unwritten until Down leaves it.
    type(0, "criado", QStringLiteral("15/03/2024"), Qt::Key_unknown);
    EXPECT_EQ(sourceRows(), kStart) << "nothing written while the line is being changed";
    EXPECT_EQ(cell(0, "margem"), QStringLiteral("12,75"));
    key(Qt::Key_Down);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
    Rows expected = kStart;
    expected[0] = QStringList{"1", "Mercearia Fina", "12,75", "15/03/2024"};
    EXPECT_EQ(sourceRows(), expected);
    EXPECT_EQ(cell(0, "descricao"), QStringLiteral("Mercearia Fina"));
    EXPECT_FALSE(grid()->editor()->active());
    // Down both writes row 0 and moves on, so the query now stands on record 2.
    EXPECT_EQ(form->query("qrySecao").RecNo(), 2);
    EXPECT_EQ(grid()->currentIndex().row(), 1);
}

TEST_F(GridEdit, EnterWritesTheLineAndEscGivesItUp) {
    type(1, "margem", QStringLiteral("-0,5"), Qt::Key_Return);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
    EXPECT_EQ(sourceRows()[1], (QStringList{"2", "Bebidas", "-0,5", ""}));

    // Type ends with Tab here, which opens the next cell's editor. Escape in that editor gives up
    // the whole line, including the text already typed.
    type(2, "descricao", QStringLiteral("Peixaria"));  // Tab: the next cell's editor opens
    ASSERT_NE(openEditor(), nullptr);
    QTest::keyClick(openEditor(), Qt::Key_Escape);
    EXPECT_FALSE(grid()->editor()->active());
    EXPECT_EQ(cell(2, "descricao"), QStringLiteral("Açougue"));
    type(2, "descricao", QStringLiteral("Peixaria"));
    // Escape on the grid, with no editor open, also drops the changed line. The Up afterwards
    // shows that nothing was left pending to be written.
    key(Qt::Key_Escape);  // on the grid, the editor closed
    EXPECT_EQ(cell(2, "descricao"), QStringLiteral("Açougue"));
    key(Qt::Key_Up);
    EXPECT_EQ(sourceRows()[2], kStart[2]);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
}

TEST_F(GridEdit, ATextThatDoesNotConvertIsRefusedAndTheLineStays) {
    const struct {
        const char* column;
        const char* text;
        const char* error;
    } cases[] = {
        {"margem", "12.5x", "'12.5x' is not a valid BCD value for field 'MARGEM'."},
        {"criado", "31/02/2024", "'31/02/2024' is not a valid date value for field 'CRIADO'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Clears the recorded boxes, so each case sees only its own error.
        ui::MsgBox::reset();
        type(0, c.column, QString::fromUtf8(c.text), Qt::Key_unknown);
        key(Qt::Key_Down);
        EXPECT_EQ(errors(), QStringList{QString::fromUtf8(c.error)});
        EXPECT_TRUE(grid()->editor()->active());
        // A refused text keeps the line in edit on row 0 and shows the typed text. The table stays
        // as it was until Escape ends the line for the next case.
        EXPECT_EQ(grid()->editor()->row(), 0);
        EXPECT_EQ(grid()->currentIndex().row(), 0) << "back on the line";
        EXPECT_EQ(cell(0, c.column), QString::fromUtf8(c.text));
        EXPECT_EQ(sourceRows(), kStart);
        key(Qt::Key_Escape);
        EXPECT_FALSE(grid()->editor()->active());
    }
}

TEST_F(GridEdit, DeleteAsksFirstWithNoTheDefault) {
    select(1, "descricao");
    ui::MsgBox::setNextAnswer(ui::Answer::No);
    // Ctrl+Delete asks first. The answer set just before is taken, so No leaves the table
    // untouched.
    key(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(ui::MsgBox::shown().size(), 1);
    EXPECT_EQ(ui::MsgBox::shown()[0].kind, ui::BoxKind::Question);
    EXPECT_EQ(ui::MsgBox::shown()[0].text, QStringLiteral("Excluir registro?"));
    EXPECT_EQ(ui::MsgBox::shown()[0].byDefault, ui::Answer::No);
    EXPECT_EQ(sourceRows(), kStart);

    ui::MsgBox::setNextAnswer(ui::Answer::Yes);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
    EXPECT_EQ(sourceRows(), (Rows{kStart[0], kStart[2]}));
    EXPECT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(cell(1, "descricao"), QStringLiteral("Açougue"));
}

TEST_F(GridEdit, InsertAddsARow) {
    select(2, "codigo");
    // The new line comes last (row 3), whichever row was selected.
    key(Qt::Key_Insert);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
    ASSERT_EQ(grid()->model()->rowCount(), 4);
    EXPECT_EQ(grid()->currentIndex().row(), 3);
    type(3, "codigo", QStringLiteral("4"));
    type(3, "descricao", QStringLiteral("Padaria D'Ávila"));
    key(Qt::Key_Up);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
    Rows expected = kStart;
    expected << QStringList{"4", "Padaria D'Ávila", "", ""};
    EXPECT_EQ(sourceRows(), expected);
    EXPECT_EQ(grid()->model()->rowCount(), 4);

    // A new line left without a value is dropped; the server's refusal keeps one typed.
    key(Qt::Key_Insert);
    // Left with nothing typed, the new line is dropped, not written, so the count stays at 4.
    key(Qt::Key_Up);
    EXPECT_EQ(grid()->model()->rowCount(), 4);
    key(Qt::Key_Insert);
    // Code 1 already exists. The server refuses the key, the line stays in insert, and Escape
    // drops it.
    type(4, "codigo", QStringLiteral("1"));
    key(Qt::Key_Up);
    ASSERT_EQ(errors().size(), 1);
    // The key the server named, in the operator's words.
    EXPECT_TRUE(
        errors()[0].contains(QStringLiteral("já tem uma linha com o valor (\"CODIGO\" = 1)")))
        << errors()[0].toStdString();
    EXPECT_TRUE(grid()->editor()->inserting());
    key(Qt::Key_Escape);
    EXPECT_EQ(grid()->model()->rowCount(), 4);
    EXPECT_EQ(sourceRows(), expected);
}

TEST_F(GridEdit, ARowDeletedMeanwhileIsRefusedWithOneBoxAndTheGridShowsTheTable) {
    const QString gone =
        QStringLiteral(
            "Zelvan (servidor localhost, porta %1, banco %2): qrySecao: Não foi "
            "possível %3: a linha não está mais em grupos. Veja as linhas como estão "
            "agora (Esc na linha em edição as lê de novo) e confira a linha antes de "
            "repetir.")
            .arg(form->connection("Zelvan").profile().port)
            .arg(source);
    const auto descriptions = [this] {
        // Sorted, so the check does not depend on the order in which the grid shows rows after
        // reading them again.
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r) out << cell(r, "descricao");
        out.sort();
        return out;
    };
    const auto lineOf = [this](const char* code) {
        // Looks the row up by code, because its grid line can move once the table is read again.
        // After recording a failure it returns 0, so the test can go on.
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            if (cell(r, "codigo") == QLatin1String(code)) return r;
        ADD_FAILURE() << "no row " << code << " in the grid";
        return 0;
    };
    // However the line is left, the operator gets one box saying so, and is back on the line.
    const struct {
        const char* how;
        std::function<void()> leave;
    } endings[] = {
        {"Enter", [this] { QTest::keyClick(openEditor(), Qt::Key_Return); }},
        {"another row", [this] { key(Qt::Key_Up); }},
        {"another tab",
         [this] {
             QTabBar* tabs = form->part<QTabWidget>("PageControl1")->tabBar();
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
         }},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.how);
        ui::MsgBox::reset();
        const int line = lineOf("2");
        // Another session deletes row 2 while the grid still shows it, so the update made when the
        // line is left finds no row.
        testenv::sourceExec(source, "DELETE FROM grupos WHERE codigo = 2;");
        grid()->setFocus();
        type(line, "descricao", QStringLiteral("Refrigerantes"), Qt::Key_unknown);
        e.leave();
        QCoreApplication::processEvents();
        ASSERT_EQ(errors(), QStringList{gone.arg(QStringLiteral("alterar"))});
        const QString details = ui::MsgBox::shown()[0].details;
        EXPECT_TRUE(details.contains(QStringLiteral("Instrução: UPDATE"))) << details.toStdString();
        EXPECT_TRUE(details.contains(QStringLiteral("Tipo: linha sumida ou ambígua")))
            << details.toStdString();
        EXPECT_TRUE(grid()->editor()->active());
        EXPECT_EQ(grid()->editor()->row(), line);
        // For the tab ending, the refusal brings the grid's page back into view.
        EXPECT_TRUE(grid()->isVisible()) << "its page shown again";
        EXPECT_EQ(cell(line, "descricao"), QStringLiteral("Refrigerantes"));
        // Given up, the grid shows what the table holds.
        key(Qt::Key_Escape);
        EXPECT_FALSE(grid()->editor()->active());
        EXPECT_EQ(descriptions(), (QStringList{"Açougue", "Mercearia"}));
        EXPECT_EQ(sourceRows(), (Rows{kStart[0], kStart[2]}));
        // Row 2 is put back for the next ending. Button3 and Button1 close and reopen the queries
        // so the grid reads it, and the page holding the grid is shown again.
        testenv::sourceExec(source, "INSERT INTO grupos VALUES (2, 'Bebidas', NULL, NULL);");
        QTest::mouseClick(form->part<QPushButton>("Button3"), Qt::LeftButton);
        QTest::mouseClick(form->part<QPushButton>("Button1"), Qt::LeftButton);
        form->part<QTabWidget>("PageControl1")->setCurrentWidget(form->part<QWidget>("TabSheet4"));
        QCoreApplication::processEvents();
    }

    // A delete of a row already gone says so too, and the grid shows the table.
    ui::MsgBox::reset();
    select(lineOf("2"), "descricao");
    // Here the row goes after it is selected, so the confirmed delete finds nothing.
    testenv::sourceExec(source, "DELETE FROM grupos WHERE codigo = 2;");
    ui::MsgBox::setNextAnswer(ui::Answer::Yes);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(errors(), QStringList{gone.arg(QStringLiteral("excluir"))});
    EXPECT_EQ(descriptions(), (QStringList{"Açougue", "Mercearia"}));
}

TEST_F(GridEdit, EveryCellTypedIsWrittenOnceWhateverEndsTheLine) {
    // Three cells typed with Tab between them, the last editor still open when the line ends.
    const struct {
        const char* how;
        std::function<void()> end;
    } endings[] = {
        {"Enter", [this] { QTest::keyClick(openEditor(), Qt::Key_Return); }},
        {"another control",
         [this] { QTest::mouseClick(form->part<QCheckBox>("cSessao"), Qt::LeftButton); }},
        {"a title click", [this] { emit grid()->horizontalHeader()->sectionClicked(0); }},
    };
    Rows expected = kStart;
    int row = 0;
    for (const auto& e : endings) {
        SCOPED_TRACE(e.how);
        ui::MsgBox::reset();
        // A row changed, then a new line.
        const QString text = QStringLiteral("Linha %1").arg(row + 1);
        type(row, "descricao", text);
        // Types into the editor that the previous Tab opened, so all three cells belong to one
        // line.
        typeInOpenEditor(QStringLiteral("7,25"));
        typeInOpenEditor(QStringLiteral("01/05/2024"), Qt::Key_unknown);
        e.end();
        QCoreApplication::processEvents();
        expected[row] = QStringList{expected[row][0], text, "7,25", "01/05/2024"};
        EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
        EXPECT_FALSE(grid()->editor()->active());
        EXPECT_EQ(sourceRows(), expected);

        // The new line's grid index equals the row count before the insert, for example 3 on the
        // first pass.
        const int line = int(expected.size());
        select(0, "codigo");
        // The grid paces the query's moves it shows: one held back and shown after the new
        // line opens leaves that line current.
        auto* rows = qobject_cast<QueryGridModel*>(grid()->model());
        // Two change signals leave a move held back. Waiting three intervals lets it be shown, and
        // the new line must still be current afterwards.
        emit rows->changed();
        emit rows->changed();
        key(Qt::Key_Insert);
        QTest::qWait(3 * ui::Pace::kIntervalMs);
        ASSERT_EQ(grid()->currentIndex().row(), line);
        // 9990 plus the line gives 9993, 9994 and 9995, so each pass's key is new.
        const QString code = QString::number(9990 + line);
        type(line, "codigo", code);
        typeInOpenEditor(text);
        typeInOpenEditor(QStringLiteral("1,5"), Qt::Key_unknown);
        e.end();
        QCoreApplication::processEvents();
        expected << QStringList{code, text, "1,5", ""};
        EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
        EXPECT_FALSE(grid()->editor()->active());
        EXPECT_EQ(sourceRows(), expected);
        EXPECT_EQ(grid()->model()->rowCount(), expected.size());
        EXPECT_EQ(cell(line, "margem"), QStringLiteral("1,5")) << "the grid shows what was written";
        ++row;
    }
}

TEST_F(GridEdit, ANumberWithMorePlacesThanItsColumnKeepsIsRefusedNotRounded) {
    const struct {
        const char* typed;
        const char* error;  // empty: written
        const char* stored;
    } cases[] = {
        {"12,345",
         "'12,345' tem mais de 2 casas decimais, que o campo 'MARGEM' não guarda; digite-o com 2 "
         "no máximo.",
         "10,5"},
        {"1,2345E1",
         "'1,2345E1' tem mais de 2 casas decimais, que o campo 'MARGEM' não guarda; digite-o com 2 "
         "no máximo.",
         "10,5"},
        {"12,340", "", "12,34"},
        {"1,25E1", "", "12,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::MsgBox::reset();
        type(0, "margem", QString::fromUtf8(c.typed), Qt::Key_Return);
        if (*c.error) {
            EXPECT_EQ(errors(), QStringList{QString::fromUtf8(c.error)});
            EXPECT_TRUE(grid()->editor()->active()) << "the line stays to be corrected";
            key(Qt::Key_Escape);
        } else {
            EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
        }
        // A refused case leaves the earlier value, because Escape dropped the line.
        EXPECT_EQ(sourceRows()[0][2], QString::fromUtf8(c.stored));
    }
}

TEST_F(GridEdit, ARowChangedSinceItWasReadIsRefusedAndGivingUpShowsItAnew) {
    const struct {
        const char* how;
        const char* elsewhere;  // what another session did to row 2 meanwhile
        QStringList now;
    } cases[] = {
        {"deleted and inserted again",
         "DELETE FROM grupos WHERE codigo = 2;\nINSERT INTO grupos VALUES (2, 'Refrigerantes', "
         "1.00, NULL);\n",
         {"2", "Refrigerantes", "1", ""}},
        {"a column not typed into",
         "UPDATE grupos SET margem = 2.5 WHERE codigo = 2;\n",
         {"2", "Refrigerantes", "2,5", ""}},
    };
    // A row inserted again comes last in the table's own order: the grid row of key 2.
    const auto lineOfTwo = [this] {
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            if (cell(r, "codigo") == QLatin1String("2")) return r;
        ADD_FAILURE() << "no row 2 in the grid";
        return 0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ui::MsgBox::reset();
        // The other session changes row 2 after the grid read it and before anything is typed.
        testenv::sourceExec(source, QString::fromUtf8(c.elsewhere));
        type(lineOfTwo(), "descricao", QStringLiteral("Bebidas Geladas"), Qt::Key_Return);
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors()[0].startsWith(QStringLiteral("Zelvan (servidor localhost, porta ")))
            << errors()[0].toStdString();
        EXPECT_TRUE(errors()[0].contains(
            QStringLiteral("qrySecao: Não foi possível alterar: a linha foi modificada em grupos "
                           "depois de lida, por isso nada foi gravado. Veja as linhas como estão "
                           "agora")))
            << errors()[0].toStdString();
        // Nothing from the refused update reaches the table; it holds what the other session
        // wrote.
        EXPECT_EQ(sourceRows()[1], c.now);
        EXPECT_TRUE(grid()->editor()->active());
        // Escape gives the line up and reads the row anew, so the grid shows the table's values.
        key(Qt::Key_Escape);
        EXPECT_EQ(cell(lineOfTwo(), "descricao"), c.now[1]);
        EXPECT_EQ(cell(lineOfTwo(), "margem"), c.now[2]);
    }
}

TEST_F(GridEdit, ATableWithoutPrimaryKeyIsShownButNotChanged) {
    DbGrid* suppliers = form->part<DbGrid>("DBGrid3");
    ASSERT_GT(suppliers->model()->rowCount(), 0);
    // Said before any key is pressed: read only, with a note why.
    QCoreApplication::processEvents();
    EXPECT_TRUE(suppliers->readOnly());
    ASSERT_NE(suppliers->readOnlyNote(), nullptr);
    EXPECT_FALSE(suppliers->readOnlyNote()->isHidden());
    EXPECT_EQ(suppliers->readOnlyNote()->text(),
              QStringLiteral("Somente leitura: a tabela não tem chave primária"));
    EXPECT_FALSE(form->part<DbGrid>("DBGrid4")->readOnly());
    suppliers->setCurrentIndex(suppliers->model()->index(0, 1));
    const QString before = suppliers->model()->index(0, 1).data().toString();
    for (const auto& [k, mods] :
         {std::pair{Qt::Key_F2, Qt::NoModifier}, std::pair{Qt::Key_Insert, Qt::NoModifier},
          std::pair{Qt::Key_Delete, Qt::ControlModifier}}) {
        ui::MsgBox::reset();
        QTest::keyClick(suppliers, k, mods);
        // F2, Insert and Ctrl+Delete each show no box and open no editor.
        EXPECT_EQ(ui::MsgBox::shown().size(), 0) << "no box after the key: it was said before";
    }
    EXPECT_EQ(suppliers->viewport()->findChildren<QLineEdit*>().size(), 0);
    EXPECT_EQ(suppliers->model()->index(0, 1).data().toString(), before);
}

// ---------------------------------------------------------------- the product grid's order

namespace {

class ProductOrder : public GridEdit {
  protected:
    QStringList column(const char* name) {
        QStringList out;
        db::Query& q = form->query("qryProd");
        // Walks the query from its first record to the end, then goes back to the first record.
        for (q.First(); !q.Eof(); q.Next()) out << q.FieldByName(QLatin1String(name)).AsString();
        q.First();
        return out;
    }
    void click(const char* name) {
        QueryGridModel* m = form->part<DbGrid>("DBGrid1")->gridModel();
        // Field names are matched without regard to case, and the title click is sent for the
        // matching column.
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->fieldName(c).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                emit form->part<DbGrid>("DBGrid1")->horizontalHeader()->sectionClicked(c);
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(ProductOrder, TextByTheRegionalCollationNumbersByValueEmptyFirst) {
    // Accented words sort by the regional collation, with Açúcar before Água before Biscoito. An
    // empty text comes first.
    click("descricao");
    EXPECT_EQ(column("descricao"),
              (QStringList{"", "Açúcar Cristal 1kg", "Água Mineral 500ml", "Biscoito D'Ávila 200g",
                           "Café Torrado 500g", "Detergente \"Brilho\" 500ml", "Feijão Carioca 1kg",
                           "Maçã Gala kg", "Pão de Queijo Congelado", "Queijo Coalho kg",
                           "Sabão em Pó Limpeza Total 1kg", "Shampoo Higiene & Beleza"}));
    // Prices sort by value, so 12 follows 9,98 and 1234567,89 comes last.
    click("preco");
    EXPECT_EQ(column("preco"), (QStringList{"", "0", "1,99", "2,39", "3,5", "4,99", "8,49", "9,98",
                                            "12", "15,9", "39,9", "1234567,89"}));
    // A second click on the same title reverses the order, and the empty price moves to the end.
    click("preco");
    EXPECT_EQ(column("preco").first(), QStringLiteral("1234567,89"));
    EXPECT_EQ(column("preco").last(), QString()) << "empty last when descending";
    EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
}

TEST_F(ProductOrder, TheOrderSurvivesDisconnectAndReconnect) {
    // Two clicks give procod descending.
    click("procod");
    click("procod");
    const QStringList descending = column("codigo");
    ASSERT_EQ(descending.first(), QStringLiteral("1012"));
    // Button3 closes the query and empties the grid. Button1 reopens it, and the descending order
    // is kept.
    QTest::mouseClick(form->part<QPushButton>("Button3"), Qt::LeftButton);
    EXPECT_FALSE(form->query("qryProd").Active());
    EXPECT_EQ(form->part<DbGrid>("DBGrid1")->model()->rowCount(), 0);
    QTest::mouseClick(form->part<QPushButton>("Button1"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->query("qryProd").IndexFieldNames(), QStringLiteral("PROCOD DESC"));
    EXPECT_EQ(column("codigo"), descending);
    EXPECT_EQ(form->part<DbGrid>("DBGrid1")->model()->index(0, 0).data().toString(),
              QStringLiteral("1012"));
}

TEST_F(ProductOrder, TheProductImportWalksInTheChosenOrder) {
    // Without automatic numbering a code already there stops the run: the third product walked.
    testenv::destExec(destination, "alter table cadprod modify codprod int not null");
    testenv::destExec(destination,
                      "insert into cadprod (codprod, descricao) values (1009, 'Anterior')");
    click("procod");
    click("procod");
    form->part<QCheckBox>("cbProd")->setChecked(false);
    // Walking descending from 1012, the third product is 1009, already in cadprod. The run stops
    // there with one error, and Label5 shows 3/12.
    run(form->part<QPushButton>("Button5"));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("3/12"));
    EXPECT_EQ(form->query("qryProd").RecNo(), 3);
    EXPECT_EQ(form->part<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("Memo1\n1009"));
    // The two products walked before the refusal were written.
    EXPECT_EQ(testenv::destRows(destination, "select codprod from cadprod order by codprod"),
              (Rows{{"1009"}, {"1011"}, {"1012"}}));
}

TEST_F(ProductOrder, ALargeTableOpensWithoutReadingEveryRow) {
    constexpr int kRows = 200000;
    testenv::sourceExec(
        source, QStringLiteral(
                    "SET TERM ^;\nEXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN\nWHILE (i < %1) DO "
                    "BEGIN INSERT INTO produtoS (codigo, descricao, procod, preco) VALUES (:i, "
                    "'Produto ' || :i, 5000 + :i, :i / 100.0); i = i + 1; END END^\nSET TERM ;^")
                    .arg(kRows));
    QTest::mouseClick(form->part<QPushButton>("Button3"), Qt::LeftButton);
    QTest::mouseClick(form->part<QPushButton>("Button1"), Qt::LeftButton);
    QCoreApplication::processEvents();
    db::Query& q = form->query("qryProd");
    ASSERT_TRUE(q.Active());
    const int opened = q.rowsAvailable();
    // Opening fetches a first screen of rows, not all 200000.
    EXPECT_LT(opened, 200) << "a first screen, not the table";
    EXPECT_EQ(form->part<DbGrid>("DBGrid1")->model()->rowCount(), opened);
    // Scrolling to the end of what is shown fetches the next rows only.
    form->part<QTabWidget>("PageControl1")->setCurrentWidget(form->part<QWidget>("TabSheet1"));
    form->part<DbGrid>("DBGrid1")->scrollToBottom();
    QCoreApplication::processEvents();
    // Scrolling to the bottom fetches more rows, but far fewer than 1000.
    EXPECT_GT(q.rowsAvailable(), opened);
    EXPECT_LT(q.rowsAvailable(), 1000);
    // A sort needs every row.
    click("procod");
    click("procod");
    // Sorting reads every row: the 200000 added plus the 12 already there. Descending by procod,
    // the first row is 5000 + 199999 = 204999.
    EXPECT_EQ(q.RecordCount(), kRows + 12);
    EXPECT_EQ(q.FieldByName("procod").AsString(), QString::number(5000 + kRows - 1));
    EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
}

TEST_F(GridEdit, EveryRowWrittenIsKeptInTheJournalBeforeAndAfter) {
    type(0, "descricao", QStringLiteral("Mercearia Fina"));
    type(0, "margem", QStringLiteral("12,75"), Qt::Key_Return);
    ASSERT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
    run::Journal* journal = run::Journal::session();
    ASSERT_NE(journal, nullptr);
    QFile f(journal->tablePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList changes;
    using Col = run::Journal::Column;
    // Each journal line is tab-separated. Only lines for grupos are kept, each rendered as key,
    // field, before and after.
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(u'\t');
        if (fields.value(int(Col::Table)) != QLatin1String("grupos")) continue;
        changes << fields.value(int(Col::Key)) + ' ' + fields.value(int(Col::Field)) + ' ' +
                       fields.value(int(Col::Before)) + " -> " + fields.value(int(Col::After));
    }
    // Only the two changed fields of row 1 are kept, with upper-case field names and values in the
    // grid's formats.
    EXPECT_EQ(changes,
              (QStringList{"1 DESCRICAO Mercearia -> Mercearia Fina", "1 MARGEM 10,5 -> 12,75"}));
}
