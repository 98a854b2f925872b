#include "import/keyedwriter.h"

#include <QCoreApplication>

#include "platform/db/rowwriter.h"
#include "platform/db/textforms.h"

namespace imp {

// One source row as the writer writes it: its key, each destination column's text, and, once
// written as an update, each assigned column's value before and after (a lost COMMIT is told by
// what the row holds).
struct KeyedWriter::Row : run::Unit {
    struct Assigned {
        QString column;
        QVariant before;
        QVariant after;
    };
    QVector<std::pair<QString, QVariant>> columns;  // each in its destination column's type
    bool inserting = false;
    QVariant keyValue;  // in the key column's type
    QVector<Assigned> assigned;
};

namespace {

// Two values read or written alike: the same nullness and the same text form (a DECIMAL read as
// 1.50 and written from "1,5" are one value).
bool sameValue(const QVariant& a, const QVariant& b) {
    return a.isValid() == b.isValid() && db::textform::toText(a) == db::textform::toText(b);
}

}  // namespace

KeyedWriter::KeyedWriter(db::Query& destinationLookup, const ImportRun& run)
    : destinationLookup_(destinationLookup),
      target_(run.target),
      mapping_(run.mapping),
      emptying_(run.emptyingStatement),
      lookup_(destinationLookup, run.target.lookup, run.target.destinationKey) {}

void KeyedWriter::prepare() {
    lookup_.prepare();
    destinationLookup_.setUpdateTarget(
        target_.table, db::RowWriter::keyOf(destinationLookup_.connection(), target_.table,
                                            {target_.destinationKey}));
}

void KeyedWriter::tableEmptied() {
    // A run into a table it has just emptied inserts a key it meets for the first time without
    // looking it up: one statement a row instead of two.
    const QString whole = emptying_.simplified();
    if (whole.compare(QStringLiteral("truncate ") + target_.table, Qt::CaseInsensitive) == 0 ||
        whole.compare(QStringLiteral("truncate table ") + target_.table, Qt::CaseInsensitive) == 0)
        lookup_.startOnEmptyTable();
}

const db::Column& KeyedWriter::column(const QString& name) const {
    for (const db::Column& c : lookup_.columns())
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return c;
    db::DbError e(destinationLookup_.name() + QStringLiteral(": Field '%1' not found").arg(name));
    destinationLookup_.connection().describe(e);
    throw e;
}

std::unique_ptr<run::Unit> KeyedWriter::stage(db::Query& source) {
    // Everything that can refuse the row without asking the server is met here, before the
    // gauge moves: its key and each column's text converted to the destination's types.
    auto row = std::make_unique<Row>();
    row->key = source.FieldByName(target_.sourceKey).AsString();
    row->columns.reserve(mapping_.size());
    for (const ColumnMap& m : mapping_) {
        QString text = m.source.isEmpty() ? QString() : source.FieldByName(m.source).AsString();
        if (m.convert) text = m.convert(text);
        const QString name = m.choose ? m.choose(source) : m.destination;
        const db::Column& c = column(name);
        try {
            row->columns.append({c.name, db::textform::fromText(text, c.type, c.name, c.scale)});
        } catch (db::DbError& e) {
            destinationLookup_.connection().describe(e);
            throw;
        }
    }
    row->keyValue = lookup_.converted(row->key);
    return row;
}

void KeyedWriter::fill(Row& row, bool inserting) {
    row.inserting = inserting;
    row.assigned.clear();
    if (inserting) {
        destinationLookup_.Insert();
        destinationLookup_.FieldByName(target_.destinationKey).SetValue(lookup_.key());
    } else {
        for (const auto& [column, value] : std::as_const(row.columns))
            row.assigned.append({column, destinationLookup_.FieldByName(column).value(), {}});
        destinationLookup_.Edit();
    }
    for (const auto& [column, value] : std::as_const(row.columns))
        destinationLookup_.FieldByName(column).SetValue(value);
    for (Row::Assigned& a : row.assigned)
        a.after = destinationLookup_.FieldByName(a.column).value();
}

bool KeyedWriter::hold(run::Unit& u, run::HeldRow& held) {
    Row& row = static_cast<Row&>(u);
    if (!lookup_.knownNew(row.key)) return false;
    lookup_.find(row.key);  // known new: asks nothing
    fill(row, true);
    db::Query::BufferedRow buffered = destinationLookup_.takeInsert();
    held.table = target_.table;
    held.columns = std::move(buffered.columns);
    held.values = std::move(buffered.values);
    return true;
}

run::Written KeyedWriter::write(run::Unit& u) {
    Row& row = static_cast<Row&>(u);
    fill(row, !lookup_.find(row.key));
    destinationLookup_.ApplyUpdates();
    if (row.inserting) return {run::RowResult::Inserted, {}};
    return {
        destinationLookup_.RowsChanged() == 0 ? run::RowResult::Unchanged : run::RowResult::Updated,
        {}};
}

run::Landing KeyedWriter::landed(const run::Unit& u) {
    const Row& row = static_cast<const Row&>(u);
    db::Connection& c = destinationLookup_.connection();
    if (row.inserting)
        return run::rowWithKey(c, target_.table, target_.destinationKey, row.keyValue)
                   ? run::Landing::Inserted
                   : run::Landing::NotInserted;
    // A row found by its key was there before: what it holds tells.
    QStringList columns;
    for (const Row::Assigned& a : row.assigned) columns << a.column;
    if (columns.isEmpty()) return run::Landing::AlreadySo;
    const auto now =
        run::rowValues(c, target_.table, target_.destinationKey, row.keyValue, columns);
    if (!now) return run::Landing::Gone;
    bool isNew = true, isOld = true;
    for (int i = 0; i < row.assigned.size(); ++i) {
        isNew = isNew && sameValue(now->at(i), row.assigned[i].after);
        isOld = isOld && sameValue(now->at(i), row.assigned[i].before);
    }
    if (isNew) return isOld ? run::Landing::AlreadySo : run::Landing::Updated;
    return isOld ? run::Landing::NotUpdated : run::Landing::Changed;
}

QString KeyedWriter::whenKept() const {
    //: As linhas cuja chave já está lá são atualizadas; as outras, inseridas.
    return QCoreApplication::translate("imp::ImportRun",
                                       "Rows whose key is already there are updated; the others "
                                       "are inserted.");
}

}  // namespace imp
