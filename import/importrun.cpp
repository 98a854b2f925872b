#include "import/importrun.h"

#include <QCoreApplication>
#include <QLocale>
#include <optional>

#include "import/question.h"
#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "platform/db/rowwriter.h"
#include "platform/db/textforms.h"
#include "run/batches.h"
#include "run/count.h"
#include "run/keylookup.h"
#include "run/multirowinsert.h"

namespace imp {

namespace {

// One source row as the target writes it: its key, and each destination column's text.
struct StagedRow {
    QString key;
    QVector<std::pair<QString, QString>> columns;
};

void readMapping(const Mapping& mapping, db::Query& source, StagedRow& row) {
    row.columns.clear();
    for (const ColumnMap& m : mapping) {
        QString text = m.source.isEmpty() ? QString() : source.FieldByName(m.source).AsString();
        if (m.convert) text = m.convert(text);
        row.columns.append({m.choose ? m.choose(source) : m.destination, std::move(text)});
    }
}

// Edit or insert by key on destinationLookup (KeyedTarget).
class LookupTarget : public RowTarget {
  public:
    LookupTarget(db::Query& destinationLookup, const ImportRun& run)
        : destinationLookup_(destinationLookup),
          target_(run.target),
          mapping_(run.mapping),
          emptying_(run.emptyingStatement),
          lookup_(destinationLookup, run.target.lookup, run.target.destinationKey) {}

    void prepare() override {
        lookup_.prepare();
        destinationLookup_.setUpdateTarget(
            target_.table, db::RowWriter::keyOf(destinationLookup_.connection(), target_.table,
                                                {target_.destinationKey}));
    }

    void stage(db::Query& source) override {
        // Found first: rows held back sent on the way may be written again, through row_.
        const QString key = source.FieldByName(target_.sourceKey).AsString();
        inserting_ = !lookup_.find(key);
        row_.key = key;
        readMapping(mapping_, source, row_);
        write(row_);
    }

    void keep() override { kept_.append(row_); }
    void restage(int index) override {
        row_ = kept_.at(index);
        inserting_ = !lookup_.find(row_.key);
        write(row_);
    }
    void forget() override { kept_.clear(); }

    // A key met for the first time in the emptied table is known to be new without asking: its
    // row can wait for others. Only then (see KeyLookup::startOnEmptyTable).
    void letHold(bool on, const std::function<void()>& beforeAsking) override {
        hold_ = on && lookup_.onEmptyTable();
        if (hold_ && !held_) held_.emplace(destinationLookup_.connection(), target_.table);
        lookup_.beforeAsking = hold_ ? beforeAsking : std::function<void()>{};
    }
    void sendHeld() override {
        if (held_ && held_->held() > 0) held_->send();
    }
    void dropHeld() override {
        if (held_) held_->drop();
    }

    // A run into a table it has just emptied inserts a key it meets for the first time without
    // looking it up: one statement a row instead of two.
    void tableEmptied() override {
        const QString whole = emptying_.simplified();
        if (whole.compare(QStringLiteral("truncate ") + target_.table, Qt::CaseInsensitive) == 0 ||
            whole.compare(QStringLiteral("truncate table ") + target_.table, Qt::CaseInsensitive) ==
                0)
            lookup_.startOnEmptyTable();
    }

    Landing landed() override {
        db::Connection& c = destinationLookup_.connection();
        if (inserting_)
            return run::rowWithKey(c, target_.table, target_.destinationKey, lookup_.key())
                       ? Landing::Inserted
                       : Landing::NotInserted;
        // A row found by its key was there before: what it holds tells.
        QStringList columns;
        for (const Assigned& a : assigned_) columns << a.column;
        if (columns.isEmpty()) return Landing::AlreadySo;
        const auto now =
            run::rowValues(c, target_.table, target_.destinationKey, lookup_.key(), columns);
        if (!now) return Landing::Gone;
        bool isNew = true, isOld = true;
        for (int i = 0; i < assigned_.size(); ++i) {
            isNew = isNew && sameValue(now->at(i), assigned_[i].after);
            isOld = isOld && sameValue(now->at(i), assigned_[i].before);
        }
        if (isNew) return isOld ? Landing::AlreadySo : Landing::Updated;
        return isOld ? Landing::NotUpdated : Landing::Changed;
    }

    Written commit() override {
        if (inserting_ && hold_) {
            db::Query::BufferedRow row = destinationLookup_.takeInsert();
            held_->add(row.columns, std::move(row.values));
            return {run::RowResult::Inserted, {}};
        }
        destinationLookup_.ApplyUpdates();
        if (inserting_) return {run::RowResult::Inserted, {}};
        return {destinationLookup_.RowsChanged() == 0 ? run::RowResult::Unchanged
                                                      : run::RowResult::Updated,
                {}};
    }
    QString sourceKey() const override { return target_.sourceKey; }
    QString stagedKey() const override { return row_.key; }
    QString table() const override { return target_.table; }
    QString whenKept() const override {
        //: As linhas cuja chave já está lá são atualizadas; as outras, inseridas.
        return QCoreApplication::translate(
            "imp::ImportRun",
            "Rows whose key is already there are updated; the others are "
            "inserted.");
    }

  private:
    // A column an update assigns: what the row held, and what the run writes.
    struct Assigned {
        QString column;
        QVariant before;
        QVariant after;
    };

    // Two values read or written alike: the same nullness and the same text form (a DECIMAL
    // read as 1.50 and written from "1,5" are one value).
    static bool sameValue(const QVariant& a, const QVariant& b) {
        return a.isValid() == b.isValid() && db::textform::toText(a) == db::textform::toText(b);
    }

    // Puts the row into the edit buffer: a new row with its key, or the row the look-up found.
    // For an update, keeps each assigned column's value before and after, so that a lost link
    // can be told from what the row holds.
    void write(const StagedRow& row) {
        assigned_.clear();
        if (inserting_) {
            destinationLookup_.Insert();
            destinationLookup_.FieldByName(target_.destinationKey).SetValue(lookup_.key());
        } else {
            for (const auto& [column, text] : row.columns)
                assigned_.append({column, destinationLookup_.FieldByName(column).value(), {}});
            destinationLookup_.Edit();
        }
        for (const auto& [column, text] : row.columns)
            destinationLookup_.FieldByName(column).SetAsString(text);
        for (Assigned& a : assigned_) a.after = destinationLookup_.FieldByName(a.column).value();
    }

    db::Query& destinationLookup_;
    const KeyedTarget& target_;
    const Mapping& mapping_;
    const QString& emptying_;
    run::KeyLookup lookup_;
    StagedRow row_;
    QVector<StagedRow> kept_;
    bool inserting_ = false;
    bool hold_ = false;
    std::optional<run::MultiRowInsert> held_;
    QVector<Assigned> assigned_;  // the update written last
};

// The walk holds only the rows near the current one; the rewind at the end reads afresh.
class ForwardWalk {
  public:
    explicit ForwardWalk(db::Query& q) : q_(q) { q_.setKeepPassedRows(false); }
    ~ForwardWalk() { q_.setKeepPassedRows(true); }
    ForwardWalk(const ForwardWalk&) = delete;
    ForwardWalk& operator=(const ForwardWalk&) = delete;

  private:
    db::Query& q_;
};

// Where a run is, so an error can say it: the row and its key.
struct Place {
    int row = 0;  // 0 before the walk
    int total = 0;
    bool onRow = false;  // the source stands on that row (its key can be read)
    // The row's key, when the source has moved past the row (a batch written again).
    std::optional<QString> knownKey = std::nullopt;
    // The row is being written on its own, committed as it goes: a lost link leaves it in doubt
    // (in a batch, it goes with the batch's transaction).
    bool writing = false;

    // The key of the row the source stands on, when it can be read.
    std::optional<QString> key(db::Query& source, const QString& keyField) const {
        if (knownKey) return knownKey;
        if (!onRow || keyField.isEmpty()) return std::nullopt;
        try {
            return source.FieldByName(keyField).AsString();
        } catch (const std::exception&) {
            // The key itself cannot be read: the row number says enough.
            return std::nullopt;
        }
    }

    void mark(db::DbError& e, db::Query& source, const QString& keyField) const {
        if (row <= 0) return;
        e.setRow(row, total);
        if (const auto k = key(source, keyField)) e.setKey(*k);
    }
};

// The texts of this file, in the catalogue under one context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(imp::ImportRun)
};

// Whether the row a lost link left in doubt was written after all, told after its error.
QString whatLanded(RowTarget& target) {
    Landing found = Landing::Unknown;
    QString why;
    try {
        found = target.landed();
    } catch (const db::DbError& e) {
        why = e.message();
    }
    const QString table = target.table();
    switch (found) {
        case Landing::Inserted:
            //: O servidor gravou esta linha antes de a conexão cair: ela está na tabela %1.
            return Text::tr(
                       "The server wrote this row before the link went away: table %1 holds it.")
                .arg(table);
        case Landing::NotInserted:
            //: Esta linha não foi gravada (a tabela %1 não a tem).
            return Text::tr("This row was not written (table %1 does not hold it).").arg(table);
        case Landing::Updated:
            //: O servidor gravou esta linha antes de a conexão cair: a tabela %1 tem os valores novos dela.
            return Text::tr(
                       "The server wrote this row before the link went away: table %1 holds its "
                       "new values.")
                .arg(table);
        case Landing::NotUpdated:
            //: Esta linha não foi gravada (a tabela %1 ainda tem os valores anteriores dela).
            return Text::tr("This row was not written (table %1 still holds its former values).")
                .arg(table);
        case Landing::AlreadySo:
            //: A tabela %1 tem os valores desta linha: ela já os tinha antes da gravação, então não faz diferença se foi gravada.
            return Text::tr(
                       "Table %1 holds this row's values: it held them before the write too, so "
                       "whether it was written makes no difference.")
                .arg(table);
        case Landing::Changed:
            //: a tabela %1 tem nesta linha valores diferentes dos anteriores e dos desta execução (outro programa pode tê-los alterado)
            why = Text::tr(
                      "table %1 holds other values in this row than before and than this run's "
                      "(another program may have changed them)")
                      .arg(table);
            break;
        case Landing::Gone:
            //: a tabela %1 não tem mais esta linha
            why = Text::tr("table %1 no longer holds this row").arg(table);
            break;
        case Landing::Unknown:
            break;
    }
    if (!why.isEmpty())
        //: Não foi possível saber se esta linha foi gravada: %1
        return Text::tr("Whether this row was written could not be told: %1").arg(why);
    return {};
}

void walk(const ImportRun& run, Scratch& scratch, Choices& choices, RowTarget& target,
          run::Progress& progress, Place& place) {
    db::Query& source = *run.source;
    run::Ledger& ledger = progress.ledger();
    ForwardWalk walk(source);
    // Counted before anything is emptied: a source that does not answer leaves the destination
    // as it was.
    const int total = run::countRows(scratch.sourceCount, source.SQL().Text());
    place.total = total;

    const bool emptied = choices.clearTicked();
    if (emptied) {
        db::Query& q = scratch.destinationLookup;
        const QString table = target.table();
        const qint64 before = countTable(q, table);
        q.Close();
        q.SQL().Clear();
        // A trial's transaction can take back a DELETE; a TRUNCATE would end it.
        q.SQL().Add(choices.trial() || q.connection().inTransaction()
                        ? QStringLiteral("delete from ") + q.connection().quoteIdentifier(table)
                        : run.emptyingStatement);
        q.Execute();
        ledger.emptied(table, before);
    }

    source.Open();
    source.Refresh();
    source.First();

    target.prepare();
    if (emptied) target.tableEmptied();

    progress.start(total);

    db::Connection& destination = scratch.destinationLookup.connection();
    run::Batches batches(destination, destination.profile().batchSize);
    // The rows of the open batch, for its ledger lines and for writing it again.
    struct Pending {
        int recNo;
        QString key;
    };
    QVector<Pending> pending;
    const auto tellRow = [&ledger, total](const Pending& p, const Written& w,
                                          const std::function<void()>& aside) {
        if (aside) aside();
        ledger.row(p.recNo, total, p.key, w.result, w.newKey);
    };
    const bool holding = emptied && !batches.byRow();
    std::function<void()> sendHeld;
    // A row written again was refused: the run stops at it, everything said already.
    bool replayStopped = false;
    const auto letHold = [&](bool on) { target.letHold(on, sendHeld); };
    // A write failed inside the batch: roll the batch back and write its rows again, each
    // committed on its own as row-by-row writing would have; a row the server refuses now stops
    // the run at that row with its error. A lost link took the batch with it: the rows go again
    // through a new one when the server answers; false when it does not.
    const auto writeAgain = [&](const db::DbError& failed) {
        const Place at = place;
        batches.rollback();
        target.dropHeld();
        letHold(false);
        for (int i = 0; i < pending.size(); ++i) {
            place = {pending[i].recNo, total, true, pending[i].key};
            Written w;
            try {
                target.restage(i);
                w = target.commit();
            } catch (...) {
                // The server is still away: the run stops on the lost link.
                if (failed.connectionLost()) {
                    place = at;
                    return false;
                }
                if (const auto aside = target.aside()) aside();
                replayStopped = true;
                throw;
            }
            tellRow(pending[i], w, target.aside());
        }
        place = at;
        letHold(holding);
        return true;
    };
    // The current row's write failed inside a batch: the rows before it are written again, and
    // the run stops at it with the error it met.
    const auto writeAgainAndStop = [&](const db::DbError& refused) {
        const std::function<void()> refusedAside = target.aside();
        writeAgain(refused);
        if (refusedAside) refusedAside();
    };
    // Rows held back go to the server before anything else does. A statement refused takes its
    // rows with it: the batch is written again row by row, which stops at the row refused.
    sendHeld = [&] {
        try {
            target.sendHeld();
        } catch (const db::DbError& e) {
            if (!writeAgain(e)) throw;
            pending.clear();
            target.forget();
        }
    };
    if (holding) {
        letHold(true);
        batches.setBeforeCommit(sendHeld);
    }

    // Every import's rows pass here, one at a time.
    int lastRecNo = 0;
    try {
        while (!source.Eof()) {
            const int recNo = source.RecNo();
            place = {recNo, total, true};
            progress.counter(run::counterText(recNo, total));
            target.stage(source);
            if (run.staged) run.staged();
            if (!run.gaugeAfterWrite) progress.step(recNo);
            batches.begin();
            Written written;
            place.writing = batches.byRow();
            try {
                written = target.commit();
            } catch (const db::DbError& e) {
                if (replayStopped) throw;
                if (batches.byRow()) {
                    if (const auto aside = target.aside()) aside();
                } else {
                    writeAgainAndStop(e);
                }
                throw;
            } catch (...) {
                if (replayStopped) throw;
                if (const auto aside = target.aside()) aside();
                throw;
            }
            place.writing = false;
            if (batches.byRow()) {
                tellRow({recNo, target.stagedKey()}, written, target.aside());
            } else {
                target.keep();
                pending.append({recNo, target.stagedKey()});
                batches.written([tellRow, p = pending.constLast(), written,
                                 aside = target.aside()] { tellRow(p, written, aside); });
                if (batches.rows() == 0) {
                    pending.clear();
                    target.forget();
                }
            }
            if (run.gaugeAfterWrite) progress.step(recNo);
            lastRecNo = recNo;
            place = {recNo + 1, total, false};
            source.Next();
            progress.pump();
        }
        place = {lastRecNo, total, false};
        batches.commit();
    } catch (...) {
        // A row held back that the server refuses is where row-by-row writing would have stopped,
        // before whatever stopped the run here.
        std::exception_ptr stop = std::current_exception();
        try {
            if (sendHeld) sendHeld();
        } catch (...) {
            stop = std::current_exception();
        }
        batches.settleOnLeaving();
        std::rethrow_exception(stop);
    }
    place = {};

    choices.untickClear();
    source.First();
}

}  // namespace

bool runImport(const ImportRun& run, Scratch& scratch, Choices& choices, run::Progress& progress) {
    LookupTarget lookup(scratch.destinationLookup, run);
    RowTarget& target = run.ownTarget ? *run.ownTarget : lookup;
    if (!choices.trial() &&
        !choices.confirm(question(run, scratch.destinationLookup, target, choices.clearTicked())))
        return false;
    run::FinishOnExit finish(progress);
    Place place;
    try {
        walk(run, scratch, choices, target, progress, place);
    } catch (db::DbError& e) {
        QString landed;
        if (place.writing && e.connectionLost()) {
            landed = whatLanded(target);
            if (!landed.isEmpty()) {
                QString text = e.message();
                if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
                e.setMessage(text + QLatin1Char(' ') + landed);
            }
        }
        place.mark(e, *run.source, target.sourceKey());
        QString said = db::sentence(e);
        if (!landed.isEmpty()) said += QLatin1Char(' ') + landed;
        progress.ledger().failed(said, place.row, place.total,
                                 place.key(*run.source, target.sourceKey()).value_or(QString()));
        throw;
    } catch (const std::exception& e) {
        progress.ledger().failed(QString::fromUtf8(e.what()), place.row, place.total,
                                 place.key(*run.source, target.sourceKey()).value_or(QString()));
        throw;
    }
    return true;
}

}  // namespace imp
