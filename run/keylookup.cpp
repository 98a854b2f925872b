#include "run/keylookup.h"

#include <QCoreApplication>

#include "platform/db/dberror.h"
#include "platform/db/textforms.h"

namespace run {

namespace {
const QString kKeyParam = QStringLiteral("chave");
}

KeyLookup::KeyLookup(db::Query& query, QString lookup, QString keyColumn)
    : query_(query), lookup_(std::move(lookup)), keyName_(std::move(keyColumn)) {}

void KeyLookup::prepare() {
    query_.Close();
    query_.SQL().Clear();
    query_.SQL().Add(lookup_ + QLatin1Char(':') + kKeyParam);
    query_.ParamByName(kKeyParam).Clear();
    query_.Open();
    const int col = query_.findColumn(keyName_);
    if (col < 0)
        throw db::DbError(query_.name() + QStringLiteral(": Field '%1' not found").arg(keyName_));
    keyColumn_ = query_.columns()[col];
    onEmptyTable_ = false;
    keysSeen_.clear();
}

void KeyLookup::startOnEmptyTable() {
    onEmptyTable_ = keyColumn_.type == db::FieldType::Integer;
}

bool KeyLookup::find(const QString& keyText) {
    key_ = db::textform::fromText(keyText, keyColumn_.type, keyColumn_.name, keyColumn_.scale);
    if (!key_.isValid() || keyText.trimmed().isEmpty()) {
        //: '%1' não é um valor de chave válido para o campo '%2'
        throw db::ConversionError(
            QCoreApplication::translate("KeyLookup", "'%1' is not a valid key value for field '%2'")
                .arg(keyText, keyColumn_.name));
    }
    query_.Close();
    query_.ParamByName(kKeyParam).Set(key_);
    if (onEmptyTable_) {
        const qsizetype before = keysSeen_.size();
        keysSeen_.insert(key_.toLongLong());
        if (keysSeen_.size() != before) {
            query_.OpenWithoutRows();
            return false;
        }
    }
    query_.Open();
    return query_.RecordCount() > 0;
}

bool rowWithKey(db::Connection& connection, const QString& table, const QString& keyColumn,
                const QVariant& key) {
    const QString sql =
        QStringLiteral("select 1 from %1 where %2 = ?")
            .arg(connection.quoteIdentifier(table), connection.quoteIdentifier(keyColumn));
    const std::unique_ptr<db::Cursor> rows = connection.openCursor(db::Statement{sql, {key}});
    return rows->fetchedRows() > 0 || rows->fetchRow();
}

}  // namespace run
