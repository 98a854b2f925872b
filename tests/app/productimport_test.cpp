/*
 * Tests the product import, both through its statement and number helpers and through the window,
 * where clicking Button5 asks a question and, on Yes, copies the source's produtoS rows into the
 * destination's cadprod. Each window test prepares rows on either side, answers the question and
 * then checks four things: the stored rows, the Memo1 log of codes already present, the Label5
 * counter with the gProd gauge, and the cbProd box. A parameterized suite checks only the
 * question's default answer and its second line, always answering No, so cadprod must keep its row
 * count. The last test measures how responsive the window stays while it counts the codes of a
 * large source.
 */
#include "import/productimport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <iostream>

#include "app/mainwindow.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "support/windowtest.h"

namespace {

using Rows = QList<QStringList>;

// Fixture for import runs on the "products" test databases; every helper reads the window's parts
// by their object names.
class ProductImport : public WindowTest {
  protected:
    ProductImport() : WindowTest("products") {}
    // The answer is given to the question box the click raises; No must leave cadprod, cbProd,
    // Label5 and the log as they were.
    void run(ui::Answer answer = ui::Answer::Yes) {
        WindowTest::run(form->part<QPushButton>("Button5"), answer);
    }
    // The log's first line stays "Memo1", so an untouched log compares equal to {"Memo1"} and each
    // code logged adds one line after it.
    QStringList memo() {
        return form->part<QPlainTextEdit>("Memo1")->toPlainText().split(QLatin1Char('\n'));
    }
    // Each row comes back as a list of column texts, in the query's column order.
    Rows rows(const char* sql) { return testenv::destRows(destination, QString::fromUtf8(sql)); }
};

// The twelve source codes in numeric order; the first is stored as 110, though the log shows it as
// "0110" on the second run of CodesAlreadyThereGoToTheLogAndAreStoredAgain.
const QStringList kCodes = {"110",  "1001", "1002", "1003", "1004", "1005",
                            "1006", "1007", "1008", "1009", "1011", "1012"};

// Takes field i of each row, so every row must hold at least i+1 fields.
QStringList column(const Rows& rows, int i) {
    QStringList out;
    for (const QStringList& r : rows) out << r[i];
    return out;
}

}  // namespace

// The first statement sets codprod, while the fallback leaves it out so the table picks the key.
// That is why the fallback's second line opens with a space rather than a comma, and why it has
// one line fewer (36 against 37). From "Excluido" onward both lists must match line for line.
TEST(ProductStatements, LinesAsTheOperatorsDatabaseExpects) {
    const QStringList first = imp::productInsertLines();
    const QStringList fallback = imp::productFallbackLines();
    ASSERT_EQ(first.size(), 37);
    ASSERT_EQ(fallback.size(), 36);
    EXPECT_EQ(first[0], QStringLiteral("insert into cadprod set "));
    EXPECT_EQ(first[1], QStringLiteral(" codprod=:codprod"));
    EXPECT_EQ(first[2], QStringLiteral(",Excluido=:Excluido"));
    EXPECT_EQ(first[36], QStringLiteral(",dtcadastro=:dtcadastro"));
    EXPECT_EQ(fallback[1], QStringLiteral(" Excluido=:Excluido"));
    EXPECT_EQ(fallback.mid(2), first.mid(3));
}

// Only a comma is read as the decimal separator: "12,50" gives 12.5 but "12.50" gives 0. Grouping
// dots ("1.234,56") and repeated commas also give 0, as do empty or non-numeric text. Surrounding
// blanks, a sign and an exponent ("1,5E2" gives 150) are accepted.
TEST(ProductStatements, ReadingPricesNeverFails) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"12,50", 12.5}, {"1.234,56", 0}, {"", 0},      {"abc", 0},   {" 7 ", 7},
                 {"-3,5", -3.5},  {"1,5E2", 150},  {"12.50", 0}, {"1,2,3", 0}, {"+0,25", 0.25}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(imp::readNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The existing row 1 must survive, and the label must keep its start text "PRODUTOS".
TEST_F(ProductImport, AnsweringNoChangesNothing) {
    testenv::destExec(destination, "insert into cadprod (codprod, descricao) values (1, 'x')");
    run(ui::Answer::No);
    EXPECT_EQ(rows("select codprod, descricao from cadprod"), (Rows{{"1", "x"}}));
    EXPECT_TRUE(form->part<QCheckBox>("cbProd")->isChecked());
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("PRODUTOS"));
    EXPECT_EQ(memo(), QStringList{"Memo1"});
}

TEST_F(ProductImport, EveryColumnLandsWithItsValueAndType) {
    testenv::destExec(destination,
                      "insert into cadprod (codprod, descricao) values (5000, 'apagado')");
    run();  // productClearBox is ticked at start: the table is emptied first
    EXPECT_TRUE(errors().isEmpty()) << errors().join("|").toStdString();
    // Row 5000 is gone because the table was emptied, and only the twelve source codes remain.
    EXPECT_EQ(column(rows("select codprod from cadprod order by codprod"), 0), kCodes);
    EXPECT_EQ(memo(), QStringList{"Memo1"});  // every first statement succeeded
    EXPECT_FALSE(form->part<QCheckBox>("cbProd")->isChecked());
    // After a full run the counter reads processed/total, the gauge is full and the query is left
    // on record 1.
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("12/12"));
    EXPECT_EQ(form->part<ui::Gauge>("gProd")->text(), QStringLiteral("100%"));
    EXPECT_EQ(form->query("qryProd").RecNo(), 1);

    // dtcadastro holds only today's date, so its time part reads as midnight.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + " 00:00:00";
    const Rows r = rows("select * from cadprod where codprod = 1009");
    ASSERT_EQ(r.size(), 1);
    const Rows names = rows(
        "select column_name from information_schema.columns where table_schema = database() "
        "and table_name = 'cadprod' order by ordinal_position");
    // Any cadprod column missing from this map expects "?" and fails, so a column added to the
    // table must be added here with its value.
    const QMap<QString, QString> expected = {{"codprod", "1009"},
                                             {"Excluido", "S"},
                                             {"descricao", "Sabão em Pó Limpeza Total 1kg"},
                                             {"revenda", "S"},
                                             {"acessorio", "N"},
                                             {"importado", "N"},
                                             {"foradelinha", "N"},
                                             {"codfornec", "2"},
                                             {"qtestoque", "0.000"},
                                             {"quota", "0.000"},
                                             {"TipoFracionamento", "INTEIRO"},
                                             {"materiaprima", "N"},
                                             {"ProducPropria", "N"},
                                             {"Calcados", "N"},
                                             {"TabPreco", "S"},
                                             {"CorMiudeza", "M"},
                                             {"Veiculo", "N"},
                                             {"MultiploAtacado", "1"},
                                             {"cubagem", "0.0000"},
                                             {"CotrolIBAMA", "N"},
                                             {"QtEmbCompra", "1"},
                                             {"Situacao", "DISPONIVEL"},
                                             {"estoqueminimo", "0.000"},
                                             {"estoqueideal", "0.000"},
                                             {"iss", "0.00"},
                                             {"comissao", "0.00"},
                                             {"codsecao", "10"},
                                             {"punit", "1234567.89"},
                                             {"ean13", "7891150000000"},
                                             {"NomenclaturaMercosul", "34022000"},
                                             {"und", "UN"},
                                             {"cest", "1100100"},
                                             {"pcompra", "0.0001"},
                                             {"pcusto", "0.0001"},
                                             {"custocont", "0.0001"},
                                             {"dtcadastro", today},
                                             // Not written by the import: the table's defaults.
                                             {"dtultvenda", "<null>"},
                                             {"obs", "sem obs"},
                                             {"etiqueta", "S"}};
    // Each column is compared in ordinal order, and the column count must equal the row's field
    // count.
    ASSERT_EQ(names.size(), r[0].size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(r[0][i], expected.value(names[i][0], "?")) << names[i][0].toStdString();

    // Nulls read as empty texts; null prices and costs as 0; "Excluido" takes ativo unchanged.
    EXPECT_EQ(rows("select Excluido, descricao, ean13, NomenclaturaMercosul, cest, punit, pcompra "
                   "from cadprod where codprod in (1007, 1008) order by codprod"),
              (Rows{{"", "Pão de Queijo Congelado", "", "19012000", "1705500", "12.00", "0.0000"},
                    {"S", "", "", "", "", "0.00", "1.5000"}}));
}

// The prices are recreated as text columns. '12,50' stores 12.50, while 'abc' and '1.234,56' store
// 0. The cost ' 3,25 ' is trimmed and stored as 3.2500 in pcompra, pcusto and custocont alike.
TEST_F(ProductImport, PricesHeldAsTextReadWithTheRegionalSeparator) {
    testenv::sourceExec(
        source,
        "drop table produtoS;\n"
        "create table produtoS (codigo varchar(20), ativo char(1), descricao varchar(60),\n"
        "  cod_fornecedor integer, cod_grupo integer, preco varchar(20), cod_barras varchar(20),\n"
        "  cod_ncm varchar(10), cod_cest varchar(10), custo_medio varchar(20));\n"
        "insert into produtoS values ('1','S','a',1,1,'12,50',NULL,NULL,NULL,'1.234,56');\n"
        "insert into produtoS values ('2','S','b',1,1,'abc',NULL,NULL,NULL,' 3,25 ');\n");
    run();
    EXPECT_EQ(
        rows("select codprod, punit, pcompra, pcusto, custocont from cadprod order by codprod"),
        (Rows{{"1", "12.50", "0.0000", "0.0000", "0.0000"},
              {"2", "0.00", "3.2500", "3.2500", "3.2500"}}));
}

// With cbProd unticked the table is kept. Codes 1011 and 1012 are logged and then inserted again
// by the fallback, so the table numbers them 1013 and 1014.
TEST_F(ProductImport, CodesAlreadyThereGoToTheLogAndAreStoredAgain) {
    testenv::destExec(
        destination,
        "insert into cadprod (codprod, descricao) values (1011, 'Anterior'), (1012, 'Outro')");
    form->part<QCheckBox>("cbProd")->setChecked(false);
    run();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(memo(), (QStringList{"Memo1", "1011", "1012"}));
    EXPECT_EQ(
        rows("select codprod, descricao from cadprod where codprod >= 1011 order by codprod"),
        (Rows{{"1011", "Anterior"},  // the older rows are untouched
              {"1012", "Outro"},
              {"1013", "Detergente \"Brilho\" 500ml"},  // stored again under keys the table chose
              {"1014", "Shampoo Higiene & Beleza"}}));

    // The log accumulates over runs: now every code is already there.
    run();
    // The second run logs all twelve codes in source order and appends them to the first run's
    // lines. The row count goes from 14 after the first run to 14 + 12 = 26.
    EXPECT_EQ(memo(), (QStringList{"Memo1", "1011", "1012", "1001", "1002", "1003", "1004", "1005",
                                   "1006", "1007", "1008", "1009", "0110", "1011", "1012"}));
    EXPECT_EQ(rows("select count(*) from cadprod")[0][0], QStringLiteral("26"));
}

// A duplicate code now fails both statements: the first on the duplicate key, the fallback because
// codprod has no default. The run stops on the third row, 1003.
TEST_F(ProductImport, AFailingFallbackStopsTheRun) {
    // Without automatic numbering the table cannot choose a key for the fallback row.
    testenv::destExec(destination, "alter table cadprod modify codprod int not null");
    testenv::destExec(destination,
                      "insert into cadprod (codprod, descricao) values (1003, 'Anterior')");
    form->part<QCheckBox>("cbProd")->setChecked(false);
    run();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QLatin1String("codprod"))) << errors()[0].toStdString();
    // The sentence is the fallback's, in Portuguese; the details keep both refusals as the
    // server said them: the fallback's, then the first insert's.
    EXPECT_FALSE(errors()[0].contains(QLatin1String("doesn't have a default value")));
    QString details;
    for (const ui::ShownBox& b : ui::MsgBox::shown())
        if (b.kind == ui::BoxKind::Error) details = b.details;
    EXPECT_TRUE(details.contains(QLatin1String("doesn't have a default value")))
        << details.toStdString();
    EXPECT_TRUE(details.contains(QLatin1String("Duplicate entry '1003'"))) << details.toStdString();
    // The fallback's refusal must come before the first insert's in the details text.
    EXPECT_LT(details.indexOf(QLatin1String("default value")),
              details.indexOf(QLatin1String("Duplicate entry")));
    EXPECT_EQ(memo(), (QStringList{"Memo1", "1003"}));
    EXPECT_FALSE(
        form->part<QCheckBox>("cbProd")->isChecked());  // kept as it was (unticked by the operator)
    // The counter and the query both stand on row 3, but the gauge shows 2, only the rows actually
    // written.
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("3/12"));
    EXPECT_EQ(form->part<ui::Gauge>("gProd")->progress(), 2);  // the gauge follows the write
    EXPECT_EQ(form->query("qryProd").RecNo(), 3);
    EXPECT_EQ(
        rows("select codprod, descricao from cadprod order by codprod"),
        (Rows{
            {"1001", "Açúcar Cristal 1kg"}, {"1002", "Café Torrado 500g"}, {"1003", "Anterior"}}));
}

// With an empty source the ticked cbProd still empties cadprod and is unticked. Label5 keeps "7/7"
// because no row updates it, and the gauge shows 0%.
TEST_F(ProductImport, AnEmptySource) {
    testenv::destExec(destination, "insert into cadprod (codprod, descricao) values (1, 'x')");
    testenv::sourceExec(source, "delete from produtoS;");
    form->part<QLabel>("Label5")->setText(QStringLiteral("7/7"));
    run();
    EXPECT_TRUE(rows("select * from cadprod").isEmpty());
    EXPECT_EQ(form->part<ui::Gauge>("gProd")->text(), QStringLiteral("0%"));
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("7/7"));
    EXPECT_FALSE(form->part<QCheckBox>("cbProd")->isChecked());
    EXPECT_TRUE(errors().isEmpty());
}

namespace {

// The question of a product import, as the window asks it: the box its answer would leave and
// the rows cadprod holds before.
struct QuestionCase {
    // Also becomes the instantiated test's name, with spaces turned into underscores.
    const char* name;
    bool ticked;          // "Limpar Banco"
    const char* present;  // rows of cadprod before, as "(codprod, 'descricao'), ..."; none: empty
    bool connected;       // both sides logged in before the click
    // The default button the question box must carry.
    ui::Answer byDefault;
    const char* secondLine;  // a part of the line under the question
    bool counted;            // whether the line counts the source's codes already there
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << c.name;
}

// Only an empty table defaults to Yes. Emptying first, existing codes and a table that cannot be
// counted without a login all default to No, and only the second case reports the count "2 de 12".
const QuestionCase kQuestions[] = {
    {"emptied first", true, "(1011, 'a'), (5000, 'b')", true, ui::Answer::No, "esvaziada", false},
    {"two codes already there", false, "(1011, 'a'), (1012, 'b'), (5000, 'c')", true,
     ui::Answer::No, "Linhas da origem cujo código já está lá: 2 de 12.", true},
    {"an empty table", false, nullptr, true, ui::Answer::Yes, "(linhas agora: 0)", false},
    {"a table not counted without a login", false, nullptr, false, ui::Answer::No,
     "Destino: tabela cadprod. Ela não será esvaziada", false},
};

// Fixture on the "product_question" databases, taking one QuestionCase per instantiation.
class ProductQuestion : public WindowTest, public ::testing::WithParamInterface<QuestionCase> {
  protected:
    ProductQuestion() : WindowTest("product_question") {}
};

}  // namespace

TEST_P(ProductQuestion, DefaultsToNoWhenItWouldStoreProductsAgainAndCountsTheCodesThere) {
    const QuestionCase& c = GetParam();
    if (c.present)
        testenv::destExec(destination, QStringLiteral("insert into cadprod (codprod, descricao) "
                                                      "values ") +
                                           QLatin1String(c.present));
    if (c.connected) {
        // Both connections are opened before the click, because the not-connected case expects no
        // count line.
        form->connection(QStringLiteral("Zelvan")).connect();
        form->connection(QStringLiteral("Mirova")).connect();
    }
    form->part<QCheckBox>("cbProd")->setChecked(c.ticked);
    // Always answers No, so only the question is under test.
    WindowTest::run(form->part<QPushButton>("Button5"), ui::Answer::No);
    ASSERT_EQ(ui::MsgBox::shown().size(), 1);
    const ui::ShownBox& box = ui::MsgBox::shown()[0];
    EXPECT_EQ(box.text, QStringLiteral("IMPORTAR PRODUTOS?"));
    EXPECT_EQ(box.byDefault, c.byDefault);
    EXPECT_TRUE(box.informative.contains(QString::fromUtf8(c.secondLine)))
        << box.informative.toStdString();
    EXPECT_EQ(box.informative.contains(QStringLiteral("Linhas da origem")), c.counted)
        << box.informative.toStdString();
    // Answering No keeps the rows, so the count must equal the rows inserted. That count is the
    // number of '(' in present: "(1011, 'a'), (5000, 'b')" gives 2.
    EXPECT_EQ(testenv::destRows(destination, QStringLiteral("select count(*) from cadprod"))[0][0],
              QString::number(c.present ? QString::fromLatin1(c.present).count('(') : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProductQuestion, ::testing::ValuesIn(kQuestions),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

// The case the operator met: a second import without "Limpar Banco", where Return would have
// stored every product a second time.
TEST_F(ProductImport, ASecondImportAsksWithNoAsTheDefaultAndSaysEveryCodeIsThere) {
    run();  // "Limpar Banco" ticked at start: 12 products into the emptied table
    ASSERT_TRUE(errors().isEmpty()) << errors().join("|").toStdString();
    ASSERT_FALSE(form->part<QCheckBox>("cbProd")->isChecked());
    // Clears the first run's boxes so that shown() holds only the second question.
    ui::MsgBox::reset();
    run(ui::Answer::No);
    ASSERT_EQ(ui::MsgBox::shown().size(), 1);
    EXPECT_EQ(ui::MsgBox::shown()[0].byDefault, ui::Answer::No);
    EXPECT_TRUE(ui::MsgBox::shown()[0].informative.contains(
        QStringLiteral("(linhas agora: 12). Ela não será esvaziada: um produto cujo código já "
                       "estiver lá será gravado de novo com um código novo. Linhas da origem cujo "
                       "código já está lá: 12 de 12.")))
        << ui::MsgBox::shown()[0].informative.toStdString();
    // The No answer leaves the first run's twelve rows untouched.
    EXPECT_EQ(rows("select count(*) from cadprod")[0][0], QStringLiteral("12"));
}

// A large shop: the codes are counted a part at a time while the window's events keep running.
TEST_F(ProductImport, CountingTheCodesOfALargeShopKeepsTheWindowAnswering) {
    // The source holds 30000 generated rows plus its 12 fixed ones, 30012 in total. cadprod gets
    // every even offset from 0 to 29998, so 15000 of them match, which the message shows with dot
    // grouping.
    constexpr int kRows = 30000;
    testenv::sourceExec(source, QStringLiteral("SET TERM ^ ;\n"
                                               "EXECUTE BLOCK AS DECLARE i INTEGER = 0; "
                                               "BEGIN WHILE (i < %1) DO BEGIN "
                                               "INSERT INTO produtoS (codigo, descricao) "
                                               "VALUES (100000 + :i, 'Produto ' || :i); "
                                               "i = i + 1; END END^\n"
                                               "SET TERM ; ^\n")
                                    .arg(kRows));
    // Every other generated code is there already.
    testenv::destExec(destination,
                      QStringLiteral("insert into cadprod (codprod, descricao) "
                                     "select 100000 + seq, 'x' from seq_0_to_%1_step_2")
                          .arg(kRows - 1));
    form->connection(QStringLiteral("Zelvan")).connect();
    form->connection(QStringLiteral("Mirova")).connect();
    // The box is unticked so that the question counts codes instead of announcing that the table
    // will be emptied.
    form->part<QCheckBox>("cbProd")->setChecked(false);

    QElapsedTimer clock;
    qint64 last = 0, longestGap = 0;
    QTimer tick;
    tick.setInterval(10);
    // Records the longest wait between ticks meant 10 ms apart. A count that blocked the event
    // loop would stretch this gap past the 200 ms limit.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    tick.start();
    // Answering No keeps the measurement on the question's counting and skips the copy.
    run(ui::Answer::No);
    tick.stop();
    const qint64 took = clock.elapsed();
    ASSERT_EQ(ui::MsgBox::shown().size(), 1);
    EXPECT_TRUE(ui::MsgBox::shown()[0].informative.contains(
        QStringLiteral("Linhas da origem cujo código já está lá: 15.000 de 30.012.")))
        << ui::MsgBox::shown()[0].informative.toStdString();
    EXPECT_LT(longestGap, 200) << "the count took " << took << " ms";
    std::cout << "[ counted  ] " << kRows + 12 << " source rows against " << kRows / 2
              << " in cadprod in " << took << " ms, the window's longest wait " << longestGap
              << " ms\n";
}
