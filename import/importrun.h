#pragma once

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/db/query.h"
#include "run/progress.h"
#include "run/writeengine.h"

namespace imp {

// An import's question: its documented text, and a second line that says what will happen.
struct Question {
    QString text;     // "IMPORTAR SEÇÕES?"
    QString details;  // the destination table, whether it is emptied first, how many rows it holds
    bool defaultNo = false;  // No is the default button: the run would empty a table
};

// What an import asks of the operator: its question box and its "Limpar Banco" box, and whether
// the run is a trial (it writes the session's copies of the tables; nothing is asked).
class Choices {
  public:
    virtual ~Choices() = default;
    virtual bool confirm(const Question& question) = 0;  // true when the operator answers Yes
    virtual bool clearTicked() const = 0;
    virtual void untickClear() = 0;
    virtual bool trial() const { return false; }
};

// The scratch queries shared by every run.
struct Scratch {
    db::Query& sourceCount;        // source connection: counts the source rows
    db::Query& destinationLookup;  // destination connection: emptying, look-ups and writes
};

// One destination column of a run's mapping: the text of a source column (none for a constant),
// passed through `convert` when given, assigned as text. `choose`, when given, names the
// destination column from the source row (a tax number goes to one column of a pair).
struct ColumnMap {
    QString destination;
    QString source;
    std::function<QString(const QString& text)> convert = {};
    std::function<QString(db::Query& source)> choose = {};
};
using Mapping = QVector<ColumnMap>;

// Each source row is looked up in `table` by the look-up statement (the text up to and including
// "=") with the source key bound as a parameter, converted to the destination key column's type;
// the row found is updated, else a new row is inserted with the key. Only the mapped columns are
// written; an updated row is found by the table's primary key (else by the destination key).
struct KeyedTarget {
    QString table;
    QString lookup;
    QString sourceKey;
    QString destinationKey;
};

// A run's rows: read from the source as units, then written by the engine (run::WriteEngine)
// through the writer's own statements.
class RowTarget : public run::Writer {
  public:
    virtual void prepare() {}
    // The run has just emptied the target's table.
    virtual void tableEmptied() {}
    // Reads the source's current row into a unit, its key set; writes nothing.
    virtual std::unique_ptr<run::Unit> stage(db::Query& source) = 0;
    // The source column that identifies a row, named in error texts.
    virtual QString sourceKey() const { return {}; }
    // The destination table the rows go to.
    virtual QString table() const = 0;
    // What the question's second line adds when the table is not emptied first.
    virtual QString whenKept() const { return {}; }
};

// A run, as a declaration.
struct ImportRun {
    QString confirmation;       // "IMPORTAR SEÇÕES?"
    QString emptyingStatement;  // "truncate cadsecao": empties the target's whole table
    db::Query* source = nullptr;
    KeyedTarget target;
    Mapping mapping;
    RowTarget* ownTarget = nullptr;  // instead of target and mapping
    bool gaugeAfterWrite = false;    // the gauge follows the write instead of preceding it
    std::function<void()> staged;    // after a row is staged, before it is written
};

// The one engine of every import: confirm, count, empty when ticked, walk every source row into
// the target with counter and gauge, untick and rewind. Returns false when the operator did not
// confirm. Errors propagate, told with the connection they came from and the row and key they
// stopped at; the rows before the failing one stay written and the box keeps its state.
// Everything it writes is told to the progress's ledger: the emptying (with the rows the table
// held), and every row inserted, updated, unchanged or stored again, or the error it stopped at.
// In a trial (Choices::trial()) nothing is asked.
//
// The rows are written by the one write engine (run::WriteEngine), in batches of the
// destination's batch size (db::Profile::batchSize): the destination ends as row-by-row writing
// leaves it, and the run stops at a refused row with the rows before it committed. A stop or an
// error met between two writes commits the rows written so far. A trial is the same run on the
// session's temporary copies of the tables (run::TrialCopies), set up by its caller.
bool runImport(const ImportRun& run, Scratch& scratch, Choices& choices, run::Progress& progress);

}  // namespace imp
