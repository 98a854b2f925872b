/*
 * Drives the report::Preview dialog through its actions, keys and hooks: opening modal on page 1,
 * button shortcuts and tooltips, paging and zoom, search, saving and loading listings, and PDF
 * export. MsgBox runs in test mode, so warnings() reads the texts of the boxes the preview would
 * have shown. Preview::hooks() replace the file dialog with a fixed path through fileName and look
 * into the open dialog through opened. TearDown empties them so that no test sees another's hook.
 */
#include "platform/report/preview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "compare/listing.h"
#include "platform/report/pageview.h"
#include "platform/report/reporterror.h"
#include "platform/report/savefile.h"
#include "platform/ui/msgbox.h"

namespace {

// Row r of the grid holds "Produto<r>" in its description; 200 rows make three pages.
report::Document listing(int rows = 200) {
    // The header row holds "H<c>", column 1 holds "Produto<r> açúcar", and the other columns hold
    // r * 10 + c, so every row contains "açúcar" once.
    return compare::listingDocument(
        [](int c, int r) {
            if (r == 0) return QStringLiteral("H%1").arg(c);
            return c == 1 ? QStringLiteral("Produto%1 açúcar").arg(r) : QString::number(r * 10 + c);
        },
        rows);
}

class PreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
    }
    void TearDown() override {
        report::Preview::hooks() = {};
        ui::MsgBox::reset();
    }
    static QStringList warnings() {
        QStringList out;
        for (const ui::ShownBox& b : ui::MsgBox::shown()) out << b.text;
        return out;
    }
    report::PrinterChoice printer{true, QStringLiteral("x"), report::Family::Grafico};
    QTemporaryDir dir;
};

TEST_F(PreviewTest, OpensModalOnPageOneAtFullSizeAndCloses) {
    int seen = 0;
    // present shows the dialog modally and returns only after it closes, so the hook runs while
    // the dialog is open and calls accept to end it; seen == 1 shows it ran once.
    report::Preview::hooks().opened = [&](report::Preview& p) {
        ++seen;
        EXPECT_TRUE(p.isModal());
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Comparação de Estoque"));
        EXPECT_EQ(p.pageNumber(), 1);
        EXPECT_EQ(p.pageCount(), 3);
        EXPECT_EQ(p.zoom(), 100);
        // The page is drawn: black letters on white paper where line 1 starts.
        const QImage img = p.pageView()->grab().toImage();
        int dark = 0;
        for (int y = 0; y < img.height() / 8; ++y)
            for (int x = 0; x < img.width() / 2; ++x)
                if (qGray(img.pixel(x, y)) < 100) ++dark;
        EXPECT_GT(dark, 50);
        p.accept();
    };
    report::Preview::present(nullptr, listing(), printer);
    EXPECT_EQ(seen, 1);
}

TEST_F(PreviewTest, EveryButtonHasATooltipAndAShortcut) {
    report::Preview p(listing(), printer);
    const struct {
        const char* name;
        QKeySequence key;
    } buttons[] = {
        {"actPrint", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"actSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"actLoad", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"actSearch", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"actSearchNext", QKeySequence(Qt::Key_F3)},
        {"actPdf", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"actMail", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"actNext", QKeySequence(Qt::Key_PageDown)},
        {"actPrevious", QKeySequence(Qt::Key_PageUp)},
        {"actFirst", QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {"actLast", QKeySequence(Qt::CTRL | Qt::Key_End)},
        {"actZoomIn", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {"actZoomOut", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
    };
    for (const auto& b : buttons) {
        QAction* a = p.action(QLatin1String(b.name));
        ASSERT_TRUE(a) << b.name;
        EXPECT_EQ(a->shortcut(), b.key) << b.name;
        // The tooltip must show the shortcut as the platform writes it, such as "Ctrl+P".
        EXPECT_TRUE(a->toolTip().contains(b.key.toString(QKeySequence::NativeText))) << b.name;
    }
}

TEST_F(PreviewTest, PagesAndZoomFollowTheButtonsAndKeys) {
    report::Preview p(listing(), printer);
    p.show();
    // The window must be active before keyClick, or the shortcuts do not fire.
    QApplication::setActiveWindow(&p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    QTest::keyClick(&p, Qt::Key_PageDown);
    EXPECT_EQ(p.pageNumber(), 2);
    QTest::keyClick(&p, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(p.pageNumber(), 3);
    EXPECT_FALSE(p.action(QStringLiteral("actNext"))->isEnabled());
    // A page past the end is clamped to the last page, 3.
    p.goToPage(99);
    EXPECT_EQ(p.pageNumber(), 3);
    p.action(QStringLiteral("actFirst"))->trigger();
    EXPECT_EQ(p.pageNumber(), 1);
    const int width = p.pageView()->width();
    // Each step changes the zoom by 25: 100 goes to 125, and two steps out give 75.
    QTest::keyClick(&p, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(p.zoom(), 125);
    EXPECT_GT(p.pageView()->width(), width);
    p.action(QStringLiteral("actZoomOut"))->trigger();
    p.action(QStringLiteral("actZoomOut"))->trigger();
    EXPECT_EQ(p.zoom(), 75);
}

TEST_F(PreviewTest, SearchGoesToTheWordsPageAndMarksIt) {
    report::Preview p(listing(), printer);
    p.show();
    // Row 100 is the 14th row of page 2 (page 1 holds rows 1 to 86), on line 15.
    ASSERT_TRUE(p.find(QStringLiteral("produto100")));
    EXPECT_EQ(p.pageNumber(), 2);
    // Hit.page is a 0-based index into the document's pages, while pageNumber is 1-based.
    const report::Hit first = *p.currentHit();
    EXPECT_EQ(p.document().pages.at(first.page).texts.at(first.text).line, 15);
    EXPECT_FALSE(p.pageView()->markRect().isEmpty());
    // F3: the next place ("Produto1000" does not exist; "açúcar" is on every row).
    ASSERT_TRUE(p.find(QStringLiteral("AÇÚCAR")));
    EXPECT_EQ(p.pageNumber(), 1);
    ASSERT_TRUE(p.findNext());
    EXPECT_EQ(p.currentHit()->page, 0);
    EXPECT_EQ(p.document().pages.at(0).texts.at(p.currentHit()->text).line, 4);
    // After the last place it starts over from the top.
    ASSERT_TRUE(p.find(QStringLiteral("produto200 ")));
    EXPECT_EQ(p.pageNumber(), 3);
    ASSERT_TRUE(p.findNext());
    EXPECT_EQ(*p.currentHit(), *report::findWord(p.document(), QStringLiteral("produto200 ")));
    EXPECT_TRUE(warnings().isEmpty());

    // A word with no match returns false and shows exactly one box.
    EXPECT_FALSE(p.find(QStringLiteral("inexistente")));
    EXPECT_EQ(warnings(), QStringList{QStringLiteral("\"inexistente\" não foi encontrado.")});
}

TEST_F(PreviewTest, SavedListingLoadsBackAsTheSamePages) {
    const report::Document original = listing();
    const QString path = dir.filePath(QStringLiteral("lista.rel"));
    QString suggested;
    // The hook records the suggested name and returns the temporary path in place of a dialog.
    report::Preview::hooks().fileName = [&](const QString& s) {
        suggested = s;
        return path;
    };
    {
        // The preview that saved is destroyed before the file is loaded, so the pages read back
        // come only from the file.
        report::Preview p(original, printer);
        p.action(QStringLiteral("actSave"))->trigger();
    }
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/Comparação de Estoque.rel")));
    // This preview starts on a one-page listing; loading replaces its pages and title with the
    // file's and moves it back to page 1.
    report::Preview other(listing(3), printer);
    other.goToPage(1);
    other.action(QStringLiteral("actLoad"))->trigger();
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
    EXPECT_EQ(other.pageCount(), 3);
    EXPECT_EQ(other.document().pages, original.pages);
    EXPECT_EQ(other.document().settings.title, original.settings.title);
    EXPECT_EQ(other.pageNumber(), 1);
}

TEST_F(PreviewTest, ABadFileIsRefusedAndTheListingStays) {
    const QString path = dir.filePath(QStringLiteral("bad.rel"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ICLISTING\t1\npage\ntext\t2\tdez\tx\nend\n");
    f.close();
    report::Preview::hooks().fileName = [&](const QString&) { return path; };
    report::Preview p(listing(), printer);
    p.action(QStringLiteral("actLoad"))->trigger();
    EXPECT_EQ(warnings(), QStringList{QStringLiteral(
                              "O arquivo não é um relatório gravado válido (linha 3: número "
                              "inválido \"dez\").")});
    // The failed load keeps the three pages already shown.
    EXPECT_EQ(p.pageCount(), 3);
    // Not our format at all, and a file cut short.
    EXPECT_THROW(report::loadDocument("%PDF-1.4\n"), report::ReportError);
    // A file that ends after "page", with no "end", is refused as well.
    EXPECT_THROW(report::loadDocument("ICLISTING\t1\npage\n"), report::ReportError);
}

TEST_F(PreviewTest, PdfButtonWritesASearchablePdf) {
    const QString path = dir.filePath(QStringLiteral("l.pdf"));
    report::Preview::hooks().fileName = [&](const QString&) { return path; };
    report::Preview p(listing(), printer);
    // Ctrl+E may not reach the action when the window is not shown and active, so the action is
    // triggered directly if no file was written.
    QTest::keyClick(&p, Qt::Key_E, Qt::ControlModifier);
    if (!QFile::exists(path)) p.action(QStringLiteral("actPdf"))->trigger();
    ASSERT_TRUE(QFile::exists(path));
    QProcess text;
    // pdftotext must find "Produto200 açúcar" with its accents, which shows that the PDF holds
    // text that can be extracted, not only drawn shapes.
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("Produto200 açúcar")));
}

}  // namespace
