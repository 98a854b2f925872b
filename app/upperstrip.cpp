/*
 * Builds the strip straight on the window with fixed pixel geometry: the five gauge rows from a
 * table of object names, tops and captions, then the fallback log and the summary above it. Each
 * row's gauge, caption, counter and trial mark are kept in rows_ so the runs can reach them
 * through row(). StripRow::showTrial switches one row between the trial look and the real look.
 */
#include "app/upperstrip.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/controls.h"
#include "app/rungauge.h"
#include "app/summaryview.h"

using controls::label;
using controls::named;

namespace {

// Pixel positions on the fixed-size window. Gauges run from 344 to 344 + 488 = 832, and captions
// end at 338, six pixels left of the gauges.
constexpr int kGaugeLeft = 344;
constexpr int kGaugeWidth = 488;
constexpr int kGaugeHeight = 20;
constexpr int kCaptionRight = 338;

struct RowSpec {
    const char* gauge;
    int top;
    const char* caption;
    const char* counter;
    int counterTop;
    const char* text;  // of both labels
};

// Indexed by UpperStrip::Row, so this order must match the enum, from Products first to
// PaymentPlans last.
const RowSpec kRows[UpperStrip::RowCount] = {
    {"gProd", 8, "Label10", "Label5", 27, "PRODUTOS"},
    {"gCliente", 43, "Label9", "Label6", 62, "CLIENTES"},
    {"gFornec", 79, "Label8", "Label7", 98, "FORNECEDORES"},
    {"gSecao", 116, "Label11", "Label12", 137, "SEÇÃO"},
    {"gPlano", 151, "Label13", "Label14", 171, "PLANO DE PAGAMENTO"},
};

}  // namespace

UpperStrip::UpperStrip(QWidget* window) {
    for (int i = 0; i < RowCount; ++i) {
        const RowSpec& r = kRows[i];
        const QString text = QString::fromUtf8(r.text);
        StripRow& row = rows_[i];
        row.gauge = named(new RunGauge(window), r.gauge);
        row.gauge->setGeometry(kGaugeLeft, r.top, kGaugeWidth, kGaugeHeight);
        // The caption sits level with the middle of its gauge, ending just left of it.
        row.caption = label(window, r.caption, text, {0, r.top}, true);
        // Worked example: a caption 17 pixels high beside a 20-pixel gauge at top 8 goes to y = 8
        // + (20 − 17) / 2 = 9, using integer division.
        row.caption->move(kCaptionRight - row.caption->width(),
                          r.top + (kGaugeHeight - row.caption->height()) / 2);
        // Counters are written with longer texts later ("1234/5678"): give them the gauge's width.
        row.counter = label(window, r.counter, text, {kGaugeLeft, r.counterTop}, true);
        row.counter->resize(kGaugeWidth, row.counter->height());
        //: SIMULAÇÃO
        row.trialMark = label(window, "", QCoreApplication::translate("UpperStrip", "TRIAL"),
                              {0, r.counterTop}, true);
        // The mark is created without a name and then named after its counter, for example
        // Label5Trial.
        row.trialMark->setObjectName(QLatin1String(r.counter) + QStringLiteral("Trial"));
        row.trialMark->setStyleSheet(
            QStringLiteral("color: %1").arg(RunGauge::kTrialColour.name()));
        // Its right edge meets the gauge's right edge (832) on the counter's line. It stays hidden
        // until showTrial(true).
        row.trialMark->move(kGaugeLeft + kGaugeWidth - row.trialMark->width(), r.counterTop);
        row.trialMark->hide();
    }
    failureLog_ = named(new QPlainTextEdit(QStringLiteral("Memo1"), window), "Memo1");
    failureLog_->setGeometry(8, 80, 185, 89);
    summary_ = new SummaryView(window);
    summary_->setGeometry(8, 2, 185, 76);
}

void StripRow::showTrial(bool trial) const {
    gauge->setTrial(trial);
    trialMark->setVisible(trial);
}
