#include "platform/report/mail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "platform/report/filenames.h"
#include "platform/report/pdf.h"

namespace report {

namespace {

// Runs the launcher ("$@") and ends with its status when it ends within two seconds. One still
// running by then is the mail program itself, which xdg-email runs in the foreground for some
// programs: it is left running on its own, counted as having taken the message.
const char* const kLaunch =
    "\"$@\" &\n"
    "launcher=$!\n"
    "( sleep 2; kill -USR1 $$ ) 2>/dev/null &\n"
    "timer=$!\n"
    "trap 'exit 0' USR1\n"
    "wait $launcher\n"
    "status=$?\n"
    "kill $timer 2>/dev/null\n"
    "exit $status\n";

// The folder of this session's PDFs for the mail program; it goes with the application object.
std::unique_ptr<QTemporaryDir>& mailFolder() {
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

class FolderRemover : public QObject {
  public:
    using QObject::QObject;
    ~FolderRemover() override { removeMailFolder(); }
};

QTemporaryDir* sessionFolder() {
    auto& folder = mailFolder();
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(QStringLiteral("ImportaCaldrin-mail-XXXXXX")));
        static bool removerSet = false;
        if (auto* app = QCoreApplication::instance(); app && !removerSet) {
            new FolderRemover(app);
            removerSet = true;
        }
    }
    return folder->isValid() ? folder.get() : nullptr;
}

// Whether a program is set up to write mail: xdg-email there, and a program for mailto: links
// known to the desktop (the one xdg-email would start) or one named in MAILER.
bool mailProgramSetUp() {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty()) return false;
    if (!qEnvironmentVariableIsEmpty("MAILER")) return true;
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (mime.isEmpty()) return false;
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(mime, {QStringLiteral("query"), QStringLiteral("default"),
                       QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForFinished(10000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

// Removes one PDF, and the session's folder with it when nothing else is in it.
void discard(const QString& path) {
    QFile::remove(path);
    auto& folder = mailFolder();
    if (folder && QDir(folder->path()).isEmpty()) removeMailFolder();
}

MailOutcome refused(const QString& detail) {
    return {MailOutcome::Kind::Refused, detail, {}};
}

}  // namespace

QStringList mailCommand(const QString& pdfPath, const QString& subject) {
    return {QStringLiteral("xdg-email"), QStringLiteral("--subject"), subject,
            QStringLiteral("--attach"), pdfPath};
}

void removeMailFolder() {
    mailFolder().reset();  // QTemporaryDir removes what it holds
}

MailOutcome mailDocument(const Document& doc) {
    if (!mailProgramSetUp()) return {MailOutcome::Kind::NoMailProgram, {}, {}};

    const QTemporaryDir* folder = sessionFolder();
    if (!folder) {
        //: não foi possível criar uma pasta temporária
        return refused(QCoreApplication::translate("Mail", "no temporary folder could be made"));
    }
    // Each message its own name, so an earlier one the mail program still holds stays intact.
    const QString base = suggestedFileName(doc.settings.title, QStringLiteral("pdf"));
    QString path = QDir(folder->path()).filePath(base);
    for (int n = 2; QFile::exists(path); ++n)
        path = QDir(folder->path())
                   .filePath(QStringLiteral("%1 (%2).pdf").arg(base.chopped(4)).arg(n));
    try {
        writePdf(doc, path);
    } catch (...) {
        discard(path);
        throw;
    }

    QStringList command = mailCommand(path, doc.settings.title);
    command[0] = QStandardPaths::findExecutable(command[0]);
    QProcess launch;
    // The mail program may outlive us: it gets none of our pipes.
    launch.setStandardInputFile(QProcess::nullDevice());
    launch.setStandardOutputFile(QProcess::nullDevice());
    launch.setStandardErrorFile(QProcess::nullDevice());
    // With no program for mailto: links, xdg-email tries web browsers, text ones too, which
    // with no terminal show nothing: a browser is no mail program.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BROWSER"), QStringLiteral("false"));
    launch.setProcessEnvironment(env);
    launch.start(
        QStringLiteral("/bin/sh"),
        QStringList{QStringLiteral("-c"), QLatin1String(kLaunch), QStringLiteral("sh")} + command);
    const bool ended = launch.waitForFinished(30000);
    if (ended && launch.exitStatus() == QProcess::NormalExit && launch.exitCode() == 0)
        return {MailOutcome::Kind::Handed, {}, path};

    QString detail;
    if (launch.error() == QProcess::FailedToStart) {
        //: o xdg-email não pôde ser iniciado: %1
        detail = QCoreApplication::translate("Mail", "xdg-email could not be started: %1")
                     .arg(launch.errorString());
    } else if (!ended) {
        launch.kill();
        launch.waitForFinished(1000);
        //: o xdg-email não respondeu
        detail = QCoreApplication::translate("Mail", "xdg-email did not answer");
    } else {
        //: o xdg-email terminou com o código %1
        detail = QCoreApplication::translate("Mail", "xdg-email ended with status %1")
                     .arg(launch.exitCode());
    }
    discard(path);
    return refused(detail);
}

}  // namespace report
