#pragma once

#include <QString>
#include <functional>

#include "platform/report/document.h"

namespace report {
class Report;
}

namespace compare {

// Reads the text of a comparison grid's cell (column, row); row 0 is the header row.
using CellReader = std::function<QString(int column, int row)>;

// Lays a comparison grid out as a paged listing on the report and closes it, which shows the
// preview: line 1 of every page carries the header (grid row 0); grid rows 0 to `listedRows`
// follow one per line from line 2 to the last line of the page, so the first page shows the
// header twice. The five grid columns go to page columns 1, 10, 70, 80 and 90, each text cut
// where the next one starts. A failure on the way leaves no listing open.
void printListing(report::Report& report, const CellReader& cell, int listedRows);

// The same listing as pages, without showing it (for a PDF made without the preview).
report::Document listingDocument(const CellReader& cell, int listedRows);

}  // namespace compare
