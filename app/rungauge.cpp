#include "app/rungauge.h"

#include <QPainter>

const QColor RunGauge::kTrialColour(0x00, 0x50, 0xa0);

RunGauge::RunGauge(QWidget* parent) : ui::Gauge(parent) {
    // Under a scale factor that is not whole (1.5) a gauge's edges fall between the screen's
    // pixels: the window counts those pixels as the gauge's and the gauge's painting leaves them
    // out, so with the gauge opaque nobody paints them, and whatever was there before (the grid,
    // before the window's contents scrolled back up) stays on the screen. The window's background
    // goes under the gauge first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void RunGauge::setTrial(bool trial) {
    if (trial == trial_) return;
    trial_ = trial;
    update();
}

QString RunGauge::caption() const {
    //: SIMULAÇÃO %1
    return trial_ ? tr("TRIAL %1").arg(text()) : text();
}

void RunGauge::paintEvent(QPaintEvent* event) {
    // The plain gauge first, which also counts what it shows; a trial's look goes over it whole.
    ui::Gauge::paintEvent(event);
    if (!trial_) return;
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    // A pale hatch over the whole width says "trial" even at 0 %.
    p.fillRect(inner, QColor(0xe6, 0xee, 0xf8));
    p.fillRect(inner, QBrush(QColor(0xc8, 0xd8, 0xee), Qt::BDiagPattern));
    const int barWidth = int(qint64(inner.width()) * percent() / 100);
    const QRect bar(inner.left(), inner.top(), barWidth, inner.height());
    p.fillRect(bar, kTrialColour);
    p.fillRect(bar, QBrush(kTrialColour.lighter(140), Qt::BDiagPattern));

    const QString shown = caption();
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setClipRect(inner);
    p.setPen(kTrialColour);
    p.drawText(inner, Qt::AlignCenter, shown);
    p.setClipRect(bar);
    p.setPen(Qt::white);
    p.drawText(inner, Qt::AlignCenter, shown);
    p.setClipping(false);

    p.setPen(kTrialColour);
    p.drawRect(frame);
}
