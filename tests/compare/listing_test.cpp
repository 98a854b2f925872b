#include "compare/listing.h"

#include <gtest/gtest.h>

#include <QMap>

#include "platform/report/report.h"
#include "support/printers.h"

namespace {

// The five header cells, returned by the cell function for row 0.
const QStringList kHeader = {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"),
                             QStringLiteral("E.ZELVAN"), QStringLiteral("E.MIROVA"),
                             QStringLiteral("DIFERENÇA")};

// A grid with the header in row 0 and "r<row>c<col>" in the listed rows.
QString cell(int col, int row) {
    // QStringList::value gives an empty string for a column past the fifth.
    if (row == 0) return kHeader.value(col);
    return QStringLiteral("r%1c%2").arg(row).arg(col);
}

// The texts of one line of a page, by column.
QMap<int, QString> lineOf(const report::Page& page, int line) {
    // Keyed by column. A second text on the same line and column would replace the first.
    QMap<int, QString> out;
    for (const report::PlacedText& t : page.texts)
        if (t.line == line) out.insert(t.column, t.text);
    return out;
}

QMap<int, QString> headerLine() {
    // The start columns of the five cells, in header order.
    return {
        {1, kHeader[0]}, {10, kHeader[1]}, {70, kHeader[2]}, {80, kHeader[3]}, {90, kHeader[4]}};
}

QMap<int, QString> rowLine(int row) {
    QMap<int, QString> out;
    // The same start columns as headerLine, filled with the row's own cells.
    const int cols[] = {1, 10, 70, 80, 90};
    for (int c = 0; c < 5; ++c) out.insert(cols[c], cell(c, row));
    return out;
}

int lastLine(const report::Page& page) {
    // Gives 0 for a page with no texts.
    int last = 0;
    for (const report::PlacedText& t : page.texts) last = std::max(last, t.line);
    return last;
}

TEST(Listing, ThreeRowsOnOnePageUnderTheHeaderTwice) {
    const report::Document d = compare::listingDocument(cell, 3);
    ASSERT_EQ(d.pageCount(), 1);
    const report::Page& p = d.pages.at(0);
    EXPECT_EQ(lineOf(p, 1), headerLine());
    EXPECT_EQ(lineOf(p, 2), headerLine());
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(lineOf(p, row + 2), rowLine(row)) << row;
    EXPECT_EQ(lastLine(p), 5);
    // Five lines of five texts each: two header lines and three rows.
    EXPECT_EQ(p.texts.size(), 5 * 5);
}

TEST(Listing, EightySixRowsFillPageOneExactly) {
    const report::Document d = compare::listingDocument(cell, 86);
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(lineOf(d.pages.at(0), 88), rowLine(86));
}

TEST(Listing, TheEightySeventhRowGoesUnderTheHeaderOfPageTwo) {
    const report::Document d = compare::listingDocument(cell, 87);
    ASSERT_EQ(d.pageCount(), 2);
    const report::Page& p2 = d.pages.at(1);
    EXPECT_EQ(lineOf(p2, 1), headerLine());
    EXPECT_EQ(lineOf(p2, 2), rowLine(87));
    EXPECT_EQ(lastLine(p2), 2);
    // One header line and one row, five texts each.
    EXPECT_EQ(p2.texts.size(), 2 * 5);

    // Later pages hold 87 rows each: row 173 is the last line of page 2, 174 opens page 3.
    const report::Document d3 = compare::listingDocument(cell, 174);
    ASSERT_EQ(d3.pageCount(), 3);
    EXPECT_EQ(lineOf(d3.pages.at(1), 88), rowLine(173));
    EXPECT_EQ(lineOf(d3.pages.at(2), 2), rowLine(174));
}

TEST(Listing, NothingListedPrintsTheHeaderAlone) {
    const report::Document d = compare::listingDocument(cell, 0);
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(lineOf(d.pages.at(0), 1), headerLine());
    EXPECT_EQ(lineOf(d.pages.at(0), 2), headerLine());
    EXPECT_EQ(lastLine(d.pages.at(0)), 2);
}

TEST(Listing, EachTextIsCutWhereTheNextColumnStarts) {
    const QString longText = QString(100, QLatin1Char('x'));
    const report::Document d =
        compare::listingDocument([&](int, int row) { return row == 0 ? QString() : longText; }, 1);
    const QMap<int, QString> line = lineOf(d.pages.at(0), 3);
    // The widths come from the column starts: 10 − 1 = 9, 70 − 10 = 60, 80 − 70 = 10 and 90 − 80 =
    // 10. The last column is also held to 10.
    EXPECT_EQ(line.value(1).size(), 9);
    EXPECT_EQ(line.value(10).size(), 60);
    EXPECT_EQ(line.value(70).size(), 10);
    EXPECT_EQ(line.value(80).size(), 10);
    EXPECT_EQ(line.value(90).size(), 10);
    // Empty cells place nothing, but their rows keep their lines.
    EXPECT_TRUE(lineOf(d.pages.at(0), 1).isEmpty());
}

TEST(Listing, AFailingCellLeavesNoListingOpen) {
    report::Report r;
    int shown = 0;
    // An empty default printer. The presenter only counts, so no document is shown.
    r.setDefaultPrinterLookup([] { return QString(); });
    r.setPresenter([&](report::Document&&, report::PrinterChoice&) { ++shown; });
    const auto failing = [](int, int row) -> QString {
        // Row 1 has already been placed when row 2 throws, so the listing fails after it has
        // begun.
        if (row == 2) throw std::runtime_error("grid gone");
        return QStringLiteral("x");
    };
    EXPECT_THROW(compare::printListing(r, failing, 5), std::runtime_error);
    // After the throw the report is closed and nothing was presented. A second listing with a
    // working cell function then prints and is presented once.
    EXPECT_FALSE(r.isOpen());
    EXPECT_EQ(shown, 0);
    compare::printListing(r, cell, 1);
    EXPECT_EQ(shown, 1);
}

}  // namespace
