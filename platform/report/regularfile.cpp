#include "platform/report/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "platform/report/reporterror.h"

namespace report {

namespace {

QString megabytes(qint64 bytes) {
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

[[noreturn]] void cannotRead(const QString& path, int error) {
    //: Não foi possível ler o arquivo "%1": %2
    throw ReportError(
        QCoreApplication::translate("ListingFile", "The file \"%1\" could not be read: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

[[noreturn]] void tooLarge(const QString& path, qint64 size, qint64 maxBytes) {
    //: O arquivo "%1" tem %2 MB, mais que os %3 MB que um relatório gravado pode ter; não foi lido
    throw ReportError(QCoreApplication::translate("ListingFile",
                                                  "The file \"%1\" has %2 MB, more than the %3 MB "
                                                  "a saved listing can have; it was not read")
                          .arg(path, megabytes(size), megabytes(maxBytes)));
}

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

FileRead readOrdinaryFile(const QString& path, qint64 maxBytes) {
    FileRead out;
    const auto refuse = [&out](FileRefusal why, int error = 0, qint64 size = 0) {
        out.bytes.clear();
        out.refusal = why;
        out.error = error;
        out.size = size;
        return out;
    };
    const auto kind = [](mode_t mode) {
        if (S_ISREG(mode)) return FileRefusal::None;
        if (S_ISDIR(mode)) return FileRefusal::Folder;
        if (S_ISCHR(mode) || S_ISBLK(mode)) return FileRefusal::Device;
        if (S_ISFIFO(mode)) return FileRefusal::Pipe;
        return FileRefusal::NotOrdinary;
    };
    const QByteArray name = QFile::encodeName(path);
    // Looked at before opening: opening a device can have effects of its own.
    struct stat before {};
    if (::stat(name.constData(), &before) != 0) return refuse(FileRefusal::Unreadable, errno);
    if (const FileRefusal what = kind(before.st_mode); what != FileRefusal::None)
        return refuse(what);
    if (before.st_size > maxBytes) return refuse(FileRefusal::TooLarge, 0, before.st_size);

    // Without O_NONBLOCK, a file swapped for a pipe after the look would block until a writer
    // came; the descriptor is checked again for what it really is.
    const Fd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return refuse(FileRefusal::Unreadable, errno);
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) return refuse(FileRefusal::Unreadable, errno);
    if (const FileRefusal what = kind(opened.st_mode); what != FileRefusal::None)
        return refuse(what);
    if (opened.st_size > maxBytes) return refuse(FileRefusal::TooLarge, 0, opened.st_size);

    // Some files (under /proc, say) give more than their size says: never more than the limit.
    QByteArray& bytes = out.bytes;
    bytes.reserve(qsizetype(opened.st_size) + 1);
    constexpr qint64 kChunk = 1 << 16;
    for (;;) {
        const qint64 room = std::min(kChunk, maxBytes + 1 - bytes.size());
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(room));
        const ssize_t got = ::read(fd.get(), bytes.data() + at, size_t(room));
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (got < 0) return refuse(FileRefusal::Unreadable, errno);
        bytes.resize(at + qsizetype(got));
        if (got == 0) break;
        if (bytes.size() > maxBytes) return refuse(FileRefusal::TooLarge, 0, bytes.size());
    }
    return out;
}

QByteArray readRegularFile(const QString& path, qint64 maxBytes) {
    FileRead read = readOrdinaryFile(path, maxBytes);
    switch (read.refusal) {
        case FileRefusal::None:
            return std::move(read.bytes);
        case FileRefusal::Unreadable:
            cannotRead(path, read.error);
        case FileRefusal::TooLarge:
            tooLarge(path, read.size, maxBytes);
        case FileRefusal::Folder:
            //: "%1" é uma pasta, não um relatório gravado
            throw ReportError(QCoreApplication::translate("ListingFile",
                                                          "\"%1\" is a folder, not a saved listing")
                                  .arg(path));
        case FileRefusal::Device:
            //: "%1" é um dispositivo, não um relatório gravado; nada foi lido dele
            throw ReportError(
                QCoreApplication::translate(
                    "ListingFile",
                    "\"%1\" is a device, not a saved listing; nothing was read from it")
                    .arg(path));
        case FileRefusal::Pipe:
            //: "%1" é um pipe (FIFO), não um relatório gravado; nada foi lido dele
            throw ReportError(
                QCoreApplication::translate(
                    "ListingFile",
                    "\"%1\" is a pipe (FIFO), not a saved listing; nothing was read from it")
                    .arg(path));
        case FileRefusal::NotOrdinary:
            break;
    }
    //: "%1" não é um arquivo comum, e por isso não pode ser um relatório gravado
    throw ReportError(
        QCoreApplication::translate(
            "ListingFile", "\"%1\" is not an ordinary file, so it cannot be a saved listing")
            .arg(path));
}

}  // namespace report
