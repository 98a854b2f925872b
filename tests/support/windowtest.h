#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/mainwindow.h"
#include "platform/ui/msgbox.h"
#include "support/testenv.h"

// The window on a fresh source and destination database of its own, with boxes answered in
// advance: press a run button, then look at what it wrote and what it showed.
class WindowTest : public ::testing::Test {
  protected:
    explicit WindowTest(const char* name) : name_(QString::fromUtf8(name)) {}

    void SetUp() override {
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
        source = testenv::freshSourceDatabase(name_);
        destination = testenv::freshDestinationDatabase(name_);
        form = std::make_unique<MainWindow>(testenv::zelvan(source), testenv::mirova(destination));
        form->show();
    }
    void TearDown() override {
        EXPECT_EQ(ui::MsgBox::unansweredQuestions(), 0);
        form.reset();
        ui::MsgBox::reset();
    }

    // Presses the button, answering its question box.
    void run(QPushButton* button, ui::Answer answer = ui::Answer::Yes) {
        ui::MsgBox::setNextAnswer(answer);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The texts of the default error boxes shown so far.
    static QStringList errors() {
        QStringList out;
        for (const ui::ShownBox& b : ui::MsgBox::shown())
            if (b.kind == ui::BoxKind::Error) out << b.text;
        return out;
    }

    QString source;
    QString destination;
    std::unique_ptr<MainWindow> form;

  private:
    QString name_;
};
