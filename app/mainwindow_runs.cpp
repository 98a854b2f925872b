// The import handlers: each reads its controls, hands the work to import/, and lets the guard show
// whatever error stops it.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/dbgrid.h"
#include "app/mainwindow.h"
#include "app/runviews.h"
#include "import/clientimport.h"
#include "import/phonepass.h"
#include "import/productimport.h"
#include "import/simpleimports.h"
#include "import/supplierimport.h"

void MainWindow::importProducts() {
    WindowChoices choices(this, productClearBox);
    WindowProgress progress(productCounter, productGauge, productGrid);
    imp::Scratch scratch{*sourceCount, *destinationLookup};
    imp::importProducts(*sourceProducts, *productWriter, scratch, choices, progress,
                        [this](const QString& code) { failureLog->appendPlainText(code); });
}

void MainWindow::importClients() {
    WindowChoices choices(this, clientClearBox);
    WindowProgress progress(clientCounter, clientGauge, clientGrid);
    imp::Scratch scratch{*sourceCount, *destinationLookup};
    if (!imp::importClients(*sourceClients, scratch, choices, progress)) return;
    WindowProgress phones(nullptr, clientGauge, nullptr,
                          {sourceServerCaption, sourceDatabaseCaption, destinationServerCaption});
    imp::normalisePhones(*phoneList, *phoneFix, phones);
}

void MainWindow::importSuppliers() {
    WindowChoices choices(this, supplierClearBox);
    WindowProgress progress(supplierCounter, supplierGauge, supplierGrid);
    imp::Scratch scratch{*sourceCount, *destinationLookup};
    imp::importSuppliers(*sourceSuppliers, scratch, choices, progress,
                         [this](const QString& cep, const QString& tax) {
                             supplierPostalCodeEdit->setText(cep);
                             supplierTaxNumberEdit->setText(tax);
                         });
    // The city names are filled whatever the answer to the question.
    imp::fillSupplierCities(*destinationLookup);
}

void MainWindow::importSections() {
    WindowChoices choices(this, sectionClearBox);
    WindowProgress progress(sectionCounter, sectionGauge, sectionGrid);
    imp::Scratch scratch{*sourceCount, *destinationLookup};
    imp::importSections(*sourceSections, scratch, choices, progress);
}

void MainWindow::importPaymentPlans() {
    WindowChoices choices(this, paymentPlanClearBox);
    WindowProgress progress(paymentPlanCounter, paymentPlanGauge, paymentPlanGrid);
    imp::Scratch scratch{*sourceCount, *destinationLookup};
    imp::importPaymentPlans(*sourcePaymentPlans, scratch, choices, progress);
}
