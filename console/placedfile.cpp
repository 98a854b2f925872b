#include "console/placedfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace console {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(console::PlacedFile)
};

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A new file beside `path`, made by this call alone (O_EXCL, no link followed), with the
// permissions a new file gets under the umask. Its path, or empty with errno set.
QString makeNew(const QString& path) {
    const QFileInfo place(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = place.dir().filePath(
            QStringLiteral(".%1.%2")
                .arg(place.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const int fd = ::open(QFile::encodeName(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace

QString placeRefusal(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode))
        //: %1 é um link simbólico; as listas não são gravadas através de um link (apague-o ou escolha outra pasta)
        return Text::tr(
                   "%1 is a symbolic link; the lists are not written through a link (remove "
                   "it or name another folder)")
            .arg(path);
    if (!S_ISREG(st.st_mode))
        //: %1 já existe e não é um arquivo comum; a lista não pode tomar o seu lugar
        return Text::tr("%1 exists and is not an ordinary file; the list cannot take its place")
            .arg(path);
    return {};
}

QString folderRefusal(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        //: a pasta %1 não existe
        return Text::tr("the folder %1 does not exist").arg(folder);
    const QString probe = makeNew(QDir(folder).filePath(QStringLiteral("importacaldrin")));
    if (probe.isEmpty())
        //: não é possível gravar na pasta %1: %2
        return Text::tr("the folder %1 cannot be written: %2").arg(folder, reason(errno));
    ::unlink(QFile::encodeName(probe).constData());
    return {};
}

void writePlaced(const QString& path, const std::function<void(const QString& newPath)>& write) {
    if (const QString refusal = placeRefusal(path); !refusal.isEmpty())
        throw std::runtime_error(refusal.toStdString());
    const QString made = makeNew(path);
    if (made.isEmpty()) {
        //: Não foi possível gravar %1: %2
        throw std::runtime_error(
            Text::tr("%1 could not be written: %2").arg(path, reason(errno)).toStdString());
    }
    const QByteArray newName = QFile::encodeName(made);
    try {
        // A file replaced keeps its permissions (an operator may have narrowed them).
        struct stat old {};
        if (::lstat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode))
            ::chmod(newName.constData(), old.st_mode & 07777);
        write(made);
        // Looked at again just before: a link put there meanwhile is refused too (and rename
        // would only have replaced the link itself, never its target).
        if (const QString refusal = placeRefusal(path); !refusal.isEmpty())
            throw std::runtime_error(refusal.toStdString());
        if (::rename(newName.constData(), QFile::encodeName(path).constData()) != 0) {
            throw std::runtime_error(
                Text::tr("%1 could not be written: %2").arg(path, reason(errno)).toStdString());
        }
    } catch (const std::exception& e) {
        ::unlink(newName.constData());
        // The operator knows the file by its place, not by the new file's passing name.
        throw std::runtime_error(QString::fromUtf8(e.what()).replace(made, path).toStdString());
    } catch (...) {
        ::unlink(newName.constData());
        throw;
    }
}

}  // namespace console
