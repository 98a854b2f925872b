// The stock comparison's last-sale date fill written in batches against the same fill written row
// by row: the same products, the same ledger lines, the same list, the same error.
#include <gtest/gtest.h>

#include <memory>

#include "compare/stockcompare.h"
#include "platform/db/dberror.h"
#include "support/printers.h"
#include "support/testenv.h"

namespace {

// Thrown by Recorder::pump to cut a comparison short. Side::compare catches it apart from database
// errors, so a stop is recorded as stopped and not as an error.
struct Stopped {};

// The list, the ledger and the progress of one comparison, as text.
struct Recorder : cmp::ResultGrid, run::Progress, run::Ledger {
    // Each listed row as its number, a space, then its cells joined by '|'. The batched sides must
    // list exactly what the row-by-row side lists.
    QStringList listed;
    // Ledger changes and failures in the order they came, one space-joined line each.
    // Side::compare later swaps the destination's name for <db> in every line.
    QStringList heard;
    // Counts the pump calls made so far in this comparison.
    int rows = 0;
    // Example: stopAfter 5 makes the fifth pump call throw.
    int stopAfter = 0;  // rows pumped before a stop; 0 runs to the end

    void start(const QVector<cmp::Heading>&) override {}
    void list(int row, const QStringList& cells) override {
        listed << QString::number(row) + u' ' + cells.join(u'|');
    }
    void finish(int) override {}
    void start(int) override {}
    void counter(const QString&) override {}
    void step(int) override {}
    // The count is raised before it is compared, so it is at least 1 and a stopAfter of 0 never
    // matches. The throw leaves compareStock from inside its own progress call.
    void pump() override {
        if (++rows == stopAfter) throw Stopped();
    }
    // Returns the recorder itself, so changes and failures reported through the ledger land in
    // heard.
    run::Ledger& ledger() override { return *this; }
    void changed(const QString& table, const QString& key, const QString& column,
                 const QString& before, const QString& after) override {
        heard << QStringList{table, key, column, before, after}.join(u' ');
    }
    void failed(const QString& message, int recNo, int total, const QString& key) override {
        // Example line: "failed 3/9 1005 <message>", which is record number over total, then the
        // key, then the message.
        heard << QStringLiteral("failed %1/%2 %3").arg(recNo).arg(total).arg(key) + u' ' + message;
    }
};

// Everything one comparison leaves behind. compareEverywhere compares it field by field between
// sides.
struct Outcome {
    QList<QStringList> products;
    QStringList listed;
    QStringList heard;
    QString error;
    bool stopped = false;
};

struct Side {
    // Every side reads the one source database. Each side writes a destination of its own, named
    // after its batch size, so the sides never share rows.
    Side(const QString& source, int batchSize)
        : dest(testenv::freshDestinationDatabase(QStringLiteral("datefill%1").arg(batchSize))),
          zelvan(testenv::zelvan(source)),
          mirova(testenv::mirova(dest)) {
        // Set before any comparison runs, so every write on this side uses this batch size.
        mirova->setBatchSize(batchSize);
        // Products without a last-sale date, one with a date already; 1008 is not in the source.
        testenv::destExec(dest,
                          "insert into cadprod (codprod, descricao, qtestoque, dtultvenda) values"
                          " (1001, 'a', 120, NULL), (1002, 'b', 30, NULL), (1003, 'c', 1, NULL),"
                          " (1004, 'd', 0, NULL), (1005, 'e', 5, NULL),"
                          " (1006, 'f', 240, '2020-01-01'), (1007, 'g', 5, NULL),"
                          " (1008, 'h', 2, NULL), (1009, 'i', 7.125, NULL), (110, 'j', 4, NULL)");
        // The stock query is built from these five pieces, added in order. It joins produto with
        // estoque and orders by produto.prodes, so every side meets the products in the same
        // order.
        for (const char* line : {"select produto.procod,produto.prodes,estoque.datultsai ",
                                 ",estoque.estatu", "from produto,estoque",
                                 "where produto.procod=estoque.procod", "order by produto.prodes"})
            stock.SQL().Add(QLatin1String(line));
    }

    // One comparison on this side. stopAfter is handed to the recorder, and 0 runs to the end.
    Outcome compare(int stopAfter = 0) {
        Recorder r;
        r.stopAfter = stopAfter;
        Outcome out;
        try {
            // The one Recorder serves as both the result grid and the progress, so its ledger is
            // the one compareStock reports to.
            cmp::compareStock(stock, count, lookup, writer, r, r);
        } catch (const db::DbError& e) {
            // Each side's destination has a different name. Replacing it with <db> lets errors
            // from different batch sizes compare equal.
            out.error = QString(e.message()).replace(dest, QStringLiteral("<db>"));
        } catch (const Stopped&) {
            out.stopped = true;
        }
        // Read after the run whether it ended, failed or was stopped. This shows what the
        // destination kept, which the batched sides must match.
        out.products = testenv::destRows(
            dest, QStringLiteral("select codprod, dtultvenda from cadprod order by codprod"));
        out.listed = r.listed;
        out.heard = r.heard;
        // The same <db> replacement as for the error, for ledger lines that name the database.
        for (QString& line : out.heard) line.replace(dest, QStringLiteral("<db>"));
        return out;
    }

    QString dest;
    std::unique_ptr<db::Connection> zelvan;
    std::unique_ptr<db::Connection> mirova;
    // The queries are declared after the connections they take by reference. Members are built in
    // declaration order, so the connections exist first and are destroyed last.
    db::Query stock{QStringLiteral("qryEstoque"), *zelvan};
    db::Query count{QStringLiteral("qryConta"), *zelvan};
    db::Query lookup{QStringLiteral("qryTeste"), *mirova};
    db::Query writer{QStringLiteral("tblProd"), *mirova, QStringLiteral("select * from cadprod")};
};

class DateFill : public ::testing::Test {
  protected:
    void SetUp() override {
        // One source database for all three sides. Each Side gets its own fresh destination
        // holding the same ten products.
        const QString source = testenv::freshSourceDatabase(QStringLiteral("datefill"));
        // Row by row, in batches of two (several, and a short last one), in one batch.
        for (const int size : {1, 2, 1000}) sides_.push_back(std::make_unique<Side>(source, size));
    }
    // Runs the row-by-row side first, then every batched side with the same stop point, and
    // expects each field to be equal. Returns the row-by-row outcome for the test's own checks.
    Outcome compareEverywhere(int stopAfter = 0) {
        const Outcome byRow = sides_[0]->compare(stopAfter);
        for (size_t i = 1; i < sides_.size(); ++i) {
            // Names the batched side's destination, so a mismatch says which batch size produced
            // it.
            SCOPED_TRACE(sides_[i]->dest.toStdString());
            const Outcome batched = sides_[i]->compare(stopAfter);
            EXPECT_EQ(batched.products, byRow.products);
            EXPECT_EQ(batched.listed, byRow.listed);
            EXPECT_EQ(batched.heard, byRow.heard);
            EXPECT_EQ(batched.error, byRow.error);
            EXPECT_EQ(batched.stopped, byRow.stopped);
        }
        return byRow;
    }
    // Applies the statement to every side's destination, so all sides keep the same schema and
    // rows.
    void destExec(const char* sql) {
        for (const auto& side : sides_) testenv::destExec(side->dest, QLatin1String(sql));
    }

    std::vector<std::unique_ptr<Side>> sides_;
};

TEST_F(DateFill, EndsAsRowByRow) {
    // Example for the six changes: the ten products lose 1006, which already has a date, 1008,
    // which is not in the source, and 1003 and 1007, whose source has no date.
    const Outcome all = compareEverywhere();
    EXPECT_TRUE(all.error.isEmpty()) << all.error.toStdString();
    EXPECT_EQ(all.heard.size(), 6);  // 1003 and 1007 have no source date, 1006 has one already
    // A second comparison writes nothing more.
    EXPECT_TRUE(compareEverywhere().heard.isEmpty());
}

TEST_F(DateFill, ARefusedDateStopsTheComparisonWithTheDatesBeforeItCommitted) {
    // The check refuses any date for the product described 'e' (1005) but accepts it while the
    // date is null. Writing its date therefore fails partway through the comparison.
    destExec(
        "alter table cadprod add constraint recusa check (descricao <> 'e' or dtultvenda "
        "is null)");
    const Outcome refused = compareEverywhere();
    EXPECT_TRUE(refused.error.contains(QStringLiteral("CONSTRAINT `recusa` failed")))
        << refused.error.toStdString();
    // The failure is the last thing heard: nothing is written after the refused date.
    EXPECT_TRUE(refused.heard.last().startsWith(QStringLiteral("failed ")))
        << refused.heard.last().toStdString();
    // At least one failure line plus the dates written before it. Whatever those dates are, the
    // products compared across sides must show the batched sides kept them as the row-by-row side
    // did.
    EXPECT_GE(refused.heard.size(), 3);
}

TEST_F(DateFill, AStopInTheMiddleOfABatchCommitsTheDatesWritten) {
    // The stop lands on the fifth pump. With a batch size of 2 or 1000, that is inside a batch.
    const Outcome stopped = compareEverywhere(5);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_GE(stopped.heard.size(), 3);
}

}  // namespace
