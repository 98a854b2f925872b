#include "app/startup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "actions/stopsignals.h"
#include "app/mainwindow.h"
#include "translations/catalogue.h"

void prepareApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("ImportaCaldrin"));
    // No application display name: Qt's X11 platform would append it to the title of every
    // other window ("Atenção — IMPORTAR ZELVAN"), and each box must carry exactly its caption.
    QApplication::setApplicationVersion(QStringLiteral(IC_VERSION));
    // Desktops match the window to the installed entry, and so to its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("importacaldrin"));
    QApplication::setWindowIcon(programIcon());
    // Numbers and dates travel as text in the operator's regional format.
    QLocale::setDefault(QLocale::system());
    installQtTranslations(app);
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/importacaldrin.png").arg(size),
                     QSize(size, size));
    return icon;
}

bool installQtTranslations(QApplication& app) {
    // The tool speaks Brazilian Portuguese whatever the system's language.
    return i18n::installCatalogues(app);
}

std::unique_ptr<StopSignals> watchStopSignals(MainWindow& form) {
    auto stops = std::make_unique<StopSignals>();
    QObject::connect(&form, &MainWindow::connectionOpened, stops.get(),
                     [] { StopSignals::install(); });
    QObject::connect(stops.get(), &StopSignals::received, &form, &MainWindow::stopAndQuit);
    return stops;
}
