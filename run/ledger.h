#pragma once

#include <QString>

namespace run {

// What became of one source row that a run wrote.
enum class RowResult {
    Inserted,     // a new row
    Updated,      // a row found by its key, changed
    Unchanged,    // a row found by its key that already held these values
    StoredAgain,  // refused under its own key, stored by the fallback under the key the table gave
};

// What writing one row did.
struct Written {
    RowResult result = RowResult::Inserted;
    QString newKey;  // for a row stored again: the key the table gave it
};

// What an action that writes does, told as it happens: the summary counts it and the journal keeps
// it. The runs tell it what they already know (nothing is asked of a server for it), so keeping it
// costs no round trip. Every method has an empty default: a run without a record tells nobody.
class Ledger {
  public:
    virtual ~Ledger() = default;
    // `table`, holding `rowsBefore` rows, is about to be emptied (kept on disk before the server
    // is asked), then was emptied.
    virtual void emptying(const QString& /*table*/, qint64 /*rowsBefore*/) {}
    virtual void emptied(const QString& /*table*/, qint64 /*rowsBefore*/) {}

    // Batches. The rows and values told after batchTold() belong to one transaction on the
    // destination: committing() comes once they are all told, before the server is asked to
    // commit them (what is told so far must then be on disk), and one of committed(),
    // rolledBack() or inDoubt() says how the commit went. `rows` names the batch's first and
    // last rows ("1001/5000 a 2000/5000").
    virtual void batchTold() {}
    virtual void committing(const QString& /*rows*/) {}
    virtual void committed(const QString& /*how*/ = {}) {}
    virtual void rolledBack(const QString& /*why*/ = {}) {}
    virtual void inDoubt(const QString& /*why*/) {}
    // Source row `recNo` of `total`, whose key reads `key`, was written; `newKey` is the key a
    // row stored again was given.
    virtual void row(int /*recNo*/, int /*total*/, const QString& /*key*/, RowResult /*result*/,
                     const QString& /*newKey*/ = {}) {}
    // A value rewritten in place: the phone pass, the city fill, the last-sale date fill, a grid
    // edit. A null text stands for NULL.
    virtual void changed(const QString& /*table*/, const QString& /*key*/,
                         const QString& /*column*/, const QString& /*before*/,
                         const QString& /*after*/) {}
    // A statement that changed `rows` rows at once, told in words.
    virtual void statement(const QString& /*what*/, qint64 /*rows*/) {}
    // A comparison listed its `count`-th difference.
    virtual void listed(int /*count*/) {}
    // A comparison walked source row `recNo` of `total`.
    virtual void compared(int /*recNo*/, int /*total*/) {}
    // The run stopped on this error, at source row `recNo` of `total` (0 before the walk) whose
    // key reads `key`.
    virtual void failed(const QString& /*message*/, int /*recNo*/, int /*total*/,
                        const QString& /*key*/) {}
};

// A ledger that keeps nothing.
Ledger& noLedger();

}  // namespace run
