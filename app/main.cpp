// ImportaCaldrin: moves a shop's data from its point-of-sale database into the management system.
#include <QApplication>
#include <cstdio>

#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/stopsignals.h"

int main(int argc, char** argv) {
    // Answered before Qt starts, so --help works without a display.
    const cli::Outcome args = cli::parse(argc, argv);
    if (args.action != cli::Action::Run) {
        std::fputs(args.text.toLocal8Bit().constData(),
                   args.action == cli::Action::Refuse ? stderr : stdout);
        return args.exitCode;
    }

    QApplication app(argc, argv);
    prepareApplication(app);

    MainWindow window;
    const auto stopSignals = watchStopSignals(window);
    window.show();
    return app.exec();
}
