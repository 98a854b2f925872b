/*
 * Tests the masktext helpers that turn free text into fixed layouts: remask, which lays characters
 * into a mask, and the digit filters, tax numbers, CEP and phone built on such layouts. Each test
 * is a table of input and expected output, run in a loop that prints the input on failure. The
 * tables fix edge behaviour: short, overlong, empty, null and punctuated input. The last test
 * holds that a phone already laid out comes back unchanged.
 */
#include "import/masktext.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <optional>
#include <vector>

#include "support/printers.h"

using namespace masktext;

namespace {

// One remask input: the mask, the raw text and the exact string expected, spaces included.
struct RemaskCase {
    QString mask;
    QString raw;
    QString expected;
};

TEST(MaskText, RemaskLaysRawTextIntoTheMask) {
    // Raw characters fill the mask's slots in order, and the mask's literals come between them.
    // Short input pads with spaces ("6000000" gives "60.000-00 "), and extra input runs on past
    // the end ("600000000" gives "60.000-0000"). Punctuation in the raw text takes a slot like any
    // character ("60000-000" gives "60.000--000"). An underscore shows as a space, and underscores
    // past the mask's end add nothing. A backslash makes the next mask character a literal, so
    // "\\99-9" with "12" gives "91-2".
    const std::vector<RemaskCase> cases = {
        {kCepMask, "60000000", "60.000-000"},
        {kCepMask, "6000000", "60.000-00 "},
        {kCepMask, "600000000", "60.000-0000"},
        {kCepMask, "", "  .   -   "},
        {kCepMask, QString(), "  .   -   "},
        {kCepMask, "60000-000", "60.000--000"},
        {kCepMask, "60.000-000", "60..00-0-000"},
        {kCepMask, "abc12345", "ab.c12-345"},
        {kCepMask, "6000_000", "60.00 -000"},
        {kCepMask, "6000000___", "60.000-00 "},
        {kCepMask, "_1", " 1.   -   "},
        {kCepMask, "___", "  .   -   "},
        {kCpfMask, "12345678901", "123.456.789-01"},
        {kCpfMask, "123456789", "123.456.789-  "},
        {kCpfMask, "", "   .   .   -  "},
        {kCnpjMask, "12345678000199", "12.345.678/0001-99"},
        {kCnpjMask, "1234567800019", "12.345.678/0001-9 "},
        {kCnpjMask, "123456780001999", "12.345.678/0001-999"},
        {kCnpjMask, "12.345.678/0001-99", "12..34.5.6/78/0-001-99"},
        {"\\(99\\)00000-0000", "85987654321", "(85)98765-4321"},
        {"\\99-9", "12", "91-2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(remask(c.raw, c.mask), c.expected)
            << c.mask.toStdString() << " <- \"" << c.raw.toStdString() << '"';
    }
}

TEST(MaskText, DigitsOnlyKeepsDigitsOrGivesElevenZeros) {
    // Only ASCII digits are kept; when none are left the result is eleven zeros, but "000" stays
    // "000" because it has digits.
    const std::vector<std::pair<QString, QString>> cases = {
        {"(85) 98765-4321", "85987654321"},
        {"0800 123", "0800123"},
        {"", "00000000000"},
        {QString(), "00000000000"},
        {"abc", "00000000000"},
        {"000", "000"},
        {QString::fromUtf8("\u0661\u0662 3"), "3"},  // only ASCII digits count
    };
    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(digitsOnly(in), expected) << '"' << in.toStdString() << '"';
    }
}

TEST(MaskText, StripLeadingZerosStripsToTheLastCharacter) {
    // Whitespace is dropped around and among leading zeros, and zeros are stripped only up to the
    // last character: "000" gives "0", "0 0 1" gives "1", while "1 2" and "a0" are kept as they
    // are.
    const std::vector<std::pair<QString, QString>> cases = {
        {"", ""},
        {" \t\n", ""},
        {"0", "0"},
        {"000", "0"},
        {"00100", "100"},
        {"  0012  ", "12"},
        {"0 0 1", "1"},
        {"00 ", "0"},
        {"0\n", "0"},
        {"1 2", "1 2"},
        {"a0", "a0"},
        {"0a", "a"},
        {"00000000000", "0"},
        {"0085987654321", "85987654321"},
    };
    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(stripLeadingZeros(in), expected) << '"' << in.toStdString() << '"';
    }
}

struct TaxCase {
    QString value;
    bool company;
    QString formatted;
};

TEST(MaskText, ClientTaxNumberIsLaidOutFromItsDigits) {
    // The company flag follows the digit count: 11 or fewer give the CPF layout, more give the
    // CNPJ layout. Groups are filled from the digits with no padding ("1234567" gives
    // "123.456.7-"), and digits past 14 are dropped. Empty, null and digitless input all give the
    // bare literals "..-", which is never a null string.
    const std::vector<TaxCase> cases = {
        {"12345678901", false, "123.456.789-01"},
        {"1234567", false, "123.456.7-"},
        {"", false, "..-"},
        {QString(), false, "..-"},
        {"ISENTO", false, "..-"},
        {"12345678901   ", false, "123.456.789-01"},
        {"123.456.789-01", false, "123.456.789-01"},
        {"12345678000199", true, "12.345.678/0001-99"},
        {"123456789012", true, "12.345.678/9012-"},
        {"1234567890123456", true, "12.345.678/9012-34"},
        {" 12345678000199", true, "12.345.678/0001-99"},
        {"12.345.678/0001-99", true, "12.345.678/0001-99"},
    };
    for (const auto& c : cases) {
        const ClientTaxNumber got = clientTaxNumber(c.value);
        EXPECT_EQ(got.company, c.company) << '"' << c.value.toStdString() << '"';
        EXPECT_EQ(got.formatted, c.formatted) << '"' << c.value.toStdString() << '"';
        EXPECT_FALSE(got.formatted.isNull());
    }
}

TEST(MaskText, SupplierTaxNumberIsItsDigitsRemasked) {
    // Unlike the client form, short input is padded with spaces and digits past the mask are kept
    // ("123456780001999" gives a trailing "-999"). Punctuation and surrounding spaces in the input
    // are dropped first.
    const std::vector<TaxCase> cases = {
        {"12345678000199", true, "12.345.678/0001-99"},
        {"1234567800019", true, "12.345.678/0001-9 "},
        {"123456780001999", true, "12.345.678/0001-999"},
        {"12345678901", false, "123.456.789-01"},
        {"123456789", false, "123.456.789-  "},
        {"", false, "   .   .   -  "},
        {QString(), false, "   .   .   -  "},
        {"12.345.678/0001-99", true, "12.345.678/0001-99"},
        {"123.456.789-01", false, "123.456.789-01"},
        {" 12345678000199 ", true, "12.345.678/0001-99"},
    };
    for (const auto& c : cases) {
        const SupplierTaxNumber got = supplierTaxNumber(c.value);
        EXPECT_EQ(got.company, c.company) << '"' << c.value.toStdString() << '"';
        EXPECT_EQ(got.formatted, c.formatted) << '"' << c.value.toStdString() << '"';
    }
}

TEST(MaskText, CepIsItsDigitsRemasked) {
    // Unlike a bare remask, the input's punctuation is removed before masking, so "60000-000"
    // gives "60.000-000".
    const std::vector<std::pair<QString, QString>> cases = {
        {"60000000", "60.000-000"},  {"6000000", "60.000-00 "},   {"600000000", "60.000-0000"},
        {"", "  .   -   "},          {QString(), "  .   -   "},   {"60.000-000", "60.000-000"},
        {"60000-000", "60.000-000"}, {" 60000000", "60.000-000"},
    };
    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(cep(in), expected) << '"' << in.toStdString() << '"';
    }
}

TEST(MaskText, PhoneKeepsItsDigits) {
    // The result is always "(DD)NNNNN-NNNN". As the cases show, a 55 in front of 13 digits is
    // dropped, and leading zeros go before the last nine digits are taken as the number,
    // zero-padded. The two digits before those become the area code, or 00 if there are none. For
    // example, "(00) 0123- 123" gives the digits 000123123, then 123123, then "(00)00012-3123".
    // Twelve digits not led by 55, or input with no nonzero digit, gives nullopt.
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {"85987654321", "(85)98765-4321"},
        {"(85) 98765-4321", "(85)98765-4321"},
        {"8532345678", "(85)03234-5678"},
        {"085 3234-5678", "(85)03234-5678"},
        {"32345678", "(00)03234-5678"},
        {"3234-5678", "(00)03234-5678"},
        {"987654321", "(00)98765-4321"},
        {"5585987654321", "(85)98765-4321"},
        {"0085987654321", "(85)98765-4321"},
        {"+55 (085) 3234-5678", "(85)03234-5678"},
        {"5500123456789", "(00)12345-6789"},
        {"0800123456", "(00)80012-3456"},
        {"1234567", "(00)00123-4567"},
        {"123", "(00)00000-0123"},
        {"1", "(00)00000-0001"},
        {"(00) 0123- 123", "(00)00012-3123"},
        {"100000000000", std::nullopt},
        {QString(), std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"0", std::nullopt},
        {"000", std::nullopt},
        {"(00)   00-   0", std::nullopt},
    };
    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(phone(in), expected) << '"' << in.toStdString() << '"';
    }
}

TEST(MaskText, StoredPhoneSurvivesASecondPass) {
    // Every phone that is produced is 14 characters long, and passing it through phone again
    // returns it unchanged, so a stored value can be passed through a second time.
    const QStringList inputs = {
        "85987654321",
        "(85) 98765-4321",
        "8532345678",
        "085 3234-5678",
        "32345678",
        "987654321",
        "5585987654321",
        "0085987654321",
        "5501234567890",
        "550853234567",
        "0800123456",
        "1234567",
        "123",
        "1",
        "10",
        "100000000000",
        "9999999999999999",
        "(00) 0123- 123",
        "",
        "0",
        "abc 0",
    };
    for (const QString& in : inputs) {
        const std::optional<QString> first = phone(in);
        if (first) {
            EXPECT_EQ(first->size(), 14) << in.toStdString();
            EXPECT_EQ(phone(*first), first) << in.toStdString();
        }
    }
}

}  // namespace
