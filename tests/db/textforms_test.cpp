/*
 * These tests check conversions between text and typed values under a Regional that holds a
 * decimal separator and a short date format. formatFloat, formatDecimal, formatScaled and toText
 * write values as text; fromText, fromTypedText and parseNumber read text back, and fromText and
 * fromTypedText throw ConversionError with a message naming the value and the field. Every test
 * except the first uses the fixed ptBR settings, so results do not depend on the machine; only the
 * first reads Regional::fromSystem.
 */
#include "platform/db/textforms.h"

#include <gtest/gtest.h>

#include "platform/db/dberror.h"

using namespace db;
using namespace db::textform;

namespace {
// A comma decimal separator and a day/month/year date format, built fresh on each call.
Regional ptBR() {
    return Regional{QLatin1Char(','), QStringLiteral("dd/MM/yyyy")};
}
}  // namespace

// This test passes only when the process runs under a pt_BR locale.
TEST(TextForms, SystemLocaleGivesBrazilianSettings) {
    // The test command runs under pt_BR; the settings come from the system locale.
    const Regional r = Regional::fromSystem();
    EXPECT_EQ(r.decimalSeparator, QLatin1Char(','));
    EXPECT_EQ(r.shortDateFormat, QStringLiteral("dd/MM/yyyy"));
}

// 10.5 - 9.9 is not exactly 0.6 in binary, yet it prints "0,6", and 1/3 prints fifteen 3s. So
// formatFloat rounds to 15 significant digits. 999999999999999 prints as is, but 1e15 and 1e-5
// switch to exponent form with an "E", no plus sign and no leading zeros. Negative zero prints as
// "0".
TEST(TextForms, GeneralNumberFormat) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {10.5 - 9.9, "0,6"},
        {1e-5, "1E-5"},
        {1.5e20, "1,5E20"},
        {0.0, "0"},
        {-0.0, "0"},
        {-12.25, "-12,25"},
        {1234567.89, "1234567,89"},
        {0.0001, "0,0001"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {-2.5e-7, "-2,5E-7"},
        {1.0 / 3.0, "0,333333333333333"},
        {100.0, "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(c.value, ptBR()), QString::fromUtf8(c.text)) << c.value;
}

// formatDecimal works on the exact decimal text. It drops trailing zeros, and drops the separator
// too when no digits follow ("12.00" gives "12"). It drops the sign of a zero ("-0.00" gives "0")
// and keeps all 22 digits of a value no double could hold.
TEST(TextForms, ExactDecimals) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"1234567.89", "1234567,89"},
                 {"1234567.890", "1234567,89"},
                 {"12.00", "12"},
                 {"-0.50", "-0,5"},
                 {"0.00", "0"},
                 {"-0.00", "0"},
                 {"123456789012345678.1234", "123456789012345678,1234"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatDecimal(Decimal{QString::fromUtf8(c.in)}, ptBR()),
                  QString::fromUtf8(c.out));
    // Scaled integers give the same text as their exact decimal.
    const struct {
        qint64 units;
        int scale;
    } scaled[] = {{123456789, 2}, {-5, 3}, {0, 2}, {1200, 2}, {-100, 2}, {7, 0}, {INT64_MIN, 4}};
    // Each pair is units with that many decimal places, for example (123456789, 2) is 1234567.89
    // and (-5, 3) is -0.005. INT64_MIN at scale 4 covers the one value whose negation does not fit
    // in qint64.
    for (const auto& c : scaled)
        EXPECT_EQ(formatScaled(c.units, c.scale, ptBR()),
                  formatDecimal(Decimal::fromScaled(c.units, c.scale), ptBR()))
            << c.units << " " << c.scale;
    // fromScaled keeps every place the scale asks for ("0.00" for zero at scale 2); the trailing
    // zeros only go away when formatDecimal writes the value.
    EXPECT_EQ(Decimal::fromScaled(123456789, 2).text, QStringLiteral("1234567.89"));
    EXPECT_EQ(Decimal::fromScaled(-5, 3).text, QStringLiteral("-0.005"));
    EXPECT_EQ(Decimal::fromScaled(0, 2).text, QStringLiteral("0.00"));
    EXPECT_EQ(Decimal::fromScaled(INT64_MIN, 0).text, QStringLiteral("-9223372036854775808"));
}

// A date-time at midnight prints as the date alone. Any other time adds a space and HH:mm:ss. An
// invalid QVariant gives an empty string.
TEST(TextForms, DatesAndTimes) {
    EXPECT_EQ(toText(QDate(2024, 3, 5), ptBR()), QStringLiteral("05/03/2024"));
    EXPECT_EQ(toText(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), ptBR()),
              QStringLiteral("05/03/2024"));
    EXPECT_EQ(toText(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), ptBR()),
              QStringLiteral("05/03/2024 14:07:09"));
    EXPECT_EQ(toText(QTime(8, 0, 1), ptBR()), QStringLiteral("08:00:01"));
    EXPECT_EQ(toText(QVariant(), ptBR()), QString());
}

// Instead of listing which texts are valid, the test uses QDate::fromString with the same format
// as the reference. Whatever that accepts, fromText must return the same date and toText must
// write it as QDate::toString does; whatever it refuses, fromText must refuse with
// ConversionError.
TEST(TextForms, DayMonthYearDatesReadAndWrittenAsTheGeneralParserDoes) {
    const Regional r = ptBR();
    const QString f = r.shortDateFormat;
    for (const char* text :
         {"05/03/2024", "29/02/2024", "31/12/9999", "01/01/1000", "01/01/0999", "5/3/2024",
          "05/3/2024", "05-03-2024", "05/03/24", "05/03/20245", "0a/03/2024", " 05/03/2024 "}) {
        const QString t = QString::fromUtf8(text);
        // The reference parser sees trimmed text, so " 05/03/2024 " is judged by its digits alone.
        const QDate general = QDate::fromString(t.trimmed(), f);
        if (general.isValid()) {
            EXPECT_EQ(fromText(t, FieldType::Date, "d", 0, r).toDate(), general) << text;
            EXPECT_EQ(toText(general, r), general.toString(f)) << text;
        } else {
            EXPECT_THROW(fromText(t, FieldType::Date, "d", 0, r), ConversionError) << text;
        }
    }
    // These are refused whatever the reference parser does: February 29 in a non-leap year, day 0,
    // month 13 and day 32.
    for (const char* text : {"29/02/2023", "00/01/2024", "01/13/2024", "32/01/2024"})
        EXPECT_THROW(fromText(QString::fromUtf8(text), FieldType::Date, "d", 0, r), ConversionError)
            << text;
    // Years with fewer or more than four digits, and negative years, still have to be written
    // exactly as QDate::toString writes them.
    for (const QDate d : {QDate(999, 1, 2), QDate(1000, 1, 2), QDate(9999, 12, 31),
                          QDate(10000, 1, 1), QDate(-5, 3, 4)})
        EXPECT_EQ(toText(d, r), d.toString(f)) << d.year();
}

// The fourth argument is the field name used in error messages and the fifth is the column's
// decimal places. A Decimal is stored with a point separator and without zeros added up to the
// scale, so "1234,5" at scale 2 is stored as "1234.5".
TEST(TextForms, TextIntoTypedColumns) {
    const Regional r = ptBR();
    EXPECT_EQ(fromText(QStringLiteral("42"), FieldType::Integer, "n", 0, r).toLongLong(), 42);
    EXPECT_EQ(fromText(QStringLiteral(" -7 "), FieldType::Integer, "n", 0, r).toLongLong(), -7);
    EXPECT_DOUBLE_EQ(fromText(QStringLiteral("12,5"), FieldType::Float, "f", 0, r).toDouble(),
                     12.5);
    EXPECT_EQ(
        fromText(QStringLiteral("1234,5"), FieldType::Decimal, "d", 2, r).value<Decimal>().text,
        QStringLiteral("1234.5"));
    EXPECT_EQ(fromText(QStringLiteral("05/03/2024"), FieldType::Date, "d", 0, r).toDate(),
              QDate(2024, 3, 5));
    EXPECT_EQ(fromText(QStringLiteral("05/03/2024 10:11:12"), FieldType::DateTime, "d", 0, r)
                  .toDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    // Empty text is null for typed columns and stays text for text columns.
    EXPECT_FALSE(fromText(QString(), FieldType::Integer, "n", 0, r).isValid());
    EXPECT_FALSE(fromText(QStringLiteral("  "), FieldType::Date, "d", 0, r).isValid());
    // Text columns get the string back untouched, quotes, semicolon and dashes included.
    EXPECT_EQ(fromText(QStringLiteral("D'Ávila; --"), FieldType::Text, "t", 0, r).toString(),
              QStringLiteral("D'Ávila; --"));
}

// Each message quotes the text as given and names the kind of value and the field. A dot is
// neither an integer digit nor a thousands separator, so "1.5" and "1.234,56" are refused.
TEST(TextForms, ConversionErrorsNameValueAndField) {
    const Regional r = ptBR();
    const struct {
        const char* text;
        FieldType type;
        const char* message;
    } cases[] = {
        {"12a", FieldType::Integer, "'12a' is not a valid integer value for field 'codsecao'"},
        {"1.5", FieldType::Integer, "'1.5' is not a valid integer value for field 'codsecao'"},
        {"1.234,56", FieldType::Float,
         "'1.234,56' is not a valid floating point value for field 'codsecao'"},
        {"31/02/2024", FieldType::Date,
         "'31/02/2024' is not a valid date value for field 'codsecao'"},
        {"2024-01-01", FieldType::DateTime,
         "'2024-01-01' is not a valid date and time value for field 'codsecao'"},
        {"1;drop table x", FieldType::Integer,
         "'1;drop table x' is not a valid integer value for field 'codsecao'"},
    };
    for (const auto& c : cases) {
        try {
            fromText(QString::fromUtf8(c.text), c.type, QStringLiteral("codsecao"), 0, r);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

// parseNumber accepts surrounding spaces, a leading sign, an exponent and a comma with digits on
// only one side. It refuses a dot in any position, a second comma, an exponent with no digits and
// a lone sign. v starts at -1 but is checked only when the parse succeeds.
TEST(TextForms, ReadingNumbers) {
    const Regional r = ptBR();
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"12,50", true, 12.5}, {"  -3 ", true, -3}, {"+1,5e2", true, 150},
                 {",5", true, 0.5},     {"5,", true, 5},     {"1.234,56", false, 0},
                 {"", false, 0},        {"abc", false, 0},   {"1,2,3", false, 0},
                 {"1e", false, 0},      {"-", false, 0},     {"12.5", false, 0}};
    for (const auto& c : cases) {
        double v = -1;
        EXPECT_EQ(parseNumber(QString::fromUtf8(c.text), &v, r), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

// fromTypedText refuses a value only when its significant decimals exceed the scale. Trailing
// zeros are kept as typed ("12,340" at scale 2 is stored "12.340"). The exponent is applied first:
// "1,25E1" is 12.5, which fits 2 places and is stored "12.50"; "1,2345E1" is 12.345 and "125e-3"
// is 0.125, both refused at scale 2. Empty text gives null.
TEST(TextForms, TypedNumbersWithMorePlacesThanTheColumnKeepsAreRefused) {
    const Regional r = ptBR();
    const struct {
        const char* text;
        int scale;
        const char* stored;  // empty: refused
    } cases[] = {{"12,345", 2, ""},   {"12,340", 2, "12.340"}, {"12,3", 2, "12.3"},
                 {"1,2345E1", 2, ""}, {"1,25E1", 2, "12.50"},  {"1250e-2", 1, "12.5"},
                 {"125e-3", 2, ""},   {"0e-9", 2, "0.00"},     {"-0,001", 2, ""},
                 {" 7 ", 0, "7"},     {"7,5", 0, ""},          {"", 2, "<null>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            const QVariant v = fromTypedText(QString::fromUtf8(c.text), FieldType::Decimal,
                                             QStringLiteral("preco"), c.scale, r);
            // Reaching this line means the text was accepted, so the case must not be one marked
            // as refused.
            EXPECT_STRNE(c.stored, "") << "accepted";
            EXPECT_EQ(v.isValid() ? v.value<Decimal>().text : QStringLiteral("<null>"),
                      QString::fromUtf8(c.stored));
        } catch (const ConversionError& e) {
            EXPECT_STREQ(c.stored, "");
            // The message quotes the trimmed text and states the scale twice through the repeated
            // %2.
            EXPECT_EQ(e.message(), QStringLiteral("'%1' tem mais de %2 casas decimais, que o campo "
                                                  "'preco' não guarda; digite-o com %2 no máximo")
                                       .arg(QString::fromUtf8(c.text).trimmed())
                                       .arg(c.scale));
        }
    }
}
