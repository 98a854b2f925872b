#pragma once

#include <QString>
#include <QStringList>

#include "platform/report/document.h"

namespace report {

// Writes the listing as a PDF into a temporary folder and hands it, as an attachment, to the
// desktop's mail program through xdg-email. Throws ReportError when there is no mail program
// or it could not be started. Returns the PDF's path.
QString mailDocument(const Document& doc);

// The program and arguments used to start the mail program (also for tests).
QStringList mailCommand(const QString& pdfPath, const QString& subject);

}  // namespace report
