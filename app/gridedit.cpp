/*
 * Keeps the line of a grid being changed and writes it to one table. Texts typed into one row
 * collect per column. write() converts them by column type, drops cells typed back unchanged, and
 * passes an insert or update to writeRow(), as removeCurrent() passes a delete. writeRow() reads
 * the primary key afresh, writes through a RowWriter, then journals the change. The caller ends
 * the line with cancel().
 */
#include "app/gridedit.h"

#include <QCoreApplication>

#include "platform/db/dberror.h"
#include "platform/db/rowwriter.h"
#include "platform/db/textforms.h"
#include "run/journal.h"
#include "run/record.h"

GridEditor::GridEditor(db::Query& query, QString table) : query_(query), table_(std::move(table)) {}

QStringList GridEditor::key() {
    // Read again for each line: it costs one small catalogue query and follows a key added
    // while the window is open.
    return query_.connection().primaryKey(table_);
}

void GridEditor::requireKey() {
    // The writer is built only for its throw; when the table has a key it is discarded unused.
    writer();
}

db::RowWriter GridEditor::writer() {
    QStringList k = key();
    if (k.isEmpty())
        //: %1: a tabela '%2' não tem chave primária; suas linhas não podem ser alteradas aqui
        throw db::DbError(
            db::ErrorKind::NoKey,
            QCoreApplication::translate(
                "GridEditor", "%1: Table '%2' has no primary key; its rows cannot be changed here")
                .arg(query_.name(), table_));
    return db::RowWriter(query_.connection(), table_, std::move(k), query_.name());
}

const QString* GridEditor::typed(int row, int col) const {
    // Only the line's own row has typed texts. The pointer points into the stored texts, so it is
    // not to be kept past a later setText or cancel.
    if (row != row_) return nullptr;
    auto it = typed_.constFind(col);
    return it == typed_.constEnd() ? nullptr : &*it;
}

bool GridEditor::setText(int row, int col, const QString& text) {
    // The first text fixes the line's row. A text for another row is refused until cancel(), and a
    // second text for the same cell replaces the first.
    if (row_ >= 0 && row != row_) return false;
    row_ = row;
    typed_.insert(col, text);
    return true;
}

void GridEditor::beginInsert(int row) {
    // Any line under way is dropped, so a new line never carries texts typed into an existing row.
    cancel();
    row_ = row;
    inserting_ = true;
}

void GridEditor::cancel() {
    row_ = -1;
    inserting_ = false;
    typed_.clear();
}

bool GridEditor::write() {
    if (row_ < 0 || typed_.isEmpty()) return false;
    const QVector<db::Column> columns = query_.columns();
    const int n = int(columns.size());
    // The row is found again by its values as stored, which can be finer than those shown.
    QVector<QVariant> original(n), values(n);
    QVector<bool> assigned(n, false);
    if (!inserting_)
        for (int c = 0; c < n; ++c) original[c] = query_.storedValueAt(row_, c);
    for (auto it = typed_.constBegin(); it != typed_.constEnd(); ++it) {
        const db::Column& col = columns[it.key()];
        const QVariant value =
            db::textform::fromTypedText(it.value(), col.type, col.name, col.scale);
        const QVariant shown = inserting_ ? QVariant() : query_.valueAt(row_, it.key());
        // For an update, a cell whose converted value equals the shown one, with the same
        // validity, is not assigned: typing 5 back into an integer cell showing 5 writes nothing.
        if (!inserting_ && value == shown && value.isValid() == shown.isValid())
            continue;  // typed back as it was
        values[it.key()] = value;
        assigned[it.key()] = true;
    }
    // An update whose typed cells were all skipped writes nothing. An insert is written even then,
    // with every typed cell assigned.
    if (!inserting_ && !assigned.contains(true)) return false;
    writeRow(
        {inserting_ ? RowChange::Insert : RowChange::Update, columns, original, values, assigned});
    return true;
}

void GridEditor::writeRow(const RowChange& change) {
    // The key is read again for each write, so a keyless table throws here. record() runs only
    // when the writer's call returned without throwing.
    db::RowWriter rows = writer();
    switch (change.kind) {
        case RowChange::Insert:
            rows.insert(change.columns, change.values, change.assigned);
            break;
        case RowChange::Update:
            rows.update(change.columns, change.original, change.values, change.assigned);
            break;
        case RowChange::Delete:
            rows.remove(change.columns, change.original);
            break;
    }
    record(change, rows.key());
}

namespace {

// A value as the journal keeps it: its text form, or a null text for NULL.
QString journalText(const QVariant& v) {
    return v.isValid() && !v.isNull() ? db::textform::toText(v) : QString();
}

}  // namespace

void GridEditor::record(const RowChange& change, const QStringList& keyColumns) {
    run::Journal* journal = run::Journal::session();
    if (!journal) return;
    // The key text comes from the new values for an insert and from the stored row otherwise.
    // Names match case-insensitively and join with '/', so key columns id and code holding 7 and 3
    // give 7/3.
    const QVector<QVariant>& keyRow =
        change.kind == RowChange::Insert ? change.values : change.original;
    QStringList key;
    for (const QString& k : keyColumns)
        for (int c = 0; c < change.columns.size(); ++c)
            if (change.columns[c].name.compare(k, Qt::CaseInsensitive) == 0)
                key << journalText(keyRow.value(c));
    run::RunRecord entry(journal, {run::RunKind::GridEdit,
                                   query_.name(),
                                   table_,
                                   false,
                                   {},
                                   run::describeConnection(query_.connection())});
    const QString keyText = key.join(QLatin1Char('/'));
    for (int c = 0; c < change.columns.size(); ++c) {
        const QString& name = change.columns[c].name;
        switch (change.kind) {
            case RowChange::Insert:
                if (change.assigned.value(c))
                    entry.changed(table_, keyText, name, QString(),
                                  journalText(change.values.value(c)));
                break;
            case RowChange::Update:
                if (change.assigned.value(c))
                    entry.changed(table_, keyText, name, journalText(change.original.value(c)),
                                  journalText(change.values.value(c)));
                break;
            case RowChange::Delete:
                // A delete records every column, its old value against a null new one.
                entry.changed(table_, keyText, name, journalText(change.original.value(c)),
                              QString());
                break;
        }
    }
    entry.finish();
}

void GridEditor::removeCurrent() {
    // Any line being changed is dropped first, and an empty query throws before any value is read.
    cancel();
    const int pos = query_.currentPosition();
    if (pos < 0)
        //: Não é possível fazer esta operação num conjunto de dados vazio
        throw db::DbError(query_.name() + QStringLiteral(": ") +
                          QCoreApplication::translate(
                              "Query", "Cannot perform this operation on an empty dataset"));
    const QVector<db::Column> columns = query_.columns();
    QVector<QVariant> original(columns.size());
    for (int c = 0; c < columns.size(); ++c) original[c] = query_.storedValueAt(pos, c);
    writeRow({RowChange::Delete, columns, original, {}, {}});
}
