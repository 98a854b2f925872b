#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// The bytes of an ordinary file, read whole, for a file the operator picked: a device, a pipe, a
// socket or a folder (also behind a symbolic link) is refused before anything is read from it,
// opening never waits for a pipe's writer, and a file of more than `maxBytes` is refused without
// reading it (or, for one whose size the system does not know, as soon as it proves longer).
// Throws ReportError with a sentence naming the file.
QByteArray readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace report
