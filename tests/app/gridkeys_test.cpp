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

}  // namespace
