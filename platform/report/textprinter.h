#pragma once

#include <QByteArray>

#include "platform/report/document.h"
#include "platform/report/families.h"

namespace report {

// Pages as the byte stream of a text printer of the family: its set-up, each page's texts at
// their lines and columns in the condensed pitch, a page feed after each page, and its reset.
// Texts are written in CP850 (without accents for Rima). The graphic family has no byte form:
// asking for it is a programming error and gives an empty stream.
//
//   Epson (ESC/P): ESC @, ESC 0 (1/8-inch lines), ESC P SI (17.14 cpi); each text at its column's
//     distance from the left edge with ESC $ (1/60 inch); CR LF between lines, CR FF per page.
//   Rima: as Epson, the texts without accents.
//   HP (PCL 5): ESC E, portrait, 8 lines per inch, no top margin or perforation skip, symbol set
//     PC-850, fixed 17.14-pitch Courier; each text at its row (ESC &a#R) and at its column in
//     decipoints (ESC &a#H); FF per page; ESC E at the end.
//   Personalizado: the custom model's byte lists (initialise, 1/8-inch lines, 17 cpi, page feed,
//     reset); texts reach their columns with blanks, as the model has no positioning sequence.
//   Bobina, Daruma (40-column roll printers): ESC @, then every line as plain text with its texts
//     at one character per column, LF line ends; pages are parted by a blank line, as a roll has
//     no form to feed.
QByteArray encodeStart(Family f);
QByteArray encodePage(Family f, const Settings& s, const Page& page);
QByteArray encodeEnd(Family f);
QByteArray encodeDocument(Family f, const Document& doc);

}  // namespace report
