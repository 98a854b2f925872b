// Text declared WIN1252 reaches the destination as it is stored, the undefined bytes included.
#include <gtest/gtest.h>

#include "import/simpleimports.h"
#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "platform/db/firebird.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testview.h"

// Both rows are read through the WIN1252 column and written to cadformapagamento, and the
// destination bytes are compared as hex, so a NUL or a swapped character cannot hide in printed
// text.
TEST(Win1252Text, AnUndefinedByteArrivesAsItsOwnCharacterAndNeverAsNul) {
    const QString source = testenv::freshSourceDatabase(QStringLiteral("win1252_plans"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("win1252_plans"));
    // The script recreates planopag with a WIN1252 column; row 1 is inserted as raw bytes so that
    // it holds the undefined byte, and row 2 holds an ordinary accented word.
    testenv::sourceExec(
        source,
        "drop table planopag;\n"
        "create table planopag (PLACOD integer, PLADES varchar(40) character set WIN1252);\n"
        "insert into planopag values (1, x'588159');\n"
        "insert into planopag values (2, 'Cartão');\n");
    auto zelvan = testenv::zelvan(source);
    auto mirova = testenv::mirova(destination);
    db::Query sourcePaymentPlans(QStringLiteral("qryPlano"), *zelvan,
                                 QStringLiteral("select * from planopag"));
    db::Query sourceCount(QStringLiteral("qryConta"), *zelvan);
    db::Query destinationLookup(QStringLiteral("qryTeste"), *mirova);
    // Scratch holds the count and lookup queries that importPaymentPlans uses beside the query it
    // imports from.
    imp::Scratch scratch{sourceCount, destinationLookup};
    RecordingRunView view;
    // The one RecordingRunView is passed twice, so it fills both of the view roles the import
    // takes.
    ASSERT_TRUE(imp::importPaymentPlans(sourcePaymentPlans, scratch, view, view));
    // In the expected hex, row 1 gains a byte where the undefined byte stood instead of losing it,
    // and row 2 arrives as a multi-byte encoding of the accented word.
    EXPECT_EQ(testenv::destRows(destination,
                                "select codforma, hex(descricao) from cadformapagamento "
                                "order by codforma"),
              (QList<QStringList>{{"1", "58C28159"}, {"2", "43617274C3A36F"}}));
}

TEST(Win1252Text, TextTheCodePageCannotReadStopsTheRunNamingTheSourceRowAndKey) {
    const QString source = testenv::freshSourceDatabase(QStringLiteral("utf8_plans"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("utf8_plans"));
    // The fresh "utf8_plans" source already has planopag, so it is emptied and refilled rather
    // than recreated.
    testenv::sourceExec(source,
                        "delete from planopag;\n"
                        "insert into planopag values (1, 'A vista');\n"
                        "insert into planopag values (2, 'Cartão');\n");
    const db::SiteSettings s = db::zelvanSettings();
    // The connection is opened with the UTF8 character set, so row 2's stored bytes are read as
    // UTF8 and do not decode.
    db::FirebirdConnection zelvan(
        QStringLiteral("Zelvan"),
        db::profileFrom(s, QStringLiteral("InterBase"), QStringLiteral("localhost"), source),
        s.password, QStringLiteral("UTF8"));
    auto mirova = testenv::mirova(destination);
    db::Query sourcePaymentPlans(QStringLiteral("qryPlano"), zelvan,
                                 QStringLiteral("select * from planopag"));
    db::Query sourceCount(QStringLiteral("qryConta"), zelvan);
    db::Query destinationLookup(QStringLiteral("qryTeste"), *mirova);
    imp::Scratch scratch{sourceCount, destinationLookup};
    RecordingRunView view;
    try {
        imp::importPaymentPlans(sourcePaymentPlans, scratch, view, view);
        // This line is reached only if the import returns instead of throwing DbError on row 2.
        FAIL() << "the run went on";
    } catch (const db::DbError& e) {
        // The connection, the row and its key.
        EXPECT_EQ(db::sentence(e),
                  QStringLiteral("Zelvan, linha 2/2, chave '2': A coluna 'PLADES' contém bytes que "
                                 "não são UTF8 válido: 43 61 72 74 E3 6F"));
        EXPECT_TRUE(db::details(e).contains(QStringLiteral("Conexão: Zelvan (InterBase)")))
            << db::details(e).toStdString();
    }
    // Row 1 was imported before row 2 stopped the run, and it stays in the destination.
    EXPECT_EQ(testenv::destRows(destination, "select codforma, descricao from cadformapagamento"),
              (QList<QStringList>{{"1", "A vista"}}));
}
