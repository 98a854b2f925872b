#include "import/productimport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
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

class ProductImport : public WindowTest {
  protected:
    ProductImport() : WindowTest("products") {}
    void run(ui::Answer answer = ui::Answer::Yes) {
        WindowTest::run(form->part<QPushButton>("Button5"), answer);
    }
    QStringList memo() {
        return form->part<QPlainTextEdit>("Memo1")->toPlainText().split(QLatin1Char('\n'));
    }
    Rows rows(const char* sql) { return testenv::destRows(destination, QString::fromUtf8(sql)); }
};

const QStringList kCodes = {"110",  "1001", "1002", "1003", "1004", "1005",
                            "1006", "1007", "1008", "1009", "1011", "1012"};

QStringList column(const Rows& rows, int i) {
    QStringList out;
    for (const QStringList& r : rows) out << r[i];
    return out;
}

}  // namespace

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

TEST(ProductStatements, ReadingPricesNeverFails) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"12,50", 12.5}, {"1.234,56", 0}, {"", 0},      {"abc", 0},   {" 7 ", 7},
                 {"-3,5", -3.5},  {"1,5E2", 150},  {"12.50", 0}, {"1,2,3", 0}, {"+0,25", 0.25}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(imp::readNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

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
    EXPECT_EQ(column(rows("select codprod from cadprod order by codprod"), 0), kCodes);
    EXPECT_EQ(memo(), QStringList{"Memo1"});  // every first statement succeeded
    EXPECT_FALSE(form->part<QCheckBox>("cbProd")->isChecked());
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("12/12"));
    EXPECT_EQ(form->part<ui::Gauge>("gProd")->text(), QStringLiteral("100%"));
    EXPECT_EQ(form->query("qryProd").RecNo(), 1);

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + " 00:00:00";
    const Rows r = rows("select * from cadprod where codprod = 1009");
    ASSERT_EQ(r.size(), 1);
    const Rows names = rows(
        "select column_name from information_schema.columns where table_schema = database() "
        "and table_name = 'cadprod' order by ordinal_position");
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
    ASSERT_EQ(names.size(), r[0].size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(r[0][i], expected.value(names[i][0], "?")) << names[i][0].toStdString();

    // Nulls read as empty texts; null prices and costs as 0; "Excluido" takes ativo unchanged.
    EXPECT_EQ(rows("select Excluido, descricao, ean13, NomenclaturaMercosul, cest, punit, pcompra "
                   "from cadprod where codprod in (1007, 1008) order by codprod"),
              (Rows{{"", "Pão de Queijo Congelado", "", "19012000", "1705500", "12.00", "0.0000"},
                    {"S", "", "", "", "", "0.00", "1.5000"}}));
}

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
    EXPECT_EQ(memo(), (QStringList{"Memo1", "1011", "1012", "1001", "1002", "1003", "1004", "1005",
                                   "1006", "1007", "1008", "1009", "0110", "1011", "1012"}));
    EXPECT_EQ(rows("select count(*) from cadprod")[0][0], QStringLiteral("26"));
}

TEST_F(ProductImport, AFailingFallbackStopsTheRun) {
    // Without automatic numbering the table cannot choose a key for the fallback row.
    testenv::destExec(destination, "alter table cadprod modify codprod int not null");
    testenv::destExec(destination,
                      "insert into cadprod (codprod, descricao) values (1003, 'Anterior')");
    form->part<QCheckBox>("cbProd")->setChecked(false);
    run();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(QLatin1String("codprod"))) << errors()[0].toStdString();
    // Both refusals are told: the fallback's, then the first insert's.
    EXPECT_TRUE(errors()[0].contains(QLatin1String("doesn't have a default value")));
    EXPECT_TRUE(errors()[0].contains(QLatin1String("Duplicate entry '1003'")));
    EXPECT_EQ(memo(), (QStringList{"Memo1", "1003"}));
    EXPECT_FALSE(
        form->part<QCheckBox>("cbProd")->isChecked());  // kept as it was (unticked by the operator)
    EXPECT_EQ(form->part<QLabel>("Label5")->text(), QStringLiteral("3/12"));
    EXPECT_EQ(form->part<ui::Gauge>("gProd")->progress(), 2);  // the gauge follows the write
    EXPECT_EQ(form->query("qryProd").RecNo(), 3);
    EXPECT_EQ(
        rows("select codprod, descricao from cadprod order by codprod"),
        (Rows{
            {"1001", "Açúcar Cristal 1kg"}, {"1002", "Café Torrado 500g"}, {"1003", "Anterior"}}));
}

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
