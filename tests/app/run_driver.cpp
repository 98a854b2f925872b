// A test-only program: the window on the given test databases, ending on signals as the program
// does, with buttons pressed one after the other as the event loop starts (question boxes
// answered Yes).
// Usage: ic_run_driver SOURCE_PATH DESTINATION_DB BUTTON[,BUTTON...]
//                      [stay|idlebox|preview|filedialog|box]
// Without a mode it exits 0 once the handlers are done. With "stay" it prints "idle" then and
// waits for a signal; with "idlebox" it opens a box of no handler's then, prints "open" and waits.
// The other modes are for a button that opens the listing preview: it prints "open" once the
// preview is up ("preview"), once a file dialog is open over it ("filedialog"), or once a message
// box is open over it ("box"), and waits there.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "actions/stopsignals.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "run/runstop.h"
#include "support/testenv.h"

namespace {

void say(const char* word) {
    std::fputs(word, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Watches the modal windows as they come: over the preview it opens what `mode` asks for, and
// says "open" once that is up, from inside its own event loop.
void watchDialogs(QObject* owner, const QByteArray& mode) {
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, owner, [poll, mode, asked = false]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        auto* preview = qobject_cast<report::Preview*>(modal);
        const bool wanted = mode == "preview"      ? preview != nullptr
                            : mode == "filedialog" ? qobject_cast<QFileDialog*>(modal) != nullptr
                                                   : qobject_cast<QMessageBox*>(modal) != nullptr;
        if (wanted) {
            say("open");
            poll->stop();
        } else if (preview && !asked) {
            asked = true;
            QTimer::singleShot(0, preview, [preview, mode] {
                if (mode == "filedialog") {
                    preview->action(QStringLiteral("actLoad"))->trigger();
                } else {
                    ui::MsgBox::setTestMode(false);
                    ui::MsgBox::warning(preview, QStringLiteral("Caixa aberta."));
                }
            });
        }
    });
    poll->start(50);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs(
            "usage: ic_run_driver SOURCE_PATH DESTINATION_DB BUTTON[,BUTTON...] "
            "[stay|idlebox|preview|filedialog|box]\n",
            stderr);
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString destination = QString::fromLocal8Bit(argv[2]);
    const QStringList buttons = QString::fromLocal8Bit(argv[3]).split(QLatin1Char(','));
    const QByteArray mode = argc > 4 ? QByteArray(argv[4]) : QByteArray();

    QApplication app(argc, argv);
    prepareApplication(app);
    ui::MsgBox::setTestMode(true);

    MainWindow form(testenv::zelvan(source), testenv::mirova(destination));
    const auto stopSignals = watchStopSignals(form);
    form.part<QLineEdit>("edtDataBase")->setText(source);  // the connect button reads it
    form.show();
    QList<QPushButton*> pressed;
    for (const QString& name : buttons) {
        auto* b = form.findChild<QPushButton*>(name);
        if (!b) {
            std::fprintf(stderr, "ic_run_driver: no button %s\n", name.toLocal8Bit().constData());
            return 2;
        }
        pressed << b;
    }
    if (mode == "preview" || mode == "filedialog" || mode == "box" || mode == "idlebox")
        watchDialogs(&form, mode);
    QTimer::singleShot(0, &form, [&] {
        for (QPushButton* b : pressed) {
            ui::MsgBox::setNextAnswer(ui::Answer::Yes);
            b->click();
            // A run stopped by a signal ends the program from the window, once the signal is
            // read.
            if (runstop::requested()) return;
        }
        if (mode.isEmpty()) {
            QCoreApplication::exit(0);
        } else if (mode == "stay") {
            say("idle");
        } else if (mode == "idlebox") {
            // A box of no handler's, as a grid shows one.
            ui::MsgBox::setTestMode(false);
            ui::MsgBox::warning(&form, QStringLiteral("Caixa aberta."));
        }
    });
    return app.exec();
}
