/*
 * Tests imp::importSections end to end, reading the source's grupos table through sourceSections
 * and writing cadsecao on the destination. One RecordingRunView is passed as both views, so it
 * records the question asked, the gauge's range, each counter text, each progress value, the pumps
 * and the finish call. Its onProgress hook runs code at a chosen gauge row, which lets a test look
 * at the destination, or kill its link, in the middle of a run.
 */
#include "import/importrun.h"

#include <gtest/gtest.h>

#include "import/simpleimports.h"
#include "platform/db/dberror.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testview.h"

namespace {

// Each test gets fresh source and destination databases; members are initialized in declaration
// order, so each connection is opened after its database and the queries and scratch after their
// connection.
struct SectionRun {
    QString source = testenv::freshSourceDatabase(QStringLiteral("run"));
    QString destination = testenv::freshDestinationDatabase(QStringLiteral("run"));
    std::unique_ptr<db::Connection> zelvan = testenv::zelvan(source);
    std::unique_ptr<db::Connection> mirova = testenv::mirova(destination);
    db::Query sourceSections{QStringLiteral("qrySecao"), *zelvan,
                             QStringLiteral("select * from grupos")};
    db::Query sourceCount{QStringLiteral("qryConta"), *zelvan};
    db::Query destinationLookup{QStringLiteral("qryTeste"), *mirova};
    imp::Scratch scratch{sourceCount, destinationLookup};
};

}  // namespace

TEST(ImportRun, StepsInTheirOrder) {
    SectionRun r;
    // Watched from another session, a row shows once committed: row by row, each row is.
    r.mirova->setBatchSize(1);
    RecordingRunView view;
    QStringList written;  // what the destination holds each time the gauge moves
    // Counts cadsecao's rows from outside the run each time progress is reported, so written[i] is
    // what was committed when the gauge reached row i+1.
    view.onProgress = [&](int) {
        written << QString::number(
            testenv::destRows(r.destination, "select count(*) from cadsecao")[0][0].toInt());
    };
    ASSERT_TRUE(imp::importSections(r.sourceSections, r.scratch, view, view));
    EXPECT_EQ(view.questions, QStringList{"IMPORTAR SEÇÕES?"});
    EXPECT_EQ(view.gaugeMin, 0);
    // The source holds nine sections, so the gauge runs 0 to 9 and each counter reads k/9.
    EXPECT_EQ(view.gaugeMax, 9);
    EXPECT_EQ(view.counters,
              (QStringList{"1/9", "2/9", "3/9", "4/9", "5/9", "6/9", "7/9", "8/9", "9/9"}));
    EXPECT_EQ(view.progress, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The gauge moves before the row is written.
    EXPECT_EQ(written, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    // One pump per row, nine in all.
    EXPECT_EQ(view.pumps, 9);
    EXPECT_EQ(view.finishedCalls, 1);
}

TEST(ImportRun, ALinkKilledMidRunIsMadeAnewAndItsBatchWrittenAgain) {
    SectionRun r;
    RecordingRunView view;
    // Asks the server for the id of mirova's current session; a different id later means the link
    // was made anew.
    const auto session = [&] {
        db::Query q(QStringLiteral("q"), *r.mirova, QStringLiteral("select connection_id()"));
        q.Open();
        return q.valueAt(0, 0).toString();
    };
    const QString first = session();
    int kills = 0;
    view.onProgress = [&](int p) {
        // kills++ == 0 makes the kill happen only the first time the gauge reaches 4, even if the
        // lost batch is written again and reports row 4 a second time.
        if (p == 4 && kills++ == 0) testenv::destExec(r.destination, "kill connection " + first);
    };
    imp::importSections(r.sourceSections, r.scratch, view, view);
    EXPECT_EQ(view.counters.last(), QStringLiteral("9/9"));
    EXPECT_EQ(view.finishedCalls, 1);
    EXPECT_EQ(testenv::destRows(r.destination, "select count(*) from cadsecao")[0][0],
              QStringLiteral("9"));
    EXPECT_NE(session(), first);
}

// With the 9 source rows plus three inserted ones, 12 rows are read: key 11 comes twice and key 3
// again after its first row, giving 10 distinct rows.
TEST(ImportRun, IntoATableItEmptiedEachKeyIsOneRowAndTheLastOneWins) {
    SectionRun r;
    // This old row 3 carries a commission of 5.50; ending with 0.00 shows the table was emptied
    // and not updated in place.
    testenv::destExec(r.destination, "insert into cadsecao values (3, 'Velha', 5.50)");
    // One key three times: a key that comes again after the emptying must find its row.
    testenv::sourceExec(r.source,
                        "insert into grupos values (11, 'Primeira');"
                        "insert into grupos values (11, 'Segunda');"
                        "insert into grupos values (3, 'Bebidas Geladas');");
    r.sourceSections.SQL().Clear();
    // Ordering by rdb$db_key reads rows in insertion order, so 'Segunda' follows 'Primeira' and
    // 'Bebidas Geladas' follows the first row 3, and those are the ones expected to remain.
    r.sourceSections.SQL().Add(QStringLiteral("select * from grupos order by rdb$db_key"));
    RecordingRunView view;
    // Set beforehand so the final EXPECT_FALSE shows the run cleared it.
    view.ticked = true;
    ASSERT_TRUE(imp::importSections(r.sourceSections, r.scratch, view, view));
    EXPECT_EQ(view.counters.last(), QStringLiteral("12/12"));
    EXPECT_EQ(testenv::destRows(r.destination,
                                "select codsecao, secao, comissao from cadsecao "
                                "where codsecao in (3, 11) order by codsecao"),
              (QList<QStringList>{{"3", "Bebidas Geladas", "0.00"}, {"11", "Segunda", "0.00"}}));
    EXPECT_EQ(testenv::destRows(r.destination, "select count(*) from cadsecao")[0][0],
              QStringLiteral("10"));
    EXPECT_FALSE(view.ticked);
}
