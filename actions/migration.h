#pragma once

#include <QString>
#include <QVector>
#include <stdexcept>

#include "actions/steps.h"

namespace actions {

// A whole migration as a technician rehearses it and repeats it: where each side is (never a
// password: those stay in the settings file and the environment), which actions run in which
// order, which tables are emptied first, the products' order, and whether it is a trial. The
// command line's options and a migration file's lines set the same settings by the same names.
struct Migration {
    struct Side {
        QString server;    // empty: the window's start value
        QString database;  //
    };
    Side source;       // Zelvan
    Side destination;  // Mirova
    QVector<Step> runs;
    QVector<Step> emptied;  // imports whose table is emptied first, as "Limpar Banco" ticked
    QString productOrder;   // "descricao DESC", as the product grid's title click gives it
    bool trial = false;     // the whole sequence in one transaction, rolled back at its end
    // Rows written per transaction on Mirova, over the environment and the settings file; 0:
    // theirs.
    int batchSize = 0;

    bool empties(Step step) const { return emptied.contains(step); }
};

// A migration file is a dozen short lines: anything larger is not one.
constexpr qint64 kMaxMigrationFileBytes = 64 * 1024;
// The products' order is one column and ASC or DESC.
constexpr int kMaxProductOrderLength = 100;

// A setting a migration cannot take, or a file that cannot be read: the sentence says which and
// why.
class MigrationError : public std::runtime_error {
  public:
    explicit MigrationError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

// The names of the settings, as the command line's long options (without "--") and a migration
// file's lines give them: zelvan-server, zelvan-database, mirova-server, mirova-database, runs,
// empty, product-order, trial, batch-size.
const QStringList& settingNames();
// Sets one setting from its text (a list of actions: names separated by commas or blanks, "all"
// for every action in the safe order of work; trial: yes or no; batch-size: a number of rows from
// 1 to 100000, empty for the settings'). Throws MigrationError.
void setSetting(Migration& m, const QString& name, const QString& value);
// Throws MigrationError when the whole cannot run: no action, or a table emptied that no import
// among the runs writes.
void check(const Migration& m);

// A migration file: one setting a line, "name = value"; blank lines and lines starting with '#'
// are skipped; a setting given twice is refused, naming both lines. Only an ordinary file of at
// most kMaxMigrationFileBytes is read (a device or a pipe is refused before anything is read),
// and only UTF-8 text. Read over `base`. Throws MigrationError (with the file and line).
Migration readMigration(const QString& path, Migration base = {});
// The file's text, every setting given, with a comment heading it.
QString migrationText(const Migration& m);
// Throws MigrationError when the file cannot be written.
void writeMigration(const QString& path, const Migration& m);

}  // namespace actions
