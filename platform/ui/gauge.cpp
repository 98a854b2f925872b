#include "platform/ui/gauge.h"

#include <QPainter>
#include <algorithm>

namespace ui {

Gauge::Gauge(QWidget* parent) : QWidget(parent) {
    // Everything is painted here; nothing behind the widget needs to show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Gauge::setMinValue(int v) {
    if (v == min_) return;
    const int before = percent();
    min_ = v;
    max_ = std::max(max_, min_);
    progress_ = std::clamp(progress_, min_, max_);
    changed(true, before);
}

void Gauge::setMaxValue(int v) {
    if (v == max_) return;
    const int before = percent();
    max_ = v;
    min_ = std::min(min_, max_);
    progress_ = std::clamp(progress_, min_, max_);
    changed(true, before);
}

void Gauge::setProgress(int v) {
    v = std::clamp(v, min_, max_);
    if (v == progress_) return;
    const int before = percent();
    progress_ = v;
    changed(false, before);
}

int Gauge::percent() const {
    if (max_ == min_) return 0;
    // 64-bit so that ranges of a few million rows cannot overflow the product.
    const qint64 done = qint64(progress_) - min_;
    const qint64 span = qint64(max_) - min_;
    return int(done * 100 / span);
}

QString Gauge::text() const {
    return QString::number(percent()) + QLatin1Char('%');
}

void Gauge::changed(bool rangeChanged, int oldPercent) {
    if (!rangeChanged && percent() == oldPercent) return;
    ++redrawRequests_;
    redraw_.changed();
}

void Gauge::paintEvent(QPaintEvent*) {
    ++paintCount_;
    paintedPercent_ = percent();
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    p.fillRect(inner, Qt::white);

    const int barWidth = int(qint64(inner.width()) * percent() / 100);
    const QRect bar(inner.left(), inner.top(), barWidth, inner.height());
    p.fillRect(bar, Qt::black);

    // The caption is drawn twice, black over white and white over the bar, so it stays readable
    // wherever the bar ends.
    const QString caption = text();
    p.setFont(font());
    p.setClipRect(inner);
    p.setPen(Qt::black);
    p.drawText(inner, Qt::AlignCenter, caption);
    p.setClipRect(bar);
    p.setPen(Qt::white);
    p.drawText(inner, Qt::AlignCenter, caption);
    p.setClipping(false);

    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(frame);
}

}  // namespace ui
