#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/report/reporterror.h"

namespace report {

// The print spooler's default printer, or an empty name when it has none (or none answers).
QString defaultPrinterName();

// Sends the chunks, in order, to the printer as one raw job named `title`, untouched by any
// filter. `sent` hears after each chunk (its index, counted from 0). Throws ReportError when
// the spooler refuses the job or a chunk, and then cancels what it began.
void sendRawJob(const QString& printer, const QString& title, const QList<QByteArray>& chunks,
                const std::function<void(int)>& sent = {});

// What the operator should know of a job just sent to the printer's queue that will not print
// yet: the queue is paused (stopped), so the job waits in it until the printer is resumed. Empty
// when the printer takes jobs as they come, or the spooler does not know it.
QString waitingJobNotice(const QString& printer);

}  // namespace report
