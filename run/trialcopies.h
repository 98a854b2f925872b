#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace run {

// A trial's tables: for each table a trial writes, a temporary copy private to the destination's
// session, under the same name, so that the trial runs the real run's statements unchanged
// (emptying, batches, commits, multi-row inserts) while the real table, its rows and its automatic
// numbering stay untouched: the copy holds the table's rows and numbers new rows from where the
// table would. The session is kept while the copies live (a link made anew would meet the real
// tables); they are dropped when this ends, and go with the session if it ends first.
//
// A copy has no triggers and no foreign keys of the table's own (a temporary table takes none).
class TrialCopies {
  public:
    explicit TrialCopies(db::Connection& destination);
    ~TrialCopies();
    TrialCopies(const TrialCopies&) = delete;
    TrialCopies& operator=(const TrialCopies&) = delete;

    // From here on, `table` names this session's copy of it. Throws DbError.
    void cover(const QString& table);
    const QStringList& covered() const { return covered_; }

  private:
    db::Connection& destination_;
    QStringList covered_;
    bool keptBefore_ = false;
};

}  // namespace run
