#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/dberror.h"
#include "run/ledger.h"
#include "run/multirowinsert.h"

namespace db {
class Connection;
}

namespace run {

// What became of a write whose COMMIT lost its answer, found by looking at what the table holds
// on a link made anew.
enum class Landing {
    Unknown,      // cannot be told
    Inserted,     // the new row is in the table
    NotInserted,  // it is not
    Updated,      // the row holds the values the run meant to write
    NotUpdated,   // it still holds the values it had before
    AlreadySo,    // it held the run's values before the write too: no difference either way
    Changed,      // it holds other values than both: someone else changed it meanwhile
    Gone,         // the row is no longer in the table
};

// One unit of a run's writes (a source row, a row a pass rewrites, a statement), kept by the
// engine until its batch is committed so that it can be written again. Writers derive their own
// with what writing it takes.
struct Unit {
    virtual ~Unit() = default;
    int recNo = 0;  // its place in the run, counting from 1
    int total = 0;  // the run's row total
    QString key;    // its key as read, for the ledger and an error
    Written written;
    // Being written again after the server took its batch back (a deadlock, a lost link).
    bool again = false;
};

// A row that can wait to be inserted together with others: its columns (the same names for every
// row of one shape) and values.
struct HeldRow {
    QString table;
    QStringList columns;
    QVector<QVariant> values;
};

// What writes a run's units, one at a time, on the engine's connection.
class Writer {
  public:
    virtual ~Writer() = default;
    // Whether `u` can wait to go to the server with others in one multi-row INSERT, without
    // anything asked of the server first (a new key in a table the run emptied); its values
    // when so. May throw a value's ConversionError.
    virtual bool hold(Unit& /*u*/, HeldRow& /*row*/) { return false; }
    // Writes `u` by itself: a look-up, an insert or an update, a fallback. Throws DbError when
    // the server refuses it (the server takes back the refused statement alone).
    virtual Written write(Unit& u) = 0;
    // Tells the ledger what `u` wrote, just before its batch is committed.
    virtual void tell(Ledger& ledger, const Unit& u) {
        ledger.row(u.recNo, u.total, u.key, u.written.result, u.written.newKey);
    }
    // `u` is committed.
    virtual void committed(const Unit& /*u*/) {}
    // The run stops at `u`, refused.
    virtual void stoppedAt(const Unit& /*u*/) {}
    // Whether `u`'s write is in the table, asked on the connection's new link after the link
    // went away during its batch's COMMIT. Throws DbError when the server cannot be asked.
    virtual Landing landed(const Unit& /*u*/) { return Landing::Unknown; }
    // Whether `u`'s write changed the table (only such a write can tell a lost COMMIT).
    virtual bool changes(const Unit& u) const { return u.written.result != RowResult::Unchanged; }
};

// The one way every run writes the destination: units in batches of `batchSize`, each batch one
// transaction. What the ledger hears of a batch is told, and kept on disk, before the batch is
// committed, and confirmed once it is.
//
// - A unit the server refuses is taken back alone (a refused statement is undone by itself, the
//   transaction goes on): the units before it are committed and told, and the engine stops,
//   throwing the unit's error marked with its row and key, exactly where writing unit by unit
//   stops. Inserts the writer lets wait go several to a statement, split below the server's
//   packet size; a statement refused has its units written again one by one to find the one.
// - A deadlock or a lock waited for too long takes the batch back: it is written again once from
//   its start, then the engine stops with the error at the batch's first row.
// - A lost link takes the batch with it: the connection logs in again (waiting no longer than
//   its answer time), ends the old session on the server so that no lock of it remains, and the
//   batch is written again once; a COMMIT whose answer was lost is settled first by looking at
//   what reached the table. A session that must be kept (a trial's) stops instead.
// Results never depend on the batch size: the same statements reach the server in the same order.
class WriteEngine {
  public:
    WriteEngine(db::Connection& destination, Writer& writer, Ledger& ledger, int batchSize);
    // A batch still open is rolled back: its run ended by an error that already said so.
    ~WriteEngine();
    WriteEngine(const WriteEngine&) = delete;
    WriteEngine& operator=(const WriteEngine&) = delete;

    // Writes `u`, or lets it wait; commits a full batch. Throws the error the run stops at.
    void write(std::unique_ptr<Unit> u);
    // The run's end: what waits is sent and the open batch committed. Throws as write().
    void finish();
    // The run ends between two units (a stop, or an error met outside a write): the units
    // written so far are committed and told. A unit refused on the way is where writing unit by
    // unit would have stopped before: its error is thrown. Any other failure is left to the
    // ledger (the batch rolled back or in doubt) and the caller's own error stands.
    void leave();
    // The engine stopped at a refused unit (or gave up): nothing more is written.
    bool stopped() const { return stopped_; }

    // Units written since the last commit.
    int pending() const { return int(units_.size()); }

  private:
    struct Replayed {};  // the open batch was written again from its start: nothing left to do

    void open();
    void place(int index);
    void writeOne(int index);
    void sendHeld();
    void commitOnce(bool mayWriteAgain);
    void commitBatch();
    // A failure of unit `index` (or of the batch, -1): taken back alone, or the batch again.
    [[noreturn]] void failed(const db::DbError& e, int index);
    [[noreturn]] void stopAt(db::DbError e, int index);
    [[noreturn]] void giveUp(db::DbError e);
    [[noreturn]] void writeBatchAgain(const db::DbError& e);
    // Writes the open batch's units again from its start, in a transaction of its own.
    [[noreturn]] void writeAllAgain();
    // After a lost link: logs in again and ends the old session; false when the server does not
    // answer (the reason in `why`).
    bool relink(QString* why);
    QString batchRows() const;
    void markAt(db::DbError& e, int index) const;

    db::Connection& destination_;
    Writer& writer_;
    Ledger& ledger_;
    int batchSize_;
    std::vector<std::unique_ptr<Unit>> units_;  // the open batch, in order
    std::optional<MultiRowInsert> held_;
    std::vector<int> heldUnits_;  // the units waiting in held_, by index
    bool open_ = false;
    bool writtenAgain_ = false;  // the open batch was written again once already
    bool stopped_ = false;
    bool leaving_ = false;  // the run is leaving: commit what stands, nothing more
    qint64 session_ = 0;    // the session the open batch runs in
};

}  // namespace run
