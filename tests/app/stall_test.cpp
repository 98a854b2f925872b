// A server that stops answering in the middle of a run: the window keeps answering all through the
// wait, says which server it waits for, and its stop button cancels the call at once, leaving the
// labels true. The next run, on the server answering again, goes through.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"
#include "platform/db/settings.h"
#include "platform/ui/msgbox.h"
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

// A run on `form` (sections, "Limpar Banco" ticked) with the wait watched: how long the window went
// without handling its timer's events, and how long the run took to end after the stop.
struct WatchedRun {
    qint64 longestGapMs = 0;
    qint64 stopToEndMs = -1;
    QString waitText;

    void run(MainWindow& form) {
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
                form.part<QPushButton>("waitStop")->click();
            }
        });
        form.part<QCheckBox>("cSessao")->setChecked(true);
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
        clock.start();
        tick.start();
        form.part<QPushButton>("Button8")->click();
        const qint64 ended = clock.elapsed();
        tick.stop();
        longestGapMs = std::max(longestGapMs, ended - last);
        if (stoppedAt >= 0) stopToEndMs = ended - stoppedAt;
    }
};

struct StallCase {
    const char* name;
    const char* server;  // the connection that waits
    const char* label;   // its status label
};

const StallCase kCases[] = {{"destination paused", "Mirova", "lblWay"},
                            {"source stalled", "Zelvan", "lblSys"}};

TEST(StalledServer, TheWindowAnswersThroughTheWaitAndItsStopCancelsTheCall) {
    for (const StallCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
        testbed::PrivateMariadb server;
        testbed::StallingProxy relay(db::zelvanSettings().port);
        const QString destination = server.createDestination(QStringLiteral("stall"));
        const QString source = testenv::freshSourceDatabase(QStringLiteral("stall"));
        auto zelvan = testenv::zelvan(source);
        zelvan->setPort(relay.port());
        MainWindow form(std::move(zelvan), server.mirova(destination));
        form.show();
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
        form.part<QPushButton>("Button8")->click();
        ASSERT_EQ(errorCount(), 0) << ui::MsgBox::shown().back().text.toStdString();

        const bool destinationWaits = QLatin1String(c.server) == QLatin1String("Mirova");
        if (destinationWaits)
            server.pause();
        else
            relay.stall();
        WatchedRun watched;
        watched.run(form);
        if (destinationWaits) server.resume();

        EXPECT_LT(watched.longestGapMs, 100);
        EXPECT_GE(watched.stopToEndMs, 0);
        EXPECT_LT(watched.stopToEndMs, 1000);
        EXPECT_TRUE(watched.waitText.contains(QLatin1String(c.server)))
            << watched.waitText.toStdString();
        // Stopped, not failed: no box; the label tells how the connection stands (the link the
        // call used is closed; a read ended while stopping may have made a new one).
        EXPECT_EQ(errorCount(), 0) << ui::MsgBox::shown().back().text.toStdString();
        EXPECT_EQ(
            form.part<QLabel>(c.label)->text(),
            form.connection(QLatin1String(c.server)).connected() ? kConnected : kDisconnected);
        EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("waitPanel"))->isVisible());

        // The stop asked for this run only: the next one (the relay passes new links) goes through.
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
        form.part<QCheckBox>("cSessao")->setChecked(true);
        form.part<QPushButton>("Button8")->click();
        EXPECT_EQ(errorCount(), 0) << ui::MsgBox::shown().back().text.toStdString();
        EXPECT_EQ(form.part<QLabel>(c.label)->text(), kConnected);
        EXPECT_EQ(
            server.sql(destination, QStringLiteral("select count(*) from cadsecao")).trimmed(),
            QStringLiteral("9"));
        EXPECT_EQ(ui::MsgBox::unansweredQuestions(), 0);
        ui::MsgBox::reset();
    }
}

}  // namespace
