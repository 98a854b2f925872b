#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

#include "value.h"

namespace db {

// The regional settings that decide how numbers and dates read as text.
struct Regional {
    QChar decimalSeparator = QLatin1Char(',');
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");  // QDate format string

    static Regional fromSystem();      // from the system locale (LANG / LC_ALL)
    static const Regional& current();  // fromSystem(), taken once
};

// The one place that turns values into text and back.
namespace textform {

// General number format: 15 significant digits, trailing zeros dropped, no thousands separator,
// scientific outside 1E-4 <= |x| < 1E15 ("1E-5", "1,5E20").
QString formatFloat(double x, const Regional& r = Regional::current());
// Exact decimal: trailing zeros dropped, regional separator ("1234567.890" -> "1234567,89").
QString formatDecimal(const Decimal& d, const Regional& r = Regional::current());
// The same text for an exact number held as a scaled integer (units × 10^-scale), built at once.
QString formatScaled(qint64 units, int scale, const Regional& r = Regional::current());
QString formatDate(const QDate& d, const Regional& r = Regional::current());
// Date, blank, hh:mm:ss; the time left out at midnight.
QString formatDateTime(const QDateTime& dt, const Regional& r = Regional::current());
QString formatTime(const QTime& t);

// The text form of any value of a column (null -> empty text).
QString toText(const QVariant& v, const Regional& r = Regional::current());

// Text to a value of the given column type. Empty text gives null (invalid QVariant). Text that
// does not parse throws ConversionError naming the value and the field.
QVariant fromText(const QString& text, FieldType type, const QString& fieldName, int scale = 0,
                  const Regional& r = Regional::current());

// As fromText, for a value the operator typed: an exact number with more decimal places than its
// column keeps (`scale`) is refused with a ConversionError rather than rounded by the server
// without a word, whether written plainly ("12,345") or with an exponent ("1,2345E1").
QVariant fromTypedText(const QString& text, FieldType type, const QString& fieldName, int scale,
                       const Regional& r = Regional::current());

// A number written with the regional separator, optional blanks, sign and exponent; false when
// the text is not such a number (no thousands separator accepted).
bool parseNumber(const QString& text, double* out, const Regional& r = Regional::current());

// A value as a double: numbers give their value, null gives 0, text is parsed and must be a
// number (throws ConversionError otherwise).
double toFloat(const QVariant& v, const QString& fieldName,
               const Regional& r = Regional::current());

}  // namespace textform
}  // namespace db
