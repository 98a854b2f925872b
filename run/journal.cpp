#include "run/journal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>

namespace run {

namespace {

// Lines are written in blocks of about this size.
constexpr qsizetype kBlock = 64 * 1024;

QString sessionStem() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
           QLatin1Char('_') + QString::number(QCoreApplication::applicationPid());
}

}  // namespace

Journal::Journal(QString folder) : folder_(std::move(folder)), stem_(sessionStem()) {}

Journal::~Journal() {
    flush();
}

Journal* Journal::session() {
    const QString setting = qEnvironmentVariable("IMPORTACALDRIN_JOURNAL").trimmed().toLower();
    if (setting == QLatin1String("off")) return nullptr;
    static Journal journal([] {
        const QString folder = qEnvironmentVariable("IMPORTACALDRIN_JOURNAL_DIR");
        return folder.isEmpty() ? defaultFolder() : folder;
    }());
    return &journal;
}

QString Journal::defaultFolder() {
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
    if (opened_) return problem_.isEmpty();
    opened_ = true;
    if (!QDir().mkpath(folder_)) {
        //: Não foi possível criar a pasta do diário %1.
        fail(QCoreApplication::translate("Journal", "The journal folder %1 could not be created.")
                 .arg(QDir::toNativeSeparators(folder_)));
        return false;
    }
    textFile_.setFileName(textPath());
    tableFile_.setFileName(tablePath());
    for (QFile* f : {&textFile_, &tableFile_}) {
        if (!f->open(QIODevice::WriteOnly | QIODevice::Append)) {
            fail(*f);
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
    if (textBuffer_.size() >= kBlock) flush();
}

void Journal::row(const QStringList& fields) {
    if (!problem_.isEmpty()) return;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) tableBuffer_ += '\t';
        tableBuffer_ += escapeField(fields[i]).toUtf8();
    }
    tableBuffer_ += '\n';
    if (tableBuffer_.size() >= kBlock) flush();
}

void Journal::flush() {
    if (textBuffer_.isEmpty() && tableBuffer_.isEmpty()) return;
    if (!problem_.isEmpty() || !open()) {
        textBuffer_.clear();
        tableBuffer_.clear();
        return;
    }
    write(textFile_, textBuffer_);
    if (problem_.isEmpty()) write(tableFile_, tableBuffer_);
    if (!problem_.isEmpty()) tableBuffer_.clear();
}

void Journal::write(QFile& file, QByteArray& buffer) {
    if (buffer.isEmpty()) return;
    if (file.write(buffer) != buffer.size() || !file.flush()) fail(file);
    buffer.clear();
}

void Journal::fail(const QFile& file) {
    //: Não foi possível gravar o diário em %1: %2
    fail(QCoreApplication::translate("Journal", "The journal could not be written to %1: %2")
             .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

void Journal::fail(const QString& problem) {
    problem_ = problem;
    std::fprintf(stderr, "ImportaCaldrin: %s\n", problem_.toLocal8Bit().constData());
    textBuffer_.clear();
    tableBuffer_.clear();
}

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
