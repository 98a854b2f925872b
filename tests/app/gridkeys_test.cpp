// A grid edit meets exactly the row it shows, whatever the type of the table's key: values the
// grid shows rounded (times to the millisecond, doubles to 15 digits) or padded (CHAR) still
// find their own row, not a neighbour that looks the same.
#include <gtest/gtest.h>

#include "gridtest.h"
#include "support/printers.h"

namespace {

class GridKeys : public GridTest {
  protected:
    GridKeys() : GridTest("gridkeys") {}
};

TEST_F(GridKeys, AnEditAndADeleteTouchExactlyTheRowShown) {
    // Two rows whose keys differ below what the grid shows, 'A' first in key order.
    const struct {
        const char* type;
        const char* first;
        const char* second;
    } cases[] = {
        {"TIMESTAMP", "'2024-01-02 10:00:00.1230'", "'2024-01-02 10:00:00.1234'"},
        {"TIME", "'10:00:00.1230'", "'10:00:00.1234'"},
        {"DOUBLE PRECISION", "0.3e0", "0.1e0 + 0.2e0"},
        {"FLOAT", "0.1", "0.1000001"},
        {"NUMERIC(18,4)", "1.2340", "1.2345"},
        {"CHAR(6)", "'AB'", "'AB C'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        openSections(
            QStringLiteral("CREATE TABLE grupos (codigo %1 NOT NULL PRIMARY KEY,"
                           " descricao VARCHAR(40));\n"
                           "INSERT INTO grupos VALUES (%2, 'A');\n"
                           "INSERT INTO grupos VALUES (%3, 'B');\n")
                .arg(QLatin1String(c.type), QLatin1String(c.first), QLatin1String(c.second)));
        const QString byKey = QStringLiteral("select descricao from grupos order by codigo");
        ASSERT_EQ(sourceRows(byKey), (Rows{{"A"}, {"B"}}));
        const int second = cell(0, "descricao") == QLatin1String("B") ? 0 : 1;

        type(second, "descricao", QStringLiteral("B2"), Qt::Key_Return);
        EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
        EXPECT_EQ(sourceRows(byKey), (Rows{{"A"}, {"B2"}}));
        EXPECT_EQ(cell(second, "descricao"), QStringLiteral("B2"));
        EXPECT_EQ(cell(1 - second, "descricao"), QStringLiteral("A"));

        select(second, "descricao");
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
        key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
        EXPECT_EQ(sourceRows(byKey), (Rows{{"A"}}));
        ui::MsgBox::reset();
    }
}

TEST_F(GridKeys, EveryColumnAsReadMeetsItselfSoAnUnchangedRowTakesTheEdit) {
    // A write names its row by every column read: each type must bind back exactly what it read,
    // or the row would seem changed by someone else. Accents in charset NONE and WIN1252 text,
    // blobs, numbers the grid shows rounded, times below the millisecond, nulls and blanks.
    openSections(QStringLiteral(
        "CREATE TABLE grupos (codigo INTEGER NOT NULL PRIMARY KEY, descricao VARCHAR(40),"
        " nome VARCHAR(20) CHARACTER SET WIN1252, sigla CHAR(4), obs BLOB SUB_TYPE TEXT,"
        " foto BLOB SUB_TYPE BINARY, peso FLOAT, fator DOUBLE PRECISION, preco NUMERIC(15,2),"
        " taxa NUMERIC(9,4), qtd SMALLINT, total BIGINT, criado DATE, hora TIME,"
        " visto TIMESTAMP, ativo BOOLEAN, utf VARCHAR(10) CHARACTER SET UTF8,"
        " bytes CHAR(3) CHARACTER SET OCTETS);\n"
        "INSERT INTO grupos VALUES (1, 'Açúcar ''fino''', 'Pão de Ló', 'AB', 'Linha 1 ç',"
        " x'00FF10', 0.1, 0.1e0 + 0.2e0, 1234567.89, -0.0001, -7, 9007199254740993,"
        " '2024-02-29', '23:59:59.9999', '2024-01-02 10:00:00.1234', TRUE, 'ção', x'000102');\n"
        "INSERT INTO grupos (codigo, descricao, obs, sigla) VALUES (2, '', '', '');\n"));
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const int line = cell(0, "codigo") == QString::number(row + 1) ? 0 : 1;
        type(line, "descricao", QStringLiteral("Editada %1").arg(row), Qt::Key_Return);
        EXPECT_TRUE(errors().isEmpty()) << errors().join('|').toStdString();
    }
    EXPECT_EQ(
        sourceRows(QStringLiteral("select descricao, nome, cast(obs as varchar(20)) obs,"
                                  " cast(visto as varchar(30)) visto from grupos order by 1")),
        (Rows{{"Editada 0", "Pão de Ló", "Linha 1 ç", "2024-01-02 10:00:00.1234"},
              {"Editada 1", "", "", ""}}));
}

}  // namespace
