#include "platform/report/families.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* printer;
    report::Family family;
};

// The keyword list decides from the top: graphic lines come before the text printers' ones, so
// an inkjet whose name also holds "EPSON" is printed graphically.
TEST(PrinterFamily, ChosenFromTheNameByTheFirstMatchingLine) {
    using F = report::Family;
    const Case cases[] = {
        {"EPSON Stylus C92", F::Grafico},  // STYLUS (graphic) before EPSON
        {"Epson LX-300+", F::Epson},       // any letter case
        {"LX-300", F::Epson},
        {"lx-300 na copa", F::Epson},
        {"Generic Text-Only", F::Epson},  // GENERIC
        {"OKIDATA ML320", F::Epson},
        {"HP LaserJet 1020", F::Grafico},  // HP
        {"Xerox PCL6", F::HP},             // PCL
        {"RIMA XT-180", F::Rima},
        {"Emilia PLUS", F::Rima},
        {"DR700", F::Grafico},         // DARUMA: not a family the list may select
        {"Daruma DR700", F::Grafico},  // DR700 comes before DARUMA=BOBINA
        {"DARUMA FS600", F::Bobina},
        {"Bematech MP-4200", F::Bobina},
        {"SWEDA SI-300", F::Bobina},
        {"Brother DCP-L2540", F::Grafico},  // no keyword at all
        {"", F::Grafico},
        {"USB001 Epson", F::Grafico},  // USB (graphic) before EPSON
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::familyFor(QString::fromUtf8(c.printer)), c.family)
            << c.printer << " gave "
            << report::familyName(report::familyFor(c.printer)).toStdString();
}

TEST(PrinterFamily, CommentsAndLinesWithoutEqualsAreSkipped) {
    const QStringList mapping = {
        QStringLiteral("//EPSON=EPSON"),  // a comment, though it looks like a line
        QStringLiteral("EPSON"),          // no "=": skipped
        QStringLiteral("ESC=CUSTOM"),
        QStringLiteral("LX=escp"),  // the family word in any case
        QStringLiteral("NOVA=WINDOWS"),
    };
    EXPECT_EQ(report::familyFor(QStringLiteral("Epson LX"), mapping), report::Family::Epson);
    EXPECT_EQ(report::familyFor(QStringLiteral("ESC 9"), mapping), report::Family::Personalizado);
    EXPECT_EQ(report::familyFor(QStringLiteral("Nova LX"), mapping), report::Family::Epson);
    EXPECT_EQ(report::familyFor(QStringLiteral("Nova"), mapping), report::Family::Grafico);
}

TEST(PrinterFamily, TheListHasItsFortyLines) {
    EXPECT_EQ(report::defaultMapping().size(), 40);
    EXPECT_EQ(report::defaultMapping().at(16), QStringLiteral("LX-300=EPSON"));
    EXPECT_EQ(report::defaultMapping().at(35), QStringLiteral("DR700=DARUMA"));
}

}  // namespace
