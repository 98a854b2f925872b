/*
 * Builds and runs the SQL for one-row changes to a keyed table. The constructor turns each key
 * name into the index of its column, failing on an empty key or a name not among the columns.
 * insert lists only assigned columns; update and remove add whereKey's condition on the original
 * key values and a RETURNING of the key, and runOnOneRow checks from that returned row that
 * exactly one row was met. fail prefixes the owner's name and throws.
 */
#include "keyedwriter.h"

#include "dberror.h"

namespace db {

KeyedWriter::KeyedWriter(QString owner, Connection& connection, QString table, QStringList key,
                         QVector<Column> columns)
    : owner_(std::move(owner)),
      conn_(connection),
      table_(std::move(table)),
      key_(std::move(key)),
      columns_(std::move(columns)) {
    // A missing key fails at construction, before any statement can be built.
    if (key_.isEmpty()) fail(QStringLiteral("Table '%1' has no primary key").arg(table_));
    for (const QString& k : std::as_const(key_)) {
        int found = -1;
        // Names match case-insensitively, the first match wins; keyCols_ follows the order of
        // key_.
        for (int i = 0; i < columns_.size() && found < 0; ++i)
            if (columns_[i].name.compare(k, Qt::CaseInsensitive) == 0) found = i;
        if (found < 0) fail(QStringLiteral("Field '%1' not found").arg(k));
        keyCols_.append(found);
    }
}

void KeyedWriter::fail(const QString& text) const {
    throw DbError(owner_ + QStringLiteral(": ") + text);
}

void KeyedWriter::insert(const QVector<QVariant>& values, const QVector<bool>& assigned) {
    Statement st;
    QStringList names, marks;
    for (int i = 0; i < columns_.size(); ++i) {
        // A flag vector shorter than the columns leaves the rest unassigned, as value() gives
        // false past its end.
        if (!assigned.value(i)) continue;
        names << conn_.quoteIdentifier(columns_[i].name);
        marks << QStringLiteral("?");
        st.params.append(values.value(i));
    }
    if (names.isEmpty()) fail(QStringLiteral("A new row needs at least one value"));
    st.sql = QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(conn_.quoteIdentifier(table_), names.join(QLatin1Char(',')),
                      marks.join(QLatin1Char(',')));
    conn_.execute(st);
}

void KeyedWriter::whereKey(const QVector<QVariant>& original, QString* sql, Statement* st) const {
    QStringList conds, returned;
    for (int col : keyCols_) {
        const QString name = conn_.quoteIdentifier(columns_[col].name);
        const QVariant v = original.value(col);
        // A null key value is matched with "is null" and adds no marker, so markers and params
        // stay in step.
        if (v.isValid()) {
            conds << name + QStringLiteral("=?");
            st->params.append(v);
        } else {
            conds << name + QStringLiteral(" is null");
        }
        returned << name;
    }
    *sql += QStringLiteral(" where ") + conds.join(QStringLiteral(" and ")) +
            QStringLiteral(" returning ") + returned.join(QLatin1Char(','));
}

void KeyedWriter::update(const QVector<QVariant>& original, const QVector<QVariant>& values,
                         const QVector<bool>& assigned) {
    Statement st;
    QStringList sets;
    for (int i = 0; i < columns_.size(); ++i) {
        if (!assigned.value(i)) continue;
        sets << conn_.quoteIdentifier(columns_[i].name) + QStringLiteral("=?");
        st.params.append(values.value(i));
    }
    // Nothing assigned means nothing is sent, not even the existence check.
    if (sets.isEmpty()) return;
    st.sql = QStringLiteral("update %1 set %2")
                 .arg(conn_.quoteIdentifier(table_), sets.join(QLatin1Char(',')));
    whereKey(original, &st.sql, &st);
    runOnOneRow(st, "update");
}

void KeyedWriter::remove(const QVector<QVariant>& original) {
    Statement st;
    st.sql = QStringLiteral("delete from %1").arg(conn_.quoteIdentifier(table_));
    whereKey(original, &st.sql, &st);
    runOnOneRow(st, "delete");
}

void KeyedWriter::runOnOneRow(Statement st, const char* verb) {
    std::unique_ptr<Cursor> met;
    try {
        met = conn_.execute(st);
    } catch (const DbError& e) {
        // Only a failure with this text is reworded; others pass through unchanged.
        if (e.message().contains(QLatin1String("multiple rows in singleton select")))
            fail(QStringLiteral(
                     "Cannot %1: more than one row of %2 has this key; nothing was written")
                     .arg(QLatin1String(verb), table_));
        throw;
    }
    // Key columns are never null in a row that exists: all nulls means no row was met.
    bool found = false;
    // The returned columns are the key columns in keyCols_ order; for a two-part key where no row
    // matched, both come back invalid and found stays false.
    if (met && met->fetchedRows() > 0)
        for (int i = 0; i < keyCols_.size() && !found; ++i) found = met->value(0, i).isValid();
    if (!found)
        fail(QStringLiteral("Cannot %1: the row is no longer in %2")
                 .arg(QLatin1String(verb), table_));
}

}  // namespace db
