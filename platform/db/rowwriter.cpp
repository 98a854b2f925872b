#include "rowwriter.h"

#include <QCoreApplication>
#include <algorithm>

#include "dberror.h"

namespace db {

RowWriter::RowWriter(Connection& connection, QString table, QStringList key, QString owner)
    : conn_(connection), table_(std::move(table)), key_(std::move(key)), owner_(std::move(owner)) {}

QStringList RowWriter::keyOf(Connection& connection, const QString& table,
                             const QStringList& fallback) {
    const QStringList key = connection.primaryKey(table);
    return key.isEmpty() ? fallback : key;
}

namespace {

// The very same columns (shared), not merely equal ones.
bool sameColumns(const QVector<Column>& a, const QVector<Column>& b) {
    return !a.isEmpty() && a.constData() == b.constData() && a.size() == b.size();
}

}  // namespace

QString RowWriter::insertSql(const QStringList& names) const {
    const QString table = conn_.quoteIdentifier(table_);
    if (names.isEmpty()) return QStringLiteral("INSERT INTO %1 () VALUES ()").arg(table);
    const QStringList marks(names.size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QString RowWriter::updateSql(const QStringList& names) const {
    return QStringLiteral("UPDATE %1 SET %2")
        .arg(conn_.quoteIdentifier(table_),
             names.join(QStringLiteral("=?,")) + QStringLiteral("=?"));
}

void RowWriter::fail(const QString& text) const {
    throw DbError(owner_.isEmpty() ? text : owner_ + QStringLiteral(": ") + text);
}

void RowWriter::refuse(const QString& text, const Statement& st,
                       std::shared_ptr<const DbError> cause) const {
    DbError e(owner_.isEmpty() ? text : owner_ + QStringLiteral(": ") + text, st.sql,
              std::move(cause));
    e.setKind(ErrorKind::RowGone);
    conn_.describe(e);
    throw e;
}

QStringList RowWriter::assignedNames(const QVector<Column>& columns,
                                     const QVector<QVariant>& values, const QVector<bool>& assigned,
                                     Statement* st) const {
    QStringList names;
    for (int i = 0; i < columns.size(); ++i) {
        if (!assigned.value(i)) continue;
        names.append(conn_.quoteIdentifier(columns[i].name));
        st->params.append(values.value(i));
    }
    return names;
}

QVector<int> RowWriter::keyColumns(const QVector<Column>& columns) const {
    if (key_.isEmpty())
        //: Não é possível saber qual linha de %1 alterar
        fail(QCoreApplication::translate("RowWriter", "Cannot tell which row of %1 to change")
                 .arg(table_));
    QVector<int> cols;
    for (const QString& k : key_) {
        int col = -1;
        for (int i = 0; i < columns.size() && col < 0; ++i)
            if (columns[i].name.compare(k, Qt::CaseInsensitive) == 0) col = i;
        if (col < 0) fail(QStringLiteral("Field '%1' not found").arg(k));
        cols << col;
    }
    return cols;
}

void RowWriter::whereKey(const QVector<Column>& columns, const QVector<QVariant>& original,
                         bool wholeRow, Statement* st) const {
    QStringList conds, names;
    const auto match = [&](int col) {
        const QString name = conn_.quoteIdentifier(columns[col].name);
        const QVariant v = original.value(col);
        if (v.isValid()) {
            conds << name + QStringLiteral("=?");
            st->params.append(v);
        } else {
            conds << name + QStringLiteral(" IS NULL");
        }
        return name;
    };
    const QVector<int> key = keyColumns(columns);
    for (const int col : key) names << match(col);
    if (wholeRow)
        for (int col = 0; col < columns.size(); ++col)
            if (!key.contains(col)) match(col);
    st->sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    if (wholeRow) st->sql += QStringLiteral(" RETURNING ") + names.join(QLatin1Char(','));
}

Statement RowWriter::selectByKey(const QVector<Column>& columns,
                                 const QVector<QVariant>& original) const {
    QStringList names;
    for (const int col : keyColumns(columns)) names << conn_.quoteIdentifier(columns[col].name);
    Statement st;
    st.sql = QStringLiteral("SELECT %1 FROM %2")
                 .arg(names.join(QLatin1Char(',')), conn_.quoteIdentifier(table_));
    whereKey(columns, original, false, &st);
    return st;
}

void RowWriter::insert(const QVector<Column>& columns, const QVector<QVariant>& values,
                       const QVector<bool>& assigned) {
    Statement st;
    const QStringList names = assignedNames(columns, values, assigned, &st);
    if (names.isEmpty())
        //: Uma linha nova precisa de pelo menos um valor
        fail(QCoreApplication::translate("RowWriter", "A new row needs at least one value"));
    st.sql = insertSql(names);
    conn_.execute(st);
}

void RowWriter::update(const QVector<Column>& columns, const QVector<QVariant>& original,
                       const QVector<QVariant>& values, const QVector<bool>& assigned) {
    Statement st;
    const QStringList names = assignedNames(columns, values, assigned, &st);
    if (names.isEmpty()) return;
    st.sql = updateSql(names);
    whereKey(columns, original, true, &st);
    runOnOneRow(st, selectByKey(columns, original), Verb::Update);
}

void RowWriter::remove(const QVector<Column>& columns, const QVector<QVariant>& original) {
    Statement st;
    st.sql = QStringLiteral("DELETE FROM %1").arg(conn_.quoteIdentifier(table_));
    whereKey(columns, original, true, &st);
    runOnOneRow(st, selectByKey(columns, original), Verb::Delete);
}

namespace {

enum class Refusal { Ambiguous, Changed, Gone };

// Why a single update or delete wrote nothing, in a sentence of its own for each verb.
QString refusal(bool updating, Refusal why, const QString& table) {
    switch (why) {
        case Refusal::Ambiguous:
            if (updating)
                //: Não foi possível alterar: mais de uma linha de %1 tem esta chave; nada foi gravado
                return QCoreApplication::translate(
                           "RowWriter",
                           "Cannot update: more than one row of %1 has this key; nothing was "
                           "written")
                    .arg(table);
            //: Não foi possível excluir: mais de uma linha de %1 tem esta chave; nada foi excluído
            return QCoreApplication::translate(
                       "RowWriter",
                       "Cannot delete: more than one row of %1 has this key; nothing was deleted")
                .arg(table);
        case Refusal::Changed:
            if (updating)
                //: Não foi possível alterar: a linha foi modificada em %1 depois de lida, por isso nada foi gravado
                return QCoreApplication::translate("RowWriter",
                                                   "Cannot update: the row was changed in %1 "
                                                   "since it was read, so nothing was written")
                    .arg(table);
            //: Não foi possível excluir: a linha foi modificada em %1 depois de lida, por isso nada foi excluído
            return QCoreApplication::translate("RowWriter",
                                               "Cannot delete: the row was changed in %1 since "
                                               "it was read, so nothing was deleted")
                .arg(table);
        case Refusal::Gone:
            break;
    }
    if (updating)
        //: Não foi possível alterar: a linha não está mais em %1
        return QCoreApplication::translate("RowWriter", "Cannot update: the row is no longer in %1")
            .arg(table);
    //: Não foi possível excluir: a linha não está mais em %1
    return QCoreApplication::translate("RowWriter", "Cannot delete: the row is no longer in %1")
        .arg(table);
}

}  // namespace

void RowWriter::runOnOneRow(const Statement& st, const Statement& byKey, Verb verb) {
    const bool updating = verb == Verb::Update;
    std::unique_ptr<Cursor> met;
    try {
        met = conn_.execute(st);
    } catch (const DbError& e) {
        // Only a statement that met more than one row fails this way.
        if (e.kind() == ErrorKind::RowGone)
            refuse(refusal(updating, Refusal::Ambiguous, table_), st,
                   std::make_shared<const DbError>(e));
        throw;
    }
    // Key columns are never null in a row that exists: all nulls means no row was met.
    bool found = false;
    if (met && met->fetchedRows() > 0)
        for (int i = 0; i < key_.size() && !found; ++i) found = met->value(0, i).isValid();
    if (found) return;
    // Not met as read: still there under its key means someone changed it meanwhile.
    const std::unique_ptr<Cursor> now = conn_.openCursor(byKey);
    refuse(refusal(updating, now && now->fetchRow() ? Refusal::Changed : Refusal::Gone, table_),
           st);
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
    active_ = false;  // a row the server refused is dropped, not tried again
    changedRows_ = 0;
    if (!inserting_ && !assigned_.contains(true)) return values_;  // nothing to write

    if (!inserting_ && !sameColumns(columns_, keyFor_)) {
        shapeKey_ = keyColumns(columns_);
        keyFor_ = columns_;
    }

    Statement st;
    for (int i = 0; i < columns_.size(); ++i)
        if (assigned_.value(i)) st.params.append(values_.value(i));
    QVector<bool> keyIsNull;
    if (!inserting_) {
        // The row is found by its key as it was read, before this write changed anything.
        for (const int col : std::as_const(shapeKey_)) {
            const QVariant& v = original_.value(col);
            keyIsNull << !v.isValid();
            if (v.isValid()) st.params.append(v);
        }
    }

    auto same = [&](const Shape& s) {
        return sameColumns(columns_, s.columns) && inserting_ == s.inserting &&
               assigned_ == s.assigned && keyIsNull == s.keyIsNull;
    };
    const auto found = std::find_if(shapes_.begin(), shapes_.end(), same);
    if (found == shapes_.end()) {
        Statement text;
        const QStringList names = assignedNames(columns_, values_, assigned_, &text);
        if (inserting_) {
            text.sql = insertSql(names);
        } else {
            text.sql = updateSql(names);
            whereKey(columns_, original_, false, &text);
        }
        constexpr int kShapesKept = 8;
        if (shapes_.size() == kShapesKept) shapes_.removeLast();
        shapes_.prepend({columns_, inserting_, assigned_, keyIsNull, text.sql});
    } else if (found != shapes_.begin()) {
        std::rotate(shapes_.begin(), found, found + 1);
    }
    st.sql = shapes_.constFirst().sql;
    conn_.execute(st);
    changedRows_ = conn_.lastChange().rows;
    return values_;
}

}  // namespace db
