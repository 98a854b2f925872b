#pragma once

#include <QString>

namespace report {

// A file name for a listing: its title with the characters file systems dislike taken out, and
// the extension; "relatorio" for an empty title.
QString suggestedFileName(const QString& title, const QString& extension);

// Where file dialogs start: the user's documents folder (home when there is none).
QString documentsFolder();

}  // namespace report
