// The window when a server dies or a value is refused: what the error box says, what the status
// labels say, and what is left in the destination.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/mainwindow.h"
#include "platform/ui/msgbox.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "support/windowtest.h"
#include "testbed/servers.h"

namespace {

const QString kConnected = QStringLiteral("CONECTADO");
const QString kDisconnected = QStringLiteral("DESCONECTADO");

class FailingRuns : public WindowTest {
  protected:
    FailingRuns() : WindowTest("failing_runs") {}
    QString sectionCount() {
        return testenv::destRows(destination, "select count(*) from cadsecao")[0][0];
    }
};

TEST_F(FailingRuns, ARetryOnASourceThatDoesNotAnswerLeavesTheDestinationAlone) {
    run(form->sectionImportButton);
    ASSERT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    ASSERT_EQ(sectionCount(), QStringLiteral("9"));

    form->sourceConnection->disconnect();
    form->sourceConnection->setPort(testbed::closedPort());
    form->sectionClearBox->setChecked(true);
    run(form->sectionImportButton);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].startsWith(QStringLiteral("Zelvan: "))) << errors()[0].toStdString();
    EXPECT_EQ(sectionCount(), QStringLiteral("9"));
    EXPECT_TRUE(form->sectionClearBox->isChecked());
}

TEST_F(FailingRuns, AnErrorNamesTheConnectionTheRowAndTheKey) {
    testenv::sourceExec(
        source,
        "drop table grupos;\n"
        "create table grupos (codigo integer, descricao varchar(80) character set WIN1252);\n"
        "insert into grupos values (11, 'Mercearia');\n"
        "insert into grupos values (12, '" +
            QString(61, u'é') + "');\n");
    run(form->sectionImportButton);
    EXPECT_EQ(errors(),
              QStringList{QStringLiteral(
                  "Mirova, row 2/2, key '12': Data too long for column 'secao' at row 1.")});
    EXPECT_EQ(sectionCount(), QStringLiteral("1"));
}

// A destination server of the test's own, killed and started again between two runs.
TEST(LostServer, AKilledServerShowsDisconnectedAndTheNextRunConnectsAgain) {
    ui::MsgBox::setTestMode(true);
    ui::MsgBox::reset();
    testbed::PrivateMariadb server;
    const QString destination = server.createDestination(QStringLiteral("lost"));
    const QString source = testenv::freshSourceDatabase(QStringLiteral("lost"));
    MainWindow form(testenv::zelvan(source), server.mirova(destination));
    form.show();
    auto press = [&] {
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
        form.sectionImportButton->click();
        QCoreApplication::processEvents();
    };
    auto errorCount = [] {
        int n = 0;
        for (const ui::ShownBox& b : ui::MsgBox::shown()) n += b.kind == ui::BoxKind::Error;
        return n;
    };
    press();
    ASSERT_EQ(errorCount(), 0);
    EXPECT_EQ(form.destinationStatus->text(), kConnected);

    server.kill();
    server.start();
    press();
    ASSERT_EQ(errorCount(), 1);
    EXPECT_TRUE(ui::MsgBox::shown().back().text.startsWith(QStringLiteral("Mirova")))
        << ui::MsgBox::shown().back().text.toStdString();
    EXPECT_EQ(form.destinationStatus->text(), kDisconnected);
    EXPECT_FALSE(form.destinationConnection->connected());

    form.sectionClearBox->setChecked(true);
    press();
    EXPECT_EQ(errorCount(), 1) << ui::MsgBox::shown().back().text.toStdString();
    EXPECT_EQ(form.destinationStatus->text(), kConnected);
    EXPECT_EQ(server.sql(destination, QStringLiteral("select count(*) from cadsecao")).trimmed(),
              QStringLiteral("9"));
    EXPECT_EQ(ui::MsgBox::unansweredQuestions(), 0);
    ui::MsgBox::reset();
}

}  // namespace
