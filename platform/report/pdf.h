#pragma once

#include <QString>

#include "platform/report/document.h"

namespace report {

// Writes the pages to a PDF file on A4 paper with the report's margins, the texts as text (so
// they can be selected and searched), the report title as the document title. Throws
// ReportError when the file cannot be written.
void writePdf(const Document& doc, const QString& path);

}  // namespace report
