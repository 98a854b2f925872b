/*
 * Keeps the session journal as two append-only files, one of text lines and one of tab-separated
 * rows, both opened the first time a buffer is flushed. Lines and rows collect as UTF-8 in two
 * byte buffers and are written together once either passes kBlock, on sync() and on destruction.
 * sync() also waits, by fdatasync, until the disk holds them. The first failure is stored in
 * problem_ and empties both buffers. Every later text(), row() and flush() then drops its data, so
 * a broken journal costs no memory and never throws.
 */
#include "run/journal.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace run {

namespace {

// Lines are written in blocks of about this size.
constexpr qsizetype kBlock = 64 * 1024;

// The start time to the second, then the process id, so two sessions started in the same second
// still get distinct file names.
QString sessionStem() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
           QLatin1Char('_') + QString::number(QCoreApplication::applicationPid());
}

}  // namespace

// The stem is fixed here, so textPath() and tablePath() name the files before any exist.
Journal::Journal(QString folder) : folder_(std::move(folder)), stem_(sessionStem()) {}

Journal::~Journal() {
    flush();
}

// The setting is read on every call and compared trimmed and lowercased, so " OFF " also turns the
// journal off. The static journal is only built by the first call that finds it on.
Journal* Journal::session() {
    const QString setting = qEnvironmentVariable("IMPORTACALDRIN_JOURNAL").trimmed().toLower();
    if (setting == QLatin1String("off")) return nullptr;
    // The folder is chosen once, when the static is first built; a later change to
    // IMPORTACALDRIN_JOURNAL_DIR has no effect on this session.
    static Journal journal([] {
        const QString folder = qEnvironmentVariable("IMPORTACALDRIN_JOURNAL_DIR");
        return folder.isEmpty() ? defaultFolder() : folder;
    }());
    return &journal;
}

QString Journal::defaultFolder() {
    // Without HOME the standard place would be a folder at the root of the file system: the
    // user's home as the system knows it takes its place.
    if (qEnvironmentVariable("HOME").isEmpty() && qEnvironmentVariable("XDG_DATA_HOME").isEmpty()) {
        const passwd* user = ::getpwuid(::getuid());
        // An empty folder makes open() fail with the "nowhere to go" problem instead of writing
        // relative to the working directory.
        if (!user || !user->pw_dir || !*user->pw_dir) return {};
        return QDir(QString::fromLocal8Bit(user->pw_dir))
            .filePath(QStringLiteral(".local/share/") + QCoreApplication::applicationName() +
                      QStringLiteral("/diario"));
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("diario"));
}

QString Journal::textPath() const {
    return QDir(folder_).filePath(stem_ + QStringLiteral(".txt"));
}

QString Journal::tablePath() const {
    return QDir(folder_).filePath(stem_ + QStringLiteral(".tsv"));
}

bool Journal::problemToSay() {
    if (problem_.isEmpty() || problemSaid_) return false;
    problemSaid_ = true;
    return true;
}

bool Journal::open() {
    // Opening is tried once; later calls only report whether the journal is still free of failure.
    if (opened_) return problem_.isEmpty();
    opened_ = true;
    if (folder_.isEmpty()) {
        //: O diário não tem onde ficar: não se sabe qual é a pasta pessoal do usuário (HOME).
        fail(QCoreApplication::translate(
            "Journal", "The journal has nowhere to go: the user's home folder (HOME) is unknown."));
        return false;
    }
    // A folder made here is its owner's alone; one the operator named is left as it is.
    const bool made = !QFileInfo::exists(folder_);
    if (!QDir().mkpath(folder_)) {
        //: Não foi possível criar a pasta do diário %1.
        fail(QCoreApplication::translate("Journal", "The journal folder %1 could not be created.")
                 .arg(QDir::toNativeSeparators(folder_)));
        return false;
    }
    // The result of chmod is not checked; the folder is still used if it fails.
    if (made || QDir(folder_) == QDir(defaultFolder()))
        ::chmod(QFile::encodeName(folder_).constData(), S_IRWXU);
    textFile_.setFileName(textPath());
    tableFile_.setFileName(tablePath());
    // Append mode keeps what a file already holds. The owner-only permissions apply when the file
    // is created.
    for (QFile* f : {&textFile_, &tableFile_}) {
        if (!f->open(QIODevice::WriteOnly | QIODevice::Append,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // errno is what the failed open left behind; fail() turns it into a reason and advice.
            fail(*f, errno);
            return false;
        }
    }
    // The table's first line names its columns.
    if (tableFile_.size() == 0) {
        QStringList names;
        for (int c = 0; c < int(Column::Count); ++c) names << columnName(Column(c));
        tableBuffer_.prepend((names.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    }
    return true;
}

void Journal::text(const QString& line) {
    if (!problem_.isEmpty()) return;
    textBuffer_ += line.toUtf8();
    textBuffer_ += '\n';
    // Reaching kBlock flushes both buffers, not only this one.
    if (textBuffer_.size() >= kBlock) flush();
}

void Journal::row(const QStringList& fields) {
    if (!problem_.isEmpty()) return;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) tableBuffer_ += '\t';
        // Escaping keeps a tab or line break inside a value from splitting a column or a row.
        tableBuffer_ += escapeField(fields[i]).toUtf8();
    }
    tableBuffer_ += '\n';
    if (tableBuffer_.size() >= kBlock) flush();
}

void Journal::flush() {
    // With nothing buffered no file is opened, so a session that writes nothing leaves no files.
    if (textBuffer_.isEmpty() && tableBuffer_.isEmpty()) return;
    // Either a failure or an open that failed just now discards the buffers, so memory stays flat
    // after a failure.
    if (!problem_.isEmpty() || !open()) {
        textBuffer_.clear();
        tableBuffer_.clear();
        return;
    }
    write(textFile_, textBuffer_);
    // A failed text write stops the table write too. fail() has then already emptied both buffers.
    if (problem_.isEmpty()) write(tableFile_, tableBuffer_);
    if (!problem_.isEmpty()) tableBuffer_.clear();
}

void Journal::sync() {
    flush();
    // If the journal was never opened there are no files to wait for.
    if (!problem_.isEmpty() || !opened_) return;
    for (QFile* f : {&textFile_, &tableFile_}) {
        // Stops at the first file that fails; the other one is not synced.
        if (::fdatasync(f->handle()) != 0) {
            fail(*f, errno);
            return;
        }
    }
}

void Journal::write(QFile& file, QByteArray& buffer) {
    if (buffer.isEmpty()) return;
    // Cleared so that a short write or a failed flush that sets no errno falls to
    // file.errorString() in fail().
    errno = 0;
    // flush() pushes QFile's own buffer to the system, so a full disk shows up here and not later.
    if (file.write(buffer) != buffer.size() || !file.flush()) fail(file, errno);
    buffer.clear();
}

// Gives the errno values an operator can act on (full disk, read-only disk, no permission) a
// message that says which folder setting to change. Any other value gets the system's text.
void Journal::fail(const QFile& file, int error) {
    const QString path = QDir::toNativeSeparators(file.fileName());
    QString why;
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            //: o disco está cheio (libere espaço, ou aponte IMPORTACALDRIN_JOURNAL_DIR para outra pasta)
            why = QCoreApplication::translate(
                "Journal",
                "the disk is full (free some space, or point IMPORTACALDRIN_JOURNAL_DIR at "
                "another folder)");
            break;
        case EROFS:
            //: o disco só permite leitura (aponte IMPORTACALDRIN_JOURNAL_DIR para uma pasta gravável)
            why = QCoreApplication::translate(
                "Journal",
                "the disk can only be read (point IMPORTACALDRIN_JOURNAL_DIR at a folder that "
                "can be written)");
            break;
        case EACCES:
        case EPERM:
            //: o usuário não pode gravar ali (aponte IMPORTACALDRIN_JOURNAL_DIR para uma pasta sua)
            why = QCoreApplication::translate(
                "Journal",
                "the user may not write there (point IMPORTACALDRIN_JOURNAL_DIR at a folder of "
                "the user's own)");
            break;
        default:
            // errno 0 means the failure came from Qt itself, whose message is then used.
            why = error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString();
    }
    //: Não foi possível gravar o diário em %1: %2
    fail(QCoreApplication::translate("Journal", "The journal could not be written to %1: %2")
             .arg(path, why));
}

void Journal::fail(const QString& problem) {
    // Said once, by whoever shows the run (problemToSay()): never printed here as well.
    problem_ = problem;
    textBuffer_.clear();
    tableBuffer_.clear();
}

// Translated header names. Count is not a column and yields an empty text.
QString Journal::columnName(Column c) {
    switch (c) {
        case Column::Run:
            //: execucao
            return QCoreApplication::translate("Journal", "run");
        case Column::Trial:
            //: simulacao
            return QCoreApplication::translate("Journal", "trial");
        case Column::Action:
            //: acao
            return QCoreApplication::translate("Journal", "action");
        case Column::Table:
            //: tabela
            return QCoreApplication::translate("Journal", "table");
        case Column::Row:
            //: linha
            return QCoreApplication::translate("Journal", "row");
        case Column::Key:
            //: chave
            return QCoreApplication::translate("Journal", "key");
        case Column::Result:
            //: resultado
            return QCoreApplication::translate("Journal", "result");
        case Column::NewKey:
            //: nova_chave
            return QCoreApplication::translate("Journal", "new_key");
        case Column::Field:
            //: coluna
            return QCoreApplication::translate("Journal", "column");
        case Column::Before:
            //: antes
            return QCoreApplication::translate("Journal", "before");
        case Column::After:
            //: depois
            return QCoreApplication::translate("Journal", "after");
        case Column::Message:
            //: mensagem
            return QCoreApplication::translate("Journal", "message");
        case Column::Count:
            break;
    }
    return {};
}

// The backslash is doubled first, so a real text "\N" becomes "\\N" and stays distinct from null.
// An empty but non-null text stays empty. Example: a, tab, b becomes the four characters a, \, t,
// b.
QString Journal::escapeField(const QString& value) {
    if (value.isNull()) return QStringLiteral("\\N");
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
            case '\\':
                out += QLatin1String("\\\\");
                break;
            case '\t':
                out += QLatin1String("\\t");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace run
