#pragma once

class QCoreApplication;

namespace i18n {

// Installs the program's Brazilian Portuguese catalogue (built into the program from
// translations/importacaldrin_pt_BR.ts) and Qt's own, whatever the system's language: the
// operator reads Brazilian Portuguese. False when Qt's own could not be found (the standard
// buttons then read in English); ours is always there.
bool installCatalogues(QCoreApplication& app);
// Only the program's own catalogue (the tests read Qt's own texts as Qt writes them).
void installProgramCatalogue(QCoreApplication& app);

}  // namespace i18n
