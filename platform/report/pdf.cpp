/*
 * Writes a Document to a PDF. The file is opened first, so a failure there is reported with the
 * system's reason. A QPdfWriter on A4 with the report's margins is then painted page by page by
 * the same PageRenderer the preview uses, at the writer's own resolution.
 */
#include "platform/report/pdf.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/report/render.h"
#include "platform/report/reporterror.h"

namespace report {

void writePdf(const Document& doc, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                              .arg(path, file.errorString()));
    const Settings& s = doc.settings;
    QPdfWriter writer(&file);
    writer.setTitle(s.title);
    writer.setCreator(QStringLiteral("ImportaCaldrin"));
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), s.portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
        QMarginsF(s.marginMm, s.marginMm, s.marginMm, s.marginMm), QPageLayout::Millimeter));
    const int dpi = writer.resolution();
    // The printable area inside the margins, in device pixels; the renderer fits the page's line
    // and column grid into it.
    const QRect paint = writer.pageLayout().paintRectPixels(dpi);
    // The painter's origin is the corner of the margins.
    const PageRenderer renderer(s, QRectF(QPointF(0, 0), QSizeF(paint.size())), dpi);
    QPainter p;
    if (!p.begin(&writer))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    // A listing with no text still makes a valid file of one blank page.
    for (int i = 0; i < doc.pageCount(); ++i) {
        // The writer already has one page open, so only pages after the first need newPage.
        if (i > 0) writer.newPage();
        renderer.draw(p, doc.pages.at(i));
    }
    p.end();
    file.close();
    // Write errors may show only once the file is flushed and closed, so the check comes after
    // close.
    if (file.error() != QFileDevice::NoError)
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                              .arg(path, file.errorString()));
}

}  // namespace report
