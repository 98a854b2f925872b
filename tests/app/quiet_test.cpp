// What the operator (and the demo's tour) does first, watched for Qt's warnings: the program's
// own terminal stays quiet on a normal day, so a line there means something.
#include <gtest/gtest.h>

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
    }
    void TearDown() override {
        WindowTest::TearDown();
        qInstallMessageHandler(before);
    }
};

TEST_F(Quiet, AStartConnectionsAnImportAComparisonAndItsListingSayNothing) {
    QCoreApplication::processEvents();
    run(form->sourceConnectButton);
    run(form->destinationConnectButton);
    form->pages->setCurrentWidget(form->sectionPage);
    run(form->sectionImportButton);
    form->pages->setCurrentWidget(form->priceComparisonPage);
    run(form->priceCompareButton);
    int previews = 0;
    report::Preview::hooks().opened = [&](report::Preview& p) {
        ++previews;
        p.setFit(report::Preview::Fit::Page);
        p.accept();
    };
    run(form->pricePrintButton);
    report::Preview::hooks() = {};
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(errors(), QStringList());
    EXPECT_EQ(heard, QStringList());
}

}  // namespace
