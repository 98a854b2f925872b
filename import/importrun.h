#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "platform/db/query.h"
#include "run/progress.h"

namespace imp {

// What an import asks of the operator: its question box and its "Limpar Banco" box.
class Choices {
  public:
    virtual ~Choices() = default;
    virtual bool confirm(const QString& question) = 0;  // true when the operator answers Yes
    virtual bool clearTicked() const = 0;
    virtual void untickClear() = 0;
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

// Writes one source row its own way: stage() prepares it (reads the source, binds values),
// commit() writes it. For a run whose rows are not looked up by key (the products).
class RowTarget {
  public:
    virtual ~RowTarget() = default;
    virtual void prepare() {}
    // The run has just emptied the target's table.
    virtual void tableEmptied() {}
    virtual void stage(db::Query& source) = 0;
    virtual void commit() = 0;
    // The source column that identifies a row, named in error texts.
    virtual QString sourceKey() const { return {}; }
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
bool runImport(const ImportRun& run, Scratch& scratch, Choices& choices, run::Progress& progress);

}  // namespace imp
