#pragma once

#include <QByteArray>
#include <QString>

#include "platform/report/document.h"

namespace report {

// A saved listing: UTF-8 text, one record a line, fields parted by tabs (docs/listing-file.md):
//
//   ICLISTING<TAB>1                     first line, names the format and its version
//   title<TAB>Comparação de Estoque     settings: title, lines, columns, lpi
//   lines<TAB>88
//   columns<TAB>96
//   lpi<TAB>8
//   page                                starts the next page (the first one too)
//   text<TAB>2<TAB>10<TAB>DESCRIÇÃO     a text: line, column, the text
//   end                                 last line; what follows is ignored
//
// In a text, a backslash is written "\\", a tab "\t", a line feed "\n", a carriage return "\r".
QByteArray saveDocument(const Document& doc);
// Throws ReportError naming the line at fault when the bytes are not such a file.
Document loadDocument(const QByteArray& bytes);

// The largest saved listing read back: twice what a comparison of 100,000 products, every one
// differing, saves (about 16 MB), and small enough that reading one stays within a few times its
// size in memory.
constexpr qint64 kMaxListingFileBytes = qint64(32) << 20;

void saveDocumentFile(const Document& doc, const QString& path);
// Reads only an ordinary file of at most kMaxListingFileBytes (see readRegularFile).
Document loadDocumentFile(const QString& path);

}  // namespace report
