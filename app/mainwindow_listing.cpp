// The printed listings of the two comparison grids.
#include "app/mainwindow.h"
#include "compare/listing.h"
#include "platform/report/pdf.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/stringgrid.h"

namespace {

// The reader holds the grid pointer and reads the cell on each call, so it reflects the grid's
// current contents and needs the grid alive while it is used.
compare::CellReader cellsOf(const ui::StringGrid* grid) {
    return [grid](int column, int row) { return grid->cell(column, row); };
}

}  // namespace

void MainWindow::createReport() {
    // Must run before any printListing call, which dereferences listingReport_.
    listingReport_ = std::make_unique<report::Report>(report::listingSettings());
    // Printing goes through a preview parented to this window.
    listingReport_->setPresenter([this](report::Document&& doc, report::PrinterChoice& printer) {
        report::Preview::present(this, std::move(doc), printer);
    });
}

void MainWindow::printListing(ui::StringGrid* grid) {
    compare::printListing(*listingReport_, cellsOf(grid), grid->listedRows());
}

void MainWindow::printPriceListing() {
    printListing(priceGrid);
}

void MainWindow::printStockListing() {
    printListing(stockGrid);
}

// Builds the same listing document and writes it straight to the path, with no preview.
void MainWindow::writeListingPdf(ui::StringGrid* grid, const QString& path) {
    report::writePdf(compare::listingDocument(cellsOf(grid), grid->listedRows()), path);
}
