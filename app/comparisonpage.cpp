/*
 * Builds one comparison tab from a fixed plan table and adds it to the page control. It builds the
 * silver panel with the run, print and optional trial buttons above the list grid. The grid's
 * cells are handed to the compare listing code through a cell-reading callback, both for the
 * report preview and for writing straight to PDF. Progress is reported on the strip row the page
 * was given, which must outlive the page because it is held by reference.
 */
#include "app/comparisonpage.h"

#include <QPushButton>
#include <QTabWidget>

#include "app/controls.h"
#include "compare/listing.h"
#include "platform/report/pdf.h"
#include "platform/report/report.h"
#include "platform/ui/stringgrid.h"

using namespace controls;

namespace {

// Indexed by the Tab enum. Only the stock tab has a trial button; the prices tab's null entry
// leaves trial_ null.
const ComparisonPage::TabPlan kTabs[ComparisonPage::TabCount] = {
    {"TabSheet10", "COMPARAR PREÇOS", "StringGridSessao", "Button13", "Button16", nullptr},
    {"TabSheet11", "COMPARAR ESTOQUE", "StringGrid1", "Button15", "Button14", "stockTrial"},
};

// The reader captures the grid by reference, so it is valid only while that grid exists, here for
// the length of one listing call.
compare::CellReader cellsOf(const ui::StringGrid& grid) {
    return [&grid](int column, int row) { return grid.cell(column, row); };
}

}  // namespace

ComparisonPage::ComparisonPage(Tab tab, const StripRow& strip, QTabWidget* pages) : strip_(strip) {
    const TabPlan& s = kTabs[tab];
    setObjectName(QLatin1String(s.name));
    // On the page control before anything is built on it, so what is built takes the window's
    // font (the buttons' captions are fitted to it).
    pages->addTab(this, QString::fromUtf8(s.caption));
    QWidget* panel = topPanel(this);
    grid_ = named(new ui::StringGrid(7, 1, this), s.grid);
    stack(this, panel, grid_);
    run_ = button(panel, s.runButton, QString::fromUtf8(s.caption), {4, 10, 157, 25});
    print_ = button(panel, s.printButton, QStringLiteral("IMPRIMIR"), {167, 10, 75, 25});
    // At x 252 the trial button starts 10 pixels right of the print button, which ends at 167 + 75
    // = 242.
    if (s.trial) trial_ = controls::trialButton(panel, s.trial, 252);
}

WindowProgress ComparisonPage::progress(DbGrid* walked, bool trial) const {
    return WindowProgress(strip_.counter, strip_.gauge, walked, {}, &strip_, trial);
}

void ComparisonPage::printListing(report::Report& report) const {
    compare::printListing(report, cellsOf(*grid_), grid_->listedRows());
}

void writeListingPdf(const ui::StringGrid& grid, const QString& path) {
    report::writePdf(compare::listingDocument(cellsOf(grid), grid.listedRows()), path);
}
