// The comparison handlers: each hands the work to compare/ with the window's gauge, counter and
// grid, and reports the end; the guard shows whatever error stops it.
#include "app/UImportar.h"
#include "app/dbgrid.h"
#include "app/resultgridview.h"
#include "app/runviews.h"
#include "compare/pricecompare.h"
#include "compare/stockcompare.h"
#include "platform/ui/msgbox.h"

void TForm1::Button13Click() {
    // The product grid shows qryProd: its current line follows the walk.
    WindowProgress view(Label5, gProd, DBGrid1);
    WindowResultGrid grid(StringGridSessao);
    cmp::comparePrices(*qryProd, *qryConta, *qryTeste, grid, view);
    ui::MsgBox::warning(this, cmp::doneText());
}

void TForm1::Button15Click() {
    WindowProgress view(Label5, gProd);
    WindowResultGrid grid(StringGrid1);
    cmp::compareStock(*qryEstoque, *qryConta, *qryTeste, *tblProd, grid, view);
    ui::MsgBox::warning(this, cmp::doneText());
}
