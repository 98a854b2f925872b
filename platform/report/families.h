#pragma once

#include <QString>
#include <QStringList>

namespace report {

// How pages reach a printer: drawn through the printer's driver (Grafico), or as text with the
// control sequences of a printer family.
enum class Family { Epson, Rima, HP, Grafico, Personalizado, Bobina, Daruma };

QString familyName(Family f);
bool isTextFamily(Family f);

// The keyword list that picks a family from a printer's name: "KEYWORD=FAMILY" lines, "//"
// comments; the first keyword found in the name decides.
const QStringList& defaultMapping();

// The family for a printer name under a keyword list: graphic unless a line's keyword occurs
// in the upper-cased name, and then only for the family words the list may select.
Family familyFor(const QString& printerName, const QStringList& mapping = defaultMapping());

}  // namespace report
