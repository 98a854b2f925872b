/*
 * Checks the window's print buttons: each hands the preview a document built only from its own
 * grid's listed rows, placed by line and column. A hook installed in SetUp records the previewed
 * document and caption and accepts the preview at once, so no dialog waits. TearDown removes the
 * hook and requires that no message box appeared.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "app/mainwindow.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/stringgrid.h"

namespace {

// The "IMPRIMIR" buttons on a window whose grids were filled as a comparison fills them; the
// preview is looked at and closed as soon as it is up.
class ListingWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
        form = std::make_unique<MainWindow>();
        // Runs when a preview opens: it keeps the document for at() and the caption, then accepts,
        // which closes the preview so the button click returns.
        report::Preview::hooks().opened = [this](report::Preview& p) {
            shown = p.document();
            caption = p.windowTitle();
            p.accept();
        };
    }
    void TearDown() override {
        report::Preview::hooks() = {};
        EXPECT_TRUE(ui::MsgBox::shown().isEmpty());
        ui::MsgBox::reset();
    }
    // Row 0 gets the five header texts and each row r from 1 to rows gets "r.c" in column c;
    // setCell takes the column first.
    static void fill(ui::StringGrid* g, const QStringList& header, int rows) {
        for (int c = 0; c < 5; ++c) g->setCell(c, 0, header.at(c));
        for (int r = 1; r <= rows; ++r)
            for (int c = 0; c < 5; ++c) g->setCell(c, r, QStringLiteral("%1.%2").arg(r).arg(c));
    }
    // Searches one page of the last previewed document for the text placed at that line and
    // column. An empty result means nothing was placed there, which the tests use to prove a row
    // was left out. It needs shown to hold a document.
    QString at(int page, int line, int column) const {
        for (const report::PlacedText& t : shown->pages.at(page).texts)
            if (t.line == line && t.column == column) return t.text;
        return {};
    }
    std::unique_ptr<MainWindow> form;
    std::optional<report::Document> shown;
    QString caption;
};

TEST_F(ListingWindow, EachButtonPrintsTheRowsItsOwnGridListed) {
    fill(form->part<ui::StringGrid>("StringGridSessao"),
         {"CÓDIGO", "DESCRIÇÃO", "P.ZELVAN", "P.MIROVA", "DIFERENÇA"}, 10);
    form->part<ui::StringGrid>("StringGridSessao")
        ->setListedRows(3);  // rows 4 to 10 are left over from an earlier run
    fill(form->part<ui::StringGrid>("StringGrid1"),
         {"CÓDIGO", "DESCRIÇÃO", "E.ZELVAN", "E.MIROVA", "DIFERENÇA"}, 90);
    form->part<ui::StringGrid>("StringGrid1")->setListedRows(87);

    QTest::mouseClick(form->part<QPushButton>("Button16"), Qt::LeftButton);
    ASSERT_TRUE(shown);
    EXPECT_EQ(caption, QStringLiteral("Comparação de Estoque"));
    ASSERT_EQ(shown->pageCount(), 1);
    EXPECT_EQ(at(0, 1, 70), QStringLiteral("P.ZELVAN"));
    EXPECT_EQ(at(0, 2, 90), QStringLiteral("DIFERENÇA"));
    EXPECT_EQ(at(0, 5, 10), QStringLiteral("3.1"));
    EXPECT_EQ(at(0, 6, 10), QString());

    shown.reset();
    QTest::mouseClick(form->part<QPushButton>("Button14"), Qt::LeftButton);
    ASSERT_TRUE(shown);
    EXPECT_EQ(caption, QStringLiteral("Comparação de Estoque"));
    ASSERT_EQ(shown->pageCount(), 2);
    EXPECT_EQ(at(1, 1, 80), QStringLiteral("E.MIROVA"));
    EXPECT_EQ(at(1, 2, 1), QStringLiteral("87.0"));
    EXPECT_FALSE(form->listingReport().isOpen());
}

TEST_F(ListingWindow, BeforeAnyComparisonTheHeaderAlone) {
    QTest::mouseClick(form->part<QPushButton>("Button14"), Qt::LeftButton);
    ASSERT_TRUE(shown);
    // The grid's header is still empty before a comparison wrote it: nothing to place.
    EXPECT_EQ(shown->pageCount(), 0);
    form->part<ui::StringGrid>("StringGridSessao")->setCell(0, 0, QStringLiteral("CÓDIGO"));
    shown.reset();
    QTest::mouseClick(form->part<QPushButton>("Button16"), Qt::LeftButton);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->pageCount(), 1);
    EXPECT_EQ(at(0, 1, 1), QStringLiteral("CÓDIGO"));
    EXPECT_EQ(at(0, 2, 1), QStringLiteral("CÓDIGO"));
    EXPECT_EQ(shown->pages.at(0).texts.size(), 2);
}

TEST_F(ListingWindow, PdfWithoutThePreview) {
    fill(form->part<ui::StringGrid>("StringGridSessao"),
         {"CÓDIGO", "DESCRIÇÃO", "P.ZELVAN", "P.MIROVA", "DIFERENÇA"}, 5);
    form->part<ui::StringGrid>("StringGridSessao")->setListedRows(5);
    const QString path = QDir::temp().filePath(QStringLiteral("listing_window_test.pdf"));
    form->writeListingPdf(form->part<ui::StringGrid>("StringGridSessao"), path);
    EXPECT_FALSE(shown);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file starts with these five bytes; shown stayed empty, so no preview opened.
    EXPECT_TRUE(f.read(5) == "%PDF-");
    f.remove();
}

}  // namespace
