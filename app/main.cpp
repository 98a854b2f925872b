// ImportaCaldrin: moves a shop's data from its point-of-sale database into the management system.
#include <QApplication>
#include <cstdio>

#include "actions/programend.h"
#include "actions/stopsignals.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "console/runcommand.h"
#include "translations/catalogue.h"

int main(int argc, char** argv) {
    // Answered before the window's application exists, so --help works without a display; in
    // Portuguese, as everything the program says.
    cli::Outcome args;
    {
        QCoreApplication core(argc, argv);
        i18n::installCatalogues(core);
        args = cli::parse(argc, argv);
    }
    // A scripted migration: no window, no display.
    if (args.action == cli::Action::Script)
        return console::runCommand(argc, argv, cli::runHelpText);
    if (args.action != cli::Action::Run) {
        std::fputs(args.text.toLocal8Bit().constData(),
                   args.action == cli::Action::Refuse ? stderr : stdout);
        return args.exitCode;
    }

    QApplication app(argc, argv);
    prepareApplication(app);

    int status = 0;
    {
        MainWindow window;
        const auto stopSignals = watchStopSignals(window);
        window.show();
        status = app.exec();
    }
    return actions::endProgram(status);
}
