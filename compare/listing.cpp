#include "compare/listing.h"

#include "platform/report/report.h"

namespace compare {

namespace {

constexpr int kColumns = 5;
constexpr int kPageColumn[kColumns] = {1, 10, 70, 80, 90};
// How many characters each text may take before it would reach the next page column (the last
// one as many as a number column, which keeps it inside the page at the condensed pitch).
constexpr int kWidth[kColumns] = {9, 60, 10, 10, 10};
constexpr int kFirstRowLine = 2;

void printRow(report::Report& r, const CellReader& cell, int row, int line) {
    for (int c = 0; c < kColumns; ++c) r.print(line, kPageColumn[c], cell(c, row).left(kWidth[c]));
}

void layOut(report::Report& r, const CellReader& cell, int listedRows) {
    const int lastLine = r.settings().lines;
    int line = kFirstRowLine;
    for (int row = 0; row <= listedRows; ++row) {
        if (line == kFirstRowLine) printRow(r, cell, 0, 1);
        printRow(r, cell, row, line);
        if (++line > lastLine) {
            r.newPage();
            line = kFirstRowLine;
        }
    }
}

}  // namespace

void printListing(report::Report& report, const CellReader& cell, int listedRows) {
    report.open();
    try {
        layOut(report, cell, listedRows);
    } catch (...) {
        report.abandon();
        throw;
    }
    report.close();
}

report::Document listingDocument(const CellReader& cell, int listedRows) {
    report::Report r;
    report::Document out;
    r.setDefaultPrinterLookup([] { return QString(); });
    r.setPresenter([&out](report::Document&& d, report::PrinterChoice&) { out = std::move(d); });
    printListing(r, cell, listedRows);
    return out;
}

}  // namespace compare
