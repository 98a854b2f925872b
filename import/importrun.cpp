#include "import/importrun.h"

#include <QCoreApplication>
#include <QLocale>
#include <optional>

#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "platform/db/rowwriter.h"
#include "run/count.h"
#include "run/keylookup.h"

namespace imp {

namespace {

void applyMapping(const Mapping& mapping, db::Query& source, db::Query& destination) {
    for (const ColumnMap& m : mapping) {
        QString text = m.source.isEmpty() ? QString() : source.FieldByName(m.source).AsString();
        if (m.convert) text = m.convert(text);
        destination.FieldByName(m.choose ? m.choose(source) : m.destination).SetAsString(text);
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
        key_ = source.FieldByName(target_.sourceKey).AsString();
        inserting_ = !lookup_.find(key_);
        if (inserting_) {
            destinationLookup_.Insert();
            destinationLookup_.FieldByName(target_.destinationKey).SetValue(lookup_.key());
        } else {
            destinationLookup_.Edit();
        }
        applyMapping(mapping_, source, destinationLookup_);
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

    Written commit() override {
        destinationLookup_.ApplyUpdates();
        if (inserting_) return {run::RowResult::Inserted, {}};
        return {destinationLookup_.RowsChanged() == 0 ? run::RowResult::Unchanged
                                                      : run::RowResult::Updated,
                {}};
    }
    QString sourceKey() const override { return target_.sourceKey; }
    QString stagedKey() const override { return key_; }
    QString table() const override { return target_.table; }
    QString whenKept() const override {
        //: As linhas cuja chave já está lá são atualizadas; as outras, inseridas.
        return QCoreApplication::translate(
            "imp::ImportRun",
            "Rows whose key is already there are updated; the others are "
            "inserted.");
    }

  private:
    db::Query& destinationLookup_;
    const KeyedTarget& target_;
    const Mapping& mapping_;
    const QString& emptying_;
    run::KeyLookup lookup_;
    QString key_;
    bool inserting_ = false;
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

    // The key of the row the source stands on, when it can be read.
    std::optional<QString> key(db::Query& source, const QString& keyField) const {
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

// The rows of a destination table.
qint64 countTable(db::Query& q, const QString& table) {
    q.Close();
    q.SQL().SetText(QStringLiteral("select count(*) from ") +
                    q.connection().quoteIdentifier(table));
    q.Open();
    return q.valueAt(0, 0).toLongLong();
}

// The question of a run: its text, and a second line that says what will happen. The table's
// rows are counted only on a connection already open: asking must not log in by itself.
Question question(const ImportRun& run, db::Query& destinationLookup, const RowTarget& target,
                  bool emptying) {
    Question q{run.confirmation, {}, emptying};
    const QString table = target.table();
    qint64 rows = -1;
    const db::Connection& c = destinationLookup.connection();
    if (c.connected() && !c.lost()) {
        try {
            rows = countTable(destinationLookup, table);
        } catch (const std::exception&) {
            // The run will meet the same failure and say it.
        }
    }
    if (rows >= 0)
        //: Destino: tabela %1 (linhas agora: %2).
        q.details =
            Text::tr("Destination: table %1 (rows now: %2).").arg(table, QLocale().toString(rows));
    else
        //: Destino: tabela %1.
        q.details = Text::tr("Destination: table %1.").arg(table);
    q.details += QLatin1Char(' ');
    if (emptying)
        //: Ela será esvaziada antes da importação: todas as linhas que tem agora serão apagadas.
        q.details += Text::tr(
            "It will be emptied before the import: every row it holds now will be "
            "deleted.");
    else
        q.details += target.whenKept();
    return q;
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

    // Every import's rows pass here, one at a time.
    while (!source.Eof()) {
        const int recNo = source.RecNo();
        place = {recNo, total, true};
        progress.counter(run::counterText(recNo, total));
        target.stage(source);
        if (run.staged) run.staged();
        if (!run.gaugeAfterWrite) progress.step(recNo);
        const Written written = target.commit();
        ledger.row(recNo, total, target.stagedKey(), written.result, written.newKey);
        if (run.gaugeAfterWrite) progress.step(recNo);
        place = {recNo + 1, total, false};
        source.Next();
        progress.pump();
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
        place.mark(e, *run.source, target.sourceKey());
        progress.ledger().failed(db::sentence(e), place.row, place.total,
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
