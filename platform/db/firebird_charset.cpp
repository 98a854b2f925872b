/*
 * Turns the bytes Firebird stores as text into QString and back, for the character sets a database
 * declares and for text in charset NONE read with a configured code page. Codepage settles its
 * kind once, in its constructor: Windows-1252, Latin-1 and UTF-8 use the hand-written converters
 * here, and any other name is mapped to the platform converter's name and kept only if such a
 * converter exists. Charsets holds one Codepage per charset id. It starts with the ids readable
 * before any table is read, adds more through learn(), and gives NONE its own Codepage. Decoding
 * and encoding report failure instead of substituting characters.
 */
#include "firebird_charset.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>

namespace db::fb {
namespace {

// 0x80..0x9F of Windows-1252; the undefined 0x81, 0x8D, 0x8F, 0x90, 0x9D keep their own value.
constexpr std::array<char16_t, 32> kWin1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// Firebird's charset names for the code pages a shop database may use, as the platform's
// converters name them.
QByteArray converterNameFor(const QString& firebirdName) {
    // The match runs on the trimmed, upper-cased name, so " win1250" gives "windows-1250",
    // "ISO8859_2" gives "ISO-8859-2" and "DOS866" gives "IBM866".
    const QString n = firebirdName.trimmed().toUpper();
    static const QRegularExpression win(QStringLiteral("^WIN(\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^ISO8859_(\\d{1,2})$"));
    static const QRegularExpression dos(QStringLiteral("^DOS(\\d{3})$"));
    if (auto m = win.match(n); m.hasMatch()) return "windows-" + m.captured(1).toLatin1();
    if (auto m = iso.match(n); m.hasMatch()) return "ISO-8859-" + m.captured(1).toLatin1();
    if (auto m = dos.match(n); m.hasMatch()) return "IBM" + m.captured(1).toLatin1();
    if (n == QLatin1String("KOI8R")) return "KOI8-R";
    if (n == QLatin1String("KOI8U")) return "KOI8-U";
    if (n == QLatin1String("SJIS_0208")) return "Shift_JIS";
    if (n == QLatin1String("EUCJ_0208")) return "EUC-JP";
    if (n == QLatin1String("BIG_5")) return "Big5";
    if (n == QLatin1String("GB_2312")) return "GB2312";
    if (n == QLatin1String("KSC_5601")) return "EUC-KR";
    if (n == QLatin1String("TIS620")) return "TIS-620";
    if (n == QLatin1String("ASCII")) return "US-ASCII";
    // An unmatched name goes to the converter as written, only trimmed, so a name the converter
    // knows still works.
    return firebirdName.trimmed().toLatin1();
}

}  // namespace

// kind_ stays Unknown when no converter is found, and valid() then reports false.
Codepage::Codepage(const QString& name) : kind_(Kind::Unknown), name_(name.trimmed()) {
    if (name_.isEmpty()) name_ = QStringLiteral("WIN1252");  // the usual code page of such shops
    // The comparisons ignore case, but name_ keeps the spelling it was given for error messages.
    const QString n = name_.toUpper();
    if (n == QLatin1String("WIN1252") || n == QLatin1String("WINDOWS-1252") ||
        n == QLatin1String("CP1252")) {
        kind_ = Kind::Win1252;
    } else if (n == QLatin1String("ISO8859_1") || n == QLatin1String("ISO-8859-1") ||
               n == QLatin1String("LATIN1")) {
        kind_ = Kind::Latin1;
    } else if (n == QLatin1String("UTF8") || n == QLatin1String("UTF-8") ||
               n == QLatin1String("UNICODE_FSS")) {
        kind_ = Kind::Utf8;
    } else {
        // converterName_ is set only for Kind::Other, the one case decode() and encode() read it.
        converterName_ = converterNameFor(name_);
        if (QStringDecoder(converterName_.constData()).isValid()) kind_ = Kind::Other;
    }
}

bool Codepage::decode(const char* bytes, qsizetype n, QString* out) const {
    switch (kind_) {
        case Kind::Win1252:
            *out = decodeWin1252(bytes, n);
            return true;
        case Kind::Latin1:
            *out = QString::fromLatin1(bytes, n);
            return true;
        case Kind::Utf8:
            // decodeUtf8 checks the bytes first and leaves *out untouched when they fail.
            return decodeUtf8(bytes, n, out);
        case Kind::Other: {
            QStringDecoder dec(converterName_.constData(), QStringConverter::Flag::Stateless);
            *out = dec.decode(QByteArrayView(bytes, n));
            // Besides a flagged error, any U+FFFD in the result counts as failure, so a converter
            // that substitutes quietly is still caught.
            return !dec.hasError() && !out->contains(QChar::ReplacementCharacter);
        }
        case Kind::Unknown:
            break;
    }
    return false;
}

bool Codepage::encode(QStringView text, QByteArray* out) const {
    switch (kind_) {
        case Kind::Win1252:
            return encodeWin1252(text, out);
        case Kind::Latin1:
            // The check comes first because toLatin1() would not report a character above U+00FF.
            if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
                return false;
            *out = text.toLatin1();
            return true;
        case Kind::Utf8:
            *out = text.toUtf8();
            return true;
        case Kind::Other: {
            QStringEncoder enc(converterName_.constData(), QStringConverter::Flag::Stateless);
            *out = enc.encode(text);
            // Each call builds a new stateless encoder, so nothing carries over between calls.
            return !enc.hasError();
        }
        case Kind::Unknown:
            break;
    }
    return false;
}

Charsets::Charsets(const QString& noneCodepage) : none_(noneCodepage) {
    // Known before any table is read: the names of the system tables are UNICODE_FSS.
    byId_.insert(kCharsetUnicodeFss, Codepage(QStringLiteral("UTF8")));
    // UNICODE_FSS and UTF8 both read through the strict UTF-8 path.
    byId_.insert(kCharsetUtf8, Codepage(QStringLiteral("UTF8")));
    byId_.insert(kCharsetWin1252, Codepage(QStringLiteral("WIN1252")));
}

void Charsets::learn(int id, const QString& name) {
    // NONE is served by none_, OCTETS stays raw bytes, and an id already present is kept, so the
    // preloaded ids cannot be replaced.
    if (id == kCharsetNone || id == kCharsetOctets || byId_.contains(id)) return;
    Codepage cp(name);
    // An unreadable charset is not stored, so forId() returns null for it.
    if (cp.valid()) byId_.insert(id, cp);
}

const Codepage* Charsets::forId(int id) const {
    // Charset NONE always has a Codepage, even when its configured name is invalid.
    if (id == kCharsetNone) return &none_;
    const auto it = byId_.constFind(id);
    return it == byId_.cend() ? nullptr : &*it;
}

QString decodeWin1252(const char* bytes, qsizetype n) {
    QString s(n, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(s.data());
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = b[i];
        // The mask selects 0x80..0x9F. For example, 0x9F & 0xE0 is 0x80, so it reads table index
        // 0x1F, while 0xA0 & 0xE0 is 0xA0 and maps to U+00A0 unchanged.
        d[i] = (c & 0xE0) == 0x80 ? kWin1252High[c - 0x80] : char16_t(c);
    }
    return s;
}

bool encodeWin1252(QStringView text, QByteArray* out) {
    QByteArray r(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // These are the code points whose byte value is the same in Windows-1252.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            r[i] = char(c);
            continue;
        }
        const auto it = std::find(kWin1252High.begin(), kWin1252High.end(), c);
        if (it == kWin1252High.end()) return false;
        // The table index gives the byte: a character found at index 3 becomes 0x83.
        r[i] = char(0x80 + (it - kWin1252High.begin()));
    }
    *out = r;
    return true;
}

bool decodeUtf8(const char* bytes, qsizetype n, QString* out) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        char32_t min;
        char32_t cp;
        // The lead byte sets the length and the smallest code point that length may carry. C0 80
        // decodes to 0, which is below 0x80, so it is rejected as overlong.
        if ((c & 0xE0) == 0xC0) {
            len = 2, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i < len) return false;
        for (int k = 1; k < len; ++k) {
            if ((b[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b[i + k] & 0x3F);
        }
        // E2 82 AC builds 0x2, then 0x82, then 0x20AC. That is at least 0x800 and not a surrogate,
        // so it passes.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    *out = QString::fromUtf8(bytes, n);
    return true;
}

QString hexBytes(const char* bytes, qsizetype n, qsizetype max) {
    // With n = 40 and max = 32, only the first 32 bytes are shown, followed by " ...".
    const QByteArray shown = QByteArray::fromRawData(bytes, std::min(n, max)).toHex(' ').toUpper();
    return n > max ? QString::fromLatin1(shown) + QStringLiteral(" ...")
                   : QString::fromLatin1(shown);
}

}  // namespace db::fb
