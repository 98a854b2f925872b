#pragma once

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/db/query.h"
#include "run/progress.h"

namespace imp {

// An import's question: its documented text, and a second line that says what will happen.
struct Question {
    QString text;     // "IMPORTAR SEÇÕES?"
    QString details;  // the destination table, whether it is emptied first, how many rows it holds
    bool defaultNo = false;  // No is the default button: the run would empty a table
};

// What an import asks of the operator: its question box and its "Limpar Banco" box, and whether
// the run is a trial (everything it writes is rolled back at the end; nothing is asked).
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

// What writing one row did.
struct Written {
    run::RowResult result = run::RowResult::Inserted;
    QString newKey;  // for a row stored again: the key the table gave it
};

// What became of a row whose write lost its link, found by its key on a link made anew.
enum class Landing {
    Unknown,      // cannot be told
    Inserted,     // the new row is in the table
    NotInserted,  // it is not
    Updated,      // the row holds the values the run meant to write
    NotUpdated,   // it still holds the values it had before
    AlreadySo,    // it held the run's values before the write too
    Changed,      // it holds other values than both: someone else changed it meanwhile
    Gone,         // the row is no longer in the table
};

// Writes one source row its own way: stage() prepares it (reads the source, binds values),
// commit() writes it. For a run whose rows are not looked up by key (the products).
class RowTarget {
  public:
    virtual ~RowTarget() = default;
    virtual void prepare() {}
    // The run has just emptied the target's table.
    virtual void tableEmptied() {}
    virtual void stage(db::Query& source) = 0;
    virtual Written commit() = 0;
    // The source column that identifies a row, named in error texts.
    virtual QString sourceKey() const { return {}; }
    // The key of the row staged last, as its text reads.
    virtual QString stagedKey() const = 0;
    // The destination table the rows go to.
    virtual QString table() const = 0;
    // What the question's second line adds when the table is not emptied first.
    virtual QString whenKept() const { return {}; }

    // Batches. keep() keeps what the row staged last writes, so that a batch the server refused a
    // row of can be written again row by row after the source has moved on: restage() stages
    // the row kept at `index` (counted from the last forget()) again, as stage() did.
    virtual void keep() = 0;
    virtual void restage(int index) = 0;
    virtual void forget() = 0;
    // Rows held back. While the run lets it (writing in batches into a table it has just
    // emptied), commit() may hold a new row back instead of writing it, to be sent with others in
    // one statement; the run sends them with sendHeld() before it commits, and the target calls
    // `beforeAsking` before it asks the server anything itself. A row held back counts as
    // written; a statement the server refuses is found out by writing the batch again row by
    // row, so the run ends as row-by-row writing leaves it. dropHeld() lets them go unsent.
    virtual void letHold(bool /*on*/, const std::function<void()>& /*beforeAsking*/) {}
    virtual void sendHeld() {}
    virtual void dropHeld() {}
    // What the write of the row staged last tells besides the ledger (a product stored again,
    // for the memo): told once that row is committed, or once its failure stops the run.
    virtual std::function<void()> aside() const { return {}; }
    // After the link went away while commit() wrote the row staged last (the server may have
    // written it before): what the table holds now, found by its key on a link made anew.
    // Throws DbError when the server cannot be asked.
    virtual Landing landed() { return Landing::Unknown; }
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
// In a trial (Choices::trial()) nothing is asked, and the table is emptied by a DELETE, which the
// caller's transaction can roll back, instead of its emptying statement.
//
// The rows are written in batches of the destination's batch size (db::Profile::batchSize), each
// in a transaction committed when full, and the ledger is told a batch's rows once it is
// committed; the destination ends as row-by-row writing leaves it. A row the server refuses rolls
// its batch back; the rows before it are written again one by one, each committed, and the run
// stops at the refused row with its error. A stop or an error met between two writes commits the
// rows written so far. Inside a transaction the caller holds (a trial) the rows are written one
// by one into it and never committed.
bool runImport(const ImportRun& run, Scratch& scratch, Choices& choices, run::Progress& progress);

}  // namespace imp
