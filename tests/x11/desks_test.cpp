// The window and the preview on real screens: a private Xvfb of the size the test is registered
// with (--screen=WxH, default 1024x768), under the scale factor it is registered with
// (--scale=F, given to Qt as QT_SCALE_FACTOR). Without
// a window manager a frame is exactly where the program put it, so "inside the screen" is what
// the program did, not what a window manager corrected.
// With IC_DESK_SHOTS set to a folder, the window and the preview are also saved there as PNGs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>

#include "app/errorbox.h"
#include "app/mainwindow.h"
#include "app/resultgridview.h"
#include "app/startup.h"
#include "compare/pricecompare.h"
#include "platform/db/dberror.h"
#include "platform/report/pageview.h"
#include "platform/report/preview.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screenfit.h"
#include "platform/ui/stringgrid.h"
#include "platform/ui/tabfit.h"
#include "support/gridfit.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/servers.h"
#include "testbed/xserver.h"

namespace {

QString xvfbProblem;  // why no X server could be had; every test fails with it
QStringList heard;    // Qt's warnings: a normal day on a real screen has none

void listen(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg || type == QtCriticalMsg) heard << text;
}

double scaleFactor() {
    bool ok = false;
    const double f = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? f : 1.0;
}

// The screen's area for windows, in the program's own (scaled) pixels.
QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

std::string text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// Saves the whole screen, when asked for pictures.
void picture(const QString& name) {
    const QString folder = qEnvironmentVariable("IC_DESK_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name));
}

// A price list of `rows` rows, as a comparison leaves it.
void fillPriceGrid(MainWindow& form, int rows) {
    WindowResultGrid grid(form.part<ui::StringGrid>("StringGridSessao"));
    grid.start(cmp::priceHeadings());
    for (int r = 1; r <= rows; ++r)
        grid.list(r, {QString::number(7890000 + r),
                      QStringLiteral("SABONETE LÍQUIDO ERVA-DOCE REFIL %1 ML").arg(r * 10),
                      QStringLiteral("1234,5"), QStringLiteral("1234,56"),
                      QStringLiteral("-0,0600000000000023")});
    grid.finish(rows);
    form.part<QLabel>("Label5")->setText(QString::number(rows));
}

class Desk : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(xvfbProblem.isEmpty()) << xvfbProblem.toStdString();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
        form = std::make_unique<MainWindow>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        report::Preview::hooks() = {};
        form.reset();
        ui::MsgBox::reset();
        EXPECT_EQ(heard, QStringList());
        heard.clear();
    }

    // True when the widget can be brought into the window's sight (scrolling the window's
    // contents where they scroll) and then lies wholly inside the window.
    bool reachable(QWidget* w) const {
        if (QScrollArea* scroll = ui::screenFitScroll(form.get()))
            scroll->ensureWidgetVisible(w, 0, 0);
        QCoreApplication::processEvents();
        const QRect inWindow(w->mapTo(form.get(), QPoint(0, 0)), w->size());
        return form->rect().contains(inWindow) && w->isVisible();
    }

    std::unique_ptr<MainWindow> form;
};

TEST_F(Desk, TheWindowOpensInsideTheScreenAndEveryControlCanBeReached) {
    SCOPED_TRACE(text(available()));
    picture(QStringLiteral("window-%1.png").arg(scaleFactor()));
    EXPECT_TRUE(available().contains(form->frameGeometry())) << text(form->frameGeometry());
    if (scaleFactor() == 1.0) {
        // Room enough: the documented size and layout, nothing scrolls.
        EXPECT_EQ(form->size(), QSize(840, 669));
        EXPECT_EQ(ui::screenFitScroll(form.get()), nullptr);
        EXPECT_EQ(form->part<ui::Gauge>("gProd")->parentWidget(), form.get());
    } else {
        // At 1.5 the 669 pixels of the window are taller than the screen's 512.
        ASSERT_NE(ui::screenFitScroll(form.get()), nullptr);
        EXPECT_LE(form->height(), available().height());
        EXPECT_EQ(form->part<QTabWidget>("PageControl1")->geometry(), QRect(0, 191, 840, 478))
            << "the layout is kept";
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             form->part<ui::Gauge>("gProd"), form->part<ui::Gauge>("gPlano"),
             form->part<QLabel>("Label14"), form->part<QPlainTextEdit>("Memo1"),
             form->part<QPushButton>("Button1"), form->part<QLineEdit>("edtServidor")})
        EXPECT_TRUE(reachable(w)) << w->objectName().toStdString();
    form->part<QTabWidget>("PageControl1")->setCurrentWidget(form->part<QWidget>("TabSheet10"));
    EXPECT_TRUE(reachable(form->part<QPushButton>("Button16")));
}

TEST_F(Desk, EveryTabCaptionShowsOnAFreshWindow) {
    EXPECT_TRUE(ui::allTabCaptionsShow(form->part<QTabWidget>("PageControl1")));
    // And without scrolling the window either: the tab bar is in sight as the window opens.
    QTabBar* bar = form->part<QTabWidget>("PageControl1")->tabBar();
    const QRect inWindow(bar->mapTo(form.get(), QPoint(0, 0)), bar->size());
    EXPECT_TRUE(form->rect().contains(inWindow)) << text(inWindow);
    EXPECT_GE(bar->font().pointSizeF(), 6.5);
}

TEST_F(Desk, ThePriceGridShowsItsTitlesWhole) {
    form->part<QTabWidget>("PageControl1")->setCurrentWidget(form->part<QWidget>("TabSheet10"));
    WindowResultGrid grid(form->part<ui::StringGrid>("StringGridSessao"));
    grid.start(cmp::priceHeadings());
    EXPECT_EQ(cutTexts(form->part<ui::StringGrid>("StringGridSessao")), QStringList());
    grid.finish(0);
    fillPriceGrid(*form, 40);
    expectListColumns(form->part<ui::StringGrid>("StringGridSessao"));
}

TEST_F(Desk, ThePreviewOpensInsideTheScreenWithEveryButtonShowing) {
    form->part<QTabWidget>("PageControl1")->setCurrentWidget(form->part<QWidget>("TabSheet10"));
    fillPriceGrid(*form, 200);
    int seen = 0;
    report::Preview::hooks().opened = [&](report::Preview& p) {
        ++seen;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
        EXPECT_TRUE(available().contains(p.frameGeometry())) << text(p.frameGeometry());

        // Every button shows whole, in the preview, and no group hides any behind an arrow.
        const auto groups = p.toolBar()->findChildren<QToolBar*>();
        ASSERT_EQ(groups.size(), 5);
        int buttons = 0;
        for (QToolBar* g : groups) {
            for (QToolButton* arrow :
                 g->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
                EXPECT_FALSE(arrow->isVisible()) << g->objectName().toStdString();
            for (QAction* a : g->actions()) {
                QWidget* w = g->widgetForAction(a);
                ASSERT_NE(w, nullptr) << a->objectName().toStdString();
                const QRect inPreview(w->mapTo(&p, QPoint(0, 0)), w->size());
                EXPECT_TRUE(w->isVisible()) << a->text().toStdString();
                EXPECT_TRUE(p.rect().contains(inPreview))
                    << a->text().toStdString() << " at " << text(inPreview);
                ++buttons;
            }
        }
        EXPECT_EQ(buttons, 18);  // 14 buttons, page box and total, zoom list, search box
        for (const char* name : {"actClose", "actSearchNext"})
            EXPECT_TRUE(p.action(QLatin1String(name))->isVisible()) << name;

        // Every part of the page can be scrolled into sight, at every zoom.
        auto* scroll = p.findChild<QScrollArea*>(QStringLiteral("previewScroll"));
        ASSERT_NE(scroll, nullptr);
        const QRect viewport(scroll->viewport()->mapTo(&p, QPoint(0, 0)),
                             scroll->viewport()->size());
        EXPECT_TRUE(p.rect().contains(viewport));
        const auto reaches = [&](const char* what) {
            QCoreApplication::processEvents();
            const QSize page = p.pageView()->size();
            const QSize room = scroll->viewport()->size();
            EXPECT_GE(scroll->horizontalScrollBar()->maximum() + room.width(), page.width())
                << what << " at " << p.zoom() << " %";
            EXPECT_GE(scroll->verticalScrollBar()->maximum() + room.height(), page.height())
                << what << " at " << p.zoom() << " %";
            for (QScrollBar* bar : {scroll->horizontalScrollBar(), scroll->verticalScrollBar()})
                if (bar->maximum() > 0) {
                    const QRect inPreview(bar->mapTo(&p, QPoint(0, 0)), bar->size());
                    EXPECT_TRUE(bar->isVisible() && p.rect().contains(inPreview))
                        << what << " at " << p.zoom() << " %";
                }
        };
        for (int z : report::Preview::kZoomSteps) {
            p.setZoom(z);
            reaches("step");
        }
        p.setFit(report::Preview::Fit::Width);
        reaches("page width");
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << p.zoom();
        EXPECT_GT(p.pageView()->width(), scroll->viewport()->width() - 20) << p.zoom();
        p.setFit(report::Preview::Fit::Page);
        reaches("whole page");
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << p.zoom();
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << p.zoom();

        p.setZoom(100);
        scroll->verticalScrollBar()->setValue(0);
        picture(QStringLiteral("preview-%1.png").arg(scaleFactor()));
        p.accept();
    };
    form->part<QPushButton>("Button16")->click();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(ui::MsgBox::shown().isEmpty());
}

// A modal window opened by `open`, once it shows: handed to `look`, then closed. Looked for until
// it shows, however long `open` takes to get there.
void whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& look) {
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        poll.stop();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(modal));
        look(modal);
        modal->close();
    });
    poll.start();
    open();
    poll.stop();
}

// The settings dialog of a connection, and an error box with its details open, as the README's
// settings section shows them (saved with IC_DESK_SHOTS).
TEST_F(Desk, TheSettingsDialogAndAnErrorBoxWithItsDetailsOpenInsideTheScreen) {
    whileModal([&] { form->part<QPushButton>("btnOpcoesZelvan")->click(); },
               [&](QWidget* dialog) {
                   EXPECT_TRUE(available().contains(dialog->frameGeometry()))
                       << text(dialog->frameGeometry());
                   // The password field shows dots only.
                   const QString password = qEnvironmentVariable("ZELVAN_PASSWORD");
                   for (QLineEdit* e : dialog->findChildren<QLineEdit*>()) {
                       if (!password.isEmpty() && e->text() == password) {
                           EXPECT_EQ(e->echoMode(), QLineEdit::Password);
                       }
                   }
                   picture(QStringLiteral("settings-dialog.png"));
               });

    // A real failure: nothing listens on the port.
    db::Connection& zelvan = form->connection(QStringLiteral("Zelvan"));
    zelvan.setServer(QStringLiteral("localhost"));
    zelvan.setPort(testbed::closedPort());
    std::unique_ptr<db::DbError> failure;
    try {
        zelvan.connect();
    } catch (const db::DbError& e) {
        failure = std::make_unique<db::DbError>(e);
    }
    ASSERT_NE(failure, nullptr) << "connected to a closed port";
    ui::MsgBox::setTestMode(false);
    whileModal([&] { errorbox::show(form.get(), *failure); },
               [&](QWidget* box) {
                   auto* message = qobject_cast<QMessageBox*>(box);
                   ASSERT_NE(message, nullptr);
                   for (QAbstractButton* b : message->buttons())
                       if (message->buttonRole(b) == QMessageBox::ActionRole) b->click();
                   QCoreApplication::processEvents();
                   EXPECT_TRUE(available().contains(box->frameGeometry()))
                       << text(box->frameGeometry());
                   const QString password = qEnvironmentVariable("ZELVAN_PASSWORD");
                   EXPECT_FALSE(!password.isEmpty() && message->detailedText().contains(password));
                   picture(QStringLiteral("error-details.png"));
               });
    ui::MsgBox::setTestMode(true);
}

// A run kept waiting by a server paused with SIGSTOP: the wait bar and its "Parar" are in sight
// at the foot of the window, over whatever its contents scroll, and "Parar" ends the run.
TEST_F(Desk, TheWaitBarIsInSightWhileAServerKeepsARunWaiting) {
    testbed::PrivateMariadb server;
    const QString destination = server.createDestination(QStringLiteral("desks_wait"));
    const QString source = testenv::freshSourceDatabase(QStringLiteral("desks_wait"));
    form = std::make_unique<MainWindow>(testenv::zelvan(source), server.mirova(destination));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->part<QTabWidget>("PageControl1")->setCurrentWidget(form->part<QWidget>("TabSheet1"));
    // A first import logs both sides in; the next one meets the paused server.
    ui::MsgBox::setNextAnswer(ui::Answer::Yes);
    form->part<QPushButton>("Button5")->click();
    ASSERT_TRUE(ui::MsgBox::shown().size() == 1 &&
                ui::MsgBox::shown()[0].kind == ui::BoxKind::Question);
    if (QScrollArea* scroll = ui::screenFitScroll(form.get()))
        scroll->verticalScrollBar()->setValue(0);  // the strip in sight, the foot of the page not

    server.pause();
    auto* panel = form->findChild<QWidget*>(QStringLiteral("waitPanel"));
    auto* stop = form->part<QPushButton>("waitStop");
    ASSERT_NE(panel, nullptr);
    const auto inSight = [&](QWidget* w) {
        const QRect inWindow(w->mapTo(form.get(), QPoint(0, 0)), w->size());
        return w->isVisible() && form->rect().contains(inWindow) &&
               w->visibleRegion() == QRegion(w->rect());
    };
    bool seen = false;
    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (clock.elapsed() < 1000 || !panel->isVisible()) return;
        poll.stop();
        seen = true;
        EXPECT_TRUE(inSight(panel))
            << text(QRect(panel->mapTo(form.get(), QPoint(0, 0)), panel->size())) << " in "
            << text(form->rect());
        EXPECT_TRUE(inSight(stop));
        EXPECT_TRUE(stop->isEnabled());
        picture(QStringLiteral("wait-%1.png").arg(scaleFactor()));
        // Where the contents scroll, scrolled down to the grid and back up, the strip shows what
        // it showed: nothing of the grid left painted about its gauges.
        if (QScrollArea* scroll = ui::screenFitScroll(form.get())) {
            QWidget* view = scroll->viewport();
            const QRect strip(view->mapToGlobal(QPoint(0, 0)), QSize(view->width(), 191));
            const auto shown = [&] {
                return QGuiApplication::primaryScreen()
                    ->grabWindow(0, strip.x(), strip.y(), strip.width(), strip.height())
                    .toImage();
            };
            const QImage before = shown();
            for (const int to : {scroll->verticalScrollBar()->maximum(), 0}) {
                scroll->verticalScrollBar()->setValue(to);
                QTest::qWait(300);
            }
            const QImage after = shown();
            EXPECT_TRUE(before == after);
            if (before != after) {
                picture(QStringLiteral("wait-scrolled-%1.png").arg(scaleFactor()));
                before.save(QDir::temp().filePath(QStringLiteral("strip-before.png")));
                after.save(QDir::temp().filePath(QStringLiteral("strip-after.png")));
            }
        }
        stop->click();
    });
    form->part<QCheckBox>("cbProd")->setChecked(true);
    ui::MsgBox::setNextAnswer(ui::Answer::Yes);
    clock.start();
    poll.start();
    form->part<QPushButton>("Button5")->click();
    poll.stop();
    server.resume();
    EXPECT_TRUE(seen) << "no wait bar within " << clock.elapsed() << " ms";
    EXPECT_FALSE(panel->isVisible());
    for (const ui::ShownBox& b : ui::MsgBox::shown())
        EXPECT_NE(b.kind, ui::BoxKind::Error) << b.text.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QString screen = QStringLiteral("1024x768");
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--screen=")) screen = QString::fromLatin1(arg.mid(9));
        if (arg.startsWith("--scale=")) qputenv("QT_SCALE_FACTOR", arg.mid(8));
    }
    qputenv("LANG", "pt_BR.UTF-8");
    qputenv("LC_ALL", "pt_BR.UTF-8");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt complains on every start without a private runtime folder.
        const QByteArray dir = "/tmp/runtime-" + QByteArray::number(::getuid());
        ::mkdir(dir.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    std::unique_ptr<testbed::PrivateXServer> xvfb;
    // Listing the tests (at build time) needs no X server.
    if (!::testing::GTEST_FLAG(list_tests)) {
        try {
            const QStringList size = screen.split(QLatin1Char('x'));
            xvfb = std::make_unique<testbed::PrivateXServer>(
                QSize(size.value(0).toInt(), size.value(1).toInt()));
            qputenv("DISPLAY", xvfb->display().toLocal8Bit());
        } catch (const std::exception& e) {
            xvfbProblem = QString::fromUtf8(e.what());
        }
    }
    const bool haveX = xvfb != nullptr;
    qputenv("QT_QPA_PLATFORM", haveX ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    prepareApplication(app);
    qInstallMessageHandler(listen);
    // Journals of the runs under test go to a folder of this program's own, not the user's.
    QTemporaryDir journals;
    if (qEnvironmentVariableIsEmpty("IMPORTACALDRIN_JOURNAL_DIR"))
        qputenv("IMPORTACALDRIN_JOURNAL_DIR", journals.path().toUtf8());
    const int rc = RUN_ALL_TESTS();
    testenv::finish(rc == 0);
    return rc;
}
