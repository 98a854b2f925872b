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

// A time of day, or a date and a time, to the microsecond: what the server stores where QTime and
// QDateTime stop at the millisecond (Firebird keeps 1/10000 s). Only a row as read travels as
// this, on its way back to the server that gave it, so that a write meets the very row it read;
// everything else uses QDateTime and QTime.
struct StoredTime {
    QDate date;        // invalid for a time of day
    qint64 usecs = 0;  // since midnight
    bool operator==(const StoredTime& o) const { return date == o.date && usecs == o.usecs; }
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
//   Boolean -> bool; Binary -> QByteArray. A row as read for writing it back may also hold
//   StoredTime (see Cursor::storedValue).

}  // namespace db

Q_DECLARE_METATYPE(db::Decimal)
Q_DECLARE_METATYPE(db::StoredTime)
