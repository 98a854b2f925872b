// A login the server keeps waiting: the window keeps answering, and its stop gives the login up at
// once, leaving the connection closed and its label true. The login that the server completes
// later is logged out where it was made, never used; the next connect, on a server answering
// again, goes through. Both sides, from the connect buttons and from the silent reconnect of an
// idle link.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "app/mainwindow.h"
#include "platform/db/callthread.h"
#include "platform/db/settings.h"
#include "platform/ui/msgbox.h"
#include "run/runstop.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/servers.h"

namespace {

const QString kConnected = QStringLiteral("CONECTADO");
const QString kDisconnected = QStringLiteral("DESCONECTADO");

int errorCount() {
    int n = 0;
    for (const ui::ShownBox& b : ui::MsgBox::shown()) n += b.kind == ui::BoxKind::Error;
    return n;
}

// Clicks `button` and, once the wait panel has shown for a while, its stop (or closes the window,
// answering Sim to its question): how long the window went without handling its timer's events,
// and how long the click took to end after the stop.
struct StoppedClick {
    qint64 longestGapMs = 0;
    qint64 stopToEndMs = -1;
    QString waitText;

    void run(MainWindow& form, QPushButton* button, bool closeWindow) {
        constexpr int kTickMs = 10, kStopAfterMs = 1500;
        QElapsedTimer clock;
        qint64 last = 0, stoppedAt = -1;
        QTimer tick;
        tick.setInterval(kTickMs);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longestGapMs = std::max(longestGapMs, now - last);
            last = now;
            if (now >= kStopAfterMs && stoppedAt < 0) {
                auto* panel = form.findChild<QWidget*>(QStringLiteral("waitPanel"));
                if (panel && panel->isVisible()) waitText = form.part<QLabel>("waitText")->text();
                stoppedAt = now;
                if (closeWindow) {
                    ui::MsgBox::setNextAnswer(ui::Answer::Yes);
                    form.close();
                } else {
                    form.part<QPushButton>("waitStop")->click();
                }
            }
        });
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
        clock.start();
        tick.start();
        button->click();
        const qint64 ended = clock.elapsed();
        tick.stop();
        longestGapMs = std::max(longestGapMs, ended - last);
        if (stoppedAt >= 0) stopToEndMs = ended - stoppedAt;
    }
};

// Sessions a server still holds for the program, besides the one asking.
int mariadbSessions(testbed::PrivateMariadb& server) {
    return server
        .sql({}, QStringLiteral("select count(*) from information_schema.processlist "
                                "where user = 'root' and id <> connection_id()"))
        .trimmed()
        .toInt();
}

int firebirdAttachments(const QString& source) {
    auto probe = testenv::zelvan(source);
    auto rows = probe->openCursor(
        {QStringLiteral("select count(*) from mon$attachments where mon$attachment_id <> "
                        "current_connection and mon$remote_protocol is not null"),
         {}});
    rows->fetchRow();
    return rows->value(0, 0).toInt();
}

// Asks until the server has let go of what it held (it ends a session a little after the client
// logs out), at most a few seconds.
template <typename Count>
int settled(Count count) {
    int n = count();
    for (int i = 0; i < 50 && n != 0; ++i) {
        QThread::msleep(100);
        n = count();
    }
    return n;
}

enum class Way { ConnectButton, IdleReconnect };

struct LoginCase {
    const char* name;
    bool destination;  // Mirova, on a paused server of the test's own; else Zelvan through a relay
    Way way;
    bool closeWindow = false;  // stopped by closing the window rather than by the panel's stop
};

const LoginCase kCases[] = {
    {"Mirova, connect button", true, Way::ConnectButton},
    {"Zelvan, connect button", false, Way::ConnectButton},
    {"Mirova, idle link made anew", true, Way::IdleReconnect},
    {"Zelvan, idle link made anew", false, Way::IdleReconnect},
    {"Zelvan, connect button, window closed", false, Way::ConnectButton, true},
};

TEST(StoppedLogin, TheWindowAnswersAndTheStopGivesTheLoginUpLeavingNothingBehind) {
    // Long enough that only the stop can end the wait within the test.
    testbed::ScopedEnv zelvanLogin("ZELVAN_CONNECT_TIMEOUT", "60");
    testbed::ScopedEnv mirovaLogin("MIROVA_CONNECT_TIMEOUT", "60");
    for (const LoginCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
        testbed::PrivateMariadb server;
        testbed::StallingProxy relay(db::zelvanSettings().port);
        const QString destination = server.createDestination(QStringLiteral("login"));
        const QString source = testenv::freshSourceDatabase(QStringLiteral("login"));
        auto zelvan = testenv::zelvan(source);
        zelvan->setPort(relay.port());
        MainWindow form(std::move(zelvan), server.mirova(destination));
        form.show();
        form.part<QLineEdit>("edtDataBase")->setText(source);
        form.part<QLineEdit>("edtServer")->setText(QStringLiteral("localhost"));
        form.part<QLineEdit>("edtBanco")->setText(destination);
        form.part<QLineEdit>("edtServidor")->setText(QStringLiteral("localhost"));
        const char* label = c.destination ? "lblWay" : "lblSys";
        const char* connectButton = c.destination ? "Button2" : "Button1";
        db::Connection& connection =
            form.connection(QLatin1String(c.destination ? "Mirova" : "Zelvan"));

        QPushButton* button = form.part<QPushButton>(connectButton);
        if (c.way == Way::IdleReconnect) {
            // Connected, then the link goes away while idle and the server keeps the next
            // login waiting.
            ui::MsgBox::setNextAnswer(ui::Answer::Yes);
            form.part<QPushButton>("Button8")->click();
            ASSERT_EQ(errorCount(), 0) << ui::MsgBox::shown().back().text.toStdString();
            ASSERT_EQ(form.part<QLabel>(label)->text(), kConnected);
            connection.setIdleCheckAfter(0);
            if (c.destination) {
                server.kill();
                server.start();
            } else {
                relay.cut();
            }
            form.part<QCheckBox>("cSessao")->setChecked(true);
            button = form.part<QPushButton>("Button8");
        }
        if (c.destination)
            server.pause();
        else
            relay.holdNew();

        StoppedClick stopped;
        stopped.run(form, button, c.closeWindow);
        EXPECT_LT(stopped.longestGapMs, 100);
        EXPECT_GE(stopped.stopToEndMs, 0);
        EXPECT_LT(stopped.stopToEndMs, 1000);
        EXPECT_TRUE(stopped.waitText.contains(connection.name())) << stopped.waitText.toStdString();
        EXPECT_EQ(errorCount(), 0) << ui::MsgBox::shown().back().text.toStdString();
        EXPECT_FALSE(connection.connected());
        EXPECT_EQ(form.part<QLabel>(label)->text(), kDisconnected);
        EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("waitPanel"))->isVisible());
        EXPECT_EQ(form.isVisible(), !c.closeWindow);
        // Closing the window asks the program to end, and the request stays for its way out;
        // this test goes on with the window.
        runstop::clear();
        // The login still waits for its server, on its own.
        EXPECT_EQ(db::abandonedCalls(), 1);

        // The server answers the login after all: it is logged out at once, and the connection
        // stays closed.
        if (c.destination)
            server.resume();
        else
            relay.release();
        EXPECT_TRUE(db::awaitAbandonedCalls(30000));
        EXPECT_FALSE(connection.connected());
        EXPECT_EQ(form.part<QLabel>(label)->text(), kDisconnected);
        if (c.destination)
            EXPECT_EQ(settled([&] { return mariadbSessions(server); }), 0);
        else
            EXPECT_EQ(settled([&] { return firebirdAttachments(source); }), 0);

        // The next connect makes a link of its own.
        form.show();
        form.part<QPushButton>(connectButton)->click();
        EXPECT_EQ(errorCount(), 0) << ui::MsgBox::shown().back().text.toStdString();
        EXPECT_TRUE(connection.connected());
        EXPECT_EQ(form.part<QLabel>(label)->text(), kConnected);
        EXPECT_EQ(ui::MsgBox::unansweredQuestions(), 0);
        ui::MsgBox::reset();
    }
}

}  // namespace
