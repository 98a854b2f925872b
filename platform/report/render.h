#pragma once

#include <QFont>
#include <QRectF>

#include "platform/report/document.h"

class QPainter;

namespace report {

// A stretch of one placed text to mark on the page (a search hit).
struct Mark {
    int text = -1;  // index in the page's texts
    int start = 0;  // first character
    int length = 0;
};

// Draws pages with QPainter for the preview, PDF files and graphic printers alike. The text area
// (columns at the grid pitch by lines at the line pitch) starts at the top-left corner of the
// given area, which is the paper inside its margins; when it does not fit there and the
// settings ask for it, it is scaled down, keeping its proportions, until it does. Each text is
// set at its own cell, in Courier New (Liberation Mono where that is missing) at the condensed
// pitch, its baseline inside its line's band.
class PageRenderer {
  public:
    // `dpi`: device pixels per inch at the paper's real size (zoom included).
    PageRenderer(const Settings& s, const QRectF& area, double dpi);

    void draw(QPainter& p, const Page& page, const Mark& mark = {}) const;

    // The scale applied to the text area (1 when it fits).
    double scale() const { return scale_; }
    // Where a cell of the text area lies on the device (column and line counted from 1).
    QPointF cellTopLeft(int line, int column) const;
    double lineHeight() const { return unit_ / s_.linesPerInch; }
    double charWidth() const { return unit_ / s_.textCpi; }
    QRectF textArea() const;

    static QFont typeface();

  private:
    Settings s_;
    QRectF area_;
    double scale_ = 1;
    double unit_ = 0;  // device pixels per inch of the text area after scaling
};

// A4 paper in inches, what the preview and PDF files are laid on.
QSizeF paperInches();

}  // namespace report
