// The import handlers: each reads its controls, hands the work to import/, and lets the guard show
// whatever error stops it.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/UImportar.h"
#include "app/dbgrid.h"
#include "app/runviews.h"
#include "import/clientimport.h"
#include "import/phonepass.h"
#include "import/productimport.h"
#include "import/simpleimports.h"
#include "import/supplierimport.h"

void TForm1::Button5Click() {
    // The choices tie the import's questions to this form and the cbProd box, and the progress to
    // this tab's label, gauge and grid.
    WindowChoices choices(this, cbProd);
    WindowProgress progress(Label5, gProd, DBGrid1);
    // Every handler builds its own Scratch over the same two shared queries, qryConta and
    // qryTeste.
    imp::Scratch scratch{*qryConta, *qryTeste};
    // Each code passed to the callback is appended to Memo1 as a line of its own.
    imp::importProducts(*qryProd, *tblProd, scratch, choices, progress,
                        [this](const QString& code) { Memo1->appendPlainText(code); });
}

void TForm1::Button6Click() {
    WindowChoices choices(this, cCliente);
    WindowProgress progress(Label6, gCliente, DBGrid2);
    imp::Scratch scratch{*qryConta, *qryTeste};
    // The phone rewrite runs only when importClients returns true, so a failed or stopped client
    // import skips it.
    if (!imp::importClients(*qryCliente, scratch, choices, progress)) return;
    // This second progress has no label or grid: only the gauge and three labels report the phone
    // pass.
    WindowProgress phones(nullptr, gCliente, nullptr, {Label1, Label2, Label3});
    imp::CorrigirTelefones(*qryLista, *qryCorrige, phones);
}

void TForm1::Button7Click() {
    WindowChoices choices(this, cFornec);
    WindowProgress progress(Label7, gFornec, DBGrid3);
    imp::Scratch scratch{*qryConta, *qryTeste};
    // The callback writes the cep and tax values it receives into MaskEdit1 and MaskEdit2.
    imp::importSuppliers(*qryFornec, scratch, choices, progress,
                         [this](const QString& cep, const QString& tax) {
                             MaskEdit1->setText(cep);
                             MaskEdit2->setText(tax);
                         });
    // The city names are filled whatever the answer to the question.
    imp::fillSupplierCities(*qryTeste);
}

void TForm1::Button8Click() {
    WindowChoices choices(this, cSessao);
    WindowProgress progress(Label12, gSecao, DBGrid4);
    imp::Scratch scratch{*qryConta, *qryTeste};
    // The result is ignored here, since nothing else follows the section import.
    imp::importSections(*qrySecao, scratch, choices, progress);
}

void TForm1::Button12Click() {
    WindowChoices choices(this, cPlano);
    WindowProgress progress(Label14, gPlano, DBGrid8);
    imp::Scratch scratch{*qryConta, *qryTeste};
    imp::importPaymentPlans(*qryPlano, scratch, choices, progress);
}
