#include "run/batches.h"

#include "platform/db/connection.h"

namespace run {

Batches::Batches(db::Connection& destination, int size)
    : destination_(destination), size_(size), byRow_(size <= 1 || destination.inTransaction()) {}

Batches::~Batches() {
    try {
        rollback();
    } catch (const std::exception&) {
        // A link that failed takes the transaction with it: the server undoes it.
    }
}

void Batches::begin() {
    if (byRow_ || open_) return;
    destination_.beginTransaction();
    open_ = true;
}

void Batches::written(std::function<void()> tell) {
    if (!open_) {
        if (tell) tell();
        return;
    }
    tells_.append(std::move(tell));
    if (tells_.size() >= size_) commit();
}

void Batches::commit() {
    if (!open_) return;
    if (beforeCommit_) {
        beforeCommit_();
        if (!open_) return;
    }
    open_ = false;
    QVector<std::function<void()>> tells;
    tells.swap(tells_);
    destination_.commit();
    for (const auto& tell : std::as_const(tells))
        if (tell) tell();
}

void Batches::rollback() {
    tells_.clear();
    if (!open_) return;
    open_ = false;
    destination_.rollback();
}

void Batches::settleOnLeaving() noexcept {
    try {
        commit();
    } catch (...) {
        // Said by the error the run stops on; the rows stay untold.
        tells_.clear();
    }
}

}  // namespace run
