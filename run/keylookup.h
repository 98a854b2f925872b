#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/db/query.h"

namespace run {

// Finds destination rows by key: the look-up text (up to and including its "=") runs with the key
// bound as a parameter, converted first to the key column's type, so no key text ever becomes
// part of the statement. A key that does not convert, or an empty one, stops the caller with the
// conversion error naming the value and the column.
class KeyLookup {
  public:
    KeyLookup(db::Query& query, QString lookup, QString keyColumn);

    // Opens the statement once with a null key (it finds nothing) to learn the key column's type.
    void prepare();
    // The table was emptied just now. From here on, a key that has not come before is known not
    // to be there, and find() says so without asking the server; a key that comes again is looked
    // up. Only for a whole-number key column: a text key could match another spelling under the
    // column's collation ('abc' and 'ABC ').
    void startOnEmptyTable();
    // Whether keys met for the first time are known to be new (see startOnEmptyTable).
    bool onEmptyTable() const { return onEmptyTable_; }
    // Runs the look-up for this key text; true when a row was found (it is then current).
    bool find(const QString& keyText);
    // Whether find() would know this key new without asking the server (a key met for the first
    // time in the emptied table). Throws the conversion error of a key that does not convert.
    bool knownNew(const QString& keyText) const;
    // The key of the last look-up, in the key column's type.
    const QVariant& key() const { return key_; }

    // The key text in the key column's type (known after prepare()); throws the conversion
    // error of a key that does not convert.
    QVariant converted(const QString& keyText) const;
    // The look-up's columns, known after prepare().
    const QVector<db::Column>& columns() const { return columns_; }

  private:
    db::Query& query_;
    QString lookup_;
    QString keyName_;
    db::Column keyColumn_;
    QVector<db::Column> columns_;
    QVariant key_;
    bool onEmptyTable_ = false;
    QSet<qlonglong> keysSeen_;
};

// Whether `table` holds a row whose `keyColumn` is `key`, asked on the connection directly (the
// queries of a run stopped by a lost link are left as they were). Throws DbError.
bool rowWithKey(db::Connection& connection, const QString& table, const QString& keyColumn,
                const QVariant& key);

// The values of `columns` in the row of `table` whose `keyColumn` is `key` (none when the table
// has no such row), asked on the connection directly. Throws DbError.
std::optional<QVector<QVariant>> rowValues(db::Connection& connection, const QString& table,
                                           const QString& keyColumn, const QVariant& key,
                                           const QStringList& columns);

}  // namespace run
