/*
 * Tests for the client import and the phone pass that follows it, run against fresh source and
 * destination databases for each test. The fixture builds the connections and named queries, then
 * wraps the two calls. importClients builds a Scratch from the source count query and the
 * destination lookup query and passes the same recording view as both views. correctPhones runs
 * normalisePhones over the list and fix queries, and pressImportClients runs it only when the
 * import returned true. Tests read the destination back as text rows, where kNull stands for a
 * NULL column.
 */
#include "import/clientimport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "import/phonepass.h"
#include "import/testview.h"
#include "platform/db/dberror.h"
#include "support/testenv.h"

namespace {

// Text the tests expect for a NULL column. An empty string is a separate value: RG is "" for
// client 3 but kNull for a company.
constexpr const char* kNull = "<null>";

class ClientImport : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets new databases under the same name, so rows written by one test never
        // reach the next.
        source_ = testenv::freshSourceDatabase(QStringLiteral("client"));
        dest_ = testenv::freshDestinationDatabase(QStringLiteral("client"));
        zelvan_ = testenv::zelvan(source_);
        mirova_ = testenv::mirova(dest_);
        // As the window creates them.
        sourceClients_ =
            std::make_unique<db::Query>("qryCliente", *zelvan_, "select * from clientes ");
        // Created with no SQL. The functions they are passed to use them as working queries.
        sourceCount_ = std::make_unique<db::Query>("qryConta", *zelvan_, "");
        destinationLookup_ = std::make_unique<db::Query>("qryTeste", *mirova_, "");
        phoneList_ = std::make_unique<db::Query>("qryLista", *mirova_, "");
        phoneFix_ = std::make_unique<db::Query>("qryCorrige", *mirova_, "");
    }

    bool importClients() {
        // view_ is passed twice, so its questions, counters, gauge and pumps record everything the
        // run reports through either view.
        imp::Scratch scratch{*sourceCount_, *destinationLookup_};
        return imp::importClients(*sourceClients_, scratch, view_, view_);
    }
    void correctPhones() { imp::normalisePhones(*phoneList_, *phoneFix_, phones_); }
    // What the "IMPORTAR CLIENTES" button does.
    void pressImportClients() {
        // The phones pass runs only when the import returns true. The test that answers no relies
        // on this to see phones_.events stay empty.
        if (importClients()) correctPhones();
    }

    QList<QStringList> rows(const QString& sql) { return testenv::destRows(dest_, sql); }
    // If the query does not return exactly one row, this returns a one-item list such as "rows:
    // 3". A single-row check then fails showing the count instead of indexing a missing row.
    QStringList row(const QString& sql) {
        const QList<QStringList> r = rows(sql);
        return r.size() == 1 ? r.first() : QStringList{QStringLiteral("rows: %1").arg(r.size())};
    }

    QString source_;
    QString dest_;
    std::unique_ptr<db::Connection> zelvan_;
    std::unique_ptr<db::Connection> mirova_;
    std::unique_ptr<db::Query> sourceClients_;
    std::unique_ptr<db::Query> sourceCount_;
    std::unique_ptr<db::Query> destinationLookup_;
    std::unique_ptr<db::Query> phoneList_;
    std::unique_ptr<db::Query> phoneFix_;
    RecordingRunView view_;
    RecordingPhoneView phones_;
};

TEST_F(ClientImport, CopiesTheTwentyMappedColumnsAndNothingElse) {
    ASSERT_TRUE(importClients());

    // Client 1 of the fixture, a person; the phones are still as the source holds them.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"codcli", "1"},
        {"cliente", "João da Silva"},
        {"ENDERECO", "Rua São José"},
        {"CPF", "123.456.789-01"},
        {"RG", "2001003004005"},
        {"BAIRRO", "Centro"},
        {"CEP", "60.000-000"},
        {"CIDADE", "Fortaleza"},
        {"NUMERO", "100"},
        {"UF", "CE"},
        {"FANTASIA", "João da Silva"},
        {"DTCADASTRO", "2019-03-15"},
        {"OBS", "Cliente antigo"},
        {"EMAIL", "joao@exemplo.com.br"},
        {"codmunicipio", "2304400"},
        {"CODPAIS", "1058"},
        {"TIPOFJ", "F"},
        {"dtnascimento", "1980-07-22"},
        {"tel1", "(85) 98765-4321"},
        {"tel2", "3234-5678"},
        // Outside the mapping: the other pair and tel3 stay empty, defaults stand.
        {"CNPJ", kNull},
        {"IE", kNull},
        {"tel3", kNull},
        {"limite", "100.00"},
        {"bloqueado", "N"},
    };
    QStringList columns;
    // Columns are selected in the order of expected, so got[i] lines up with expected[i]. The size
    // assert stops the loop from reading past a short result.
    for (const auto& [column, value] : expected) columns << column;
    const QStringList got = row("select " + columns.join(',') + " from cadcliente where codcli=1");
    ASSERT_EQ(got.size(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(got[i], expected[i].second) << expected[i].first;

    // Accents arrive intact from charset NONE (NOME, CLIOBS) and WIN1252 (ENDERECO, CLICID)
    // columns alike; quotes travel as text.
    EXPECT_EQ(row("select cliente, FANTASIA, ENDERECO, OBS from cadcliente where codcli=3"),
              (QStringList{"Ana Maria D'Ávila", "Ana Maria D'Ávila", "Travessa Açaí",
                           "Prefere \"boleto\"; não ligar"}));
    EXPECT_EQ(row("select CIDADE, cliente from cadcliente where codcli=9"),
              (QStringList{"Maracanaú", "Raimunda Nonata"}));

    // The fixture has ten clients, so there is one question, ten counters ending at "10/10", a
    // gauge from 0 to 10 and ten pumps.
    EXPECT_EQ(view_.questions, QStringList{"IMPORTAR CLIENTES?"});
    EXPECT_EQ(view_.counters.size(), 10);
    EXPECT_EQ(view_.counters.last(), "10/10");
    EXPECT_EQ(view_.gaugeMin, 0);
    EXPECT_EQ(view_.gaugeMax, 10);
    EXPECT_EQ(view_.pumps, 10);
}

TEST_F(ClientImport, TaxNumbersAndPostalCodesAreLaidOutFromTheirDigits) {
    // A client that no source row names, to see the ticked box empty the table first.
    testenv::destExec(dest_, "insert into cadcliente (codcli, cliente) values (99, 'Sobra')");
    // Client 99 has no source row. With the box ticked, it is absent afterwards: the results hold
    // exactly the ten cases. The run also unticks the box.
    view_.ticked = true;
    ASSERT_TRUE(importClients());
    EXPECT_FALSE(view_.ticked);

    struct Case {
        const char* codcli;
        const char* source;  // CLICPFCGC / CLICEP as the fixture holds them
        const char* cpf;
        const char* rg;
        const char* cnpj;
        const char* ie;
        const char* cep;
    };
    // Eleven or fewer digits give a CPF, and more give a CNPJ from the first fourteen. For
    // example, 12345678901 becomes 123.456.789-01, and 1234567890123456 becomes
    // 12.345.678/9012-34. Short digit runs fill the mask from the left and leave the rest blank,
    // so 1234567 becomes "123.456.7-". NULL or empty input leaves the bare masks "..-" and "  .
    // -   ". A nine-digit CEP keeps all its digits.
    const std::vector<Case> cases = {
        {"1", "12345678901 / 60000000", "123.456.789-01", "2001003004005", kNull, kNull,
         "60.000-000"},
        {"2", "12345678000199 / 60160230", kNull, kNull, "12.345.678/0001-99", "06.111222-3",
         "60.160-230"},
        {"3", "123.456.789-01 / 60.150-160", "123.456.789-01", "", kNull, kNull, "60.150-160"},
        {"4", "' 12345678000199' / 62010000", kNull, kNull, "12.345.678/0001-99", "ISENTO",
         "62.010-000"},
        {"5", "NULL / NULL", "..-", "", kNull, kNull, "  .   -   "},
        {"6", "'' / ''", "..-", "98765432", kNull, kNull, "  .   -   "},
        {"7", "1234567890123456 / 01310100", kNull, kNull, "12.345.678/9012-34", "111.222.333.444",
         "01.310-100"},
        {"8", "1234567 / 6000000", "123.456.7-", "12345", kNull, kNull, "60.000-00 "},
        {"9", "'12345678901   ' / 600000000", "123.456.789-01", "M-123", kNull, kNull,
         "60.000-0000"},
        {"10", "123456789012 / 60025100", kNull, kNull, "12.345.678/9012-", "", "60.025-100"},
    };
    const QList<QStringList> got =
        rows("select codcli, CPF, RG, CNPJ, IE, CEP from cadcliente order by codcli");
    ASSERT_EQ(got.size(), int(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(got[i], (QStringList{c.codcli, c.cpf, c.rg, c.cnpj, c.ie, c.cep})) << c.source;
    }
}

// Existing clients 1 and 2 are overwritten in the mapped columns only. The person keeps the old
// CNPJ and IE, and the company keeps the old CPF and RG. tel3, limite and bloqueado stay as they
// were, and client 99 is untouched because the box is not ticked.
TEST_F(ClientImport, AnExistingClientKeepsTheOtherPairAndTheUnmappedColumns) {
    testenv::destExec(dest_,
                      "insert into cadcliente (codcli, cliente, CPF, RG, CNPJ, IE, tel3, limite, "
                      "bloqueado) values "
                      "(1, 'Antigo', 'cpf antigo', 'rg antigo', 'cnpj antigo', 'ie antigo', "
                      "'tel3 antigo', 5.00, 'S'),"
                      "(2, 'Antiga', 'cpf antigo', 'rg antigo', 'cnpj antigo', 'ie antigo', NULL, "
                      "7.50, 'S'),"
                      "(99, 'Sem origem', NULL, NULL, NULL, NULL, NULL, 1.00, 'N')");
    ASSERT_TRUE(importClients());

    EXPECT_EQ(rows("select codcli, cliente, CPF, RG, CNPJ, IE, tel3, limite, bloqueado "
                   "from cadcliente where codcli in (1, 2, 99) order by codcli"),
              (QList<QStringList>{
                  {"1", "João da Silva", "123.456.789-01", "2001003004005", "cnpj antigo",
                   "ie antigo", "tel3 antigo", "5.00", "S"},
                  {"2", "Mercadinho Ribeirão Ltda", "cpf antigo", "rg antigo", "12.345.678/0001-99",
                   "06.111222-3", kNull, "7.50", "S"},
                  {"99", "Sem origem", kNull, kNull, kNull, kNull, kNull, "1.00", "N"},
              }));
    // Ten source clients plus client 99 make 11, so clients 1 and 2 were updated, not inserted
    // twice.
    EXPECT_EQ(row("select count(*) from cadcliente"), QStringList{"11"});
}

TEST_F(ClientImport, GaugeMovesBeforeEachRowIsWritten) {
    // Watched from another session, a row shows once committed: row by row, each row is.
    mirova_->setBatchSize(1);
    view_.onProgress = [this](int recNo) {
        // When row N is reported, N-1 rows are visible. Progress is therefore reported before row
        // N is written.
        EXPECT_EQ(row("select count(*) from cadcliente"), QStringList{QString::number(recNo - 1)})
            << "at row " << recNo;
    };
    ASSERT_TRUE(importClients());
    EXPECT_EQ(view_.progress, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(ClientImport, AnsweringNoChangesNothingNotEvenThePhones) {
    // Client 1 is stored with unnormalised phones. If the phone pass ran after the refusal, these
    // values would change and the before/after comparison would fail.
    testenv::destExec(dest_,
                      "insert into cadcliente (codcli, cliente, tel1, tel2, tel3) values "
                      "(1, 'Antigo', '(85) 98765-4321', '0', NULL)");
    const QList<QStringList> before = rows("select * from cadcliente");
    view_.answer = false;
    view_.ticked = true;

    pressImportClients();

    EXPECT_EQ(rows("select * from cadcliente"), before);
    EXPECT_EQ(view_.questions, QStringList{"IMPORTAR CLIENTES?"});
    EXPECT_TRUE(view_.ticked);
    EXPECT_TRUE(view_.counters.isEmpty());
    // -1 means the gauge range was never set, because the run stopped at the question.
    EXPECT_EQ(view_.gaugeMax, -1);
    EXPECT_TRUE(phones_.events.isEmpty());
}

// With no source rows, the import still returns true: the gauge gets the range 0 to 0 and the
// phone pass runs. Client 40's phones are rewritten. "3234-5678" becomes "(00)03234-5678", and "0"
// becomes NULL.
TEST_F(ClientImport, AnEmptySourceStillRewritesThePhonesOfExistingClients) {
    testenv::sourceExec(source_, "delete from clientes;");
    testenv::destExec(dest_,
                      "insert into cadcliente (codcli, cliente, tel1, tel2, tel3) values "
                      "(40, 'Já cadastrado', '(85) 98765-4321', '3234-5678', '0')");

    pressImportClients();

    EXPECT_EQ(view_.gaugeMin, 0);
    EXPECT_EQ(view_.gaugeMax, 0);
    EXPECT_TRUE(view_.counters.isEmpty());
    EXPECT_EQ(row("select cliente, tel1, tel2, tel3 from cadcliente"),
              (QStringList{"Já cadastrado", "(85)98765-4321", "(00)03234-5678", kNull}));
    // Each row shows one entry: the digits of tel1, tel2 and tel3 joined by "|".
    EXPECT_EQ(phones_.digitsShown(), QStringList{"digits 85987654321|32345678|0"});
}

// The phone pass over stored values: each value stands in tel1, tel2 and tel3 of its own row.
TEST_F(ClientImport, PhonesAreRebuiltFromTheirDigitsAndASecondPassChangesNothing) {
    struct Case {
        const char* stored;  // nullptr: NULL
        const char* expected;
    };
    // Leading zeros are dropped, and values with no digits or only zeros become NULL. Nine or
    // fewer digits get area 00 and are padded to nine; for example, 1234567 becomes
    // (00)00123-4567. Ten or eleven digits take the first two as the area. For example, 8532345678
    // gives area 85 and a number padded to 03234-5678. In 5585987654321, the leading 55 goes and
    // (85)98765-4321 remains. In 0800123456, the zero goes and nine digits remain, giving
    // (00)80012-3456.
    const std::vector<Case> cases = {
        {"85987654321", "(85)98765-4321"},
        {"(85) 98765-4321", "(85)98765-4321"},
        {"8532345678", "(85)03234-5678"},
        {"085 3234-5678", "(85)03234-5678"},
        {"3234-5678", "(00)03234-5678"},
        {"987654321", "(00)98765-4321"},      // nine digits keep them all
        {"5585987654321", "(85)98765-4321"},  // a country code goes
        {"0085987654321", "(85)98765-4321"},
        {"0800123456", "(00)80012-3456"},
        {"1234567", "(00)00123-4567"},
        {"123", "(00)00000-0123"},
        {"1", "(00)00000-0001"},
        {nullptr, kNull},
        {"", kNull},
        {"abc", kNull},
        {"0", kNull},
        {"000", kNull},
        // What earlier passes stored.
        {"(00)   00-   0", kNull},
        {"(00) 0123- 123", "(00)00012-3123"},
        {"(85)03234-5678", "(85)03234-5678"},
        {"(00)03234-5678", "(00)03234-5678"},
    };
    QStringList values;
    for (size_t i = 0; i < cases.size(); ++i) {
        // NULL goes in unquoted and every other value goes in quoted. The same value fills all
        // three phone columns of its row.
        const QString v = cases[i].stored ? "'" + QString(cases[i].stored) + "'" : "NULL";
        values << QStringLiteral("(%1, 'Cliente %1', %2, %2, %2)").arg(i + 1).arg(v);
    }
    testenv::destExec(dest_, "insert into cadcliente (codcli, cliente, tel1, tel2, tel3) values " +
                                 values.join(','));

    correctPhones();

    const QList<QStringList> got = rows("select tel1, tel2, tel3 from cadcliente order by codcli");
    ASSERT_EQ(got.size(), int(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const QString e = cases[i].expected;
        EXPECT_EQ(got[i], (QStringList{e, e, e})) << (cases[i].stored ? cases[i].stored : "NULL");
    }

    // The window saw every row's digits, the gauge walked the table and the captions came back.
    const QStringList& ev = phones_.events;
    const int n = int(cases.size());
    // The gauge range runs from 0 to the number of rows in the table, which here equals the number
    // of cases.
    EXPECT_EQ(ev.first(), QStringLiteral("range 0 %1").arg(n));
    EXPECT_EQ(phones_.digitsShown().size(), n);
    EXPECT_EQ(phones_.digitsShown()[1], "digits 85987654321|85987654321|85987654321");
    // Index 12 is the NULL case, whose digits are shown as 0. Index 1 is "(85) 98765-4321", whose
    // digits are shown with the punctuation gone.
    EXPECT_EQ(phones_.digitsShown()[12], "digits 0|0|0");
    EXPECT_EQ(ev.filter("progress").last(), QStringLiteral("progress %1").arg(n));
    EXPECT_EQ(ev.count("pump"), n);
    EXPECT_EQ(ev.last(), "restore");

    const QList<QStringList> before = rows("select * from cadcliente order by codcli");
    // The pass's own output comes back unchanged, so running it twice leaves every stored value as
    // the first pass wrote it.
    correctPhones();
    EXPECT_EQ(rows("select * from cadcliente order by codcli"), before);
}

TEST_F(ClientImport, AnEmptyTableOnlyGetsThePlaceholdersCleared) {
    // With no rows there are no digits, progress or pump events: only the range 0 0 and the
    // restore of the captions.
    correctPhones();
    EXPECT_EQ(phones_.events, (QStringList{"range 0 0", "restore"}));
}

TEST_F(ClientImport, AnEmptyKeyStopsThePhonePassWithTheCaptionsBack) {
    // A table like the users' where codcli is text, so a client can lack its key.
    testenv::destExec(
        dest_,
        "drop table cadcliente;"
        "create table cadcliente (id int auto_increment primary key, cpf varchar(20), "
        "codcli varchar(10), cliente varchar(60), tel1 varchar(20), "
        "tel2 varchar(20), tel3 varchar(20));"
        "insert into cadcliente (codcli, cliente, tel1, tel2, tel3) values "
        "('1', 'Primeiro', '3234-5678', NULL, NULL),"
        "('', 'Sem código', '85987654321', NULL, NULL),"
        "('3', 'Terceiro', '(00)   00-   0', '123', NULL)");

    // The pass must throw a DbError at the row whose codcli is ''. Reaching the next line means it
    // carried on past that row.
    try {
        correctPhones();
        FAIL() << "the pass went past a client without a key";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), "'' não é um valor de chave válido para o campo 'codcli'");
    }

    // The row before is written; the failing row, the rows after and the closing statements
    // are not.
    EXPECT_EQ(rows("select codcli, tel1, tel2 from cadcliente order by id"),
              (QList<QStringList>{{"1", "(00)03234-5678", kNull},
                                  {"", "85987654321", kNull},
                                  {"3", "(00)   00-   0", "123"}}));
    // The captions are still restored after the throw. Digits were shown for the first row and for
    // the failing row, so the failing row's digits are shown before its write is tried.
    EXPECT_EQ(phones_.events.last(), "restore");
    EXPECT_EQ(phones_.digitsShown().size(), 2);
}

}  // namespace
