/*
 * Lays a page's placed texts out on any QPainter device on a fixed character grid. The constructor
 * fixes the scale and the unit from the settings, the area and the dpi. cellTopLeft, textArea and
 * draw all derive positions from that unit, so the layout is the same on every device at its own
 * resolution.
 */
#include "platform/report/render.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace report {

QSizeF paperInches() {
    return QSizeF(210.0 / 25.4, 297.0 / 25.4);
}

QFont PageRenderer::typeface() {
    QFont f;
    f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    // Hinting would round each glyph's advance to whole pixels and drift a run off its pitch.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

PageRenderer::PageRenderer(const Settings& s, const QRectF& area, double dpi) : s_(s), area_(area) {
    // For example, 80 columns at grid pitch 10 and 100 dpi need 800 pixels; if the area is 600
    // wide and the height fits, the scale becomes 0.75.
    const double w = double(s.columns) / s.gridCpi * dpi;
    const double h = double(s.lines) / s.linesPerInch * dpi;
    // Without reduceToFit the text area keeps its size, and anything past the area is clipped when
    // drawn.
    if (s.reduceToFit && (w > area.width() || h > area.height()))
        scale_ = std::min(area.width() / w, area.height() / h);
    unit_ = dpi * scale_;
}

QPointF PageRenderer::cellTopLeft(int line, int column) const {
    return {area_.left() + (column - 1) * unit_ / s_.gridCpi,
            area_.top() + (line - 1) * lineHeight()};
}

QRectF PageRenderer::textArea() const {
    return QRectF(area_.topLeft(),
                  QSizeF(s_.columns * unit_ / s_.gridCpi, s_.lines * lineHeight()));
}

void PageRenderer::draw(QPainter& p, const Page& page, const Mark& mark) const {
    p.save();
    p.setClipRect(textArea());
    QFont font = typeface();
    // A monospace letter advances 0.6 of its size, so the pitch sets the size. Qt takes point
    // sizes at the device's logical resolution, so convert from device pixels.
    const double pixels = charWidth() / 0.6;
    // 96 is used when the painter has no device.
    const int logicalDpi = p.device() ? p.device()->logicalDpiY() : 96;
    font.setPointSizeF(pixels * 72.0 / logicalDpi);
    p.setFont(font);
    const QFontMetricsF fm(font, p.device());
    // Centres the font's ascent and descent in the line's band and places the baseline below the
    // ascent.
    const double baseline = (lineHeight() - (fm.ascent() + fm.descent())) / 2 + fm.ascent();

    // The default mark index of -1, or any other index out of range, draws no highlight. The
    // highlight is filled before the texts so the letters stay on top.
    if (mark.text >= 0 && mark.text < page.texts.size()) {
        const PlacedText& t = page.texts.at(mark.text);
        const QPointF at = cellTopLeft(t.line, t.column);
        p.fillRect(QRectF(at.x() + mark.start * charWidth(), at.y(), mark.length * charWidth(),
                          lineHeight()),
                   QColor(255, 230, 0));
    }
    p.setPen(Qt::black);
    for (const PlacedText& t : page.texts) {
        const QPointF at = cellTopLeft(t.line, t.column);
        p.drawText(QPointF(at.x(), at.y() + baseline), t.text);
    }
    p.restore();
}

}  // namespace report
