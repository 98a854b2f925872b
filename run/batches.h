#pragma once

#include <QVector>
#include <functional>

#include "platform/db/dberror.h"

namespace db {
class Connection;
}

namespace run {

// Writes a run's rows in batches: each batch in a transaction of its own on the destination,
// committed once it holds its rows or when the run ends or stops between two rows. What a row's
// write tells (the ledger, the memo) waits for its batch's commit, so the journal and the summary
// only ever say what is committed; a batch rolled back tells nothing.
//
// Row by row (a batch size of 1, or inside a transaction a trial already holds, which no batch
// may commit) it opens nothing: each statement is committed, or not, as the connection leaves it,
// and what a row tells is told at once.
class Batches {
  public:
    Batches(db::Connection& destination, int size);
    // A batch still open is rolled back: the run left it by an error that already said so.
    ~Batches();
    Batches(const Batches&) = delete;
    Batches& operator=(const Batches&) = delete;

    bool byRow() const { return byRow_; }
    // Before a row's write: opens a batch when none is open.
    void begin();
    // The row's write went through; `tell` says so once it is committed. Commits a full batch.
    void written(std::function<void()> tell);
    // The rows written in the open batch.
    int rows() const { return int(tells_.size()); }
    // Runs before each commit of a batch (rows held back are sent then); it may roll the batch
    // back, and the commit then has nothing left to do.
    void setBeforeCommit(std::function<void()> f) { beforeCommit_ = std::move(f); }
    // Commits the open batch, then tells its rows. A refused commit rolls it back and tells
    // nothing.
    void commit();
    // Gives the open batch up: rolled back, its rows untold.
    void rollback();
    // The run ends between two rows by a stop or an error met outside a write: the rows written
    // so far are committed and told, as row-by-row writing would have left them. A commit that
    // fails here leaves them untold, and the error the run stops on is the one it met.
    void settleOnLeaving() noexcept;

  private:
    db::Connection& destination_;
    int size_;
    bool byRow_;
    bool open_ = false;
    QVector<std::function<void()>> tells_;
    std::function<void()> beforeCommit_;
};

// After the write that failed inside a batch, its batch rolled back: writes the batch's rows
// before it again one by one, each committed on its own, telling each, so the destination and
// the ledger end as row-by-row writing leaves them; the caller then stops on `failed`. A lost
// link took the batch with it: its rows go again through a new link when the server answers,
// and are left when it does not (the run stops on the lost link). Another error propagates.
template <typename Row, typename Write, typename Tell>
void writeAgain(const QVector<Row>& rows, const db::DbError& failed, Write&& write, Tell&& tell) {
    for (const Row& row : rows) {
        try {
            write(row);
        } catch (const db::DbError&) {
            if (failed.connectionLost()) return;
            throw;
        }
        tell(row);
    }
}

}  // namespace run
