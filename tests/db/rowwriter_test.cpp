/*
 * Tests db::RowWriter, which finds a row of a named table by the key columns it is given and then
 * inserts, updates or deletes that single row. The fixture builds a small source table in which
 * one column repeats, and it reads the table's columns once. After each write it reads the whole
 * table back in id order. A write can be one call, passing the row as read, the new values and a
 * mask of assigned columns. It can also go through the edit buffer: beginUpdate or beginInsert,
 * then assign per column, then write. Refused writes must leave the table unchanged.
 */
#include "platform/db/rowwriter.h"

#include <gtest/gtest.h>

#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "support/printers.h"
#include "support/testenv.h"

namespace {

using Rows = QList<QStringList>;

// A table whose column `lote` repeats, so a writer told it as the key meets two rows.
class SingleWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        source = testenv::freshSourceDatabase(QStringLiteral("rowwriter"));
        // lote 7 appears on rows 1 and 2, so a key of LOTE alone cannot single out either of them.
        testenv::sourceExec(
            source,
            "CREATE TABLE itens (id INTEGER NOT NULL PRIMARY KEY, lote INTEGER, nome "
            "VARCHAR(20));\nINSERT INTO itens VALUES (1, 7, 'um');\nINSERT INTO itens VALUES (2, "
            "7, 'dois');\nINSERT INTO itens VALUES (3, 8, 'três');\n");
        conn = testenv::zelvan(source);
        db::Query q(QStringLiteral("qryItens"), *conn, QStringLiteral("select * from itens"));
        q.Open();
        // The column list of a full select, reused by tests that write whole rows of itens.
        columns = q.columns();
    }
    // Reads every row back as text in id order, with NULL read as an empty string.
    Rows rows() {
        db::Query q(QStringLiteral("check"), *conn,
                    QStringLiteral("select id, lote, nome from itens order by id"));
        Rows out;
        for (q.Open(); !q.Eof(); q.Next())
            out << QStringList{q.FieldByName("id").AsString(), q.FieldByName("lote").AsString(),
                               q.FieldByName("nome").AsString()};
        return out;
    }
    db::RowWriter writer(const QStringList& key) {
        // The query name passed here starts every error message, as the expected texts show.
        return db::RowWriter(*conn, QStringLiteral("itens"), key, QStringLiteral("qryItens"));
    }
    static QVector<QVariant> row(qlonglong id, qlonglong lote, const QString& nome) {
        return {id, lote, nome};
    }

    QString source;
    std::unique_ptr<db::Connection> conn;
    QVector<db::Column> columns;
    const Rows kStart = {{"1", "7", "um"}, {"2", "7", "dois"}, {"3", "8", "três"}};
};

}  // namespace

// The mask chooses the columns written. The update writes lote and nome but not id, and the insert
// leaves lote out, so it reads as "". The delete finds row 1 by ID. The quote and comment marker
// in nome are stored as written.
TEST_F(SingleWrites, WritesOnlyTheAssignedColumnsOfTheRowItsKeyNames) {
    writer({"ID"}).update(columns, row(2, 7, "dois"), row(2, 9, "dois'; --"), {false, true, true});
    writer({"ID"}).insert(columns, row(4, 0, "quatro"), {true, false, true});
    writer({"ID"}).remove(columns, row(1, 7, "um"));
    EXPECT_EQ(rows(), (Rows{{"2", "9", "dois'; --"}, {"3", "8", "três"}, {"4", "", "quatro"}}));
}

TEST_F(SingleWrites, ARowNotMetOnceAsItWasReadIsRefusedAndNothingIsWritten) {
    // Rows read by `select`, the writer told `key`; `original` is the row as it was read.
    const struct {
        const char* what;
        const char* select;
        QStringList key;
        QVector<QVariant> original;
        const char* update;
        const char* remove;
    } cases[] = {
        {"two rows alike in every column read",
         "select lote from itens",
         {"LOTE"},
         {7},
         "qryItens: Não foi possível alterar: mais de uma linha de itens tem esta chave; nada foi "
         "gravado",
         "qryItens: Não foi possível excluir: mais de uma linha de itens tem esta chave; nada foi "
         "excluído"},
        {"no row",
         "select * from itens",
         {"ID"},
         row(5, 7, "cinco"),
         "qryItens: Não foi possível alterar: a linha não está mais em itens",
         "qryItens: Não foi possível excluir: a linha não está mais em itens"},
        {"changed since read",
         "select * from itens",
         {"ID"},
         row(2, 7, "duas"),
         "qryItens: Não foi possível alterar: a linha foi modificada em itens depois de lida, por "
         "isso nada foi gravado",
         "qryItens: Não foi possível excluir: a linha foi modificada em itens depois de lida, por "
         "isso nada foi excluído"},
        {"changed to null since read",
         "select * from itens",
         {"ID"},
         {2, QVariant(), QStringLiteral("dois")},
         "qryItens: Não foi possível alterar: a linha foi modificada em itens depois de lida, por "
         "isso nada foi gravado",
         "qryItens: Não foi possível excluir: a linha foi modificada em itens depois de lida, por "
         "isso nada foi excluído"},
    };
    // In each case only the last column is assigned, changed to 8. Both update and remove must be
    // refused with the case's message, and the table must still equal kStart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::Query read(QStringLiteral("qryItens"), *conn, QString::fromUtf8(c.select));
        read.Open();
        const QVector<db::Column> cols = read.columns();
        QVector<QVariant> values = c.original;
        values.last() = 8;
        QVector<bool> assigned(cols.size(), false);
        assigned.last() = true;
        try {
            // The whole row as read is compared, not just the key. In the "changed since read"
            // case id 2 exists, yet nome 'duas' differs from the stored 'dois', and that is
            // refused.
            writer(c.key).update(cols, c.original, values, assigned);
            ADD_FAILURE() << "update not refused";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.update));
        }
        try {
            writer(c.key).remove(cols, c.original);
            ADD_FAILURE() << "delete not refused";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.remove));
        }
        EXPECT_EQ(rows(), kStart);
    }
    // With an empty key the writer cannot tell which row to change, so it refuses before touching
    // the table.
    try {
        writer({}).update(columns, row(1, 7, "um"), row(1, 7, "novo"), {false, false, true});
        ADD_FAILURE() << "an update without a key";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("qryItens: Não é possível saber qual linha de itens alterar"));
    }
    EXPECT_EQ(rows(), kStart);
}

// A run writes row after row through the edit buffer; each must be written by its own shape
// (insert or update, the columns assigned, a key read as null or not), whatever came before.
TEST_F(SingleWrites, TheEditBufferWritesEveryRowByItsOwnShape) {
    using Values = std::initializer_list<std::pair<int, QVariant>>;
    // put starts an update from the given original row, or an insert when original is null. It
    // then assigns only the listed columns, by index, and writes.
    auto put = [&](db::RowWriter& w, const QVector<QVariant>* original, Values values) {
        original ? w.beginUpdate(columns, *original) : w.beginInsert(columns);
        for (const auto& [col, v] : values) w.assign(col, v);
        w.write();
    };
    // Each writer is reused for several rows, so nothing kept from one write may shape the next
    // one.
    db::RowWriter byId = writer({"ID"}), byLote = writer({"LOTE"});
    // four and five are the rows as they read after their inserts, with lote still NULL.
    const QVector<QVariant> four{4, QVariant(), QStringLiteral("quatro")},
        five{5, QVariant(), QStringLiteral("cinco")},
        one = row(1, 7, "um"), two = row(2, 7, "dois"), three = row(3, 8, "três");
    put(byId, nullptr, {{0, 4}, {2, QStringLiteral("quatro")}});
    // Row 4 is found by id and its lote becomes 5, which is the "5" expected at the end.
    put(byId, &four, {{1, 5}});
    // Two shapes taking turns, as client rows do with the tax number pairs.
    put(byId, &one, {{1, 1}, {2, QStringLiteral("Um")}});
    put(byId, &two, {{2, QStringLiteral("Dois")}});
    put(byId, &one, {{1, 1}, {2, QStringLiteral("UM")}});
    put(byId, &two, {{2, QStringLiteral("DOIS")}});
    // An insert needs no key, so here the LOTE key matters only for the two updates after it.
    put(byLote, nullptr, {{0, 5}, {2, QStringLiteral("cinco")}});
    put(byLote, &five, {{2, QStringLiteral("CINCO")}});  // WHERE lote IS NULL
    put(byLote, &three, {{2, QStringLiteral("TRÊS")}});  // the same columns, WHERE lote = ?
    // Row 1 shows lote 1 from its first update and "UM" from the second, so the later write of the
    // same shape replaced the earlier one.
    EXPECT_EQ(rows(), (Rows{{"1", "1", "UM"},
                            {"2", "7", "DOIS"},
                            {"3", "8", "TRÊS"},
                            {"4", "5", "quatro"},
                            {"5", "", "CINCO"}}));
}
