// Reading a saved listing back takes only an ordinary file of a bounded size: devices, pipes,
// folders and oversized files are refused with a sentence, without blocking the window and
// without the memory the file would take.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "compare/listing.h"
#include "platform/report/preview.h"
#include "platform/report/regularfile.h"
#include "platform/report/reporterror.h"
#include "platform/report/savefile.h"
#include "platform/ui/msgbox.h"
#include "support/printers.h"

namespace {

// The peak of this process's resident memory since the last reset, in MB.
qint64 peakMegabytes() {
    // Reads VmHWM from /proc/self/status, which is given in kB, and shifts by 10 to get MB:
    // "VmHWM: 20480 kB" gives 20. It returns -1 when the file cannot be opened or has no such
    // line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').at(0).toLongLong() >> 10;
    return -1;
}
// On Linux, writing "5" to clear_refs resets the peak resident size that VmHWM reports, so each
// measurement covers only what follows it.
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(refs.open(QIODevice::WriteOnly));
    refs.write("5");
}

// Test mode makes MsgBox record its boxes instead of showing them. TearDown empties Preview's
// hooks so that a fileName hook from one test does not reach the next.
class ListingFile : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
    }
    void TearDown() override {
        report::Preview::hooks() = {};
        ui::MsgBox::reset();
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // Each test gets its own temporary folder, which is removed along with the fixture.
    QTemporaryDir dir;
};

TEST_F(ListingFile, WhatIsNotAnOrdinaryFileOfBoundedSizeIsRefusedAtOnce) {
    // A named pipe: opening it for reading blocks until a writer appears, so it has to be refused
    // before it is opened.
    ASSERT_EQ(::mkfifo(path("fila").toLocal8Bit().constData(), 0600), 0);
    // The links check that the file's kind is judged by the link's target: fila.rel is refused as
    // a pipe and zeros.rel as a device.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zeros.rel")));
    ASSERT_TRUE(QFile::link(path("fila"), path("fila.rel")));
    QFile big(path("grande.rel"));  // sparse: no disk taken
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte past the limit; the file is only resized, so it takes no disk and its size comes
    // from the file system alone.
    ASSERT_TRUE(big.resize(report::kMaxListingFileBytes + 1));
    big.close();
    const struct {
        QString file;
        QString refusal;
    } cases[] = {
        {path("fila"), "\"%1\" é um pipe (FIFO), não um relatório gravado; nada foi lido dele"},
        {path("fila.rel"), "\"%1\" é um pipe (FIFO), não um relatório gravado; nada foi lido dele"},
        {path("zeros.rel"),
         "\"%1\" é um dispositivo, não um relatório gravado; nada foi lido dele"},
        {QStringLiteral("/dev/urandom"),
         "\"%1\" é um dispositivo, não um relatório gravado; nada foi lido dele"},
        {dir.path(), "\"%1\" é uma pasta, não um relatório gravado"},
        {path("grande.rel"),
         "O arquivo \"%1\" tem 33 MB, mais que os 32 MB que um relatório gravado pode ter; não foi "
         "lido"},
        {path("nenhum.rel"),
         "Não foi possível ler o arquivo \"%1\": " + QString::fromLocal8Bit(std::strerror(ENOENT))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The peak is reset for each case, so the 4 MB bound measures only this refusal; reading
        // /dev/zero or the oversized file would go far past it.
        resetPeak();
        const qint64 before = peakMegabytes();
        try {
            report::loadDocumentFile(c.file);
            ADD_FAILURE() << "read";
        } catch (const report::ReportError& e) {
            EXPECT_EQ(e.message(), c.refusal.arg(c.file));
        }
        EXPECT_LT(peakMegabytes() - before, 4) << "memory taken by a refused file";
    }
}

// readRegularFile has to count the bytes it actually reads instead of trusting the size the file
// reports: /proc/self/status fits under 1 MiB, but past 16 bytes the over-limit refusal is thrown.
TEST_F(ListingFile, AFileLargerThanItsSizeSaysIsCutAtTheLimit) {
    // Files under /proc say they are empty and give what they hold: never more than asked.
    const QByteArray small = report::readRegularFile(QStringLiteral("/proc/self/status"), 1 << 20);
    EXPECT_TRUE(small.startsWith("Name:"));
    try {
        report::readRegularFile(QStringLiteral("/proc/self/status"), 16);
        ADD_FAILURE() << "read past the limit";
    } catch (const report::ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("que um relatório gravado pode ter")))
            << e.message().toStdString();
    }
}

TEST_F(ListingFile, TheLargestComparisonListingFitsAndReadsBack) {
    // Every one of 100,000 products differing, with the widest texts the listing keeps.
    const report::Document doc = compare::listingDocument(
        [](int c, int r) {
            // Column 1 is padded to 60 characters and the others are 10-digit numbers, so all
            // 100,000 rows are at their widest.
            return c == 1
                       ? QStringLiteral("Descrição do produto %1 ").arg(r).leftJustified(60, u'x')
                       : QString::number(1000000000 + r);
        },
        100000);
    const QString file = path("lista.rel");
    report::saveDocumentFile(doc, file);
    const qint64 size = QFileInfo(file).size();
    // The saved file must stay under about half the limit, with 2 MB of room, so a listing this
    // size is accepted when read back.
    EXPECT_LT(size * 2, report::kMaxListingFileBytes + (qint64(2) << 20)) << size;
    resetPeak();
    const qint64 before = peakMegabytes();
    const report::Document back = report::loadDocumentFile(file);
    EXPECT_EQ(back.pages, doc.pages);
    // The bytes read and the pages they become, not several copies of the file.
    EXPECT_LT(peakMegabytes() - before, 6 * (size >> 20)) << "file of " << (size >> 20) << " MB";
}

TEST_F(ListingFile, ThePreviewSaysWhyAndKeepsItsListing) {
    ASSERT_EQ(::mkfifo(path("fila").toLocal8Bit().constData(), 0600), 0);
    // The fileName hook stands in for the file dialog and returns the pipe.
    report::Preview::hooks().fileName = [this](const QString&) { return path("fila"); };
    report::PrinterChoice printer{true, QStringLiteral("x"), report::Family::Grafico};
    const report::Document doc =
        compare::listingDocument([](int, int r) { return QString::number(r); }, 200);
    report::Preview preview(doc, printer);
    // The load action returns because the pipe is refused before it is opened; the refusal appears
    // as one box and the listing already shown is kept.
    preview.action(QStringLiteral("actLoad"))->trigger();
    ASSERT_EQ(ui::MsgBox::shown().size(), 1);
    EXPECT_EQ(
        ui::MsgBox::shown()[0].text,
        QStringLiteral("\"%1\" é um pipe (FIFO), não um relatório gravado; nada foi lido dele")
            .arg(path("fila")));
    EXPECT_EQ(preview.document().pages, doc.pages);
}

}  // namespace
