#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// Why a file the operator named was not read.
enum class FileRefusal {
    None,
    Unreadable,  // it could not be looked at, opened or read (`error` says why)
    Folder,
    Device,       // a character or block device
    Pipe,         // a FIFO
    NotOrdinary,  // a socket or anything else that is not an ordinary file
    TooLarge,     // more than the limit (`size` is what it has, or what it proved to have)
};

struct FileRead {
    QByteArray bytes;
    FileRefusal refusal = FileRefusal::None;
    int error = 0;    // errno, for Unreadable
    qint64 size = 0;  // for TooLarge
};

// The bytes of an ordinary file, read whole, for a file the operator named: a device, a pipe, a
// socket or a folder (also behind a symbolic link) is refused before anything is read from it,
// opening never waits for a pipe's writer, and a file of more than `maxBytes` is refused without
// reading it (or, for one whose size the system does not know, as soon as it proves longer).
// Never throws: the caller words the refusal for what the file was meant to be.
FileRead readOrdinaryFile(const QString& path, qint64 maxBytes);

// readOrdinaryFile for a saved listing: throws ReportError with a sentence naming the file.
QByteArray readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace report
