// The window's choices saved as a migration file, which `ImportaCaldrin run --file` repeats.
#include <QAction>
#include <QFileDialog>

#include "app/mainwindow.h"
#include "app/settingspage.h"

actions::Migration MainWindow::migration() const {
    actions::Migration m;
    // A side that has logged in is saved where it logged in last, where the actions ran; one that
    // has not yet, as its boxes name it (not as the connection's start values).
    const auto side = [this](SettingsPage::Side s, const db::Connection& c) {
        if (settings_->hasConnected(s))
            return actions::Migration::Side{c.profile().server, c.profile().database};
        return actions::Migration::Side{settings_->serverName(s), settings_->databaseName(s)};
    };
    m.source = side(SettingsPage::Source, bench_.source());
    m.destination = side(SettingsPage::Destination, bench_.destination());
    m.productOrder = bench_.productOrder();
    for (const Performed& p : performed_) {
        m.runs.append(p.step);
        if (p.emptied && !m.emptied.contains(p.step)) m.emptied.append(p.step);
    }
    if (m.runs.isEmpty()) {
        for (const actions::Step s : actions::kSteps) {
            m.runs.append(s);
            if (actions::isImport(s) &&
                page(ImportPage::Tab(int(actions::Workbench::sourceOf(s)))).clearTicked())
                m.emptied.append(s);
        }
    }
    return m;
}

void MainWindow::saveMigration(const QString& path) const {
    actions::writeMigration(path, migration());
}

void MainWindow::saveMigrationAs() {
    const QString path =
        QFileDialog::getSaveFileName(this,
                                     //: Salvar a migração
                                     tr("Save the migration"), QStringLiteral("migracao.txt"),
                                     //: Arquivos de migração (*.txt);;Todos os arquivos (*)
                                     tr("Migration files (*.txt);;All files (*)"));
    // A file that cannot be written is said in the error box, by the handler's guard.
    if (!path.isEmpty()) saveMigration(path);
}
