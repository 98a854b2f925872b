/*
 * Draws one page of a Document in a widget. paperRect puts the paper kGap pixels from the corner,
 * sized from paperInches() at the screen's logical dpi times the zoom. renderer() builds a
 * PageRenderer for the area inside the margins, used both to paint the page and to locate the
 * marked text. The view keeps only a pointer to the document, which must stay alive while the view
 * shows it. Geometry is computed again on each paint, so changing the page needs no layout.
 */
#include "platform/report/pageview.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr int kGap = 12;  // pixels of window around the paper

}  // namespace

PageView::PageView(QWidget* parent) : QWidget(parent) {
    // paintEvent fills every pixel itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// A new document starts on its first page with no mark. The widget resizes itself to its new size
// hint because the scroll area does not size it.
void PageView::setDocument(const Document* doc) {
    doc_ = doc;
    page_ = 0;
    mark_ = {};
    updateGeometry();
    resize(sizeHint());
    update();
}

// No range check here: paintEvent draws nothing for an index outside the document.
void PageView::setPage(int index) {
    page_ = index;
    update();
}

void PageView::setZoom(int percent) {
    zoom_ = percent;
    updateGeometry();
    resize(sizeHint());
    update();
}

void PageView::setMark(const Mark& m) {
    mark_ = m;
    update();
}

double PageView::dpi() const {
    return logicalDpiX() * zoom_ / 100.0;
}

QRectF PageView::paperRect() const {
    const QSizeF in = paperInches();
    return QRectF(kGap, kGap, in.width() * dpi(), in.height() * dpi());
}

PageRenderer PageView::renderer() const {
    const Settings s = doc_ ? doc_->settings : Settings{};
    // Millimetres to pixels: 5 mm at 96 dpi and 100% zoom is 5 / 25.4 × 96 ≈ 18.9 pixels, taken
    // off each side.
    const double margin = s.marginMm / 25.4 * dpi();
    return PageRenderer(s, paperRect().adjusted(margin, margin, -margin, -margin), dpi());
}

int PageView::zoomToFit(QSize room, bool wholePage) const {
    // Pixels of paper per percent of zoom.
    const QSizeF in = paperInches();
    const double perPercent = logicalDpiX() / 100.0;
    // Example with paper 8.27 in wide, 96 dpi and 800 pixels of room: (800 − 24) / (8.27 × 0.96) ≈
    // 97.7, floored to 97%.
    double z = (room.width() - 2 * kGap) / (in.width() * perPercent);
    if (wholePage) z = std::min(z, (room.height() - 2 * kGap) / (in.height() * perPercent));
    return std::clamp(int(std::floor(z)), kMinZoom, kMaxZoom);
}

QSize PageView::sizeAtZoom(int percent) const {
    const QSizeF in = paperInches();
    const double dpi = logicalDpiX() * percent / 100.0;
    return QSizeF(in.width() * dpi + 2 * kGap, in.height() * dpi + 2 * kGap).toSize();
}

QSize PageView::sizeHint() const {
    return sizeAtZoom(zoom_);
}

QRect PageView::markRect() const {
    // Gives an empty rectangle when there is no document, the page is past the end, or there is no
    // mark (negative text index).
    if (!doc_ || page_ >= doc_->pageCount() || mark_.text < 0) return {};
    const Page& p = doc_->pages.at(page_);
    if (mark_.text >= p.texts.size()) return {};
    const PageRenderer r = renderer();
    const PlacedText& t = p.texts.at(mark_.text);
    const QPointF at = r.cellTopLeft(t.line, t.column);
    // The mark begins mark_.start characters into its text and spans mark_.length character
    // widths, one line high.
    return QRectF(at.x() + mark_.start * r.charWidth(), at.y(), mark_.length * r.charWidth(),
                  r.lineHeight())
        .toAlignedRect();
}

void PageView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setClipRegion(e->region());
    p.fillRect(rect(), palette().window());
    const QRectF paper = paperRect();
    // A translucent shadow, offset 3 pixels right and down, drawn under the white paper.
    p.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
    p.fillRect(paper, Qt::white);
    if (doc_ && page_ >= 0 && page_ < doc_->pageCount())
        renderer().draw(p, doc_->pages.at(page_), mark_);
}

}  // namespace report
