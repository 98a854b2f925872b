// Runs written in batches against the same runs written row by row, over one source: the same
// destination rows, the same ledger lines, the same error; a row refused in the middle of a batch,
// and a stop in the middle of a batch.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "import/clientimport.h"
#include "import/phonepass.h"
#include "import/productimport.h"
#include "import/simpleimports.h"
#include "import/supplierimport.h"
#include "platform/db/dberror.h"
#include "run/journal.h"
#include "run/record.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/mariadb.h"
#include "testview.h"

namespace {

// A stop asked for between two rows, as the window's stop request ends a run.
struct Stopped {};

// A run view that writes down what the ledger hears, and can stop the run after a row.
struct LedgerView : RecordingRunView, run::Ledger {
    QStringList heard;
    int stopAfter = 0;  // rows pumped before the stop; 0 runs to the end

    run::Ledger& ledger() override { return *this; }
    void pump() override {
        RecordingRunView::pump();
        if (stopAfter > 0 && pumps == stopAfter) throw Stopped();
    }
    void emptied(const QString& table, qint64 rows) override {
        heard << QStringLiteral("emptied %1 %2").arg(table).arg(rows);
    }
    void row(int recNo, int total, const QString& key, run::RowResult result,
             const QString& newKey) override {
        heard << QStringLiteral("row %1/%2 %3 %4 %5")
                     .arg(recNo)
                     .arg(total)
                     .arg(key)
                     .arg(int(result))
                     .arg(newKey);
    }
    void changed(const QString& table, const QString& key, const QString& column,
                 const QString& before, const QString& after) override {
        heard << QStringLiteral("changed %1 %2 %3 [%4] [%5]")
                     .arg(table, key, column, before.isNull() ? QStringLiteral("null") : before,
                          after.isNull() ? QStringLiteral("null") : after);
    }
    void statement(const QString& what, qint64 rows) override {
        heard << QStringLiteral("statement %1 %2").arg(what).arg(rows);
    }
    void failed(const QString& message, int recNo, int total, const QString& key) override {
        heard << QStringLiteral("failed %1/%2 %3: %4").arg(recNo).arg(total).arg(key, message);
    }
};

enum class Import { Sections, PaymentPlans, Suppliers, Clients, Products };

// What a run left: the destination table, what the ledger heard, the error it stopped on.
struct Outcome {
    QList<QStringList> rows;
    QStringList heard;
    QStringList memo;
    QString error;
    bool stopped = false;
};

// One destination database, written with one batch size, from the shared source.
struct Side {
    Side(const QString& source, const QString& name, int batchSize)
        : dest(testenv::freshDestinationDatabase(name)),
          zelvan(testenv::zelvan(source)),
          mirova(testenv::mirova(dest)) {
        mirova->setBatchSize(batchSize);
    }

    QString dest;
    std::unique_ptr<db::Connection> zelvan;
    std::unique_ptr<db::Connection> mirova;
    db::Query sourceCount{QStringLiteral("qryConta"), *zelvan};
    db::Query lookup{QStringLiteral("qryTeste"), *mirova};
    db::Query productWriter{QStringLiteral("tblProd"), *mirova,
                            QStringLiteral("select * from cadprod")};
    db::Query phoneList{QStringLiteral("qryLista"), *mirova};
    db::Query phoneFix{QStringLiteral("qryCorrige"), *mirova};

    static QString table(Import run) {
        switch (run) {
            case Import::Sections:
                return QStringLiteral("cadsecao order by codsecao");
            case Import::PaymentPlans:
                return QStringLiteral("cadformapagamento order by codforma");
            case Import::Suppliers:
                return QStringLiteral("cadfornec order by codfornec");
            case Import::Clients:
                return QStringLiteral("cadcliente order by codcli");
            case Import::Products:
                return QStringLiteral("cadprod order by codprod");
        }
        return {};
    }
    static QString sourceSql(Import run) {
        switch (run) {
            case Import::Sections:
                return QStringLiteral("select * from grupos order by rdb$db_key");
            case Import::PaymentPlans:
                return QStringLiteral("select * from planopag");
            case Import::Suppliers:
                return QStringLiteral("select * from fornecedores");
            case Import::Clients:
                return QStringLiteral("select * from clientes ");
            case Import::Products:
                return QStringLiteral("select * from produtoS");
        }
        return {};
    }

    // The run as its button runs it: the clients with their phone pass, the suppliers with their
    // city fill.
    Outcome run(Import which, bool clear, int stopAfter = 0) {
        db::Query source(QStringLiteral("qrySource"), *zelvan, sourceSql(which));
        LedgerView view;
        view.ticked = clear;
        view.stopAfter = stopAfter;
        imp::Scratch scratch{sourceCount, lookup};
        Outcome out;
        try {
            switch (which) {
                case Import::Sections:
                    imp::importSections(source, scratch, view, view);
                    break;
                case Import::PaymentPlans:
                    imp::importPaymentPlans(source, scratch, view, view);
                    break;
                case Import::Suppliers:
                    imp::importSuppliers(source, scratch, view, view, {});
                    imp::fillSupplierCities(lookup, view);
                    break;
                case Import::Clients:
                    if (imp::importClients(source, scratch, view, view)) {
                        view.stopAfter = 0;
                        imp::normalisePhones(phoneList, phoneFix, view);
                    }
                    break;
                case Import::Products:
                    imp::importProducts(source, productWriter, scratch, view, view,
                                        [&](const QString& code) { out.memo << code; });
                    break;
            }
        } catch (const db::DbError& e) {
            // The database's own name differs from side to side.
            out.error = QString(e.message()).replace(dest, QStringLiteral("<db>"));
        } catch (const Stopped&) {
            out.stopped = true;
        }
        out.rows = testenv::destRows(dest, QStringLiteral("select * from ") + table(which));
        out.heard = view.heard;
        for (QString& line : out.heard) line.replace(dest, QStringLiteral("<db>"));
        return out;
    }
};

void expectSame(const Outcome& byRow, const Outcome& batched) {
    EXPECT_EQ(batched.rows, byRow.rows);
    EXPECT_EQ(batched.heard, byRow.heard);
    EXPECT_EQ(batched.memo, byRow.memo);
    EXPECT_EQ(batched.error, byRow.error);
    EXPECT_EQ(batched.stopped, byRow.stopped);
}

class Batches : public ::testing::Test {
  protected:
    void SetUp() override { source_ = testenv::freshSourceDatabase(QStringLiteral("batches")); }

    // Row by row, in batches of 3 (several batches and a short last one) and in one batch.
    void sides() {
        for (const int size : {1, 3, 1000})
            sides_.push_back(
                std::make_unique<Side>(source_, QStringLiteral("batches%1").arg(size), size));
    }
    // Runs on every side, and expects every batched side to end as the row-by-row one.
    Outcome runEverywhere(Import which, bool clear, int stopAfter = 0) {
        const Outcome byRow = sides_[0]->run(which, clear, stopAfter);
        for (size_t i = 1; i < sides_.size(); ++i) {
            SCOPED_TRACE(sides_[i]->dest.toStdString());
            expectSame(byRow, sides_[i]->run(which, clear, stopAfter));
        }
        return byRow;
    }
    void destExec(const QString& sql) {
        for (const auto& side : sides_) testenv::destExec(side->dest, sql);
    }

    QString source_;
    std::vector<std::unique_ptr<Side>> sides_;
};

TEST_F(Batches, EveryImportEndsAsRowByRowWithRowsAlreadyThere) {
    sides();
    // Rows the runs update, leave alone, or never meet; a product code already taken.
    destExec(QStringLiteral(
        "insert into cadsecao (codsecao, secao) values (3, 'Bebidas'), (1, 'Velha'), (99, 'Fora');"
        "insert into cadformapagamento (codforma, descricao) values (2, 'Outra');"
        "insert into cadfornec (codfornec, FORNECEDOR, CGC, cidade) values (4, 'Antigo', 'x', "
        "'Velha');"
        "insert into cadcliente (codcli, cliente, tel1, tel2) values (5, 'Antigo', '85 3232 1010', "
        "'0'), (50, 'Fora', '(00)   00-   0', NULL);"
        "insert into cadprod (codprod, descricao) values (1002, 'Tomado'), (1006, 'Tomado')"));
    for (const Import which : {Import::Sections, Import::PaymentPlans, Import::Suppliers,
                               Import::Clients, Import::Products}) {
        SCOPED_TRACE(int(which));
        const Outcome byRow = runEverywhere(which, false);
        EXPECT_TRUE(byRow.error.isEmpty()) << byRow.error.toStdString();
        EXPECT_FALSE(byRow.rows.isEmpty());
        // The products whose code was taken were stored again, in the same order on every side
        // (a code the fallback gave is taken in turn).
        if (which == Import::Products) {
            EXPECT_EQ(byRow.memo,
                      (QStringList{"1002", "1006", "1007", "1008", "1009", "1011", "1012"}));
        }
    }
}

// Into emptied tables the batched sides send new rows several to a statement (the side of 1000
// rows all of a run's rows, at most 500 to a statement).
TEST_F(Batches, EveryImportIntoAnEmptiedTableEndsAsRowByRow) {
    testenv::sourceExec(source_, QStringLiteral("SET TERM ^ ;\n"
                                                "EXECUTE BLOCK AS DECLARE i INTEGER = 1000; "
                                                "BEGIN WHILE (i < 2200) DO BEGIN "
                                                "INSERT INTO grupos VALUES (:i, 'Seção ' || :i); "
                                                "i = i + 1; END END^\n"
                                                "SET TERM ; ^\n"));
    sides();
    for (const Import which : {Import::Sections, Import::PaymentPlans, Import::Suppliers,
                               Import::Clients, Import::Products}) {
        SCOPED_TRACE(int(which));
        const Outcome byRow = runEverywhere(which, true);
        EXPECT_TRUE(byRow.error.isEmpty()) << byRow.error.toStdString();
        EXPECT_FALSE(byRow.rows.isEmpty());
    }
}

// A product code that comes twice into the emptied table: the second is stored again under a new
// code, after the rows before it and before those after it.
TEST_F(Batches, AProductCodeRepeatedIntoAnEmptiedTableIsStoredAgainInItsPlace) {
    QString rows;
    for (const char* row : {"'2001', 'Primeiro'", "'2002', 'Segundo'", "'2001', 'De novo'",
                            "'2003', 'Terceiro'", "'A-7', 'Letras'", "'2004', 'Quarto'"}) {
        rows += QStringLiteral(
                    "insert into produtoS (codigo, descricao, ativo, cod_fornecedor, "
                    "cod_grupo, preco, custo_medio) values (%1, 'S', 1, 1, 2.5, 1.25);")
                    .arg(QLatin1String(row));
    }
    testenv::sourceExec(source_, rows);
    sides();
    const Outcome byRow = runEverywhere(Import::Products, true);
    EXPECT_TRUE(byRow.error.isEmpty()) << byRow.error.toStdString();
    EXPECT_TRUE(byRow.memo.contains(QStringLiteral("2001"))) << byRow.memo.join(u' ').toStdString();

    // The row before the repeated code refused: the run stops there, the rows before it written.
    destExec(QStringLiteral(
        "delete from cadprod; alter table cadprod add constraint recusa check (descricao <> "
        "'Segundo')"));
    const Outcome refused = runEverywhere(Import::Products, true);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("CONSTRAINT `recusa` failed")))
        << refused.error.toStdString();
    EXPECT_TRUE(refused.heard.last().startsWith(QStringLiteral("failed 14/")))
        << refused.heard.last().toStdString();
}

TEST_F(Batches, RepeatedKeysEndAsRowByRowTheLaterRowWinning) {
    testenv::sourceExec(source_,
                        "insert into grupos values (11, 'Primeira');"
                        "insert into grupos values (11, 'Segunda');"
                        "insert into grupos values (3, 'Bebidas Geladas');"
                        "insert into grupos values (11, 'Terceira');");
    sides();
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear);
        const Outcome byRow = runEverywhere(Import::Sections, clear);
        EXPECT_TRUE(byRow.rows.contains(QStringList{"11", "Terceira", "0.00"}));
        EXPECT_TRUE(byRow.rows.contains(QStringList{"3", "Bebidas Geladas", "0.00"}));
    }
}

TEST_F(Batches, ARowRefusedInTheMiddleOfABatchStopsThereWithTheRowsBeforeCommitted) {
    sides();
    // The fifth section, the fourth client, the fifth product (both of its statements) are
    // refused; in batches of three each sits in the middle of the second batch. A trigger refuses
    // product 1003 under its own code, so the fallback stores it again under a code the table
    // gives, next to the refused row: the same code whatever the batch size.
    destExec(QStringLiteral(
        "alter table cadsecao add constraint recusa check (codsecao <> 5);"
        "alter table cadcliente add constraint recusa check (codcli <> 5);"
        "alter table cadprod add constraint recusa check (descricao <> 'Feijão Carioca 1kg')"));
    for (const auto& side : sides_)
        testbed::MariadbClient(side->dest)
            .exec(QStringLiteral(
                "create trigger recusa_1003 before insert on cadprod for each row "
                "if new.codprod = 1003 then signal sqlstate '45000' set message_text = 'recusado'; "
                "end if"));
    const struct {
        Import which;
        int before;  // rows written before the refused one
    } cases[] = {{Import::Sections, 4}, {Import::Clients, 4}, {Import::Products, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.which));
        for (const bool clear : {true, false}) {
            SCOPED_TRACE(clear);
            const Outcome byRow = runEverywhere(c.which, clear);
            if (clear) {
                EXPECT_EQ(byRow.rows.size(), c.before);
            }
            EXPECT_TRUE(byRow.error.contains(QStringLiteral("recusa")))
                << byRow.error.toStdString();
            EXPECT_TRUE(byRow.heard.last().startsWith(QStringLiteral("failed 5/")))
                << byRow.heard.last().toStdString();
            if (c.which == Import::Products) {
                EXPECT_TRUE(byRow.memo.contains(QStringLiteral("1003")));
            }
        }
    }
}

TEST_F(Batches, AStopInTheMiddleOfABatchCommitsTheRowsWrittenAndTellsThemAll) {
    sides();
    for (const Import which : {Import::Sections, Import::Clients, Import::Products}) {
        SCOPED_TRACE(int(which));
        const Outcome byRow = runEverywhere(which, true, 5);
        EXPECT_TRUE(byRow.stopped);
        EXPECT_EQ(byRow.rows.size(), 5);
        EXPECT_EQ(byRow.heard.filter(QRegularExpression(QStringLiteral("^row "))).size(), 5);
    }
}

TEST_F(Batches, AStopInTheMiddleOfABatchLeavesAJournalThatListsExactlyTheRowsCommitted) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    run::Journal journal(folder.path());
    Side side(source_, QStringLiteral("batchesjournal"), 4);
    // Two batches of four committed, and two rows of the third when the stop comes.
    struct View : LedgerView {
        run::Ledger* record = nullptr;
        run::Ledger& ledger() override { return *record; }
    } view;
    view.ticked = true;
    view.stopAfter = 10;
    db::Query sections(QStringLiteral("qrySecao"), *side.zelvan,
                       QStringLiteral("select * from grupos order by rdb$db_key"));
    testenv::sourceExec(
        source_,
        "insert into grupos values (21, 'a'); insert into grupos values (22, 'b');"
        "insert into grupos values (23, 'c'); insert into grupos values (24, 'd');");
    {
        run::RunRecord record(
            &journal,
            {run::RunKind::Import, QStringLiteral("IMPORTAR SEÇÃO"), QStringLiteral("cadsecao"),
             false, run::describeConnection(*side.zelvan), run::describeConnection(*side.mirova)});
        view.record = &record;
        imp::Scratch scratch{side.sourceCount, side.lookup};
        EXPECT_THROW(imp::importSections(sections, scratch, view, view), Stopped);
        record.stoppedByOperator();
    }
    journal.flush();
    const QList<QStringList> committed =
        testenv::destRows(side.dest, QStringLiteral("select codsecao from cadsecao order by 1"));
    EXPECT_EQ(committed.size(), 10);

    // The journal's row lines name exactly the committed keys.
    QFile table(journal.tablePath());
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    QList<QStringList> told;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(u'\t');
        if (fields.size() == int(run::Journal::Column::Count) &&
            fields[int(run::Journal::Column::Row)].contains(u'/') &&
            fields[int(run::Journal::Column::Key)] != QLatin1String("\\N"))
            told << QStringList{fields[int(run::Journal::Column::Key)]};
    }
    std::sort(told.begin(), told.end(), [](const QStringList& a, const QStringList& b) {
        return a[0].toInt() < b[0].toInt();
    });
    EXPECT_EQ(told, committed);
}

TEST_F(Batches, ThePhonePassEndsAsRowByRowAndStopsAtARefusedRow) {
    sides();
    destExec(QStringLiteral(
        "insert into cadcliente (codcli, cliente, tel1, tel2, tel3) values"
        " (1, 'a', '85 98765 4321', '0', NULL), (2, 'b', '3232-1010', NULL, '(85) 3232-1010'),"
        " (3, 'c', '(00)   00-   0', '0', '0'), (4, 'd', '8599998888', '85 3333 4444', ''),"
        " (5, 'e', '85987654321', '0', NULL), (6, 'f', NULL, NULL, NULL),"
        " (7, 'g', '(85)98765-4321', '', '1')"));
    const auto pass = [](Side& side) {
        LedgerView view;
        Outcome out;
        try {
            imp::normalisePhones(side.phoneList, side.phoneFix, view);
        } catch (const db::DbError& e) {
            out.error = QString(e.message()).replace(side.dest, QStringLiteral("<db>"));
        }
        out.rows = testenv::destRows(side.dest, QStringLiteral("select * from cadcliente "
                                                               "order by codcli"));
        out.heard = view.heard;
        return out;
    };
    const Outcome all = pass(*sides_[0]);
    for (size_t i = 1; i < sides_.size(); ++i) expectSame(all, pass(*sides_[i]));

    // Client 5's tel2 may not become null: the pass stops there, clients 1 to 4 rewritten.
    destExec(QStringLiteral(
        "update cadcliente set tel1 = '85 98765 4321', tel2 = '0';"
        "alter table cadcliente add constraint recusa check (codcli <> 5 or tel2 is not null)"));
    const Outcome refused = pass(*sides_[0]);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("CONSTRAINT `recusa` failed")))
        << refused.error.toStdString();
    EXPECT_EQ(testenv::destRows(sides_[0]->dest,
                                QStringLiteral("select codcli from cadcliente where tel1 = "
                                               "'(85)98765-4321' order by codcli")),
              (QList<QStringList>{{"1"}, {"2"}, {"3"}, {"4"}}));
    for (size_t i = 1; i < sides_.size(); ++i) expectSame(refused, pass(*sides_[i]));
}

}  // namespace
