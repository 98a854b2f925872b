#include "app/journalwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "platform/ui/screenfit.h"

namespace {

// Runs the opener ("$@") and ends with its status when it ends within two seconds; one still
// running by then is the folder's program itself, which some openers run in the foreground: it is
// left to run on its own, counted as having opened the folder.
const char* const kLaunch =
    "\"$@\" &\n"
    "opener=$!\n"
    "( sleep 2; kill -USR1 $$ ) 2>/dev/null &\n"
    "timer=$!\n"
    "trap 'exit 0' USR1\n"
    "wait $opener\n"
    "status=$?\n"
    "kill $timer 2>/dev/null\n"
    "exit $status\n";

const char* const kWindowName = "journalWindow";

void showInWindow(QWidget* window, const QString& path) {
    auto* shown =
        window->findChild<JournalWindow*>(QLatin1String(kWindowName), Qt::FindDirectChildrenOnly);
    if (!shown) shown = new JournalWindow(window);
    shown->showJournal(path);
}

}  // namespace

JournalWindow::JournalWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QLatin1String(kWindowName));
    //: Diário da sessão
    setWindowTitle(tr("The session's journal"));
    auto* layout = new QVBoxLayout(this);
    auto* pathRow = new QHBoxLayout;
    //: Arquivo:
    auto* caption = new QLabel(tr("File:"), this);
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("journalPath"));
    path_->setReadOnly(true);
    caption->setBuddy(path_);
    //: Copiar o caminho
    auto* copy = new QPushButton(tr("Copy the path"), this);
    copy->setObjectName(QStringLiteral("copyJournalPath"));
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(path_->text()); });
    pathRow->addWidget(caption);
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(copy);
    layout->addLayout(pathRow);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("journalText"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(text_, 1);
    //: Fechar
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeJournal"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
    ui::placeOnScreen(this, QSize(760, 520));
}

void JournalWindow::showJournal(const QString& path) {
    path_->setText(QDir::toNativeSeparators(path));
    path_->setCursorPosition(0);
    QFile file(path);
    QString text;
    if (!file.open(QIODevice::ReadOnly)) {
        //: O diário não pôde ser lido: %1
        text = tr("The journal could not be read: %1").arg(file.errorString());
    } else {
        QByteArray bytes;
        if (file.size() > kMostShown) {
            file.seek(file.size() - kMostShown);
            bytes = file.read(kMostShown);
            // From the first whole line on.
            bytes.remove(0, bytes.indexOf('\n') + 1);
            //: (O começo do diário ficou de fora aqui; o arquivo guarda tudo.)
            text = tr("(The start of the journal is left out here; the file keeps it all.)") +
                   QLatin1Char('\n');
        } else {
            bytes = file.readAll();
        }
        text += QString::fromUtf8(bytes);
    }
    text_->setPlainText(text);
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
    show();
    raise();
    activateWindow();
}

void openJournal(QWidget* window, const QString& journalPath) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        showInWindow(window, journalPath);
        return;
    }
    auto* launch = new QProcess(window);
    // The folder's program may outlive us: it gets none of our pipes.
    launch->setStandardInputFile(QProcess::nullDevice());
    launch->setStandardOutputFile(QProcess::nullDevice());
    launch->setStandardErrorFile(QProcess::nullDevice());
    // Without a program for folders, xdg-open tries web browsers, text ones too, which with no
    // terminal show nothing: the program's own window does better.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BROWSER"), QStringLiteral("false"));
    launch->setProcessEnvironment(env);
    QObject::connect(launch, &QProcess::finished, window,
                     [window, launch, journalPath](int status, QProcess::ExitStatus how) {
                         if (how != QProcess::NormalExit || status != 0)
                             showInWindow(window, journalPath);
                         launch->deleteLater();
                     });
    QObject::connect(launch, &QProcess::errorOccurred, window,
                     [window, launch, journalPath](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         showInWindow(window, journalPath);
                         launch->deleteLater();
                     });
    launch->start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QLatin1String(kLaunch), QStringLiteral("sh"), opener,
                   QFileInfo(journalPath).absolutePath()});
}
