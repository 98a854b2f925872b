#include "run/writeengine.h"

#include <QCoreApplication>
#include <algorithm>

#include "platform/db/connection.h"
#include "run/count.h"

namespace run {

namespace {

// The texts of this file, in the catalogue under one context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(run::WriteEngine)
};

}  // namespace

WriteEngine::WriteEngine(db::Connection& destination, Writer& writer, Ledger& ledger, int batchSize)
    : destination_(destination),
      writer_(writer),
      ledger_(ledger),
      batchSize_(std::max(1, batchSize)) {}

WriteEngine::~WriteEngine() {
    if (!open_) return;
    try {
        destination_.rollback();
    } catch (const std::exception&) {
        // A link that failed takes the transaction with it: the server undoes it.
    }
}

void WriteEngine::open() {
    if (open_) return;
    try {
        destination_.beginTransaction();
    } catch (const db::DbError& e) {
        // Nothing is written yet in this batch: a link that went away is made anew, once.
        QString why;
        if (!e.connectionLost() || leaving_ || destination_.sessionKept() || !relink(&why)) throw;
        destination_.beginTransaction();
    }
    open_ = true;
    writtenAgain_ = false;
    session_ = destination_.sessionId();
}

void WriteEngine::write(std::unique_ptr<Unit> u) {
    if (stopped_) return;
    open();
    units_.push_back(std::move(u));
    try {
        place(int(units_.size()) - 1);
    } catch (const Replayed&) {
        // The batch, this unit included, was written again from its start.
    }
    if (int(units_.size()) >= batchSize_) commitBatch();
}

void WriteEngine::finish() {
    if (stopped_) return;
    commitBatch();
}

void WriteEngine::leave() {
    if (stopped_ || !open_) return;
    // Committed as it stands: a run that stops does not log in again or write anything again.
    leaving_ = true;
    try {
        commitBatch();
    } catch (const db::DbError& e) {
        // A unit refused is where the run stops; a batch the server took back or left in doubt is
        // said by the ledger, and the caller's own reason to leave stands.
        if (!takesTheTransaction(e)) throw;
    }
}

void WriteEngine::place(int index) {
    Unit& u = *units_[size_t(index)];
    if (batchSize_ > 1) {
        HeldRow row;
        bool holding = false;
        try {
            holding = writer_.hold(u, row);
        } catch (const db::DbError& e) {
            failed(e, index);
        }
        if (holding) {
            if (!held_) held_.emplace(destination_, row.table);
            if (held_->fits(MultiRowInsert::rowBytes(row.values))) {
                held_->add(row.columns, std::move(row.values));
                heldUnits_.push_back(index);
                u.written = {RowResult::Inserted, {}};
                if (held_->full()) sendHeld();
                return;
            }
            // Too large to share a statement: it goes alone, after those waiting.
        }
    }
    sendHeld();
    writeOne(index);
}

void WriteEngine::writeOne(int index) {
    Unit& u = *units_[size_t(index)];
    try {
        u.written = writer_.write(u);
    } catch (const db::DbError& e) {
        if (stopped_) throw;
        failed(e, index);
    } catch (const std::exception& e) {
        failed(db::DbError(QString::fromUtf8(e.what())), index);
    } catch (...) {
        // A stop from inside the call: this unit and those after it were not written, and a run
        // that leaves now commits only those before it.
        units_.resize(size_t(index));
        throw;
    }
}

void WriteEngine::sendHeld() {
    if (!held_ || held_->held() == 0) return;
    std::vector<int> units;
    units.swap(heldUnits_);
    try {
        held_->send([&](int first, int count, const db::DbError&) {
            // The server took the statement back alone: its units one by one find the unit it
            // refused, or go in each on its own.
            for (int i = first; i < first + count; ++i) writeOne(units[size_t(i)]);
        });
    } catch (const db::DbError& e) {
        if (stopped_) throw;
        failed(e, -1);
    }
}

void WriteEngine::failed(const db::DbError& e, int index) {
    if (takesTheTransaction(e) || index < 0) writeBatchAgain(e);
    stopAt(e, index);
}

void WriteEngine::markAt(db::DbError& e, int index) const {
    if (index < 0 || size_t(index) >= units_.size()) return;
    const Unit& u = *units_[size_t(index)];
    e.setRow(u.recNo, u.total);
    if (!u.key.isNull()) e.setKey(u.key);
}

QString WriteEngine::batchRows() const {
    if (units_.empty()) return {};
    const auto row = [](const Unit& u) {
        return u.total > 0 ? counterText(u.recNo, u.total) : QString::number(u.recNo);
    };
    const QString a = row(*units_.front());
    if (units_.size() == 1) return a;
    //: %1 a %2
    return Text::tr("%1 to %2").arg(a, row(*units_.back()));
}

void WriteEngine::stopAt(db::DbError e, int index) {
    markAt(e, index);
    // Units after it were never written (one that waited to go with others is dropped with
    // them); those that wait before it go now, and one of them refused is where the run stops.
    std::unique_ptr<Unit> refused = std::move(units_[size_t(index)]);
    units_.resize(size_t(index));
    sendHeld();
    try {
        commitOnce(false);
    } catch (const db::DbError&) {
        // The rows before it were taken back or left in doubt, as the ledger says; the run stops
        // at the unit refused all the same.
    }
    writer_.stoppedAt(*refused);
    stopped_ = true;
    throw e;
}

void WriteEngine::giveUp(db::DbError e) {
    markAt(e, 0);
    if (!units_.empty() && e.outcome().isEmpty())
        //: As linhas %1 não foram gravadas: o servidor desfez o lote inteiro.
        e.setOutcome(Text::tr("Rows %1 were not written: the server took the whole batch back.")
                         .arg(batchRows()));
    if (held_) held_->drop();
    heldUnits_.clear();
    units_.clear();
    if (open_) {
        open_ = false;
        try {
            destination_.rollback();
        } catch (const std::exception&) {
            // Gone with the link.
        }
    }
    stopped_ = true;
    throw e;
}

bool WriteEngine::relink(QString* why) {
    const db::Timeouts& t = destination_.profile().timeouts;
    const int within = std::max(1, std::min(t.read, t.write));
    try {
        try {
            destination_.rollback();
        } catch (const db::DbError&) {
            // It went with the link.
        }
        destination_.reconnectWithin(within);
        // Its transaction may still hold locks there until the server notices the link is gone.
        destination_.endSession(session_, within);
        session_ = destination_.sessionId();
        return true;
    } catch (const db::DbError& e) {
        *why = e.message();
        return false;
    }
}

void WriteEngine::writeBatchAgain(const db::DbError& e) {
    if (writtenAgain_ || leaving_ || destination_.sessionKept()) giveUp(e);
    open_ = false;
    if (e.connectionLost()) {
        QString why;
        if (!relink(&why)) {
            db::DbError out = e;
            //: As linhas %1 não foram gravadas, e o servidor não pôde ser alcançado de novo (%2).
            out.setOutcome(
                Text::tr(
                    "Rows %1 were not written, and the server could not be reached again (%2).")
                    .arg(batchRows(), why));
            giveUp(out);
        }
    } else {
        try {
            destination_.rollback();
        } catch (const db::DbError& r) {
            giveUp(r);
        }
    }
    if (held_) held_->drop();
    heldUnits_.clear();
    writeAllAgain();
}

void WriteEngine::writeAllAgain() {
    open();
    writtenAgain_ = true;
    for (size_t i = 0; i < units_.size(); ++i) {
        units_[i]->again = true;
        writeOne(int(i));
    }
    throw Replayed{};
}

void WriteEngine::commitBatch() {
    for (;;) {
        try {
            commitOnce(true);
            return;
        } catch (const Replayed&) {
            // Written again from its start: committed now.
        }
    }
}

void WriteEngine::commitOnce(bool mayWriteAgain) {
    if (!open_) return;
    sendHeld();
    const QString rows = batchRows();
    if (!units_.empty()) {
        ledger_.batchTold();
        for (const auto& u : units_) writer_.tell(ledger_, *u);
        ledger_.committing(rows);
    }
    open_ = false;
    // A link known gone took the transaction with it before any COMMIT could be sent.
    const bool goneBefore = destination_.lost() || !destination_.connected();
    QString how;  // how the commit was found out, when its answer was lost
    try {
        destination_.commit();
    } catch (const db::DbError& e) {
        if (units_.empty()) throw;
        if (!e.connectionLost() || goneBefore) {
            // Refused, and rolled back by the connection.
            ledger_.rolledBack(e.message());
            if (mayWriteAgain && takesTheTransaction(e)) writeBatchAgain(e);
            giveUp(e);
        }
        // The answer was lost: what reached the table says whether the server committed.
        Landing found = Landing::Unknown;
        QString why;
        if (destination_.sessionKept() || leaving_) {
            why = e.message();
        } else if (relink(&why)) {
            const Unit* probe = nullptr;
            for (const auto& u : units_)
                if (writer_.changes(*u)) probe = u.get();
            try {
                found = probe ? writer_.landed(*probe) : Landing::AlreadySo;
            } catch (const db::DbError& asked) {
                why = asked.message();
            }
        }
        switch (found) {
            case Landing::Inserted:
            case Landing::Updated:
            case Landing::AlreadySo:
                //: A resposta ao COMMIT se perdeu com a conexão; as linhas estão na tabela, então o servidor efetivou o lote.
                how = Text::tr(
                    "The answer to the COMMIT was lost with the link; the rows are in the table, "
                    "so the server committed the batch.");
                break;
            case Landing::NotInserted:
            case Landing::NotUpdated:
                //: A resposta ao COMMIT se perdeu com a conexão; as linhas não estão na tabela, então o servidor não efetivou o lote.
                ledger_.rolledBack(
                    Text::tr("The answer to the COMMIT was lost with the link; the rows are not "
                             "in the table, so the server did not commit the batch."));
                // Logged in again already: the batch goes again on the new link.
                if (mayWriteAgain && !writtenAgain_) writeAllAgain();
                giveUp(e);
            default: {
                if (why.isEmpty())
                    //: a tabela tem nessas linhas valores que não são nem os de antes nem os desta execução
                    why = Text::tr(
                        "the table holds other values in these rows than before and than this "
                        "run's");
                ledger_.inDoubt(why);
                db::DbError out = e;
                //: Não foi possível saber se as linhas %1 foram gravadas (%2): confira-as na tabela antes de repetir.
                out.setOutcome(Text::tr("Whether rows %1 were written could not be told (%2): "
                                        "check them in the table before repeating.")
                                   .arg(rows, why));
                markAt(out, 0);
                units_.clear();
                stopped_ = true;
                throw out;
            }
        }
    }
    if (!units_.empty()) ledger_.committed(how);
    for (const auto& u : units_) writer_.committed(*u);
    units_.clear();
}

}  // namespace run
