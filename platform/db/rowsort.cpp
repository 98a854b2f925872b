/*
 * Orders a result's fetched rows by sort keys parsed from text. For each key column, readKeys
 * picks a key builder by the column's declared type; the builder reads every row once into a
 * ColumnKeys that holds a comparable value or an empty mark. The stable sort then compares row
 * indexes key by key, reversing the comparison where a key is descending. Exact decimals become
 * scaled 64-bit integers, and the whole column falls back to doubles when one value does not fit.
 * Dates and times become milliseconds, and text and binary become collation sort keys.
 */
#include "rowsort.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace db {

QVector<SortKey> parseSortText(const QString& text, const std::function<int(const QString&)>& find,
                               const std::function<void(const QString&)>& fail) {
    QVector<SortKey> keys;
    // Parts are split on ';' and then on spaces. Words past the second are ignored, and any
    // direction other than DESC (in any case) means ascending.
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = part.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        const int col = find(words[0]);
        if (col < 0) fail(QStringLiteral("Field '%1' not found").arg(words[0]));
        const bool desc =
            words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        keys.append({col, desc});
    }
    return keys;
}

namespace {

// An exact number's text ("-1234.5") as units of 10^-scale; false when it does not fit.
bool scaledUnits(const QString& text, int scale, qint64* out) {
    // Worked example: "-1234.5" with scale 2 reads the digits 1234, then 5 after the point (12345,
    // decimals 1). The padding loop then multiplies once more to give 123450, and the minus sign
    // makes it -123450.
    qint64 units = 0;
    int decimals = -1;
    bool negative = false;
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 10;
    for (QChar c : text) {
        if (c == QLatin1Char('-')) {
            negative = true;
        } else if (c == QLatin1Char('.')) {
            decimals = 0;
        } else if (c.isDigit()) {
            if (decimals >= scale) continue;  // beyond the column's scale: cannot differ
            if (units > kLimit) return false;
            units = units * 10 + c.digitValue();
            if (decimals >= 0) ++decimals;
        }
    }
    // Pads the value out to the column's scale. With no point, decimals stays -1 and counts as 0,
    // so "12" at scale 3 becomes 12000.
    for (int d = std::max(decimals, 0); d < scale; ++d) {
        if (units > kLimit) return false;
        units *= 10;
    }
    *out = negative ? -units : units;
    return true;
}

// The values of one sort column, read once from the rows so the sort compares them cheaply.
class ColumnKeys {
  public:
    virtual ~ColumnKeys() = default;
    // < 0, 0, > 0; empty values compare below every other.
    virtual int compare(int a, int b) const = 0;
};

template <typename T>
class ValueKeys final : public ColumnKeys {
  public:
    explicit ValueKeys(int n) : values_(size_t(n)), empty_(size_t(n), false) {}
    void set(int row, T v) { values_[size_t(row)] = v; }
    void setEmpty(int row) { empty_[size_t(row)] = true; }
    int compare(int a, int b) const override {
        const bool ea = empty_[size_t(a)], eb = empty_[size_t(b)];
        // Two empty values compare equal. An empty a gives -1 and an empty b gives 1, so empty
        // values come first in ascending order.
        if (ea || eb) return int(eb) - int(ea);
        const T& x = values_[size_t(a)];
        const T& y = values_[size_t(b)];
        // Only operator< is needed on T.
        return x < y ? -1 : (y < x ? 1 : 0);
    }

  private:
    std::vector<T> values_;
    std::vector<bool> empty_;
};

// Text by the collation of the regional settings, through sort keys made once per row.
class TextKeys final : public ColumnKeys {
  public:
    explicit TextKeys(int n) : keys_(size_t(n)) {
        // With numeric mode off, digits are compared as characters, so "item10" sorts before
        // "item2".
        collator_.setCaseSensitivity(Qt::CaseSensitive);
        collator_.setNumericMode(false);
    }
    void set(int row, const QString& text) {
        // Empty text gets no sort key, so it compares as an empty value.
        if (!text.isEmpty()) keys_[size_t(row)].emplace(collator_.sortKey(text));
    }
    int compare(int a, int b) const override {
        const std::optional<QCollatorSortKey>& x = keys_[size_t(a)];
        const std::optional<QCollatorSortKey>& y = keys_[size_t(b)];
        if (!x || !y) return int(x.has_value()) - int(y.has_value());
        return x->compare(*y);
    }

  private:
    // Each TextKeys takes the default locale at the time it is constructed.
    QCollator collator_{QLocale()};
    std::vector<std::optional<QCollatorSortKey>> keys_;
};

std::unique_ptr<ColumnKeys> doubleKeys(const Cursor& rows, int col, int n) {
    auto k = std::make_unique<ValueKeys<double>>(n);
    for (int r = 0; r < n; ++r) {
        const QVariant v = rows.value(r, col);
        // An invalid QVariant counts as empty. Decimal values are read through their text.
        if (!v.isValid())
            k->setEmpty(r);
        else if (v.metaType() == QMetaType::fromType<Decimal>())
            k->set(r, v.value<Decimal>().text.toDouble());
        else
            k->set(r, v.toDouble());
    }
    return k;
}

// Exact numbers by their units when they fit, which they do for every column of the source;
// otherwise by their nearest double.
std::unique_ptr<ColumnKeys> decimalKeys(const Cursor& rows, const Column& column, int col, int n) {
    auto k = std::make_unique<ValueKeys<qint64>>(n);
    for (int r = 0; r < n; ++r) {
        const QVariant v = rows.value(r, col);
        qint64 units = 0;
        if (!v.isValid())
            k->setEmpty(r);
        else if (scaledUnits(v.value<Decimal>().text, column.scale, &units))
            k->set(r, units);
        else
            return doubleKeys(rows, col, n);
    }
    return k;
}

std::unique_ptr<ColumnKeys> integerKeys(const Cursor& rows, int col, int n) {
    auto k = std::make_unique<ValueKeys<qint64>>(n);
    for (int r = 0; r < n; ++r) {
        const QVariant v = rows.value(r, col);
        // Boolean columns also come here, with false and true as 0 and 1.
        if (v.isValid())
            k->set(r, v.toLongLong());
        else
            k->setEmpty(r);
    }
    return k;
}

// Dates, date-times and times as milliseconds on one scale.
std::unique_ptr<ColumnKeys> timeKeys(const Cursor& rows, int col, int n) {
    constexpr qint64 kDayMs = 86400000;
    auto k = std::make_unique<ValueKeys<qint64>>(n);
    for (int r = 0; r < n; ++r) {
        const QVariant v = rows.value(r, col);
        // A date at Julian day 2 becomes 172800000 and equals a date-time at midnight of that day.
        // A time alone counts from 0, so it sorts below any date. Values of any other type are
        // empty.
        switch (v.typeId()) {
            case QMetaType::QDate:
                k->set(r, v.toDate().toJulianDay() * kDayMs);
                break;
            case QMetaType::QDateTime: {
                const QDateTime dt = v.toDateTime();
                k->set(r, dt.date().toJulianDay() * kDayMs + dt.time().msecsSinceStartOfDay());
                break;
            }
            case QMetaType::QTime:
                k->set(r, v.toTime().msecsSinceStartOfDay());
                break;
            default:
                k->setEmpty(r);
        }
    }
    return k;
}

std::unique_ptr<ColumnKeys> textKeys(const Cursor& rows, int col, int n) {
    auto k = std::make_unique<TextKeys>(n);
    for (int r = 0; r < n; ++r) k->set(r, rows.text(r, col));
    return k;
}

std::unique_ptr<ColumnKeys> readKeys(const Cursor& rows, int col, int n) {
    const Column& column = rows.columns()[col];
    // Text, Binary and any type not listed in the switch fall through to text keys.
    switch (column.type) {
        case FieldType::Integer:
        case FieldType::Boolean:
            return integerKeys(rows, col, n);
        case FieldType::Decimal:
            return decimalKeys(rows, column, col, n);
        case FieldType::Float:
            return doubleKeys(rows, col, n);
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::Time:
            return timeKeys(rows, col, n);
        case FieldType::Text:
        case FieldType::Binary:
            break;
    }
    return textKeys(rows, col, n);
}

}  // namespace

QVector<int> sortedRows(const Cursor& rows, const QVector<SortKey>& keys) {
    // Only rows already fetched are ordered, starting from their fetched order.
    const int n = rows.fetchedRows();
    QVector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    // With no keys or fewer than two rows, the identity order is returned without reading any
    // keys.
    if (keys.isEmpty() || n < 2) return order;
    std::vector<std::unique_ptr<ColumnKeys>> columns;
    for (const SortKey& k : keys) columns.push_back(readKeys(rows, k.col, n));
    // The first key that differs decides. Rows equal on every key compare false, so the stable
    // sort keeps them in fetched order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const int c = columns[i]->compare(a, b);
            if (c != 0) return keys[int(i)].desc ? c > 0 : c < 0;
        }
        return false;
    });
    return order;
}

}  // namespace db
