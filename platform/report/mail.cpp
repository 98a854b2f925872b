#include "platform/report/mail.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/report/filenames.h"
#include "platform/report/pdf.h"
#include "platform/report/reporterror.h"

namespace report {

QStringList mailCommand(const QString& pdfPath, const QString& subject) {
    return {QStringLiteral("xdg-email"), QStringLiteral("--subject"), subject,
            QStringLiteral("--attach"), pdfPath};
}

QString mailDocument(const Document& doc) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        throw ReportError(QStringLiteral(
            "Nenhum programa de e-mail foi encontrado neste computador (falta o xdg-email). "
            "Grave o relatório em PDF e anexe-o a uma mensagem."));
    // The mail program reads the file after we return, so the folder is left behind on purpose
    // (in the temporary folder, which the system clears).
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("ImportaCaldrin-XXXXXX")));
    if (!dir.isValid())
        throw ReportError(QStringLiteral("Não foi possível criar uma pasta temporária: %1")
                              .arg(dir.errorString()));
    dir.setAutoRemove(false);
    const QString path = dir.filePath(suggestedFileName(doc.settings.title, QStringLiteral("pdf")));
    writePdf(doc, path);
    QStringList cmd = mailCommand(path, doc.settings.title);
    cmd.removeFirst();
    if (!QProcess::startDetached(program, cmd))
        throw ReportError(QStringLiteral("Não foi possível abrir o programa de e-mail."));
    return path;
}

}  // namespace report
