#pragma once

#include <QString>

#include "platform/report/document.h"
#include "platform/report/families.h"

class QWidget;

namespace report {

// What the operator confirmed in the print dialog.
struct PrintRequest {
    QString printer;
    int copies = 1;
    int fromPage = 0;  // counted from 1; 0 for all pages
    int toPage = 0;
};

// Prints the pages asked for: drawn through the printer's driver for the graphic family, else
// as one raw job of the family's bytes through the spooler. A progress window with the report
// title is shown meanwhile when `progressParent` is given. Throws ReportError on failure.
// Returns what the operator should be told of a job that went out but waits (a paused printer,
// see waitingJobNotice), else an empty text.
[[nodiscard]] QString printDocument(const Document& doc, const PrintRequest& req, Family family,
                                    QWidget* progressParent = nullptr);

}  // namespace report
