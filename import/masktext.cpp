#include "import/masktext.h"

namespace masktext {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Blanks and control characters: what the trimming of the source texts treats as padding.
bool isPadding(QChar c) {
    return c.unicode() <= 32;
}

// Characters a to b of s, counted from 1; empty when a lies beyond the end, cut at the end.
QString part(const QString& s, qsizetype a, qsizetype b) {
    if (a > s.size()) return QString();
    return s.mid(a - 1, b - a + 1);
}

}  // namespace

QString remask(const QString& raw, const QString& mask) {
    qsizetype end = raw.size();
    while (end > 0 && raw.at(end - 1) == u'_') --end;
    QString text = raw.left(end);
    text.replace(u'_', u' ');

    QString out = QStringLiteral("");
    out.reserve(mask.size() + text.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar m = mask.at(i);
        if (m == u'\\') {
            if (++i < mask.size()) out += mask.at(i);
        } else if (m == u'9' || m == u'0') {
            out += next < text.size() ? text.at(next++) : QChar(u' ');
        } else {
            out += m;
        }
    }
    out += QStringView(text).mid(next);
    return out;
}

QString digitsOf(const QString& s) {
    QString out = QStringLiteral("");
    for (QChar c : s) {
        if (isAsciiDigit(c)) out += c;
    }
    return out;
}

QString digitsOnly(const QString& s) {
    const QString digits = digitsOf(s);
    return digits.isEmpty() ? QStringLiteral("00000000000") : digits;
}

QString stripLeadingZeros(const QString& s) {
    qsizetype i = s.size();
    while (i > 0 && isPadding(s.at(i - 1))) --i;
    qsizetype j = 1;
    while (j < i && (s.at(j - 1) == u'0' || isPadding(s.at(j - 1)))) ++j;
    return i == 0 ? QStringLiteral("") : part(s, j, i);
}

ClientTaxNumber clientTaxNumber(const QString& value) {
    const QString d = digitsOf(value);
    if (d.size() > 11) {
        return {true, part(d, 1, 2) + u'.' + part(d, 3, 5) + u'.' + part(d, 6, 8) + u'/' +
                          part(d, 9, 12) + u'-' + part(d, 13, 14)};
    }
    return {false,
            part(d, 1, 3) + u'.' + part(d, 4, 6) + u'.' + part(d, 7, 9) + u'-' + part(d, 10, 11)};
}

SupplierTaxNumber supplierTaxNumber(const QString& value) {
    const QString d = digitsOf(value);
    const bool company = d.size() > 11;
    return {company, remask(d, company ? kCnpjMask : kCpfMask)};
}

QString cep(const QString& value) {
    return remask(digitsOf(value), kCepMask);
}

QString phoneDigits(const QString& stored) {
    return stripLeadingZeros(digitsOnly(stored));
}

std::optional<QString> phone(const QString& stored) {
    QString x = phoneDigits(stored);
    // Of a longer number only the subscriber's eleven digits count (a country code or carrier
    // prefix goes). Those eleven may begin with a trunk "0"; dropping it before choosing the layout
    // keeps the result a fixed point, since a later pass strips leading zeros too.
    if (x.size() > 11) x = stripLeadingZeros(x.right(11));
    if (x == u"0") return std::nullopt;

    QString area = QStringLiteral("00");
    QString local;  // the nine places after the area code, "-" not included
    if (x.size() == 11) {
        area = x.left(2);
        local = x.mid(2);
    } else if (x.size() == 10) {
        area = x.left(2);
        local = u'0' + x.mid(2);
    } else {
        local = x.rightJustified(9, u'0');
    }
    return u'(' + area + u')' + local.left(5) + u'-' + local.mid(5);
}

}  // namespace masktext
