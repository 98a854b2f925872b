/*
 * Checks that writePdf places each text of a listing at its column and line, scaled to fit A4, and
 * that an unwritable path fails with a ReportError. wordsOf runs pdftotext -bbox, parses its words
 * and their boxes with a regular expression, and numbers the pages by counting the page tags that
 * come before each word. columnX and lineTop turn the listing's character grid into the points the
 * PDF should use, and the test checks each expected word's page, vertical band, left edge and
 * width against them.
 */
#include "platform/report/pdf.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "compare/listing.h"
#include "platform/report/reporterror.h"

namespace {

struct Word {
    int page;
    // Page is 1-based, because the counter is raised at each page tag before that page's words are
    // read.
    double xMin, yMin, xMax, yMax;
    QString text;
};

// The words of a PDF with their boxes in points from the page's top-left corner.
QVector<Word> wordsOf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // pdftotext gets 30 seconds; its stderr is printed if it exits with an error.
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // One pattern matches either a page tag or a word element, and the matches come in document
    // order, so each word is counted on the right page.
    static const QRegularExpression re(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QVector<Word> out;
    int page = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        out.append({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                    m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
    }
    return out;
}

// A4 inside 5 mm margins is narrower than the 8-inch text area: everything is scaled to fit.
constexpr double kMargin = 5 / 25.4 * 72;
// A4 is 595.2756 points wide and the text area is 8 inches, or 576 points, so kScale ≈ (595.28 −
// 28.35) / 576 ≈ 0.984.
constexpr double kScale = (595.2756 - 2 * kMargin) / 576.0;
// Column 10 starts at 14.17 + 9 * 6 * 0.984 ≈ 67.3 points.
double columnX(int c) {
    return kMargin + (c - 1) * 6.0 * kScale;  // 1/12 inch
}
double lineTop(int l) {
    return kMargin + (l - 1) * 9.0 * kScale;  // 1/8 inch
}

TEST(Pdf, TextsLandInTheirColumnsAndLines) {
    const QStringList header = {QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"),
                                QStringLiteral("P.ZELVAN"), QStringLiteral("P.MIROVA"),
                                QStringLiteral("DIFERENÇA")};
    // Row 0 is the header; in the other rows, cell (r, c) holds "w<r>x<c>", and column 0 is the
    // first one printed.
    const auto cell = [&](int c, int r) {
        return r == 0 ? header.value(c) : QStringLiteral("w%1x%2").arg(r).arg(c);
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("l.pdf"));
    report::writePdf(compare::listingDocument(cell, 87), path);
    const QVector<Word> words = wordsOf(path);

    struct Want {
        QString text;
        int page, line, column;
    };
    const Want wants[] = {
        {QStringLiteral("CÓDIGO"), 1, 1, 1},    {QStringLiteral("DESCRIÇÃO"), 1, 2, 10},
        {QStringLiteral("P.ZELVAN"), 1, 1, 70}, {QStringLiteral("DIFERENÇA"), 1, 2, 90},
        {QStringLiteral("w1x0"), 1, 3, 1},      {QStringLiteral("w1x1"), 1, 3, 10},
        {QStringLiteral("w86x3"), 1, 88, 80},   {QStringLiteral("w86x4"), 1, 88, 90},
        {QStringLiteral("P.MIROVA"), 2, 1, 80}, {QStringLiteral("w87x2"), 2, 2, 70},
    };
    for (const Want& w : wants) {
        const auto it = std::find_if(words.begin(), words.end(), [&](const Word& x) {
            // A word belongs to a line when its vertical centre falls between the tops of that
            // line and the next.
            return x.text == w.text && x.page == w.page &&
                   (x.yMin + x.yMax) / 2 > lineTop(w.line) &&
                   (x.yMin + x.yMax) / 2 < lineTop(w.line + 1);
        });
        ASSERT_NE(it, words.end())
            << w.text.toStdString() << " not on page " << w.page << " line " << w.line;
        EXPECT_NEAR(it->xMin, columnX(w.column), 0.6) << w.text.toStdString();
        // 17.14 characters per inch.
        EXPECT_NEAR(it->xMax - it->xMin, w.text.size() * 72 / (120.0 / 7) * kScale, 0.6)
            << w.text.toStdString();
    }
    // The last word is on page 2, so 87 rows spill onto a second page.
    EXPECT_EQ(words.last().page, 2);
}

TEST(Pdf, UnwritablePathIsAClearError) {
    try {
        report::writePdf(compare::listingDocument([](int, int) { return QStringLiteral("x"); }, 1),
                         QStringLiteral("/nonexistent/dir/x.pdf"));
        FAIL() << "no error";
    } catch (const report::ReportError& e) {
        // The message has to name the path that could not be written.
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nonexistent/dir/x.pdf")));
    }
}

}  // namespace
