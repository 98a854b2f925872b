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

// Runs against databases of the fixture's own named "failing_runs", using run and errors from
// WindowTest.
class FailingRuns : public WindowTest {
  protected:
    FailingRuns() : WindowTest("failing_runs") {}
    // The destination's section count as text, read from the first cell of the query's first row.
    QString sectionCount() {
        return testenv::destRows(destination, "select count(*) from cadsecao")[0][0];
    }
};

TEST_F(FailingRuns, ARetryOnASourceThatDoesNotAnswerLeavesTheDestinationAlone) {
    // A first run of Button8 imports all nine sections, so later counts show whether a failing run
    // changed anything.
    run(form->part<QPushButton>("Button8"));
    ASSERT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    ASSERT_EQ(sectionCount(), QStringLiteral("9"));

    // Disconnecting first makes the next run reconnect, and so use the closed port.
    form->connection("Zelvan").disconnect();
    form->connection("Zelvan").setPort(testbed::closedPort());
    form->part<QCheckBox>("cSessao")->setChecked(true);
    run(form->part<QPushButton>("Button8"));
    // One error box saying no server answered for Zelvan; the destination keeps its nine sections,
    // and cSessao stays checked.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].startsWith(QStringLiteral("Nenhum servidor respondeu para Zelvan")))
        << errors()[0].toStdString();
    EXPECT_EQ(sectionCount(), QStringLiteral("9"));
    EXPECT_TRUE(form->part<QCheckBox>("cSessao")->isChecked());
}

TEST_F(FailingRuns, AnErrorNamesTheConnectionTheRowAndTheKey) {
    // The source table is rebuilt with two rows; the second description is 61 accented characters,
    // too long for the destination column.
    testenv::sourceExec(
        source,
        "drop table grupos;\n"
        "create table grupos (codigo integer, descricao varchar(80) character set WIN1252);\n"
        "insert into grupos values (11, 'Mercearia');\n"
        "insert into grupos values (12, '" +
            QString(61, u'é') + "');\n");
    run(form->part<QPushButton>("Button8"));
    ASSERT_EQ(errors().size(), 1);
    const QString shown = errors()[0];
    // The message names the destination's column and server, then the row as position/total and
    // its key.
    EXPECT_TRUE(
        shown.startsWith(QStringLiteral("A coluna 'secao' de Mirova (servidor localhost, porta ")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral(
        "não aceita um texto tão longo, na linha 2/2, chave '12': corrija-o no Zelvan e repita a "
        "importação (ou alargue a coluna).")))
        << shown.toStdString();
    // Only the first row landed: the rows before the failing one stay in the destination.
    EXPECT_EQ(sectionCount(), QStringLiteral("1"));
}

// A destination server of the test's own, killed and started again between two runs.
TEST(LostServer, AServerRestartedWhileIdleIsReconnectedByTheNextRun) {
    // This test builds its own window and databases instead of using a fixture, since its
    // destination lives on a private server it can kill.
    ui::MsgBox::setTestMode(true);
    ui::MsgBox::reset();
    testbed::PrivateMariadb server;
    const QString destination = server.createDestination(QStringLiteral("lost"));
    const QString source = testenv::freshSourceDatabase(QStringLiteral("lost"));
    MainWindow form(testenv::zelvan(source), server.mirova(destination));
    form.show();
    // Queues a Yes for the question Button8 asks before its run, then clicks and lets the queued
    // events run.
    auto press = [&] {
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
        form.part<QPushButton>("Button8")->click();
        QCoreApplication::processEvents();
    };
    // Counts only Error boxes; other kinds shown on the way are ignored.
    auto errorCount = [] {
        int n = 0;
        for (const ui::ShownBox& b : ui::MsgBox::shown()) n += b.kind == ui::BoxKind::Error;
        return n;
    };
    press();
    ASSERT_EQ(errorCount(), 0);
    EXPECT_EQ(form.part<QLabel>("lblWay")->text(), kConnected);

    // The link found dead before the run's first statement is made anew with the window's
    // values, without a word. (Any idle time counts here: the restart's own is not counted on.)
    form.connection(QStringLiteral("Mirova")).setIdleCheckAfter(0);
    // The server is killed and started again while the window sits idle, so the window's link to
    // it is dead when the next run starts.
    server.kill();
    server.start();
    form.part<QCheckBox>("cSessao")->setChecked(true);
    press();
    // The rerun shows no error, the label stays CONECTADO, and the destination still has nine
    // sections.
    EXPECT_EQ(errorCount(), 0) << ui::MsgBox::shown().back().text.toStdString();
    EXPECT_EQ(form.part<QLabel>("lblWay")->text(), kConnected);
    EXPECT_EQ(server.sql(destination, QStringLiteral("select count(*) from cadsecao")).trimmed(),
              QStringLiteral("9"));
    // Every queued Yes was taken by a question, and the recorded boxes are cleared for later
    // tests.
    EXPECT_EQ(ui::MsgBox::unansweredQuestions(), 0);
    ui::MsgBox::reset();
}

// The shared Firebird server is never stopped: the window's attachment is ended from outside, as a
// restart would end it.
TEST(LostServer, AFirebirdAttachmentEndedWhileIdleIsReconnectedByTheNextRun) {
    ui::MsgBox::setTestMode(true);
    ui::MsgBox::reset();
    const QString source = testenv::freshSourceDatabase(QStringLiteral("lost_fb"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("lost_fb"));
    MainWindow form(testenv::zelvan(source), testenv::mirova(destination));
    form.show();
    auto press = [&] {
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
        form.part<QPushButton>("Button8")->click();
        QCoreApplication::processEvents();
    };
    press();
    // The first run must not end with an error box before the attachment is ended.
    ASSERT_TRUE(ui::MsgBox::shown().isEmpty() ||
                ui::MsgBox::shown().back().kind != ui::BoxKind::Error);
    db::Connection& zelvan = form.connection(QStringLiteral("Zelvan"));
    zelvan.setIdleCheckAfter(0);
    // Asks the window's own source connection for its attachment id, so the row deleted below is
    // this window's link.
    const QVariant id = [&] {
        auto rows =
            zelvan.openCursor({QStringLiteral("select current_connection from rdb$database"), {}});
        rows->fetchRow();
        return rows->value(0, 0);
    }();
    // A separate connection deletes that row from mon$attachments, which ends the window's
    // attachment on the server.
    testenv::zelvan(source)->execute(
        {QStringLiteral("delete from mon$attachments where mon$attachment_id = ?"), {id}});

    form.part<QCheckBox>("cSessao")->setChecked(true);
    press();
    // The rerun shows no Error box at all, lblSys stays CONECTADO, and the destination has nine
    // sections.
    for (const ui::ShownBox& b : ui::MsgBox::shown())
        EXPECT_NE(b.kind, ui::BoxKind::Error) << b.text.toStdString();
    EXPECT_EQ(form.part<QLabel>("lblSys")->text(), kConnected);
    EXPECT_EQ(testenv::destRows(destination, "select count(*) from cadsecao")[0][0],
              QStringLiteral("9"));
    EXPECT_EQ(ui::MsgBox::unansweredQuestions(), 0);
    ui::MsgBox::reset();
}

}  // namespace
