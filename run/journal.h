#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace run {

// The record of one program session's actions that write, kept in the user's data folder as two
// files named after the session's start: a text a person reads (<start>.txt) and the row-level
// changes as tab-separated values (<start>.tsv) that open in a spreadsheet. Both are UTF-8 and only
// ever appended to, readable by their owner only (they hold customers' names, tax numbers and
// phones). Lines are buffered and written in blocks, so memory stays flat whatever the number of
// rows; sync() puts everything told so far on the disk, as a run does before each commit, so a
// crash cannot lose the lines of what the destination holds.
//
// A journal that cannot be written never stops a run: the first failure is kept (problem()) and
// everything after it is dropped, so the caller can say it once.
class Journal {
  public:
    // Files in `folder`, created on the first line written.
    explicit Journal(QString folder);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // The journal of this program session: in the data folder (defaultFolder()), or none at all
    // when IMPORTACALDRIN_JOURNAL is "off" (for measurements); IMPORTACALDRIN_JOURNAL_DIR names
    // another folder.
    static Journal* session();
    // <data location>/diario, e.g. ~/.local/share/ImportaCaldrin/diario.
    static QString defaultFolder();

    const QString& folder() const { return folder_; }
    // The files of this session (known before they exist).
    QString textPath() const;
    QString tablePath() const;

    // Why the journal cannot be written, once it failed; empty while it works.
    const QString& problem() const { return problem_; }
    // True exactly once, the first time it is asked after the journal failed.
    bool problemToSay();

    // The number of the next run of this session, counting from 1.
    int nextRunNumber() { return ++runs_; }

    // The columns of the table, in their order.
    enum class Column {
        Run,      // the run's number in the session
        Trial,    // "S" for a trial run, else "N"
        Action,   // what was run
        Table,    // the table written
        Row,      // the source row, "7/250"
        Key,      // the source row's key, or the key of the row changed in place
        Result,   // what became of the row, or what happened
        NewKey,   // the key a row stored again was given
        Field,    // the column changed in place
        Before,   // its value before
        After,    // and after
        Message,  // an error's text, a statement told in words
        Count
    };
    static QString columnName(Column c);

    void text(const QString& line);
    // One row of the table, a field per column; the fields are escaped (escapeField) and joined
    // by tabs.
    void row(const QStringList& fields);
    // Writes what is buffered.
    void flush();
    // Writes what is buffered and waits until the disk holds it.
    void sync();

    // A field of the tab-separated file: a backslash, tab, line feed and carriage return are
    // written \\, \t, \n and \r, and a null text \N, so every value comes back exactly.
    static QString escapeField(const QString& value);

  private:
    bool open();
    void write(QFile& file, QByteArray& buffer);
    void fail(const QFile& file, int error);
    void fail(const QString& problem);

    QString folder_;
    QString stem_;
    QFile textFile_;
    QFile tableFile_;
    QByteArray textBuffer_;
    QByteArray tableBuffer_;
    bool opened_ = false;
    QString problem_;
    bool problemSaid_ = false;
    int runs_ = 0;
};

}  // namespace run
