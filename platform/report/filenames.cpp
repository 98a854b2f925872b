/*
 * Turns a report title into a file name and finds the folder where file dialogs start.
 */
#include "platform/report/filenames.h"

#include <QDir>
#include <QStandardPaths>

namespace report {

QString suggestedFileName(const QString& title, const QString& extension) {
    QString base;
    // The title is trimmed first. Each reserved character and each control character below 0x20
    // becomes '_', so "Estoque 01/02" gives "Estoque 01_02".
    for (QChar c : title.trimmed())
        base.append(QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20 ? QChar('_')
                                                                                    : c);
    if (base.isEmpty()) base = QStringLiteral("relatorio");
    return base + QLatin1Char('.') + extension;
}

QString documentsFolder() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents location that is reported but does not exist on disk falls back to home as well.
    if (!docs.isEmpty() && QDir(docs).exists()) return docs;
    return QDir::homePath();
}

}  // namespace report
