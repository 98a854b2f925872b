#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/db/rowwriter.h"
#include "support/testenv.h"

// A long forward walk that frees the rows it has passed still reads every row right, counts them
// in order, and rewinds to the first row.
TEST(SourceWalk, FreesPassedRowsAndRewinds) {
    const QString source = testenv::freshSourceDatabase(QStringLiteral("walk"));
    testenv::sourceExec(
        source,
        "create table muitos (n integer, txt varchar(20) character set WIN1252, "
        "txtnone varchar(20), valor numeric(15,2));\n"
        "set term ^;\n"
        "execute block as declare i integer = 1; begin\n"
        "  while (i <= 12000) do begin\n"
        "    insert into muitos values (:i, 'Seção ' || :i, 'Açúcar ' || :i, :i / 100.0);\n"
        "    i = i + 1;\n"
        "  end\n"
        "end^\n"
        "set term ;^\n");
    auto zelvan = testenv::zelvan(source);
    for (bool keep : {true, false}) {
        db::Query q(QStringLiteral("qryProd"), *zelvan,
                    QStringLiteral("select * from muitos order by n"));
        q.setKeepPassedRows(keep);
        q.Open();
        int rows = 0;
        bool allRight = true;
        for (q.First(); !q.Eof(); q.Next()) {
            ++rows;
            const QString n = QString::number(rows);
            allRight =
                allRight && q.RecNo() == rows &&
                q.FieldByName(QStringLiteral("n")).AsString() == n &&
                q.FieldByName(QStringLiteral("txt")).AsString() == QStringLiteral("Seção ") + n &&
                q.FieldByName(QStringLiteral("txtnone")).AsString() ==
                    QStringLiteral("Açúcar ") + n;
        }
        EXPECT_TRUE(allRight) << "keep=" << keep;
        EXPECT_EQ(rows, 12000);
        EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsString(), QStringLiteral("120"));
        // Rows near the current one stay readable for a grid that follows it.
        EXPECT_EQ(q.valueAt(q.RecNo() - 1 - 100, 0).toInt(), 11900);
        // Without keep, the first rows were freed on the way.
        EXPECT_EQ(q.valueAt(0, 0).isValid(), keep);
        q.First();
        EXPECT_EQ(q.RecNo(), 1);
        EXPECT_EQ(q.FieldByName(QStringLiteral("txt")).AsString(), QStringLiteral("Seção 1"));
        EXPECT_FALSE(q.Eof());
    }
}

// The row writer serves the source connection too, told its table and the key the catalogue gives.
TEST(SourceRows, AreWrittenByTheirTablesPrimaryKey) {
    const QString source = testenv::freshSourceDatabase(QStringLiteral("sourcewrite"));
    testenv::sourceExec(source,
                        "create table chaves (a integer not null, b integer not null, "
                        "txt varchar(20) character set WIN1252, primary key (a, b));\n"
                        "insert into chaves values (1, 1, 'um');\n"
                        "insert into chaves values (1, 2, 'dois');\n");
    auto zelvan = testenv::zelvan(source);
    const QStringList key = db::RowWriter::keyOf(*zelvan, QStringLiteral("chaves"), {});
    EXPECT_EQ(key, (QStringList{"A", "B"}));
    db::Query q(QStringLiteral("qryChaves"), *zelvan,
                QStringLiteral("select * from chaves order by a, b"));
    q.setUpdateTarget(QStringLiteral("chaves"), key);
    q.Open();
    q.Next();
    q.Edit();
    q.FieldByName(QStringLiteral("txt")).SetAsString(QStringLiteral("Duas ações"));
    q.ApplyUpdates();
    db::Query check(QStringLiteral("check"), *zelvan,
                    QStringLiteral("select txt from chaves order by a, b"));
    check.Open();
    EXPECT_EQ(check.FieldByName(QStringLiteral("txt")).AsString(), QStringLiteral("um"));
    check.Next();
    EXPECT_EQ(check.FieldByName(QStringLiteral("txt")).AsString(), QStringLiteral("Duas ações"));
}
