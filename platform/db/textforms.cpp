/*
 * Converts column values to and from the text an operator reads and types, using one Regional's
 * decimal separator and short date format. toText dispatches on the QVariant's type to the format
 * functions, while fromText and fromTypedText go the other way per FieldType and throw
 * ConversionError through invalid() for text that does not parse. Typed numbers are first
 * rewritten by numberInCForm into C form, so Qt's locale-free conversions can read them, and
 * decimalPlaces measures that form for the scale check. Dates in exactly dd/MM/yyyy take a
 * hand-written path in both directions; other formats go through QDate's format strings.
 */
#include "textforms.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "dberror.h"

namespace db {

namespace {

// The locale's short date as a four-digit-year format, e.g. "dd/MM/yyyy" for pt_BR.
QString shortDateFormatOf(const QLocale& loc) {
    QString f = loc.dateFormat(QLocale::ShortFormat);
    // Only a two-digit year is widened, so "dd/MM/yy" becomes "dd/MM/yyyy"; a format that already
    // holds "yyyy" is left alone, since replacing inside it would give eight y's.
    if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}
}  // namespace

Regional Regional::fromSystem() {
    const QLocale loc = QLocale::system();
    Regional r;
    const QString sep = loc.decimalPoint();
    // QLocale::decimalPoint returns a string; only its first character is kept, and '.' is used
    // when the locale gives none.
    r.decimalSeparator = sep.isEmpty() ? QLatin1Char('.') : sep.at(0);
    r.shortDateFormat = shortDateFormatOf(loc);
    return r;
}

const Regional& Regional::current() {
    // A function-local static: the system locale is read on the first call only, so later locale
    // changes never reach the default arguments of the format functions.
    static const Regional r = Regional::fromSystem();
    return r;
}

namespace textform {

QString formatFloat(double x, const Regional& r) {
    if (std::isnan(x)) return QStringLiteral("NAN");
    if (std::isinf(x)) return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Both +0 and -0 compare equal to 0, so negative zero prints as "0" rather than "-0".
    if (x == 0) return QStringLiteral("0");
    // 'g' with 15 digits switches to scientific exactly outside 1E-4 <= |x| < 1E15 and drops
    // trailing zeros; QString::number ignores the C locale, so no stray decimal comma.
    QString s = QString::number(x, 'g', 15);
    // Rewrites Qt's exponent in the short upper-case form: 1e-5 comes out of QString::number as
    // "1e-05", and once the sign is split off and the leading zero dropped it becomes "1E-5";
    // 1.5e20 gives "1.5e+20", then "1.5E20", and with a ',' separator "1,5E20". The size check
    // keeps at least one exponent digit.
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mantissa = s.left(e);
        QString exponent = s.mid(e + 1);
        bool negExp = exponent.startsWith(QLatin1Char('-'));
        if (exponent.startsWith(QLatin1Char('+')) || negExp) exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0'))) exponent.remove(0, 1);
        s = mantissa + QLatin1Char('E') + (negExp ? QStringLiteral("-") : QString()) + exponent;
    }
    s.replace(QLatin1Char('.'), r.decimalSeparator);
    return s;
}

QString formatDecimal(const Decimal& d, const Regional& r) {
    // Works on the Decimal's canonical text, which uses '.': "12.500" loses its trailing zeros and
    // becomes "12.5", and "12.000" loses the point too and becomes "12"; the separator is written
    // only when the point survives.
    QString s = d.text;
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        qsizetype end = s.size();
        while (end > dot + 1 && s.at(end - 1) == QLatin1Char('0')) --end;
        if (end == dot + 1) end = dot;
        s.truncate(end);
        if (dot < s.size()) s[dot] = r.decimalSeparator;
    }
    // Text such as "-0.00" reduces to "-0" above; zero is shown without a sign.
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString formatScaled(qint64 units, int scale, const Regional& r) {
    // Strips factors of ten while a scale remains: units 12500 at scale 3 becomes 125 at scale 1
    // and prints "12,5", and zero runs the scale down to 0 and prints "0".
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    if (scale <= 0) return QString::number(units);
    const bool negative = units < 0;
    // Negating through quint64 keeps INT64_MIN, whose magnitude has no qint64 form.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    QString digits = QString::number(magnitude);
    // Pads so that at least one digit stays before the separator: 5 at scale 3 becomes "0005" and
    // then "0,005".
    if (digits.size() <= scale)
        digits.prepend(QString(scale - digits.size() + 1, QLatin1Char('0')));
    digits.insert(digits.size() - scale, r.decimalSeparator);
    if (negative) digits.prepend(QLatin1Char('-'));
    return digits;
}

namespace {
// Runs read and write a date or two on every row, nearly always in this form: it is done here
// without the general date parser, which costs more than the rest of the row's mapping.
const QString kDayMonthYear = QStringLiteral("dd/MM/yyyy");

void putDigits(QChar* at, int value, int count) {
    // Writes exactly `count` digits from the right and zero-pads small values; higher digits would
    // be lost, which is why formatDate sends only four-digit years here.
    for (int i = count - 1; i >= 0; --i, value /= 10) at[i] = QChar(u'0' + value % 10);
}

// A date in exactly "dd/MM/yyyy" text, or an invalid one for anything else (the general parser
// then decides).
QDate dayMonthYear(const QString& t) {
    // The slashes must sit at positions 2 and 5 and the other eight characters must all be ASCII
    // digits; QDate then rejects impossible days such as 31/02/2024, and the caller falls back to
    // the general parser.
    if (t.size() != 10 || t[2] != u'/' || t[5] != u'/') return QDate();
    int part[3] = {0, 0, 0};
    const int start[3] = {0, 3, 6}, length[3] = {2, 2, 4};
    for (int p = 0; p < 3; ++p) {
        for (int i = start[p]; i < start[p] + length[p]; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') return QDate();
            part[p] = part[p] * 10 + (c - u'0');
        }
    }
    return QDate(part[2], part[1], part[0]);
}
}  // namespace

QString formatDate(const QDate& d, const Regional& r) {
    // The fast path needs the exact format and a four-digit year; the string starts as ten
    // slashes, so only the digit slots are written.
    if (r.shortDateFormat == kDayMonthYear && d.isValid() && d.year() >= 1000 && d.year() <= 9999) {
        QString s(10, u'/');
        putDigits(s.data(), d.day(), 2);
        putDigits(s.data() + 3, d.month(), 2);
        putDigits(s.data() + 6, d.year(), 4);
        return s;
    }
    return d.toString(r.shortDateFormat);
}

QString formatTime(const QTime& t) {
    return t.toString(QStringLiteral("HH:mm:ss"));
}

QString formatDateTime(const QDateTime& dt, const Regional& r) {
    const QString date = formatDate(dt.date(), r);
    const QTime t = dt.time();
    // Only an exact midnight drops the time; 00:00:00.500 keeps " 00:00:00", because the HH:mm:ss
    // format then cuts off the milliseconds.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0 && t.msec() == 0) return date;
    return date + QLatin1Char(' ') + formatTime(t);
}

QString toText(const QVariant& v, const Regional& r) {
    // Never a null QString: bound as a parameter, that would turn into NULL instead of ''.
    if (!v.isValid() || v.isNull()) return QStringLiteral("");
    // Integer types use QVariant's own text, so they never get a separator; floating types go
    // through formatFloat to get the regional separator.
    switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString();
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return v.toString();
        case QMetaType::Double:
        case QMetaType::Float:
            return formatFloat(v.toDouble(), r);
        case QMetaType::QDate:
            return formatDate(v.toDate(), r);
        case QMetaType::QDateTime:
            return formatDateTime(v.toDateTime(), r);
        case QMetaType::QTime:
            return formatTime(v.toTime());
        case QMetaType::Bool:
            // Booleans are written as "True" and "False", which the Boolean case of fromText reads
            // back without regard to case.
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QByteArray:
            // Each byte becomes one Latin-1 character, so every byte sequence converts.
            return QString::fromLatin1(v.toByteArray());
        default:
            break;
    }
    // Decimal is a registered custom type with no fixed case in the switch, so it is matched
    // afterwards; any other type falls to QVariant::toString.
    if (v.metaType() == QMetaType::fromType<Decimal>()) return formatDecimal(v.value<Decimal>(), r);
    return v.toString();
}

namespace {

QString quoted(const QString& s) {
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// Marked noreturn so that a case can end with it and need no return value after it.
[[noreturn]] void invalid(const QString& text, const char* what, const QString& field) {
    throw ConversionError(QStringLiteral("%1 is not a valid %2 value for field '%3'")
                              .arg(quoted(text), QLatin1String(what), field));
}

// Optional blanks, sign, digits with at most one regional separator, optional exponent, blanks.
// Returns the number in C form ("-12.5e3") or an empty string.
QString numberInCForm(const QString& text, const Regional& r) {
    // Only blanks, not tabs, are trimmed here. With ',' as the separator, " -12,5e3 " gives
    // "-12.5e3", and ",5" gives ".5" and "5," gives "5.", both accepted because they have a digit;
    // "1.234,5" stops at '.' and fails the final check, so thousands separators are refused.
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i) == QLatin1Char(' ')) ++i;
    qsizetype end = n;
    while (end > i && text.at(end - 1) == QLatin1Char(' ')) --end;
    QString out;
    out.reserve(end - i);
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        out += text.at(i);
        ++i;
    }
    int digits = 0;
    bool sep = false;
    for (; i < end; ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            out += c;
            ++digits;
        } else if (c == r.decimalSeparator && !sep) {
            out += QLatin1Char('.');
            sep = true;
        } else {
            break;
        }
    }
    // A sign or separator without any digit, such as "-" or ",", is not a number.
    if (digits == 0) return QString();
    if (i < end && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        out += QLatin1Char('e');
        ++i;
        if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
            out += text.at(i);
            ++i;
        }
        int expDigits = 0;
        for (; i < end && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
            out += text.at(i);
            ++expDigits;
        }
        // An 'e' must be followed by at least one digit, so "5e" and "5e+" both fail.
        if (expDigits == 0) return QString();
    }
    // Anything left over, such as the second separator in "1,2,3", rejects the whole text.
    if (i != end) return QString();
    return out;
}

}  // namespace

bool parseNumber(const QString& text, double* out, const Regional& r) {
    const QString c = numberInCForm(text, r);
    if (c.isEmpty()) return false;
    bool ok = false;
    const double v = c.toDouble(&ok);  // QString::toDouble is locale-independent
    // A failed conversion or a non-finite result, for example from "1e999", returns false and
    // leaves *out untouched.
    if (!ok || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

QVariant fromText(const QString& text, FieldType type, const QString& fieldName, int scale,
                  const Regional& r) {
    switch (type) {
        // Text and Binary are handled before trimming, so their blanks are kept, and empty Text
        // input becomes '' rather than null.
        case FieldType::Text:
            // A null QString (a null column's AsString) would be bound as SQL NULL.
            return text.isNull() ? QStringLiteral("") : text;
        case FieldType::Binary:
            return text.toUtf8();
        default:
            break;
    }
    const QString t = text.trimmed();
    // For every other type, text that is blank after QString::trimmed (which also drops tabs) is a
    // null value.
    if (t.isEmpty()) return QVariant();
    switch (type) {
        case FieldType::Integer: {
            bool ok = false;
            QString s = t;
            // A leading '+' is removed before toLongLong; a value outside qlonglong's range sets
            // ok to false and throws.
            if (s.startsWith(QLatin1Char('+'))) s.remove(0, 1);
            const qlonglong v = s.toLongLong(&ok);
            if (!ok) invalid(text, "integer", fieldName);
            return v;
        }
        case FieldType::Float: {
            double v = 0;
            if (!parseNumber(t, &v, r)) invalid(text, "floating point", fieldName);
            return v;
        }
        case FieldType::Decimal: {
            const QString c = numberInCForm(t, r);
            if (c.isEmpty()) invalid(text, "BCD", fieldName);
            if (c.contains(QLatin1Char('e'))) {
                // Exponent forms go through a double and are cut to the column's scale.
                return QVariant::fromValue(Decimal{QString::number(c.toDouble(), 'f', scale)});
            }
            // Plain forms are only normalized, never rounded: "+,5" becomes "0.5", "-,5" becomes
            // "-0.5" and "12," becomes "12". Places beyond `scale` are kept here and refused only
            // by fromTypedText.
            QString s = c;
            if (s.startsWith(QLatin1Char('+'))) s.remove(0, 1);
            if (s.startsWith(QLatin1Char('.'))) s.prepend(QLatin1Char('0'));
            if (s.startsWith(QLatin1String("-."))) s.insert(1, QLatin1Char('0'));
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
            return QVariant::fromValue(Decimal{s});
        }
        case FieldType::Date: {
            // The fast parser runs only for the exact dd/MM/yyyy format; text it rejects still
            // reaches the general parser.
            if (r.shortDateFormat == kDayMonthYear) {
                const QDate quick = dayMonthYear(t);
                if (quick.isValid()) return quick;
            }
            const QDate d = QDate::fromString(t, r.shortDateFormat);
            if (!d.isValid()) {
                // A date-time text for a date column keeps its date.
                const QDateTime dt =
                    QDateTime::fromString(t, r.shortDateFormat + QStringLiteral(" HH:mm:ss"));
                if (dt.isValid()) return dt.date();
                invalid(text, "date", fieldName);
            }
            return d;
        }
        case FieldType::DateTime: {
            QDateTime dt =
                QDateTime::fromString(t, r.shortDateFormat + QStringLiteral(" HH:mm:ss"));
            if (!dt.isValid()) {
                const QDate d = QDate::fromString(t, r.shortDateFormat);
                if (!d.isValid()) invalid(text, "date and time", fieldName);
                // A date on its own, given for a date-time column, means midnight of that day.
                dt = QDateTime(d, QTime(0, 0));
            }
            return dt;
        }
        case FieldType::Time: {
            QTime tm = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
            // Accepts "14:30:00" or the short "9:05", which gets zero seconds.
            if (!tm.isValid()) tm = QTime::fromString(t, QStringLiteral("H:mm"));
            if (!tm.isValid()) invalid(text, "time", fieldName);
            return tm;
        }
        case FieldType::Boolean: {
            const QString l = t.toLower();
            // Compared after toLower, so "TRUE", "S" and "N" are accepted as well.
            if (l == QLatin1String("true") || l == QLatin1String("1") || l == QLatin1String("s"))
                return true;
            if (l == QLatin1String("false") || l == QLatin1String("0") || l == QLatin1String("n"))
                return false;
            invalid(text, "boolean", fieldName);
        }
        default:
            // Any other type gets the untrimmed text back as it came.
            return text;
    }
}

namespace {

// The digits after the point of a number in C form, its exponent applied exactly ("1.2345e1" has
// three, "1250e-2" one); trailing zeros do not count.
int decimalPlaces(const QString& cForm) {
    // Worked cases: "1.2345e1" has the fraction "2345", four places, less the exponent 1 gives 3;
    // "1250e-2" has no fraction, so its one trailing whole zero counts as -1, and less -2 that
    // gives 1; "12.5e3" gives 1 - 3 = -2, clamped to 0.
    const qsizetype e = cForm.indexOf(QLatin1Char('e'));
    const QString mantissa = e < 0 ? cForm : cForm.left(e);
    if (std::none_of(mantissa.begin(), mantissa.end(),
                     [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }))
        return 0;  // zero has no places, whatever its exponent
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    QString fraction = point < 0 ? QString() : mantissa.mid(point + 1);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    qint64 places = fraction.size();
    if (places == 0) {
        // Trailing zeros of the whole part can take a negative exponent before any place shows.
        QString whole = point < 0 ? mantissa : mantissa.left(point);
        qint64 zeros = 0;
        while (whole.endsWith(QLatin1Char('0')) && whole.size() > 1) {
            whole.chop(1);
            ++zeros;
        }
        places = -zeros;
    }
    if (e >= 0) places -= cForm.mid(e + 1).toLongLong();
    // The upper bound keeps a huge negative exponent such as "1e-99999999999" from overflowing
    // int.
    return int(std::clamp<qint64>(places, 0, 1 << 20));
}

}  // namespace

QVariant fromTypedText(const QString& text, FieldType type, const QString& fieldName, int scale,
                       const Regional& r) {
    // Only Decimal columns are checked, and text that is not a number skips the check, so fromText
    // raises its own parse error. For example, "12,345" for scale 2 has 3 places and is refused.
    if (type == FieldType::Decimal) {
        const QString c = numberInCForm(text.trimmed(), r);
        if (!c.isEmpty() && decimalPlaces(c) > scale)
            //: '%1' tem mais de %2 casas decimais, que o campo '%3' não guarda; digite-o com %2 no máximo
            throw ConversionError(QCoreApplication::translate(
                                      "TextForms",
                                      "'%1' has more than %2 decimal places, which field '%3' "
                                      "cannot keep; type it with %2 at most")
                                      .arg(text.trimmed(), QString::number(scale), fieldName));
    }
    return fromText(text, type, fieldName, scale, r);
}

double toFloat(const QVariant& v, const QString& fieldName, const Regional& r) {
    // Null gives 0 rather than an error.
    if (!v.isValid() || v.isNull()) return 0;
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::ULongLong:
        case QMetaType::UInt:
            return v.toDouble();
        case QMetaType::QString: {
            double out = 0;
            if (!parseNumber(v.toString(), &out, r))
                invalid(v.toString(), "floating point", fieldName);
            return out;
        }
        default:
            break;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().text.toDouble();
    // Other types go through their text form: a Short becomes "5" and parses, while a bool's
    // "True" or a date's text fails and throws.
    const QString s = toText(v, r);
    double out = 0;
    if (!parseNumber(s, &out, r)) invalid(s, "floating point", fieldName);
    return out;
}

}  // namespace textform
}  // namespace db
