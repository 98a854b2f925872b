/*
 * Runs the report's spooler code against a private scheduler started for each test. SetUp points
 * CUPS clients at the scheduler's socket and TearDown points them back at the default, and each
 * job's bytes are read from the file the queue's backend writes. The cases cover raw jobs, the
 * default printer, an unknown queue, printing from the preview through a stubbed print dialog,
 * page ranges and a paused queue. Message boxes are collected in test mode so they can be read
 * back through shown().
 */
#include "platform/report/spooler.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include "compare/listing.h"
#include "platform/report/preview.h"
#include "platform/report/printing.h"
#include "platform/report/textprinter.h"
#include "platform/ui/msgbox.h"
#include "support/privatecups.h"

namespace {

// The queue's name holds "EPSON", so picking it in the print dialog makes the family Epson.
const QString kQueue = QStringLiteral("EPSON_LX300_test");

class Spooler : public ::testing::Test {
  protected:
    void SetUp() override {
        cups = std::make_unique<PrivateCups>(kQueue);
        // This comes before any CUPS call of the test, so that later calls on this thread reach
        // the private scheduler and not the system's.
        cupsSetServer(cups->socket().toLocal8Bit().constData());
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
    }
    void TearDown() override {
        // Clears the preview hooks so that a stubbed print dialog does not carry over into the
        // next test.
        report::Preview::hooks() = {};
        // Goes back to the default server before the scheduler is stopped.
        cupsSetServer(nullptr);
        cups.reset();
        ui::MsgBox::reset();
    }
    std::unique_ptr<PrivateCups> cups;
};

// Builds a comparison listing of `rows` rows: row 0 holds the header, and every other cell carries
// its row and column number after an accented letter, so that any change in encoding shows up.
report::Document listing(int rows) {
    return compare::listingDocument(
        [](int c, int r) {
            return r == 0 ? QStringLiteral("CÓDIGO") : QStringLiteral("Ç%1-%2").arg(r).arg(c);
        },
        rows);
}

TEST_F(Spooler, RawJobArrivesByteForByteUnderTheReportTitle) {
    // Every byte value, so no filter or code page on the way can hide.
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(char(i));
    // The job is sent as three parts.
    report::sendRawJob(kQueue, QStringLiteral("Comparação de Estoque"), {all, "\x1b@\f", all});
    // The parts arrive joined in order, with nothing added between them.
    EXPECT_EQ(cups->waitForJob(1), all + "\x1b@\f" + all);

    cups_job_t* jobs = nullptr;
    // CUPS_WHICHJOBS_ALL also counts finished jobs, so this must be the only job the queue ever
    // had, kept under the report title and in the raw format.
    const int n =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(n, 1) << cupsLastErrorString();
    EXPECT_EQ(QString::fromUtf8(jobs[0].title), QStringLiteral("Comparação de Estoque"));
    EXPECT_STREQ(jobs[0].format, CUPS_FORMAT_RAW);
    cupsFreeJobs(n, jobs);
}

TEST_F(Spooler, DefaultPrinterComesFromTheSpooler) {
    // The private queue is written into the scheduler's configuration as its default printer.
    EXPECT_EQ(report::defaultPrinterName(), kQueue);
}

TEST_F(Spooler, UnknownPrinterIsAClearError) {
    try {
        // The message must name the queue that was asked for.
        report::sendRawJob(QStringLiteral("nao_existe"), QStringLiteral("t"), {"x"});
        FAIL() << "no error";
    } catch (const report::ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nao_existe")))
            << e.message().toStdString();
    }
}

TEST_F(Spooler, PreviewPrintsToThePickedPrinterInItsFamily) {
    const report::Document doc = listing(100);
    // The choice starts on another printer and a family other than the one the queue's name gives.
    report::PrinterChoice printer{true, QStringLiteral("HP LaserJet"), report::Family::Grafico};
    // The stubbed dialog picks the private queue and two copies, then accepts.
    report::Preview::hooks().printDialog = [](report::PrintRequest& req) {
        req.printer = kQueue;
        req.copies = 2;
        return true;
    };
    report::Preview preview(doc, printer);
    preview.action(QStringLiteral("actPrint"))->trigger();
    EXPECT_TRUE(ui::MsgBox::shown().isEmpty())
        << ui::MsgBox::shown().value(0).text.toStdString() << cups->log().toStdString();
    // Picking a queue in the dialog updates the caller's choice, and its family is taken from the
    // queue's name.
    EXPECT_EQ(printer.name, kQueue);
    EXPECT_EQ(printer.family, report::Family::Epson);
    const QByteArray once = report::encodeDocument(report::Family::Epson, doc);
    // Both copies reach the backend as one job that holds the encoded document twice.
    EXPECT_EQ(cups->waitForJob(1), once + once);
}

TEST_F(Spooler, PageRangeSendsOnlyThosePages) {
    const report::Document doc = listing(200);  // three pages
    ASSERT_EQ(doc.pageCount(), 3);
    // The request asks for one copy of pages 2 to 2, and an empty string means there is no message
    // for the operator.
    EXPECT_EQ(report::printDocument(doc, {kQueue, 1, 2, 2}, report::Family::Epson), QString());
    // A document of just the second page, with the same settings, must encode to exactly what the
    // backend received.
    report::Document second{doc.settings, {doc.pages.at(1)}};
    EXPECT_EQ(cups->waitForJob(1), report::encodeDocument(report::Family::Epson, second));
}

// Pauses or resumes a queue of the private scheduler, as `cupsdisable` and `cupsenable` do.
void setPaused(const QString& queue, bool paused) {
    ipp_t* request = ippNewRequest(paused ? IPP_OP_PAUSE_PRINTER : IPP_OP_RESUME_PRINTER);
    char uri[HTTP_MAX_URI];
    // The queue's URI names localhost, while the request itself goes to whatever server
    // cupsSetServer chose.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    // The reply is freed unread, since the outcome is taken from cupsLastError.
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    // Every status up to IPP_STATUS_OK_CONFLICTING counts as success.
    ASSERT_LE(cupsLastError(), IPP_STATUS_OK_CONFLICTING) << cupsLastErrorString();
}

TEST_F(Spooler, APausedPrinterIsNamedWhateverThePrinterFamily) {
    // Drawn through the printer's driver: Qt's own job to the same paused queue.
    const report::Document doc = listing(100);
    setPaused(kQueue, true);
    // The graphic family is drawn through Qt's print path rather than sent as raw bytes, yet the
    // paused queue is still named in the same words.
    EXPECT_EQ(report::printDocument(doc, {kQueue, 1, 0, 0}, report::Family::Grafico),
              QStringLiteral("A impressora \"%1\" está pausada: o relatório ficou na fila dela e "
                             "será impresso quando ela for retomada")
                  .arg(kQueue));
    setPaused(kQueue, false);
    // Once the queue resumes, the held job comes out as a PDF.
    EXPECT_TRUE(cups->waitForJob(1).startsWith("%PDF"));
}

TEST_F(Spooler, APausedPrinterIsNamedAndTheJobWaitsInItsQueueUntilResumed) {
    const report::Document doc = listing(100);
    report::PrinterChoice printer{true, kQueue, report::Family::Epson};
    // The dialog is accepted unchanged, which keeps the queue already chosen.
    report::Preview::hooks().printDialog = [](report::PrintRequest&) { return true; };
    setPaused(kQueue, true);
    {
        report::Preview preview(doc, printer);
        preview.action(QStringLiteral("actPrint"))->trigger();
    }
    ASSERT_EQ(ui::MsgBox::shown().size(), 1) << cups->log().toStdString();
    EXPECT_EQ(ui::MsgBox::shown()[0].kind, ui::BoxKind::Warning);
    EXPECT_EQ(ui::MsgBox::shown()[0].text,
              QStringLiteral("A impressora \"%1\" está pausada: o relatório ficou na fila dela e "
                             "será impresso quando ela for retomada")
                  .arg(kQueue));
    cups_job_t* jobs = nullptr;
    // CUPS_WHICHJOBS_ACTIVE counts only unfinished jobs, and the single one must still be pending.
    const int waiting = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue.toUtf8().constData(), 0,
                                     CUPS_WHICHJOBS_ACTIVE);
    ASSERT_EQ(waiting, 1) << cupsLastErrorString();
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_PENDING);
    cupsFreeJobs(waiting, jobs);

    setPaused(kQueue, false);
    EXPECT_EQ(cups->waitForJob(1), report::encodeDocument(report::Family::Epson, doc));
    // Printing as usual again: no word.
    ui::MsgBox::reset();
    // After the queue resumes, printing gives no message again, and this second job is numbered 2.
    EXPECT_EQ(report::printDocument(doc, {kQueue, 1, 0, 0}, report::Family::Epson), QString());
    EXPECT_EQ(cups->waitForJob(2), report::encodeDocument(report::Family::Epson, doc));
}

}  // namespace
