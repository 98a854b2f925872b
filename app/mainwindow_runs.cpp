// The import handlers: each reads its controls, hands the work to import/, and lets the guard show
// whatever error stops it. Each runs as one recorded action (recorded()), a trial when asked.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/dbgrid.h"
#include "app/mainwindow.h"
#include "app/runviews.h"
#include "import/clientimport.h"
#include "import/phonepass.h"
#include "import/productimport.h"
#include "import/simpleimports.h"
#include "import/supplierimport.h"
#include "run/record.h"

void MainWindow::importProducts(bool trial) {
    recorded(run::RunKind::ProductImport, productImportButton->text(), QStringLiteral("cadprod"),
             trial, [&](run::Ledger& ledger) {
                 WindowChoices choices(this, productClearBox, trial);
                 WindowProgress progress(productCounter, productGauge, productGrid);
                 progress.setLedger(&ledger);
                 imp::Scratch scratch{*sourceCount, *destinationLookup};
                 return imp::importProducts(
                     *sourceProducts, *productWriter, scratch, choices, progress,
                     [this](const QString& code) { failureLog->appendPlainText(code); });
             });
}

void MainWindow::importClients(bool trial) {
    recorded(run::RunKind::ClientImport, clientImportButton->text(), QStringLiteral("cadcliente"),
             trial, [&](run::Ledger& ledger) {
                 WindowChoices choices(this, clientClearBox, trial);
                 WindowProgress progress(clientCounter, clientGauge, clientGrid);
                 progress.setLedger(&ledger);
                 imp::Scratch scratch{*sourceCount, *destinationLookup};
                 if (!imp::importClients(*sourceClients, scratch, choices, progress)) return false;
                 WindowProgress phones(
                     nullptr, clientGauge, nullptr,
                     {sourceServerCaption, sourceDatabaseCaption, destinationServerCaption});
                 phones.setLedger(&ledger);
                 imp::normalisePhones(*phoneList, *phoneFix, phones);
                 return true;
             });
}

void MainWindow::importSuppliers(bool trial) {
    recorded(run::RunKind::SupplierImport, supplierImportButton->text(),
             QStringLiteral("cadfornec"), trial, [&](run::Ledger& ledger) {
                 WindowChoices choices(this, supplierClearBox, trial);
                 WindowProgress progress(supplierCounter, supplierGauge, supplierGrid);
                 progress.setLedger(&ledger);
                 imp::Scratch scratch{*sourceCount, *destinationLookup};
                 imp::importSuppliers(*sourceSuppliers, scratch, choices, progress,
                                      [this](const QString& cep, const QString& tax) {
                                          supplierPostalCodeEdit->setText(cep);
                                          supplierTaxNumberEdit->setText(tax);
                                      });
                 // The city names are filled whatever the answer to the question.
                 imp::fillSupplierCities(*destinationLookup, ledger);
                 return true;
             });
}

void MainWindow::importSections(bool trial) {
    recorded(run::RunKind::Import, sectionImportButton->text(), QStringLiteral("cadsecao"), trial,
             [&](run::Ledger& ledger) {
                 WindowChoices choices(this, sectionClearBox, trial);
                 WindowProgress progress(sectionCounter, sectionGauge, sectionGrid);
                 progress.setLedger(&ledger);
                 imp::Scratch scratch{*sourceCount, *destinationLookup};
                 return imp::importSections(*sourceSections, scratch, choices, progress);
             });
}

void MainWindow::importPaymentPlans(bool trial) {
    recorded(run::RunKind::Import, paymentPlanImportButton->text(),
             QStringLiteral("cadformapagamento"), trial, [&](run::Ledger& ledger) {
                 WindowChoices choices(this, paymentPlanClearBox, trial);
                 WindowProgress progress(paymentPlanCounter, paymentPlanGauge, paymentPlanGrid);
                 progress.setLedger(&ledger);
                 imp::Scratch scratch{*sourceCount, *destinationLookup};
                 return imp::importPaymentPlans(*sourcePaymentPlans, scratch, choices, progress);
             });
}
