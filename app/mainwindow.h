#pragma once

#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "actions/migration.h"
#include "actions/steps.h"
#include "actions/workbench.h"
#include "app/handlerguard.h"
#include "app/importpage.h"
#include "platform/db/connection.h"
#include "platform/db/connections.h"

class ComparisonPage;
class QCloseEvent;
class QLineEdit;
class QTabWidget;
class SettingsPage;
class UpperStrip;
class WaitPanel;
namespace actions {
struct Views;
}
namespace report {
class Report;
}
namespace ui {
class StringGrid;
}

// The tool's one window: the upper strip with the runs' gauges, and the page control with the
// settings tab, the eight import tabs and the two comparison tabs. Its workbench holds both
// connections and the queries the actions work with; it wires each button to its handler, run
// inside one guard, which reads the page and hands the action to actions::perform.
// Tests and tools find its controls by the names the operator's documentation gives them
// (objectName), and its connections and queries by theirs.
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    // The connections are given from outside so tests can point them at their own servers.
    explicit MainWindow(std::unique_ptr<db::Connection> zelvan = db::makeZelvan(),
                        std::unique_ptr<db::Connection> mirova = db::makeMirova(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs one event handler (see HandlerGuard); false when refused because one runs.
    bool guard(const std::function<void()>& handler) { return handlers_.run(handler); }
    bool busy() const { return handlers_.busy(); }
    // Ends the program on a signal, once a running handler has stopped.
    void stopAndQuit(int signo) { handlers_.stopAndQuit(signo); }

    // A click on a title of the product grid: sorts by that column.
    void sortProducts(const QString& fieldName);
    // The listing of a comparison grid written straight to a PDF file, without the preview
    // (for the demo). Throws report::ReportError when the file cannot be written.
    void writeListingPdf(ui::StringGrid* grid, const QString& path);
    // The window's choices as a migration the command line repeats (ImportaCaldrin run --file):
    // each side as last connected (as its boxes name it when it has not connected yet in this
    // session), the products' order, and the actions run for real in this
    // session in their order, each table emptied that was emptied (none run yet: every action in
    // the safe order of work, the tables of the ticked "Limpar Banco" boxes emptied).
    actions::Migration migration() const;
    // Throws actions::MigrationError when the file cannot be written.
    void saveMigration(const QString& path) const;

    // The window's parts by the names the operator's documentation gives them: a control by its
    // objectName ("Button5"), a connection or query by its name ("Zelvan", "qryProd"), for tests
    // and tools that drive the window. A name the window has not throws std::invalid_argument.
    template <typename T>
    T* part(const char* name) const;
    db::Connection& connection(const QString& name) const;
    db::Query& query(const QString& name);
    const report::Report& listingReport() const { return *listingReport_; }

  signals:
    // A connection has just logged in, explicitly or implicitly.
    void connectionOpened();

  protected:
    // During a run, asks whether to stop it; the window closes once the run has stopped.
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildPages();
    void wire();
    ImportPage& page(ImportPage::Tab tab) const { return *imports_[tab]; }

    // Handlers. `trial`: everything the run writes is rolled back at its end (the "SIMULAR"
    // buttons).
    void connectSource();
    void importProducts(bool trial = false);
    void importClients(bool trial = false);
    void importSuppliers(bool trial = false);
    void importSections(bool trial = false);
    void importPaymentPlans(bool trial = false);
    void comparePrices();
    void compareStock(bool trial = false);
    // Runs one action with the page's views, its summary shown when it ends, however it ends.
    void perform(actions::Step step, bool trial, actions::Views views);
    // Asks where, then saves the migration (the settings page's context menu).
    void saveMigrationAs();

    // The actions run for real in this session, in their order, and whether each emptied its
    // table first.
    struct Performed {
        actions::Step step;
        bool emptied;
    };
    QVector<Performed> performed_;

    // Declared first, so it goes last: the pages' grids show its queries.
    actions::Workbench bench_;
    std::unique_ptr<report::Report> listingReport_;
    HandlerGuard handlers_;
    std::unique_ptr<UpperStrip> strip_;
    WaitPanel* waitPanel_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    SettingsPage* settings_ = nullptr;
    QVector<ImportPage*> imports_;  // by ImportPage::Tab
    ComparisonPage* prices_ = nullptr;
    ComparisonPage* stock_ = nullptr;
    QLineEdit* supplierTaxNumber_ = nullptr;
    QLineEdit* supplierPostalCode_ = nullptr;
};

template <typename T>
T* MainWindow::part(const char* name) const {
    if (T* found = findChild<T*>(QLatin1String(name))) return found;
    throw std::invalid_argument(std::string("no ") + T::staticMetaObject.className() + " " + name);
}
