/*
 * Tests the supplier import from the source's fornecedores rows into the destination's cadfornec,
 * followed by the statement that fills supplier cities. Each test gets fresh source and
 * destination databases and the three queries the import needs. importSuppliers runs the import
 * alone and records, per call of its display callback, the postal code and tax number it was
 * given. pressImportSuppliers then fills cities whatever the import returned, as the button does.
 * The tests check the mapped columns, how raw postal codes and tax numbers end up in their masked
 * forms, row-by-row commits, which existing values survive, and what happens on a "no" answer, an
 * empty source or a missing municipality table.
 */
#include "import/supplierimport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "import/testview.h"
#include "platform/db/dberror.h"
#include "support/testenv.h"

namespace {

// The text testenv::destRows gives for a SQL null, used wherever a column must stay null.
constexpr const char* kNull = "<null>";

class SupplierImport : public ::testing::Test {
  protected:
    void SetUp() override {
        source_ = testenv::freshSourceDatabase(QStringLiteral("supplier"));
        dest_ = testenv::freshDestinationDatabase(QStringLiteral("supplier"));
        zelvan_ = testenv::zelvan(source_);
        mirova_ = testenv::mirova(dest_);
        // As the window creates them.
        sourceSuppliers_ =
            std::make_unique<db::Query>("qryFornec", *zelvan_, "select * from fornecedores");
        sourceCount_ = std::make_unique<db::Query>("qryConta", *zelvan_, "");
        destinationLookup_ = std::make_unique<db::Query>("qryTeste", *mirova_, "");
    }

    // Returns what imp::importSuppliers returns; the callback appends "cep|taxNumber" to shown_
    // each time it is called.
    bool importSuppliers() {
        imp::Scratch scratch{*sourceCount_, *destinationLookup_};
        return imp::importSuppliers(*sourceSuppliers_, scratch, view_, view_,
                                    [this](const QString& cep, const QString& taxNumber) {
                                        shown_ << (cep + u'|' + taxNumber);
                                    });
    }
    // What the "IMPORTAR FORNECEDORES" button does.
    void pressImportSuppliers() {
        // The result is ignored, so cities are filled even when the import was refused or read
        // nothing, which the "answering no" and "empty source" tests depend on.
        importSuppliers();
        imp::fillSupplierCities(*destinationLookup_);
    }

    QList<QStringList> rows(const QString& sql) { return testenv::destRows(dest_, sql); }

    QString source_;
    QString dest_;
    std::unique_ptr<db::Connection> zelvan_;
    std::unique_ptr<db::Connection> mirova_;
    std::unique_ptr<db::Query> sourceSuppliers_;
    std::unique_ptr<db::Query> sourceCount_;
    std::unique_ptr<db::Query> destinationLookup_;
    RecordingRunView view_;
    QStringList shown_;  // what the two masked boxes were given, row by row
};

// Twelve columns come from the source row; cidade comes from the closing statement, while CPF and
// prazo show the column left unchosen and the table default.
TEST_F(SupplierImport, CopiesTheTwelveMappedColumnsAndFillsTheCities) {
    pressImportSuppliers();

    // Supplier 1 of the fixture, a company.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"codfornec", "1"},
        {"FORNECEDOR", "Distribuidora Ribeirão Ltda"},
        {"FANTASIA", "Ribeirão Atacado"},
        {"ENDERECO", "Av. Bezerra de Menezes"},
        {"BAIRRO", "São Gerardo"},
        {"UF", "CE"},
        {"CEP", "60.325-000"},
        {"NUMERO", "1500"},
        {"CGC", "12.345.678/0001-99"},
        {"IE", "06.123456-7"},
        {"CODPAIS", "1058"},
        {"CODMUNICIPIO", "2304400"},
        // Filled by the closing statement; the column not chosen and the defaults stand.
        {"cidade", "Fortaleza"},
        {"CPF", kNull},
        {"prazo", "30"},
    };
    QStringList columns;
    // The same pairs build the select list and the expected values, so column i of the result
    // lines up with pair i.
    for (const auto& [column, value] : expected) columns << column;
    const QList<QStringList> got =
        rows("select " + columns.join(',') + " from cadfornec where codfornec=1");
    ASSERT_EQ(got.size(), 1);
    // Fifteen values: the twelve mapped columns plus cidade, CPF and prazo.
    ASSERT_EQ(got[0].size(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(got[0][i], expected[i].second) << expected[i].first;

    EXPECT_EQ(view_.questions, QStringList{"IMPORTAR FORNECEDORES?"});
    // The fixture has eight suppliers, so the counter ends at "8/8", the gauge tops out at 8 and
    // the view is pumped once per row.
    EXPECT_EQ(view_.counters.last(), "8/8");
    EXPECT_EQ(view_.gaugeMax, 8);
    EXPECT_EQ(view_.pumps, 8);
    // The boxes end on the last supplier's texts.
    ASSERT_EQ(shown_.size(), 1);  // once, when the run is over
    // Supplier 8's postal code and CGC, the last row read.
    EXPECT_EQ(shown_.last(), "61.940-000|07.123.456/0001-10");
}

TEST_F(SupplierImport, PostalCodesTaxNumbersAndCitiesForEverySupplier) {
    // Row 99 is not in the source; with the clear box ticked it is gone afterwards, since only the
    // eight source rows remain.
    testenv::destExec(dest_, "insert into cadfornec (codfornec, FORNECEDOR) values (99, 'Sobra')");
    view_.ticked = true;
    pressImportSuppliers();
    // The import unticks the box once it has used it.
    EXPECT_FALSE(view_.ticked);

    struct Case {
        const char* codfornec;
        const char* source;  // CEP / CPF_CNPJ as the fixture holds them
        const char* cep;
        const char* cgc;
        const char* cpf;
        const char* ie;
        const char* cidade;
        const char* fornecedor;
    };
    // Traced from the source column: eight digits such as 60325000 become "60.325-000"; fourteen
    // digits fill CGC and leave CPF null; eleven fill CPF and leave CGC null; values already
    // masked are kept. Too few digits leave blanks in the mask (rows 4 and 7), and a null or empty
    // value gives an all-blank mask.
    const std::vector<Case> cases = {
        {"1", "60325000 / 12345678000199", "60.325-000", "12.345.678/0001-99", kNull, "06.123456-7",
         "Fortaleza", "Distribuidora Ribeirão Ltda"},
        {"2", "01302000 / 12.345.678/0001-99", "01.302-000", "12.345.678/0001-99", kNull, "ISENTO",
         "São Paulo", "Açúcar União Comércio S/A"},
        {"3", "62010000 / 12345678901", "62.010-000", kNull, "123.456.789-01", "", "Sobral",
         "João D'Ávila"},
        {"4", "NULL / 1234567800019", "  .   -   ", "12.345.678/0001-9 ", kNull, "06.987654-3",
         "Sobral", "Laticínios Sobral ME"},
        {"5", "64000000 / 98765432000110 (no municipality)", "64.000-000", "98.765.432/0001-10",
         kNull, "", kNull, "Fornecedor Sem Município"},
        {"6", "'' / NULL", "  .   -   ", kNull, "   .   .   -  ", "", kNull, "Padaria Pão Quente"},
        {"7", "60.000-000 / 123456789", "60.000-000", kNull, "123.456.789-  ", "", "Maracanaú",
         "Maria das Graças"},
        {"8", "61940000 / 07.123.456/0001-10", "61.940-000", "07.123.456/0001-10", kNull,
         "06.555111-2", "Caucaia", "Frigorífico Maranguape Ltda"},
    };
    const QList<QStringList> got = rows(
        "select codfornec, CEP, CGC, CPF, IE, cidade, FORNECEDOR, CODPAIS from cadfornec "
        "order by codfornec");
    // Eight rows, the same count as the source, confirms row 99 was removed.
    ASSERT_EQ(got.size(), int(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(got[i], (QStringList{c.codfornec, c.cep, c.cgc, c.cpf, c.ie, c.cidade,
                                       c.fornecedor, "1058"}))
            << c.source;
    }
}

TEST_F(SupplierImport, GaugeFollowsEachWrite) {
    // Watched from another session, a row shows once committed: row by row, each row is.
    mirova_->setBatchSize(1);
    view_.onProgress = [this](int recNo) {
        // destRows reads through its own connection, so it sees only committed rows; at step n
        // there must be n rows.
        EXPECT_EQ(rows("select count(*) from cadfornec"),
                  QList<QStringList>{{QString::number(recNo)}})
            << "at row " << recNo;
    };
    ASSERT_TRUE(importSuppliers());
    // One gauge step per supplier, in order, with none skipped or repeated.
    EXPECT_EQ(view_.progress, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(SupplierImport, AnExistingSupplierKeepsTheTaxColumnNotChosen) {
    // Supplier 1 in the source is a company, 3 a person and 5 a company with no matching
    // municipality.
    testenv::destExec(dest_,
                      "insert into cadfornec (codfornec, FORNECEDOR, CGC, CPF, cidade, prazo) "
                      "values (1, 'Antigo', 'cgc antigo', 'cpf antigo', 'Velha', 45),"
                      "(3, 'Antigo', 'cgc antigo', 'cpf antigo', NULL, 60),"
                      "(5, 'Antigo', NULL, NULL, 'Teresina', 15)");
    pressImportSuppliers();

    // Only the tax column chosen by digit count is overwritten: 1 gets a new CGC and keeps its old
    // CPF, 3 gets a new CPF and keeps its old CGC, and 5 keeps its null CPF. prazo is never
    // touched; cidade is replaced when a municipality matches and kept when none does.
    EXPECT_EQ(rows("select codfornec, FORNECEDOR, CGC, CPF, cidade, prazo from cadfornec "
                   "where codfornec in (1, 3, 5) order by codfornec"),
              (QList<QStringList>{
                  {"1", "Distribuidora Ribeirão Ltda", "12.345.678/0001-99", "cpf antigo",
                   "Fortaleza", "45"},
                  {"3", "João D'Ávila", "cgc antigo", "123.456.789-01", "Sobral", "60"},
                  // No municipality matches 9999999: the city stays.
                  {"5", "Fornecedor Sem Município", "98.765.432/0001-10", kNull, "Teresina", "15"},
              }));
}

TEST_F(SupplierImport, AnsweringNoImportsNothingButTheCitiesAreStillFilled) {
    testenv::destExec(dest_,
                      "insert into cadfornec (codfornec, FORNECEDOR, CODMUNICIPIO, cidade) values "
                      "(50, 'Já cadastrado', 2304400, NULL),"
                      "(51, 'Sem município', 9999999, 'Velha')");
    // Answering no, with the clear box ticked, must neither empty the table nor import.
    view_.answer = false;
    view_.ticked = true;

    pressImportSuppliers();

    // Row 50's municipality code resolves to Fortaleza even though no import ran; row 51's code
    // matches nothing and its city stays.
    EXPECT_EQ(rows("select codfornec, FORNECEDOR, cidade from cadfornec order by codfornec"),
              (QList<QStringList>{{"50", "Já cadastrado", "Fortaleza"},
                                  {"51", "Sem município", "Velha"}}));
    // The box stays ticked because the clear was never carried out.
    EXPECT_TRUE(view_.ticked);
    EXPECT_TRUE(view_.counters.isEmpty());
    EXPECT_TRUE(shown_.isEmpty());
}

TEST_F(SupplierImport, AnEmptySourceWritesNothingAndTheCitiesAreStillFilled) {
    testenv::sourceExec(source_, "delete from fornecedores;");
    testenv::destExec(dest_,
                      "insert into cadfornec (codfornec, FORNECEDOR, CODMUNICIPIO) values "
                      "(50, 'Já cadastrado', 3304557)");
    view_.ticked = false;

    pressImportSuppliers();

    // A source with no rows still sets the gauge, to the range 0..0.
    EXPECT_EQ(view_.gaugeMin, 0);
    EXPECT_EQ(view_.gaugeMax, 0);
    EXPECT_TRUE(view_.counters.isEmpty());
    EXPECT_EQ(rows("select codfornec, cidade from cadfornec"),
              (QList<QStringList>{{"50", "Rio de Janeiro"}}));
}

TEST_F(SupplierImport, WithoutTheMunicipalityTableTheCityStatementFailsAfterTheRows) {
    testenv::destExec(dest_, "drop table u_nfe_municipios");

    try {
        pressImportSuppliers();
        FAIL() << "the city statement ran without u_nfe_municipios";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("u_nfe_municipios")) << e.message().toStdString();
    }
    // All eight rows are committed before the city statement fails, and none has a city.
    EXPECT_EQ(rows("select count(*), count(cidade) from cadfornec"),
              (QList<QStringList>{{"8", "0"}}));
}

}  // namespace
