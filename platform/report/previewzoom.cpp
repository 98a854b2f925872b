// The preview's zoom: fixed steps, and fitting the page to the window, which follows the
// window's size until another zoom is chosen.
#include <QComboBox>
#include <QEvent>
#include <QScrollArea>
#include <QStyle>

#include "platform/report/pageview.h"
#include "platform/report/preview.h"

namespace report {

int Preview::fitData(Fit fit) {
    return -int(fit);
}

int Preview::zoom() const {
    return view_->zoom();
}

void Preview::setFit(Fit fit) {
    fit_ = fit;
    if (fit != Fit::None) view_->setZoom(fitZoom(fit));
    showZoom();
}

int Preview::fitZoom(Fit fit) const {
    if (fit == Fit::None) return zoom();
    // The room with no scroll bar showing.
    const QSize room = scroll_->maximumViewportSize();
    if (fit == Fit::Page) return view_->zoomToFit(room, true);
    const int z = view_->zoomToFit(room, false);
    if (view_->sizeAtZoom(z).height() <= room.height()) return z;
    // A page as wide as the window is taller than it: the vertical scroll bar takes its width.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    return view_->zoomToFit(room - QSize(bar, 0), false);
}

int Preview::steppedZoom(bool larger) const {
    const int now = zoom();
    if (larger) {
        for (int v : kZoomSteps)
            if (v > now) return v;
        return kZoomSteps[std::size(kZoomSteps) - 1];
    }
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < now) return *it;
    return kZoomSteps[0];
}

void Preview::showZoom() {
    const int i = zoomBox_->findData(fit_ == Fit::None ? zoom() : fitData(fit_));
    zoomBox_->setCurrentIndex(i);
}

bool Preview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_ && event->type() == QEvent::Resize && fit_ != Fit::None)
        view_->setZoom(fitZoom(fit_));
    return QDialog::eventFilter(watched, event);
}

}  // namespace report
