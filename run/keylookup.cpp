/*
 * Looks up destination rows by key through a query that the class builds: the look-up text is
 * followed by a named parameter that holds the converted key. prepare() must run first, because it
 * learns the key column's type that converted() and find() rely on. After startOnEmptyTable(), the
 * whole-number keys already met are kept in a set, so a first-time key is answered without a
 * server round trip. The two free functions ask the connection directly with the key bound as a
 * parameter.
 */
#include "run/keylookup.h"

#include <QCoreApplication>

#include "platform/db/dberror.h"
#include "platform/db/textforms.h"

namespace run {

namespace {
// The parameter's name, used both in the statement text and when binding.
const QString kKeyParam = QStringLiteral("chave");
}

KeyLookup::KeyLookup(db::Query& query, QString lookup, QString keyColumn)
    : query_(query), lookup_(std::move(lookup)), keyName_(std::move(keyColumn)) {}

void KeyLookup::prepare() {
    query_.Close();
    query_.SQL().Clear();
    // The look-up text must end where a value can follow. Example: "... where id =" becomes "...
    // where id =:chave".
    query_.SQL().Add(lookup_ + QLatin1Char(':') + kKeyParam);
    // A cleared parameter is null, so this opening finds no row but still yields the columns.
    query_.ParamByName(kKeyParam).Clear();
    query_.Open();
    const int col = query_.findColumn(keyName_);
    if (col < 0)
        throw db::DbError(query_.name() + QStringLiteral(": Field '%1' not found").arg(keyName_));
    keyColumn_ = query_.columns()[col];
    columns_ = query_.columns();
    // Re-preparing starts over: the empty-table mode and the keys seen so far are forgotten.
    onEmptyTable_ = false;
    keysSeen_.clear();
}

void KeyLookup::startOnEmptyTable() {
    // For a key column of any other type the mode stays off.
    onEmptyTable_ = keyColumn_.type == db::FieldType::Integer;
}

QVariant KeyLookup::converted(const QString& keyText) const {
    const QVariant key =
        db::textform::fromText(keyText, keyColumn_.type, keyColumn_.name, keyColumn_.scale);
    // Text that is blank after trimming is refused even when the conversion yields a value.
    if (!key.isValid() || keyText.trimmed().isEmpty()) {
        //: '%1' não é um valor de chave válido para o campo '%2'
        throw db::ConversionError(
            QCoreApplication::translate("KeyLookup", "'%1' is not a valid key value for field '%2'")
                .arg(keyText, keyColumn_.name));
    }
    return key;
}

// Unlike find(), this does not record the key, so asking it twice gives the same answer.
bool KeyLookup::knownNew(const QString& keyText) const {
    if (!onEmptyTable_) return false;
    return !keysSeen_.contains(converted(keyText).toLongLong());
}

bool KeyLookup::find(const QString& keyText) {
    const QVariant key = converted(keyText);
    if (onEmptyTable_) {
        const qsizetype before = keysSeen_.size();
        keysSeen_.insert(key.toLongLong());
        // A grown set means the key is met for the first time. Example: keys 5, 7, 5 on an emptied
        // table: 5 and 7 answer false here, and the second 5 goes to the server, since its row may
        // have been inserted since.
        if (keysSeen_.size() != before) {
            key_ = key;
            query_.Close();
            query_.ParamByName(kKeyParam).Set(key_);
            // The query is still reopened with this key bound, so it stays in step with key(), but
            // without rows.
            query_.OpenWithoutRows();
            return false;
        }
    }
    key_ = key;
    query_.Close();
    query_.ParamByName(kKeyParam).Set(key_);
    query_.Open();
    return query_.RecordCount() > 0;
}

bool rowWithKey(db::Connection& connection, const QString& table, const QString& keyColumn,
                const QVariant& key) {
    const QString sql =
        QStringLiteral("select 1 from %1 where %2 = ?")
            .arg(connection.quoteIdentifier(table), connection.quoteIdentifier(keyColumn));
    const std::unique_ptr<db::Cursor> rows = connection.openCursor(db::Statement{sql, {key}});
    // Rows the open already fetched count; otherwise one more row is fetched.
    return rows->fetchedRows() > 0 || rows->fetchRow();
}

std::optional<QVector<QVariant>> rowValues(db::Connection& connection, const QString& table,
                                           const QString& keyColumn, const QVariant& key,
                                           const QStringList& columns) {
    QStringList names;
    for (const QString& c : columns) names << connection.quoteIdentifier(c);
    const QString sql = QStringLiteral("select %1 from %2 where %3 = ?")
                            .arg(names.join(QLatin1Char(',')), connection.quoteIdentifier(table),
                                 connection.quoteIdentifier(keyColumn));
    const std::unique_ptr<db::Cursor> rows = connection.openCursor(db::Statement{sql, {key}});
    // The values come from the first row found, in the order of `columns`.
    if (rows->fetchedRows() == 0 && !rows->fetchRow()) return std::nullopt;
    QVector<QVariant> values;
    for (int c = 0; c < columns.size(); ++c) values << rows->value(0, c);
    return values;
}

}  // namespace run
