#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QTime>
#include <QVariant>

namespace db {

// The kind of a result column, as the text forms need it.
enum class FieldType { Text, Integer, Float, Decimal, Date, DateTime, Time, Boolean, Binary };

// An exact decimal number kept as its canonical text: optional '-', digits, optional '.' and
// digits ("-1234.50"). Firebird's scaled integers and MySQL's DECIMAL travel as this, never as a
// double, so their text form is exact.
struct Decimal {
    QString text;
    static Decimal fromScaled(qint64 units, int scale);
    bool operator==(const Decimal& o) const { return text == o.text; }
};

// One column of a result.
struct Column {
    QString name;
    FieldType type = FieldType::Text;
    int scale = 0;  // Decimal: digits after the point
    int size = 0;   // Text: declared length in characters (0 when unknown)
};

// Values travel as QVariant:
//   null -> invalid QVariant; Text -> QString; Integer -> qlonglong; Float -> double;
//   Decimal -> db::Decimal; Date -> QDate; DateTime -> QDateTime; Time -> QTime;
//   Boolean -> bool; Binary -> QByteArray.

}  // namespace db

Q_DECLARE_METATYPE(db::Decimal)
