/*
 * Loads the program's catalogue from the resource and Qt's own from Qt's translations directory
 * for the Brazil locale. Each translator is owned by the application and deleted at once if its
 * file fails to load.
 */
#include "translations/catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace i18n {

void installProgramCatalogue(QCoreApplication& app) {
    auto* ours = new QTranslator(&app);
    if (ours->load(QStringLiteral(":/i18n/importacaldrin_pt_BR.qm")))
        QCoreApplication::installTranslator(ours);
    else
        delete ours;
}

bool installCatalogues(QCoreApplication& app) {
    installProgramCatalogue(app);

    auto* qtbase = new QTranslator(&app);
    if (!qtbase->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtbase;
        return false;
    }
    // Returns what installTranslator reports, so a catalogue that loads but is refused still gives
    // false.
    return QCoreApplication::installTranslator(qtbase);
}

}  // namespace i18n
