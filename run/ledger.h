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

// What an action that writes does, told as it happens: the summary counts it and the journal keeps
// it. The runs tell it what they already know (nothing is asked of a server for it), so keeping it
// costs no round trip. Every method has an empty default: a run without a record tells nobody.
class Ledger {
  public:
    virtual ~Ledger() = default;
    // `table` held `rowsBefore` rows and was just emptied.
    virtual void emptied(const QString& /*table*/, qint64 /*rowsBefore*/) {}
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
