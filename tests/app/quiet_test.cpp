// What the operator (and the demo's tour) does first, watched for Qt's warnings: the program's
// own terminal stays quiet on a normal day, so a line there means something.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/mainwindow.h"
#include "platform/report/preview.h"
#include "support/printers.h"
#include "support/windowtest.h"

namespace {

QStringList heard;  // Qt's warnings while a test runs
QtMessageHandler before = nullptr;

void listen(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg || type == QtCriticalMsg)
        heard << text;
    else if (before)
        before(type, context, text);
}

class Quiet : public WindowTest {
  protected:
    Quiet() : WindowTest("quiet") {}
    void SetUp() override {
        heard.clear();
        before = qInstallMessageHandler(listen);
        WindowTest::SetUp();
        // The connect buttons log in to what the boxes say: this test's own databases, not the
        // start values, which reach a database only where the demo seeded one.
        form->part<QLineEdit>("edtDataBase")->setText(source);
        form->part<QLineEdit>("edtServer")->setText(QStringLiteral("localhost"));
        form->part<QLineEdit>("edtBanco")->setText(destination);
        form->part<QLineEdit>("edtServidor")->setText(QStringLiteral("localhost"));
    }
    void TearDown() override {
        WindowTest::TearDown();
        qInstallMessageHandler(before);
    }
};

TEST_F(Quiet, AStartConnectionsAnImportAComparisonAndItsListingSayNothing) {
    QCoreApplication::processEvents();
    run(form->part<QPushButton>("Button1"));
    run(form->part<QPushButton>("Button2"));
    form->part<QTabWidget>("PageControl1")->setCurrentWidget(form->part<QWidget>("TabSheet4"));
    run(form->part<QPushButton>("Button8"));
    form->part<QTabWidget>("PageControl1")->setCurrentWidget(form->part<QWidget>("TabSheet10"));
    run(form->part<QPushButton>("Button13"));
    int previews = 0;
    report::Preview::hooks().opened = [&](report::Preview& p) {
        ++previews;
        p.setFit(report::Preview::Fit::Page);
        p.accept();
    };
    run(form->part<QPushButton>("Button16"));
    report::Preview::hooks() = {};
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(errors(), QStringList());
    EXPECT_EQ(heard, QStringList());
}

}  // namespace
