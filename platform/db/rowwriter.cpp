#include "rowwriter.h"

#include "dberror.h"

namespace db {

RowWriter::RowWriter(Connection& connection, QString table, QStringList key)
    : conn_(connection), table_(std::move(table)), key_(std::move(key)) {}

QStringList RowWriter::keyOf(Connection& connection, const QString& table,
                             const QStringList& fallback) {
    const QStringList key = connection.primaryKey(table);
    return key.isEmpty() ? fallback : key;
}

void RowWriter::beginUpdate(const QVector<Column>& columns, QVector<QVariant> row) {
    columns_ = columns;
    values_ = std::move(row);
    original_ = values_;
    assigned_.fill(false, columns_.size());
    active_ = true;
    inserting_ = false;
}

void RowWriter::beginInsert(const QVector<Column>& columns) {
    columns_ = columns;
    values_ = QVector<QVariant>(columns_.size());
    original_.clear();
    assigned_.fill(false, columns_.size());
    active_ = true;
    inserting_ = true;
}

void RowWriter::assign(int col, const QVariant& value) {
    values_[col] = value;
    assigned_[col] = true;
}

QVector<QVariant> RowWriter::write() {
    QStringList names;
    QVector<QVariant> values;
    for (int i = 0; i < columns_.size(); ++i) {
        if (!assigned_[i]) continue;
        names.append(conn_.quoteIdentifier(columns_[i].name));
        values.append(values_[i]);
    }
    if (!inserting_ && names.isEmpty()) {
        active_ = false;
        return values_;  // nothing assigned, nothing to write
    }
    const Statement st = inserting_ ? insertStatement(names, std::move(values))
                                    : updateStatement(names, std::move(values));
    active_ = false;  // a row the server refused is dropped, not tried again
    conn_.execute(st);
    return values_;
}

Statement RowWriter::insertStatement(const QStringList& names, QVector<QVariant> values) const {
    const QString table = conn_.quoteIdentifier(table_);
    if (names.isEmpty()) return {QStringLiteral("INSERT INTO %1 () VALUES ()").arg(table), {}};
    const QStringList marks(names.size(), QStringLiteral("?"));
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            std::move(values)};
}

Statement RowWriter::updateStatement(const QStringList& names, QVector<QVariant> values) const {
    if (key_.isEmpty())
        throw DbError(QStringLiteral("Cannot tell which row of %1 to update").arg(table_));
    QStringList sets, conds;
    for (const QString& n : names) sets.append(n + QStringLiteral("=?"));
    // The row is found by its key as it was read, before this write changed anything.
    for (const QString& k : key_) {
        int col = -1;
        for (int i = 0; i < columns_.size() && col < 0; ++i)
            if (columns_[i].name.compare(k, Qt::CaseInsensitive) == 0) col = i;
        if (col < 0) throw DbError(QStringLiteral("%1: Field '%2' not found").arg(table_, k));
        conds.append(conn_.quoteIdentifier(columns_[col].name) + QStringLiteral("=?"));
        values.append(original_[col]);
    }
    return {QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(conn_.quoteIdentifier(table_), sets.join(QLatin1Char(',')),
                     conds.join(QStringLiteral(" AND "))),
            std::move(values)};
}

}  // namespace db
