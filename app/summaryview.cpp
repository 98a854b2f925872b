/*
 * Shows a run::Summary as rich text in a small word-wrapped label: a bold heading with the action,
 * the counts, how the run ended, and then either a journal problem in red or a link to the
 * journal. showSummary keeps a copy of the summary. The link handler set up in the constructor
 * reads that copy, so the link always opens the journal of the summary shown last.
 */
#include "app/summaryview.h"

#include "app/journalwindow.h"
#include "app/rungauge.h"

SummaryView::SummaryView(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("runSummary"));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() - 1);
    setFont(f);
    // Any activated link lands here, whatever its href. The only link ever written is the
    // journal's, and an empty journal path does nothing.
    connect(this, &QLabel::linkActivated, this, [this] {
        if (!summary_.journalPath.isEmpty()) openJournal(window(), summary_.journalPath);
    });
}

void SummaryView::showSummary(const run::Summary& summary) {
    summary_ = summary;
    // The action is plain text placed into rich text, so it is escaped. A trial's heading gets the
    // coloured TRIAL word in front of it.
    QString head = QStringLiteral("<b>%1</b>").arg(summary.info.action.toHtmlEscaped());
    const QString trialColour = RunGauge::kTrialColour.name();
    if (summary.info.trial)
        //: SIMULAÇÃO
        head =
            QStringLiteral("<b style=\"color:%1\">%2</b> · ").arg(trialColour, tr("TRIAL")) + head;
    // A trial's summary stands out from a real run's at a glance, not only by its first word.
    setStyleSheet(summary.info.trial ? QStringLiteral("QLabel { background: #e6eef8; border: 1px "
                                                      "dashed %1; }")
                                           .arg(trialColour)
                                     : QString());
    QStringList lines{head, summary.counts().toHtmlEscaped()};
    // An error outranks a stop: a run that stopped because of an error shows only the error line.
    if (!summary.error.isEmpty())
        //: Parou com erro (veja a caixa e o diário).
        lines << QStringLiteral("<span style=\"color:#b00000\">%1</span>")
                     .arg(tr("Stopped by an error (see the box and the journal).").toHtmlEscaped());
    else if (summary.stopped)
        //: Interrompida entre duas linhas.
        lines << tr("Stopped between two rows.").toHtmlEscaped();
    // A journal problem replaces the link, so with a problem the operator gets no link even when a
    // path is set.
    if (!summary.journalProblem.isEmpty())
        lines << QStringLiteral("<span style=\"color:#b00000\">%1</span>")
                     .arg(summary.journalProblem.toHtmlEscaped());
    else if (!summary.journalPath.isEmpty())
        //: Abrir o diário
        lines << QStringLiteral("<a href=\"journal\">%1</a>").arg(tr("Open the journal"));
    setText(lines.join(QStringLiteral("<br>")));
    setToolTip(summary.text());
}
