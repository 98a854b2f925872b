/*
 * Builds the settings of the comparison listings: the defaults with the title set.
 */
#include "platform/report/document.h"

namespace report {

Settings listingSettings() {
    Settings s;
    s.title = QStringLiteral("Comparação de Estoque");
    return s;
}

}  // namespace report
