// A trial is the real run on the session's own copies of the tables it writes: it tells what the
// real run that follows does, row for row, the keys the table gives included, and leaves the real
// tables and their automatic numbering as they were.
#include <gtest/gtest.h>

#include <optional>

#include "import/productimport.h"
#include "import/simpleimports.h"
#include "platform/db/dberror.h"
#include "run/trialcopies.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testview.h"

namespace {

// What a run told, row by row, and where it stopped.
struct Told : RecordingRunView, run::Ledger {
    // Read by imports through trial().
    bool isTrial = false;
    // One line per row: "recNo/total key result newKey"; for example "1/8 1 3 41" is row 1 of 8,
    // key '1', result code 3 and new key 41. Emptying adds "emptied table count".
    QStringList rows;
    QString stoppedAt;
    // Told is its own ledger, so what an import records lands in rows and stoppedAt.
    run::Ledger& ledger() override { return *this; }
    bool trial() const override { return isTrial; }
    void row(int recNo, int total, const QString& key, run::RowResult result,
             const QString& newKey) override {
        rows << QStringLiteral("%1/%2 %3 %4 %5")
                    .arg(recNo)
                    .arg(total)
                    .arg(key)
                    .arg(int(result))
                    .arg(newKey);
    }
    void emptied(const QString& table, qint64 before) override {
        rows << QStringLiteral("emptied %1 %2").arg(table).arg(before);
    }
    void failed(const QString&, int recNo, int total, const QString& key) override {
        // Keeps only the last failure as "recNo/total key"; the table is ignored.
        stoppedAt = QStringLiteral("%1/%2 %3").arg(recNo).arg(total).arg(key);
    }
};

class Trial : public ::testing::Test {
  protected:
    void SetUp() override {
        source_ = testenv::freshSourceDatabase(QStringLiteral("trial"));
        dest_ = testenv::freshDestinationDatabase(QStringLiteral("trial"));
        zelvan_ = testenv::zelvan(source_);
        mirova_ = testenv::mirova(dest_);
        // Writes are committed three rows at a time, so the stop at row 7 falls in the third
        // batch.
        mirova_->setBatchSize(3);
        // Codes the table already holds (1, 2, 3), and a source whose fallback codes meet later
        // codes: with the numbering at 41, '1' is stored again as 41, then '41' as 42, 'X' as 43,
        // '43' as 44; a bar code too long for the table stops both runs at row 7.
        testenv::destExec(dest_,
                          "alter table cadprod modify ean13 varchar(5);"
                          "insert into cadprod (codprod, descricao) values (1, 'a'), (2, 'b'), "
                          "(3, 'c')");
        // The source is rebuilt with eight products; only code, description and bar code vary, as
        // listed.
        QString rows = QStringLiteral("delete from produtoS;");
        for (const char* row : {"'1', 'Um', '1'", "'41', 'Quatro', '4'", "'X', 'Letra', '5'",
                                "'43', 'Seis', '6'", "'8', 'Oito', '8'", "'9', 'Nove', '9'",
                                "'10', 'Dez', '1234567'", "'11', 'Onze', '11'"})
            rows += QStringLiteral(
                        "insert into produtoS (codigo, descricao, cod_barras, ativo, "
                        "cod_fornecedor, cod_grupo, preco, custo_medio) values (%1, 'S', 1, 1, "
                        "2.5, 1.25);")
                        .arg(QLatin1String(row));
        testenv::sourceExec(source_, rows);
    }

    Told products(bool trial, bool clear) {
        // Queries are created anew for each run, so the trial and the real run start from the same
        // state.
        db::Query source(QStringLiteral("qryProd"), *zelvan_,
                         QStringLiteral("select * from produtoS order by rdb$db_key"));
        db::Query count(QStringLiteral("qryConta"), *zelvan_);
        db::Query lookup(QStringLiteral("qryTeste"), *mirova_);
        db::Query writer(QStringLiteral("tblProd"), *mirova_);
        imp::Scratch scratch{count, lookup};
        Told told;
        told.isTrial = trial;
        told.ticked = clear;
        std::optional<run::TrialCopies> copies;
        try {
            // For a trial, cadprod is covered before importing, and the copies live until products
            // returns.
            if (trial) copies.emplace(*mirova_).cover(QStringLiteral("cadprod"));
            imp::importProducts(source, writer, scratch, told, told, [](const QString&) {});
        } catch (const db::DbError&) {
            // Told to the ledger.
        }
        return told;
    }

    QString numbering() {
        // The next number cadprod would give, read from information_schema for the current
        // database.
        return testenv::destRows(dest_,
                                 "select auto_increment from information_schema.tables where "
                                 "table_schema = database() and table_name = 'cadprod'")[0][0];
    }
    QList<QStringList> table() {
        return testenv::destRows(dest_, "select * from cadprod order by codprod");
    }

    QString source_, dest_;
    std::unique_ptr<db::Connection> zelvan_, mirova_;
};

TEST_F(Trial, TellsWhatTheRealRunDoesAndLeavesTheTableAndItsNumberingAsTheyWere) {
    // Both clear settings run against the same starting data; the statement at the end of each
    // pass restores the three rows and resets the numbering.
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear);
        // Numbers used up and given back, as a table in use has: the trial must start from here.
        testenv::destExec(dest_,
                          "insert into cadprod (codprod, descricao) values (40, 'x');"
                          "delete from cadprod where codprod = 40");
        const QList<QStringList> before = table();
        const QString numberingBefore = numbering();

        const Told trial = products(true, clear);
        EXPECT_EQ(table(), before);
        EXPECT_EQ(numbering(), numberingBefore);
        // After the trial, mirova_ must not be holding the session kept for its copies.
        EXPECT_FALSE(mirova_->sessionKept());

        const Told real = products(false, clear);
        // Rows, keys given by the numbering included, must match the real run's line for line.
        EXPECT_EQ(trial.rows, real.rows);
        EXPECT_EQ(trial.stoppedAt, QStringLiteral("7/8 10"));
        EXPECT_EQ(trial.stoppedAt, real.stoppedAt);
        // The real run did what the trial said, and its numbering moved on.
        EXPECT_NE(table(), before);
        if (!clear) {
            EXPECT_EQ(real.rows.mid(0, 4),
                      (QStringList{"1/8 1 3 41", "2/8 41 3 42", "3/8 X 3 43", "4/8 43 3 44"}));
        }
        testenv::destExec(dest_,
                          "delete from cadprod; alter table cadprod auto_increment = 1;"
                          "insert into cadprod (codprod, descricao) values (1, 'a'), (2, 'b'), "
                          "(3, 'c')");
    }
}

TEST_F(Trial, AnImportWithoutItsCopiesIsRefusedBeforeItWrites) {
    // The refused import runs inside a lambda so the Told it filled can still be examined
    // afterwards.
    const Told told = [&] {
        db::Query source(QStringLiteral("qrySecao"), *zelvan_,
                         QStringLiteral("select * from grupos"));
        db::Query count(QStringLiteral("qryConta"), *zelvan_);
        db::Query lookup(QStringLiteral("qryTeste"), *mirova_);
        imp::Scratch scratch{count, lookup};
        Told t;
        t.isTrial = true;
        t.ticked = true;
        // A trial with the box ticked but no copies of its table throws before writing anything.
        EXPECT_THROW(imp::importSections(source, scratch, t, t), db::DbError);
        return t;
    }();
    EXPECT_TRUE(told.rows.isEmpty());
    // cadprod still holds just the three rows from SetUp.
    EXPECT_EQ(testenv::destRows(dest_, "select count(*) from cadprod")[0][0], QStringLiteral("3"));
}

TEST_F(Trial, ALinkLostDuringATrialStopsItAndNeverReachesTheRealTable) {
    db::Query source(QStringLiteral("qrySecao"), *zelvan_, QStringLiteral("select * from grupos"));
    db::Query count(QStringLiteral("qryConta"), *zelvan_);
    db::Query lookup(QStringLiteral("qryTeste"), *mirova_);
    imp::Scratch scratch{count, lookup};
    Told t;
    t.isTrial = true;
    t.ticked = true;
    // The copies cover cadsecao and stay alive for the whole test.
    run::TrialCopies copies(*mirova_);
    copies.cover(QStringLiteral("cadsecao"));
    const QString id = [&] {
        // connection_id() is the server's number for mirova_'s session, needed to kill it from
        // outside.
        db::Query q(QStringLiteral("q"), *mirova_, QStringLiteral("select connection_id()"));
        q.Open();
        return q.valueAt(0, 0).toString();
    }();
    t.onProgress = [&](int p) {
        // Another session kills mirova_'s connection when the gauge reaches row 4, partway through
        // the trial.
        if (p == 4) testenv::destExec(dest_, "kill connection " + id);
    };
    try {
        imp::importSections(source, scratch, t, t);
        FAIL() << "the trial went on";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.connectionLost());
    }
    // The real cadsecao stays empty: nothing the trial wrote before the link was lost reached it.
    EXPECT_EQ(testenv::destRows(dest_, "select count(*) from cadsecao")[0][0], QStringLiteral("0"));
}

}  // namespace
