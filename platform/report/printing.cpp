/*
 * Prints an inclusive range of a document's pages, either drawn through Qt's printer driver or
 * sent as raw bytes through the spooler, with a progress window when a parent widget is given.
 * printDocument turns the request's 1-based range into 0-based indexes limited to the page count,
 * then calls printText or printGraphic according to the family. Errors are thrown as ReportError,
 * and the return value is waitingJobNotice's text.
 */
#include "platform/report/printing.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <memory>

#include "platform/report/render.h"
#include "platform/report/spooler.h"
#include "platform/report/textprinter.h"

namespace report {

namespace {

// The window that shows, with the report title, how many pages have gone out.
class Progress {
  public:
    // Without a parent no window is made, and done does nothing. A null cancel text leaves the
    // window without a cancel button, and a minimum duration of 0 shows it at once.
    Progress(QWidget* parent, const QString& title, int pages) {
        if (!parent) return;
        dialog_ = std::make_unique<QProgressDialog>(title, QString(), 0, pages, parent);
        dialog_->setWindowTitle(title);
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(0);
        dialog_->setValue(0);
    }
    void done(int pages) {
        if (dialog_) dialog_->setValue(pages);
    }

  private:
    std::unique_ptr<QProgressDialog> dialog_;
};

void printGraphic(const Document& doc, const PrintRequest& req, int first, int last,
                  QWidget* parent) {
    const Settings& s = doc.settings;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(req.printer);
    if (!printer.isValid())
        throw ReportError(
            QStringLiteral("A impressora \"%1\" não está disponível.").arg(req.printer));
    printer.setDocName(s.title);
    // A copy count of zero or less still prints one copy.
    printer.setCopyCount(std::max(1, req.copies));
    printer.setPageOrientation(s.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(s.marginMm, s.marginMm, s.marginMm, s.marginMm),
                           QPageLayout::Millimeter);
    const int dpi = printer.resolution();
    const QRect paint = printer.pageLayout().paintRectPixels(dpi);
    // The renderer's area starts at the origin because the painter on a QPrinter that is not
    // full-page starts at the printable rectangle.
    const PageRenderer renderer(s, QRectF(QPointF(0, 0), QSizeF(paint.size())), dpi);
    QPainter p;
    if (!p.begin(&printer))
        throw ReportError(
            QStringLiteral("Não foi possível imprimir na impressora \"%1\".").arg(req.printer));
    Progress progress(parent, s.title, last - first + 1);
    for (int i = first; i <= last; ++i) {
        // New sheets start only between pages, so the first page does not follow a blank sheet.
        if (i > first) printer.newPage();
        renderer.draw(p, doc.pages.at(i));
        progress.done(i - first + 1);
    }
    p.end();
}

void printText(const Document& doc, const PrintRequest& req, Family family, int first, int last,
               QWidget* parent) {
    // Copies are repeated inside the one job: a raw job passes no filter that could copy it.
    QList<QByteArray> chunks;
    for (int c = 0; c < std::max(1, req.copies); ++c) {
        chunks.append(encodeStart(family));
        for (int i = first; i <= last; ++i)
            chunks.append(encodePage(family, doc.settings, doc.pages.at(i)));
        chunks.append(encodeEnd(family));
    }
    // Each copy sends a start chunk, the page chunks and an end chunk. For pages 3 to 5 (first 2,
    // last 4) that is 5 chunks per copy, and the callback index modulo 5 is 1 to 3 for the pages,
    // so only page chunks move the progress.
    const int perCopy = last - first + 3;
    Progress progress(parent, doc.settings.title, last - first + 1);
    sendRawJob(req.printer, doc.settings.title, chunks, [&](int i) {
        const int page = i % perCopy;
        if (page >= 1 && page <= last - first + 1) progress.done(page);
    });
}

}  // namespace

QString printDocument(const Document& doc, const PrintRequest& req, Family family,
                      QWidget* progressParent) {
    if (req.printer.isEmpty())
        throw ReportError(QStringLiteral("Nenhuma impressora foi escolhida."));
    // With 10 pages, from 3 to 20 gives first 2 and last 9, and 0 in either field means the end of
    // the document on that side.
    const int first = req.fromPage > 0 ? req.fromPage - 1 : 0;
    const int last =
        req.toPage > 0 ? std::min(req.toPage, doc.pageCount()) - 1 : doc.pageCount() - 1;
    // An empty document, or a start after the end, prints nothing and returns empty text.
    if (first > last) return {};
    if (isTextFamily(family))
        printText(doc, req, family, first, last, progressParent);
    else
        printGraphic(doc, req, first, last, progressParent);
    // A paused queue takes the job without a word and keeps it.
    return waitingJobNotice(req.printer);
}

}  // namespace report
