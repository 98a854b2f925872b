#pragma once

#include "platform/db/connection.h"

namespace run {

// A trial run's transaction on the destination: everything the run writes inside it is rolled
// back when it ends, however it ends. For a run that is not a trial it does nothing.
class TrialTransaction {
  public:
    TrialTransaction(db::Connection& destination, bool trial) : destination_(destination) {
        if (trial) destination_.beginTransaction();
        active_ = trial;
    }
    ~TrialTransaction() {
        if (!active_) return;
        try {
            destination_.rollback();
        } catch (const std::exception&) {
            // A link that failed takes the transaction with it: the server undoes it.
        }
    }
    TrialTransaction(const TrialTransaction&) = delete;
    TrialTransaction& operator=(const TrialTransaction&) = delete;

  private:
    db::Connection& destination_;
    bool active_ = false;
};

}  // namespace run
