// The printed listings of the two comparison grids.
#include "app/UImportar.h"
#include "compare/listing.h"
#include "platform/report/pdf.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/stringgrid.h"

namespace {

compare::CellReader cellsOf(const ui::StringGrid* grid) {
    return [grid](int column, int row) { return grid->cell(column, row); };
}

}  // namespace

void TForm1::createReport() {
    // printListing dereferences RDprint1, so this must run before any listing is printed; calling
    // it again replaces the earlier report.
    RDprint1 = std::make_unique<report::Report>(report::listingSettings());
    // Each finished document is moved, with the printer choice, into a preview on this form
    // instead of going straight to a printer.
    RDprint1->setPresenter([this](report::Document&& doc, report::PrinterChoice& printer) {
        report::Preview::present(this, std::move(doc), printer);
    });
}

void TForm1::printListing(ui::StringGrid* grid) {
    compare::printListing(*RDprint1, cellsOf(grid), grid->listedRows());
}

void TForm1::Button16Click() {
    printListing(StringGridSessao);
}

void TForm1::Button14Click() {
    printListing(StringGrid1);
}

// The PDF is built straight from the grid's cells and does not use RDprint1, so it works even
// before createReport has run.
void TForm1::writeListingPdf(ui::StringGrid* grid, const QString& path) {
    report::writePdf(compare::listingDocument(cellsOf(grid), grid->listedRows()), path);
}
