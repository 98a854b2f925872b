#pragma once

#include <QString>
#include <functional>

// Files the command line writes into a folder the operator names (the comparisons' lists). A file
// is never written through a symbolic link: one that stands where a list goes could point
// anywhere the program may write. Each file is written new beside its place and renamed into it,
// so a reader never meets half a list and what stood there (a file, never a link) is replaced
// whole, keeping its permissions; a new file gets those the umask leaves.
namespace console {

// Why `path` cannot take a new file: a symbolic link, or something other than an ordinary file
// standing there. Empty when nothing stands there or an ordinary file does.
QString placeRefusal(const QString& path);

// Why nothing can be written into `folder` (it is not a folder, or a new file cannot be made in it:
// a read-only file system, no permission); empty when a file could be made there. Tries by
// making one and removing it.
QString folderRefusal(const QString& folder);

// Has `write` fill a new file (it is given the new file's path, writes it whole and throws on
// failure), then renames it to `path`. Throws std::runtime_error with the operator's sentence
// when `path` is refused (placeRefusal) or the new file cannot be made, written or renamed; the
// new file is removed then.
void writePlaced(const QString& path, const std::function<void(const QString& newPath)>& write);

}  // namespace console
