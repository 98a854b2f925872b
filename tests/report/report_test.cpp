/*
 * Checks the listing report's life cycle through a capture harness: open, print texts at line and
 * column places, start new pages, then close, which hands the finished document to a presenter
 * instead of a screen. The cases show which places a page keeps, how the page count is trimmed,
 * what a second open reports, that abandon and a failing presenter both leave the report closed,
 * and that the printer is looked up only once.
 */
#include "platform/report/report.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A report whose closed listings are kept here instead of shown, on a printer named by the test.
struct Captured {
    report::Report r;
    // Empty until a close hands over its document; the PrinterChoice the presenter receives is
    // left as it is.
    std::optional<report::Document> shown;
    QStringList notices;
    QString printer = QStringLiteral("Epson LX-300");
    // Counts calls to the default-printer lookup, so a test can show that a second listing makes
    // none.
    int lookups = 0;

    Captured() {
        r.setPresenter(
            [this](report::Document&& d, report::PrinterChoice&) { shown = std::move(d); });
        r.setNotice([this](const QString& n) { notices << n; });
        r.setDefaultPrinterLookup([this] {
            ++lookups;
            return printer;
        });
    }
};

TEST(Report, PlacesTextsAndDropsWhatFallsOutside) {
    Captured c;
    c.r.open();
    c.r.print(1, 1, QStringLiteral("a"));
    c.r.print(999, 96, QStringLiteral("b"));  // the last places a page holds
    c.r.print(0, 5, QStringLiteral("x"));
    c.r.print(1000, 5, QStringLiteral("x"));
    c.r.print(5, 0, QStringLiteral("x"));
    c.r.print(5, 97, QStringLiteral("x"));
    // An empty text is dropped as well, which leaves the page with just the two texts in `want`.
    c.r.print(6, 6, QString());
    c.r.close();
    ASSERT_TRUE(c.shown);
    // No settings were given, so the title comes from the settings the report applies by itself.
    EXPECT_EQ(c.shown->settings.title, QStringLiteral("Comparação de Estoque"));
    ASSERT_EQ(c.shown->pageCount(), 1);
    const QVector<report::PlacedText> want = {{1, 1, QStringLiteral("a")},
                                              {999, 96, QStringLiteral("b")}};
    EXPECT_EQ(c.shown->pages.at(0).texts, want);
    EXPECT_FALSE(c.r.isOpen());
}

TEST(Report, PageCountEndsAtTheLastPageHoldingAText) {
    Captured c;
    c.r.open();
    c.r.print(1, 1, QStringLiteral("p1"));
    c.r.newPage();
    c.r.newPage();
    c.r.print(2, 1, QStringLiteral("p3"));
    c.r.newPage();
    c.r.newPage();
    c.r.close();
    ASSERT_TRUE(c.shown);
    // Page 3 holds the last text, so the two trailing newPage() calls add nothing, while the empty
    // page 2 between texts stays.
    ASSERT_EQ(c.shown->pageCount(), 3);
    EXPECT_TRUE(c.shown->pages.at(1).texts.isEmpty());
    EXPECT_EQ(c.shown->pages.at(2).texts.at(0).text, QStringLiteral("p3"));

    // A listing with nothing placed has no page at all.
    c.r.open();
    c.r.newPage();
    c.r.close();
    // Reopening after a close starts with no pages, and a new page with no text on it still counts
    // as zero.
    EXPECT_EQ(c.shown->pageCount(), 0);
}

TEST(Report, OpeningAnOpenListingSaysSoAndKeepsIt) {
    Captured c;
    c.r.open();
    c.r.print(1, 1, QStringLiteral("first"));
    // The second open only raises the notice: the first listing stays open and takes the next
    // text, so close shows both texts on one page.
    c.r.open();
    c.r.print(2, 1, QStringLiteral("second"));
    EXPECT_EQ(c.notices,
              QStringList{QStringLiteral("Erro #01 - (ABRIR) Relatório já foi aberto...")});
    c.r.close();
    ASSERT_TRUE(c.shown);
    EXPECT_EQ(c.shown->pages.at(0).texts.size(), 2);
}

TEST(Report, AbandonedListingIsGoneAndTheNextStartsClean) {
    Captured c;
    c.r.open();
    c.r.print(1, 1, QStringLiteral("lost"));
    c.r.abandon();
    EXPECT_FALSE(c.r.isOpen());
    // Abandon presents nothing.
    EXPECT_FALSE(c.shown);
    c.r.open();
    c.r.print(1, 1, QStringLiteral("kept"));
    c.r.close();
    // No notice: abandon left the report closed, so the next open is a fresh one rather than a
    // repeated one.
    EXPECT_TRUE(c.notices.isEmpty());
    ASSERT_EQ(c.shown->pageCount(), 1);
    EXPECT_EQ(c.shown->pages.at(0).texts.size(), 1);
}

TEST(Report, ClosingDiscardsTheListingEvenWhenPresentingFails) {
    Captured c;
    c.r.setPresenter(
        [](report::Document&&, report::PrinterChoice&) { throw std::runtime_error("no screen"); });
    c.r.open();
    c.r.print(1, 1, QStringLiteral("x"));
    // The presenter's exception passes out of close(), yet the report is already closed
    // afterwards.
    EXPECT_THROW(c.r.close(), std::runtime_error);
    EXPECT_FALSE(c.r.isOpen());
}

TEST(Report, PrinterFamilyIsChosenAtTheFirstListingOnly) {
    Captured c;
    EXPECT_FALSE(c.r.printer().chosen);
    c.r.open();
    c.r.close();
    // The first close asks the lookup for a name and derives the family from it.
    EXPECT_EQ(c.r.printer().name, QStringLiteral("Epson LX-300"));
    EXPECT_EQ(c.r.printer().family, report::Family::Epson);
    c.printer = QStringLiteral("HP DeskJet");
    c.r.open();
    c.r.close();
    // A new answer from the lookup changes nothing, because the second close never calls it.
    EXPECT_EQ(c.lookups, 1);
    EXPECT_EQ(c.r.printer().family, report::Family::Epson);
}

}  // namespace
