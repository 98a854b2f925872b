// The migration file saved from the window: its menu on the "CONFIGURAÇÕES" tab as on the page's
// body, and each side as its boxes name it until it has connected, then where it connected.
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include "actions/migration.h"
#include "support/printers.h"
#include "support/windowtest.h"

namespace {

class MigrationSave : public WindowTest {
  protected:
    MigrationSave() : WindowTest("migration_save") {}

    // Saves the migration and reads the file back, as the command line would.
    actions::Migration saved() {
        const QString path = folder.filePath(QStringLiteral("migracao.txt"));
        form->saveMigration(path);
        return actions::readMigration(path);
    }
    void type(const char* box, const QString& text) { form->part<QLineEdit>(box)->setText(text); }

    // A right click on the tab bar at the middle of the tab `index`: the menu it opens, if any.
    QMenu* rightClickOnTab(int index) {
        QTabBar* bar = form->part<QTabWidget>("PageControl1")->tabBar();
        const QPoint at = bar->tabRect(index).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
        QCoreApplication::sendEvent(bar, &event);
        QCoreApplication::processEvents();
        QMenu* menu = nullptr;
        for (QMenu* m : bar->findChildren<QMenu*>())
            if (m->isVisible()) menu = m;
        return menu;
    }

    QTemporaryDir folder;
};

}  // namespace

TEST_F(MigrationSave, BeforeConnectingItHoldsWhatTheBoxesName) {
    type("edtServer", QStringLiteral("caixa"));
    type("edtDataBase", QStringLiteral("D:\\loja\\CAIXA.FDB"));
    type("edtServidor", QStringLiteral("10.0.0.5"));
    // The destination's "padrão" is the database "beleza", as connecting reads it.
    const actions::Migration m = saved();
    EXPECT_EQ(m.source.server, QStringLiteral("caixa"));
    EXPECT_EQ(m.source.database, QStringLiteral("D:\\loja\\CAIXA.FDB"));
    EXPECT_EQ(m.destination.server, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(m.destination.database, QStringLiteral("beleza"));
    type("edtBanco", QStringLiteral("loja2"));
    EXPECT_EQ(saved().destination.database, QStringLiteral("loja2"));
}

TEST_F(MigrationSave, OnceConnectedItHoldsWhereTheActionsRan) {
    // The runs below connect the destination implicitly, as it stands (not as the boxes say).
    type("edtServidor", QStringLiteral("10.0.0.5"));
    run(form->part<QPushButton>("Button8"));
    ASSERT_TRUE(errors().isEmpty()) << errors().join("|").toStdString();
    const actions::Migration m = saved();
    const db::Profile& mirova = form->connection(QStringLiteral("Mirova")).profile();
    EXPECT_EQ(m.destination.server, mirova.server);
    EXPECT_EQ(m.destination.database, destination);
    EXPECT_EQ(m.runs, QVector<actions::Step>{actions::Step::Sections});
}

TEST_F(MigrationSave, ItsMenuOpensOnTheSettingsTabAndOnThePageButNotOnOtherTabs) {
    auto* save = form->findChild<QAction*>(QStringLiteral("saveMigration"));
    ASSERT_NE(save, nullptr);
    // On the page's body, as before.
    QWidget* page = form->part<QWidget>("TabSheet8");
    EXPECT_EQ(page->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(page->actions().contains(save));
    // On its tab, whichever tab is showing.
    auto* tabs = form->part<QTabWidget>("PageControl1");
    for (int showing : {0, 3}) {
        tabs->setCurrentIndex(showing);
        QMenu* menu = rightClickOnTab(tabs->indexOf(page));
        ASSERT_NE(menu, nullptr) << showing;
        EXPECT_TRUE(menu->actions().contains(save));
        EXPECT_EQ(save->text(), QStringLiteral("Salvar as escolhas como arquivo de migração…"));
        menu->close();
        QCoreApplication::processEvents();
    }
    // Not on another tab.
    EXPECT_EQ(rightClickOnTab(tabs->indexOf(form->part<QWidget>("TabSheet1"))), nullptr);
}
