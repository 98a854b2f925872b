// The comparison handlers: each hands the work to compare/ with the window's gauge, counter and
// grid, and reports the end; the guard shows whatever error stops it.
#include <QPushButton>

#include "app/dbgrid.h"
#include "app/mainwindow.h"
#include "app/resultgridview.h"
#include "app/runviews.h"
#include "compare/pricecompare.h"
#include "compare/stockcompare.h"
#include "platform/ui/msgbox.h"
#include "run/record.h"

void MainWindow::comparePrices() {
    recorded(run::RunKind::PriceComparison, priceCompareButton->text(), QStringLiteral("cadprod"),
             false, [&](run::Ledger& ledger) {
                 // The product grid shows sourceProducts: its current line follows the walk.
                 WindowProgress view(productCounter, productGauge, productGrid);
                 view.setLedger(&ledger);
                 WindowResultGrid grid(priceGrid);
                 cmp::comparePrices(*sourceProducts, *sourceCount, *destinationLookup, grid, view);
                 return true;
             });
    ui::MsgBox::warning(this, cmp::doneText());
}

void MainWindow::compareStock(bool trial) {
    recorded(run::RunKind::StockComparison, stockCompareButton->text(), QStringLiteral("cadprod"),
             trial, [&](run::Ledger& ledger) {
                 WindowProgress view(productCounter, productGauge);
                 view.setLedger(&ledger);
                 WindowResultGrid grid(stockGrid);
                 cmp::compareStock(*sourceStock, *sourceCount, *destinationLookup, *productWriter,
                                   grid, view);
                 return true;
             });
    ui::MsgBox::warning(this, cmp::doneText());
}
