#pragma once

#include "import/importrun.h"
#include "run/keylookup.h"

namespace imp {

// Edits or inserts each source row by its key (a run's KeyedTarget and Mapping): the look-up
// finds the row, which is updated with the mapped columns, or a new row is inserted with the key.
// In a table the run has just emptied, a whole-number key met for the first time is known to be
// new without asking, and its row may wait to be inserted with others.
class KeyedWriter : public RowTarget {
  public:
    KeyedWriter(db::Query& destinationLookup, const ImportRun& run);

    void prepare() override;
    void tableEmptied() override;
    std::unique_ptr<run::Unit> stage(db::Query& source) override;
    bool hold(run::Unit& u, run::HeldRow& row) override;
    run::Written write(run::Unit& u) override;
    run::Landing landed(const run::Unit& u) override;

    QString sourceKey() const override { return target_.sourceKey; }
    QString table() const override { return target_.table; }
    QString whenKept() const override;

  private:
    struct Row;
    // The destination column of that name, as the look-up reads it.
    const db::Column& column(const QString& name) const;
    // Puts the row into the edit buffer: a new row with its key, or the row the look-up found.
    void fill(Row& row, bool inserting);

    db::Query& destinationLookup_;
    const KeyedTarget& target_;
    const Mapping& mapping_;
    const QString& emptying_;
    run::KeyLookup lookup_;
};

}  // namespace imp
