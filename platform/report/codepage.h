#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// Text for text printers, which print the DOS Latin-1 code page (CP850). Characters CP850 lacks
// are written by their nearest look (€ as E, dashes as -, curly quotes as straight ones, letters
// without their accents); anything else becomes '?'. Control characters become blanks so a text
// cannot send commands to the printer.
QByteArray toCp850(const QString& text);

// The same text with every accent and cedilla taken off its letter, for printers that print
// plain ASCII letters only.
QString withoutAccents(const QString& text);

}  // namespace report
