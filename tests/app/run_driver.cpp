// A test-only program: the window on the given test databases, ending on signals as the program
// does, with one button pressed as the event loop starts (question boxes answered Yes).
// Usage: ic_run_driver SOURCE_PATH DESTINATION_DB BUTTON [stay]
// Without "stay" it exits 0 once the button's handler is done; with it, it prints "idle" then
// and waits for a signal.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "app/mainwindow.h"
#include "app/runstop.h"
#include "app/startup.h"
#include "app/stopsignals.h"
#include "platform/ui/msgbox.h"
#include "support/testenv.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: ic_run_driver SOURCE_PATH DESTINATION_DB BUTTON [stay]\n", stderr);
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString destination = QString::fromLocal8Bit(argv[2]);
    const QString button = QString::fromLocal8Bit(argv[3]);
    const bool stay = argc > 4 && qstrcmp(argv[4], "stay") == 0;

    QApplication app(argc, argv);
    prepareApplication(app);
    ui::MsgBox::setTestMode(true);
    ui::MsgBox::setNextAnswer(ui::Answer::Yes);

    MainWindow form(testenv::zelvan(source), testenv::mirova(destination));
    const auto stopSignals = watchStopSignals(form);
    form.part<QLineEdit>("edtDataBase")->setText(source);  // the connect button reads it
    form.show();
    auto* pressed = form.findChild<QPushButton*>(button);
    if (!pressed) {
        std::fprintf(stderr, "ic_run_driver: no button %s\n", argv[3]);
        return 2;
    }
    QTimer::singleShot(0, &form, [&] {
        pressed->click();
        // A run stopped by a signal ends the program from the window, once the signal is read.
        if (runstop::requested()) return;
        if (stay) {
            std::fputs("idle\n", stdout);
            std::fflush(stdout);
        } else {
            QCoreApplication::exit(0);
        }
    });
    return app.exec();
}
