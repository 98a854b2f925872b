// Window titles as the X server holds them. Qt's offscreen platform shows nothing of what the X11
// platform adds to a title, so this program runs its window under an Xvfb of its own and reads the
// titles back with xprop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "platform/db/connections.h"
#include "platform/ui/msgbox.h"
#include "support/printers.h"
#include "testbed/xserver.h"

namespace {

QString xvfbProblem;  // why no X server could be had; the test fails with it

// A property of a window as UTF-8 text, read from the X server; empty while it is not set.
QString windowProperty(WId id, const char* property) {
    QProcess xprop;
    // Bytes in hex, whatever the property's type and the locale.
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(id), QStringLiteral("-notype"),
                 QStringLiteral("-f"), QLatin1String(property), QStringLiteral("8x"),
                 QLatin1String(property)});
    if (!xprop.waitForFinished(10000)) return QStringLiteral("<xprop did not finish>");
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    const qsizetype eq = out.indexOf(QLatin1Char('='));
    if (eq < 0) return {};
    QByteArray bytes;
    for (const QString& b : out.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        bytes += char(b.trimmed().toInt(nullptr, 16));
    return QString::fromUtf8(bytes);
}

// The title a window shows (window managers show _NET_WM_NAME), once the X server has it.
QString titleOnScreen(QWidget* w) {
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        const QString t = windowProperty(w->winId(), "_NET_WM_NAME");
        if (!t.isEmpty()) return t;
        QThread::msleep(100);
    }
    return QStringLiteral("<no _NET_WM_NAME>");
}

TEST(BoxTitles, EveryWindowCarriesExactlyItsCaptionOnTheXServer) {
    ASSERT_TRUE(xvfbProblem.isEmpty()) << xvfbProblem.toStdString();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ui::MsgBox::setTestMode(false);

    MainWindow form(db::makeZelvan(), db::makeMirova());
    form.show();
    EXPECT_EQ(titleOnScreen(&form), QStringLiteral("IMPORTAR ZELVAN"));

    // Each box is read while it is up, then closed.
    QStringList seen;
    std::function<void()> readAndClose = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(50, readAndClose);
            return;
        }
        seen << titleOnScreen(box);
        box->done(QMessageBox::No);
    };
    const struct {
        std::function<void()> show;
        QString title;
    } boxes[] = {
        {[&] { ui::MsgBox::question(&form, QStringLiteral("IMPORTAR SEÇÕES?")); },
         QStringLiteral("Atenção")},
        {[&] { ui::MsgBox::warning(&form, QStringLiteral("Não foi possível conectar")); },
         QStringLiteral("Atenção")},
        {[&] { ui::MsgBox::error(&form, QStringLiteral("qryProd: Field 'x' not found")); },
         QStringLiteral("IMPORTAR ZELVAN")},
    };
    QStringList expected;
    for (const auto& b : boxes) {
        QTimer::singleShot(50, readAndClose);
        b.show();
        expected << b.title;
    }
    EXPECT_EQ(seen, expected);
    ui::MsgBox::reset();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<testbed::PrivateXServer> xvfb;
    // Listing the tests (at build time) needs no X server.
    if (!::testing::GTEST_FLAG(list_tests)) {
        try {
            xvfb = std::make_unique<testbed::PrivateXServer>();
            qputenv("DISPLAY", xvfb->display().toLocal8Bit());
        } catch (const std::exception& e) {
            xvfbProblem = QString::fromUtf8(e.what());
        }
    }
    const bool haveX = xvfb != nullptr;
    qputenv("QT_QPA_PLATFORM", haveX ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    prepareApplication(app);
    return RUN_ALL_TESTS();
}
