/*
 * Checks the bytes the text-printer encoder makes from a report document for each printer family.
 * A two-row comparison listing is pinned byte for byte for one family, and another family must
 * give the same bytes with every accent stripped. A user-defined family is built from its own byte
 * lists, with blanks in place of positioning, one family places texts by row and decipoints, and
 * the graphic family yields no bytes at all. The code page 850 conversion and the accent removal
 * are checked on their own.
 */
#include "platform/report/textprinter.h"

#include <gtest/gtest.h>

#include <string>

#include "compare/listing.h"
#include "platform/report/codepage.h"

using namespace std::string_literals;

namespace {

// Built from std::string so that embedded zero bytes, where a C string would end, are kept.
QByteArray raw(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// A price comparison that listed two products.
report::Document twoRowListing() {
    // Row 0 is the grid header, and any cell past row 2 comes back empty.
    const QStringList rows[] = {
        {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("P.ZELVAN"),
         QStringLiteral("P.MIROVA"), QStringLiteral("DIFERENÇA")},
        {QStringLiteral("1"), QStringLiteral("CAFÉ"), QStringLiteral("10,5"), QStringLiteral("9,9"),
         QStringLiteral("0,6")},
        {QStringLiteral("22"), QStringLiteral("AÇÚCAR"), QStringLiteral("3"),
         QStringLiteral("3,00"), QStringLiteral("0")},
    };
    return compare::listingDocument(
        [&](int c, int r) { return r < 3 ? rows[r].value(c) : QString(); }, 2);
}

TEST(TextPrinter, EpsonBytesOfATwoRowListing) {
    // Columns 1, 10, 70, 80 and 90 lie 0, 45, 345, 395 and 445 sixtieths of an inch from the
    // left edge: ESC $ takes them low byte first.
    const std::string header =
        "\x1b$\x00\x00"
        "C\xe0"
        "DIGO"
        "\x1b$\x2d\x00"
        "DESCRI\x80\xc7"
        "O"
        "\x1b$\x59\x01"
        "P.ZELVAN"
        "\x1b$\x8b\x01"
        "P.MIROVA"
        "\x1b$\xbd\x01"
        "DIFEREN\x80"
        "A"s;
    // The page header is printed first, then grid row 0 repeats it, then the two rows follow; the
    // last row ends the page with a carriage return and a form feed instead of a line end.
    const std::string expected =
        "\x1b@"  // initialise
        "\x1b"
        "0"             // 1/8-inch lines
        "\x1bP\x0f"s +  // pica, then condensed: 17.14 cpi
        header +
        "\r\n" +           // line 1: the page's header
        header + "\r\n" +  // line 2: grid row 0, the header again
        "\x1b$\x00\x00"
        "1"
        "\x1b$\x2d\x00"
        "CAF\x90"
        "\x1b$\x59\x01"
        "10,5"
        "\x1b$\x8b\x01"
        "9,9"
        "\x1b$\xbd\x01"
        "0,6\r\n"s +
        "\x1b$\x00\x00"
        "22"
        "\x1b$\x2d\x00"
        "A\x80\xe9"
        "CAR"
        "\x1b$\x59\x01"
        "3"
        "\x1b$\x8b\x01"
        "3,00"
        "\x1b$\xbd\x01"
        "0"s +
        "\r\x0c"s;  // form feed after the page
    // The comparison is byte for byte, over the whole stream.
    EXPECT_EQ(report::encodeDocument(report::Family::Epson, twoRowListing()), raw(expected));
}

TEST(TextPrinter, RimaIsEpsonWithoutAccents) {
    // The reference strips the accents from every text and then encodes with the other family, and
    // the two results must match exactly.
    report::Document plain = twoRowListing();
    for (report::Page& p : plain.pages)
        for (report::PlacedText& t : p.texts) t.text = report::withoutAccents(t.text);
    const QByteArray bytes = report::encodeDocument(report::Family::Rima, twoRowListing());
    EXPECT_EQ(bytes, report::encodeDocument(report::Family::Epson, plain));
    // The second header column appears in plain letters at its usual place.
    EXPECT_TRUE(
        bytes.contains(raw("\x1b$\x2d\x00"
                           "DESCRICAO"s)));
    EXPECT_TRUE(bytes.contains("ACUCAR"));
}

TEST(TextPrinter, Cp850ConversionWithLookalikes) {
    // Each case pairs UTF-8 text with the bytes it must give: letters the code page holds map to
    // their own byte, typographic signs turn into ASCII look-alikes, other accented letters keep
    // only their base letter, anything else becomes a question mark, and control characters become
    // a space.
    const struct {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"Ação é ü", "A\x87\xc6o \x82 \x81"s},
        {"ÇÃÕÂÊÔÁÉÍÓÚÀ", "\x80\xc7\xe5\xb6\xd2\xe2\xb5\x90\xd6\xe0\xe9\xb7"s},
        {"nº 5 ª §", "n\xa7 5 \xa6 \xf5"s},
        {"€ 5 – 6 — “x” ‘y’ … ™ Œ", "E 5 - 6 - \"x\" 'y' ... TM OE"s},
        {"ĉ ŵ", "c w"s},        // letters CP850 lacks lose their accent
        {"中 ☺", "? ?"s},       // nothing like them
        {"a\tb\x1b", "a b "s},  // control characters cannot reach the printer
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::toCp850(QString::fromUtf8(c.text)), raw(c.bytes)) << c.text;
}

TEST(TextPrinter, AccentsRemoved) {
    EXPECT_EQ(report::withoutAccents(QStringLiteral("AÇÚCAR É ótimo, não? ü")),
              QStringLiteral("ACUCAR E otimo, nao? u"));
}

TEST(TextPrinter, CustomModelUsesItsByteListsAndBlanks) {
    // Two pages placed by hand, on the page geometry of the listing settings.
    report::Document doc{report::listingSettings(), {}};
    doc.pages = {report::Page{{{1, 1, QStringLiteral("A")}, {1, 8, QStringLiteral("B")}}},
                 report::Page{{{2, 1, QStringLiteral("C")}}}};
    // Column 8 lies 7/12 inch in: 10 characters at 17.14 cpi.
    const std::string expected =
        "\x1b@"
        "\x1b"
        "0"
        "\x1bP\x1b\x0f"
        "A" +
        std::string(9, ' ') +
        "B"
        "\r\x0c"
        "\r\nC\r\x0c"
        "\x1bP\x12\x14\x1b"
        "5"
        "\x1b"
        "F"
        "\x1b-0"s;
    EXPECT_EQ(report::encodeDocument(report::Family::Personalizado, doc), raw(expected));
}

TEST(TextPrinter, PclPlacesTextsByRowAndDecipoints) {
    report::Document doc{report::listingSettings(), {}};
    doc.pages = {report::Page{{{3, 10, QStringLiteral("É")}}}};
    const QByteArray bytes = report::encodeDocument(report::Family::HP, doc);
    EXPECT_TRUE(
        bytes.startsWith("\x1b"
                         "E"));
    EXPECT_TRUE(bytes.contains("\x1b(12U"));                    // PC-850 symbol set
    EXPECT_TRUE(bytes.contains("\x1b&a2R\x1b&a540H\x90\x0c"));  // row 2, 9/12 inch
    EXPECT_TRUE(
        bytes.endsWith("\x0c\x1b"
                       "E"));
}

TEST(TextPrinter, GraphicFamilyHasNoBytes) {
    // The graphic family is drawn elsewhere, so the encoder has nothing to give for it.
    EXPECT_TRUE(report::encodeDocument(report::Family::Grafico, twoRowListing()).isEmpty());
}

}  // namespace
