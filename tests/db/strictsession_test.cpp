// The destination session checks values itself, whatever the server's own sql_mode says.
#include <gtest/gtest.h>

#include "import/simpleimports.h"
#include "import/testview.h"
#include "platform/db/dberror.h"
#include "platform/db/mysql_session.h"
#include "platform/db/query.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/servers.h"

namespace {

// A server configured the lax way: every bad value would be cut, clamped or zeroed in silence.
// Each test starts its own, so a server that cannot start fails the test.
class NonStrictServer : public ::testing::Test {
  protected:
    // The empty --sql-mode value starts this private server with no SQL modes set, so any checking
    // the tests see has to come from the Mirova session and not from the server.
    testbed::PrivateMariadb laxServer{{QStringLiteral("--sql-mode=")}};
    testbed::PrivateMariadb* server = &laxServer;
};

// This test shows both sides: the server's own client silently cuts a 70-character value, while
// every bad value sent through the Mirova session is refused and nothing is stored.
TEST_F(NonStrictServer, ValuesThatDoNotFitAreRefusedAndNothingIsWritten) {
    const QString database = server->createDestination(QStringLiteral("lax_values"));
    // The server really is lax: its own client stores the cut value.
    server->sql(database, QStringLiteral("insert into cadsecao (codsecao, secao) values (1, '%1')")
                              .arg(QString(70, u'x')));
    // The 70 x's come back as 60 characters, so secao holds at most 60. ASSERT stops the test
    // here, because if the server refused the value itself, the checks below would prove nothing
    // about the session.
    ASSERT_EQ(server->sql(database, QStringLiteral("select length(secao) from cadsecao")).trimmed(),
              QStringLiteral("60"));

    // Values go through the data layer's own connection, so any refusal below has to come from its
    // session settings; each error reports "Mirova" as its origin.
    auto mirova = server->mirova(database);
    const struct {
        const char* what;
        QString sql;
        QVariantList params;
        // Matched as a substring of the error message, so the rest of the server's wording may
        // vary; "group with a tail" only requires "for column".
        const char* error;  // a piece of the server's reason
    } cases[] = {
        {"section name too long",
         "insert into cadsecao (codsecao, secao) values (:k, :v)",
         {2, QString(65, u's')},
         "Data too long for column 'secao'"},
        {"key out of range",
         "insert into cadsecao (codsecao, secao) values (:k, :v)",
         {qlonglong(99999999999), QStringLiteral("grande")},
         "Out of range value for column 'codsecao'"},
        {"price out of range",
         "insert into cadprod (codprod, punit) values (:k, :v)",
         {3, QStringLiteral("9999999999999999.99")},
         "Out of range value for column 'punit'"},
        {"group not a number",
         "insert into cadprod (codprod, codsecao) values (:k, :v)",
         {4, QStringLiteral("abc")},
         "Incorrect integer value: 'abc' for column"},
        {"group with a tail",
         "insert into cadprod (codprod, codsecao) values (:k, :v)",
         {5, QStringLiteral("12x")},
         "for column"},
        {"barcode too long",
         "insert into cadprod (codprod, ean13) values (:k, :v)",
         {6, QString(25, u'7')},
         "Data too long for column 'ean13'"},
        {"state too long",
         "insert into cadprod (codprod, revenda) values (:k, :v)",
         {7, QStringLiteral("CEX")},
         "Data too long for column 'revenda'"},
        {"impossible date",
         "insert into cadprod (codprod, dtultvenda) values (:k, :v)",
         {8, QStringLiteral("2024-02-30")},
         "Incorrect date value"},
    };
    // Each case builds a fresh Query that binds :k and :v. Execute has to throw DbError; if it
    // returns, ADD_FAILURE records the case and the loop moves on to the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::Query q(QStringLiteral("qryTeste"), *mirova, c.sql);
        q.ParamByName(QStringLiteral("k")).Set(c.params[0]);
        q.ParamByName(QStringLiteral("v")).Set(c.params[1]);
        try {
            q.Execute();
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.error))) << e.message().toStdString();
            EXPECT_EQ(e.origin(), QStringLiteral("Mirova"));
        }
    }
    // One row means only the cut row the server's own client wrote; none of the section inserts
    // refused above got in.
    EXPECT_EQ(server->sql(database, QStringLiteral("select count(*) from cadsecao")).trimmed(),
              QStringLiteral("1"));
    // Zero means none of the refused product inserts left a row behind.
    EXPECT_EQ(server->sql(database, QStringLiteral("select count(*) from cadprod")).trimmed(),
              QStringLiteral("0"));
}

// The run has to stop at the first source row that does not fit, report that row's position and
// key, and leave the rows already written committed.
TEST_F(NonStrictServer, ARunStopsAtTheRowThatDoesNotFitAndKeepsTheRowsBefore) {
    const QString database = server->createDestination(QStringLiteral("lax_run"));
    const QString source = testenv::freshSourceDatabase(QStringLiteral("lax_run"));
    // The source grupos table is rebuilt with three rows. Row 2 has 65 'ç' characters, which fits
    // varchar(80) in the source but is longer than the 60 characters cadsecao.secao keeps.
    testenv::sourceExec(
        source,
        "drop table grupos;\n"
        "create table grupos (codigo integer, descricao varchar(80) character set WIN1252);\n"
        "insert into grupos values (1, 'Mercearia');\n"
        "insert into grupos values (2, '" +
            QString(65, u'ç') +
            "');\n"
            "insert into grupos values (3, 'Bebidas');\n");
    auto zelvan = testenv::zelvan(source);
    auto mirova = server->mirova(database);
    db::Query sourceSections(QStringLiteral("qrySecao"), *zelvan,
                             QStringLiteral("select * from grupos order by codigo"));
    db::Query sourceCount(QStringLiteral("qryConta"), *zelvan);
    db::Query destinationLookup(QStringLiteral("qryTeste"), *mirova);
    // Scratch bundles the source count query and the destination lookup query that importSections
    // uses on each row.
    imp::Scratch scratch{sourceCount, destinationLookup};
    RecordingRunView view;
    try {
        imp::importSections(sourceSections, scratch, view, view);
        // FAIL ends the test at once if importSections returns instead of throwing.
        FAIL() << "the run went on";
    } catch (const db::DbError& e) {
        // The connection, the row and its key are the error's, beside the server's text.
        EXPECT_EQ(e.origin(), QStringLiteral("Mirova"));
        // Row 2 of 3 is the 65-character row; rowTotal is the count of rows in the source table.
        EXPECT_EQ(e.row(), 2);
        EXPECT_EQ(e.rowTotal(), 3);
        // key() is optional. value_or turns a missing key into an empty string, which fails the
        // comparison with "2" instead of reading an empty optional.
        EXPECT_EQ(e.key().value_or(QString()), QStringLiteral("2"));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Data too long for column 'secao'")))
            << e.message().toStdString();
    }
    // The client prints tab-separated columns. Only row 1 is present, so row 3 was never written
    // after the run stopped at row 2.
    EXPECT_EQ(
        server->sql(database, QStringLiteral("select codsecao, secao from cadsecao")).trimmed(),
        QStringLiteral("1\tMercearia"));
}

// The session asks for its modes and character sets when it connects. readBack() is the query that
// reads them back, and problemWith() returns a null QString when they are as asked.
TEST(StrictSession, TheSessionReadsBackTheModesAndCharacterSetsItAskedFor) {
    const QString database = testenv::freshDestinationDatabase(QStringLiteral("strict_session"));
    auto mirova = testenv::mirova(database);
    db::Query q(QStringLiteral("q"), *mirova, db::mysqlsession::readBack());
    q.Open();
    QStringList values;
    // The four values come from the first row in column order. As the next test's cases show,
    // index 0 is sql_mode, index 1 is character_set_client and index 3 is character_set_results.
    for (int i = 0; i < 4; ++i) values << q.valueAt(0, i).toString();
    EXPECT_EQ(db::mysqlsession::problemWith(values), QString()) << values.join(u'|').toStdString();
    // Each required mode only has to appear somewhere in sql_mode, so other modes and any order
    // are allowed.
    for (const QString& mode : db::mysqlsession::requiredModes())
        EXPECT_TRUE(values[0].contains(mode)) << mode.toStdString();
}

// problemWith is checked on hand-made value lists with no server involved. Its message names the
// value it got and what it needed, and a list with no values gets its own message.
TEST(StrictSession, ASessionThatIsNotAsAskedIsRefusedWithWhatIsWrong) {
    // This list has all four modes the "lax" message asks for, plus STRICT_TRANS_TABLES and
    // NO_ENGINE_SUBSTITUTION.
    const QString strict = QStringLiteral(
        "STRICT_TRANS_TABLES,STRICT_ALL_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE,"
        "ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION");
    const QString utf8 = QStringLiteral("utf8mb4");
    const struct {
        const char* what;
        QStringList values;
        // The "only transactional tables strict" case gets the same list of missing modes as an
        // empty sql_mode: STRICT_TRANS_TABLES alone does not count. NO_BACKSLASH_ESCAPES is
        // refused even when every required mode is present.
        const char* problem;  // nullptr: accepted
    } cases[] = {
        {"as asked", {strict, utf8, utf8, utf8}, nullptr},
        {"lax",
         {QString(), utf8, utf8, utf8},
         "O servidor não aceitou as verificações estritas de que esta sessão precisa (sql_mode é "
         "''; "
         "era preciso STRICT_ALL_TABLES, NO_ZERO_DATE, NO_ZERO_IN_DATE, "
         "ERROR_FOR_DIVISION_BY_ZERO)"},
        {"only transactional tables strict",
         {QStringLiteral("STRICT_TRANS_TABLES"), utf8, utf8, utf8},
         "O servidor não aceitou as verificações estritas de que esta sessão precisa (sql_mode é "
         "'STRICT_TRANS_TABLES'; era preciso STRICT_ALL_TABLES, NO_ZERO_DATE, NO_ZERO_IN_DATE, "
         "ERROR_FOR_DIVISION_BY_ZERO)"},
        {"backslashes not escapes",
         {strict + QStringLiteral(",NO_BACKSLASH_ESCAPES"), utf8, utf8, utf8},
         "O servidor não aceitou as verificações estritas de que esta sessão precisa (sql_mode é '"
         "STRICT_TRANS_TABLES,STRICT_ALL_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE,"
         "ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION,NO_BACKSLASH_ESCAPES'; era preciso "
         "sem NO_BACKSLASH_ESCAPES)"},
        {"names refused",
         {strict, QStringLiteral("latin1"), utf8, utf8},
         "O servidor não aceitou SET NAMES utf8mb4 (character_set_client é 'latin1'): o texto "
         "acentuado não chegaria intacto"},
        {"results in utf8mb3",
         {strict, utf8, utf8, QStringLiteral("utf8mb3")},
         "O servidor não aceitou SET NAMES utf8mb4 (character_set_results é 'utf8mb3'): o "
         "texto acentuado não chegaria intacto"},
        {"nothing read back", {}, "O servidor não informou as configurações da sessão"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A nullptr problem becomes a null QString, which is what problemWith returns when it
        // accepts the values.
        EXPECT_EQ(db::mysqlsession::problemWith(c.values),
                  c.problem ? QString::fromUtf8(c.problem) : QString());
    }
}

}  // namespace
