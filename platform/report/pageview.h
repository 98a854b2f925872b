#pragma once

#include <QWidget>

#include "platform/report/document.h"
#include "platform/report/render.h"

namespace report {

// One page of a listing on its paper at a zoom, drawn only when it is shown, so a listing of
// any length opens and pages at the same speed.
class PageView : public QWidget {
    Q_OBJECT

  public:
    // The zooms the preview offers, in percent.
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 800;

    explicit PageView(QWidget* parent = nullptr);

    void setDocument(const Document* doc);
    void setPage(int index);  // counted from 0
    int page() const { return page_; }
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    void setMark(const Mark& m);

    // The largest zoom at which the paper and its margin fit `room`: its width only, or the
    // whole page.
    int zoomToFit(QSize room, bool wholePage) const;

    // The paper and its margin at a zoom.
    QSize sizeAtZoom(int percent) const;
    QSize sizeHint() const override;
    // Where the marked text lies, to scroll it into view.
    QRect markRect() const;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    double dpi() const;
    QRectF paperRect() const;
    PageRenderer renderer() const;

    const Document* doc_ = nullptr;
    int page_ = 0;
    int zoom_ = 100;
    Mark mark_;
};

}  // namespace report
