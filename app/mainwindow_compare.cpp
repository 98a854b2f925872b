// The comparison handlers: each hands the work to compare/ with the window's gauge, counter and
// grid, and reports the end; the guard shows whatever error stops it.
#include "app/dbgrid.h"
#include "app/mainwindow.h"
#include "app/resultgridview.h"
#include "app/runviews.h"
#include "compare/pricecompare.h"
#include "compare/stockcompare.h"
#include "platform/ui/msgbox.h"

void MainWindow::comparePrices() {
    // The product grid shows sourceProducts: its current line follows the walk.
    WindowProgress view(productCounter, productGauge, productGrid);
    WindowResultGrid grid(priceGrid);
    cmp::comparePrices(*sourceProducts, *sourceCount, *destinationLookup, grid, view);
    ui::MsgBox::warning(this, cmp::doneText());
}

void MainWindow::compareStock() {
    WindowProgress view(productCounter, productGauge);
    WindowResultGrid grid(stockGrid);
    cmp::compareStock(*sourceStock, *sourceCount, *destinationLookup, *productWriter, grid, view);
    ui::MsgBox::warning(this, cmp::doneText());
}
