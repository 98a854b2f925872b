/*
 * These tests check a writer that updates, inserts and deletes rows of a table through the columns
 * given to it as key. The fixture builds itens with three rows in which lote 7 appears twice, and
 * takes the column descriptions from an opened query named qryItens. Every writer is built from
 * those columns, and rows() reads the table back ordered by id for comparison. The tests check
 * that only the assigned columns are written, and that a key meeting two rows or none is refused
 * with a message prefixed by the query name while the table stays at kStart. They also check that
 * a writer with no key cannot be built.
 */
#include "platform/db/keyedwriter.h"

#include <gtest/gtest.h>

#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "support/printers.h"
#include "support/testenv.h"

namespace {

using Rows = QList<QStringList>;

// A table whose column `lote` repeats, so a writer told it as the key meets two rows.
class KeyedWriter : public ::testing::Test {
  protected:
    // Each test gets a fresh database, so writes never carry over between tests.
    void SetUp() override {
        source = testenv::freshSourceDatabase(QStringLiteral("keyedwriter"));
        testenv::sourceExec(source,
                            "CREATE TABLE itens (id INTEGER NOT NULL PRIMARY KEY, lote INTEGER,"
                            " nome VARCHAR(20));\n"
                            "INSERT INTO itens VALUES (1, 7, 'um');\n"
                            "INSERT INTO itens VALUES (2, 7, 'dois');\n"
                            "INSERT INTO itens VALUES (3, 8, 'três');\n");
        conn = testenv::zelvan(source);
        db::Query q(QStringLiteral("qryItens"), *conn, QStringLiteral("select * from itens"));
        q.Open();
        columns = q.columns();
    }
    // AsString turns a null lote into "", as the expected row 4 shows.
    Rows rows() {
        db::Query q(QStringLiteral("check"), *conn,
                    QStringLiteral("select id, lote, nome from itens order by id"));
        Rows out;
        for (q.Open(); !q.Eof(); q.Next())
            out << QStringList{q.FieldByName("id").AsString(), q.FieldByName("lote").AsString(),
                               q.FieldByName("nome").AsString()};
        return out;
    }
    // The tests pass key names in upper case ("ID", "LOTE") alongside the lower-case columns taken
    // from the query.
    db::KeyedWriter writer(const QStringList& key) {
        return db::KeyedWriter(QStringLiteral("qryItens"), *conn, QStringLiteral("itens"), key,
                               columns);
    }
    // Values go in id, lote, nome order, the order of select * on itens.
    static QVector<QVariant> row(qlonglong id, qlonglong lote, const QString& nome) {
        return {id, lote, nome};
    }

    QString source;
    std::unique_ptr<db::Connection> conn;
    QVector<db::Column> columns;
    const Rows kStart = {{"1", "7", "um"}, {"2", "7", "dois"}, {"3", "8", "três"}};
};

}  // namespace

TEST_F(KeyedWriter, WritesOnlyTheAssignedColumnsOfTheRowItsKeyNames) {
    // The mask leaves id unassigned and assigns lote and nome. The new name comes back exactly as
    // written, so its quote and dashes did not end the statement.
    writer({"ID"}).update(row(2, 7, "dois"), row(2, 9, "dois'; --"), {false, true, true});
    // lote is left out of the insert, so it reads back as "".
    writer({"ID"}).insert(row(4, 0, "quatro"), {true, false, true});
    writer({"ID"}).remove(row(1, 7, "um"));
    EXPECT_EQ(rows(), (Rows{{"2", "9", "dois'; --"}, {"3", "8", "três"}, {"4", "", "quatro"}}));
}

// With "two rows", key LOTE and lote 7 meet ids 1 and 2. With "no row", id 5 is not in the table.
TEST_F(KeyedWriter, ARowNotMetOnceIsRefusedAndNothingIsWritten) {
    const struct {
        const char* what;
        QStringList key;
        QVector<QVariant> original;
        const char* update;
        const char* remove;
    } cases[] = {
        {"two rows",
         {"LOTE"},
         row(1, 7, "um"),
         "qryItens: Cannot update: more than one row of itens has this key; nothing was written",
         "qryItens: Cannot delete: more than one row of itens has this key; nothing was written"},
        {"no row",
         {"ID"},
         row(5, 7, "cinco"),
         "qryItens: Cannot update: the row is no longer in itens",
         "qryItens: Cannot delete: the row is no longer in itens"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            writer(c.key).update(c.original, row(1, 7, "novo"), {false, false, true});
            ADD_FAILURE() << "update not refused";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.update));
        }
        try {
            writer(c.key).remove(c.original);
            ADD_FAILURE() << "delete not refused";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.remove));
        }
        // Both refusals wrote nothing, so the table still equals kStart.
        EXPECT_EQ(rows(), kStart);
    }
    try {
        // The constructor itself throws when the key is empty.
        writer({});
        ADD_FAILURE() << "a writer without a key";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("qryItens: Table 'itens' has no primary key"));
    }
}
