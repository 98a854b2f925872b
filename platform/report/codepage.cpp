/*
 * Turns Unicode text into CP850 bytes for text printers, one UTF-16 unit at a time through
 * appendCp850, and strips accents for ASCII-only printers. Each unit tries these in order: a
 * control character becomes a blank, ASCII passes as is, then comes the byte whose table entry
 * matches, then a lookalike ASCII spelling, then the base letter from canonical decomposition, and
 * finally '?'. Both lookup maps are built once, on first use, as function-local statics.
 */
#include "platform/report/codepage.h"

#include <QHash>

namespace report {

namespace {

// The characters of CP850 bytes 0x80 to 0xFF.
constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Windows-1252 characters that CP850 lacks, written by their look.
const QHash<char16_t, const char*>& lookalikes() {
    static const QHash<char16_t, const char*> map = {
        {u'€', "E"}, {u'‚', "'"}, {u'„', "\""}, {u'…', "..."}, {u'†', "+"},  {u'‡', "+"},
        {u'ˆ', "^"}, {u'‰', "%"}, {u'Š', "S"},  {u'‹', "<"},   {u'Œ', "OE"}, {u'Ž', "Z"},
        {u'‘', "'"}, {u'’', "'"}, {u'“', "\""}, {u'”', "\""},  {u'•', "o"},  {u'–', "-"},
        {u'—', "-"}, {u'˜', "~"}, {u'™', "TM"}, {u'š', "s"},   {u'›', ">"},  {u'œ', "oe"},
        {u'ž', "z"}, {u'Ÿ', "Y"},
    };
    return map;
}

const QHash<char16_t, char>& cp850Bytes() {
    // Inverts the 128-entry table into character-to-byte form, so the character at index i maps to
    // byte 0x80 + i.
    static const QHash<char16_t, char> map = [] {
        QHash<char16_t, char> m;
        for (int i = 0; i < 128; ++i) m.insert(kCp850High[i], char(0x80 + i));
        return m;
    }();
    return map;
}

// The letter under an accented Latin letter, when it has one.
QChar baseLetter(QChar c) {
    // Canonical decomposition puts the base letter first and the combining marks after it, so the
    // first unit is the plain letter; a character with no decomposition comes back unchanged.
    const QString d = QString(c).normalized(QString::NormalizationForm_D);
    return d.isEmpty() ? c : d.at(0);
}

void appendCp850(QByteArray& out, QChar c) {
    const char16_t u = c.unicode();
    // Control codes and DEL become blanks, and this includes tab and newline.
    if (u < 0x20 || u == 0x7F) {
        out.append(' ');
        return;
    }
    if (u < 0x80) {
        out.append(char(u));
        return;
    }
    // The table is tried before the base-letter step, so an accented letter that CP850 holds keeps
    // its accent.
    if (auto it = cp850Bytes().constFind(u); it != cp850Bytes().cend()) {
        out.append(*it);
        return;
    }
    // A lookalike may be several bytes, as with "..." or "OE".
    if (auto it = lookalikes().constFind(u); it != lookalikes().cend()) {
        out.append(*it);
        return;
    }
    const QChar base = baseLetter(c);
    // The base letter is used only when decomposition changed the character and gave a printable
    // ASCII one.
    if (base != c && base.unicode() < 0x80 && base.unicode() >= 0x20) {
        out.append(char(base.unicode()));
        return;
    }
    out.append('?');
}

}  // namespace

QByteArray toCp850(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) appendCp850(out, c);
    return out;
}

QString withoutAccents(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            out.append(c);
            continue;
        }
        const QChar base = baseLetter(c);
        // A character whose decomposition does not start with ASCII is kept as it is rather than
        // replaced.
        out.append(base.unicode() < 0x80 ? base : c);
    }
    return out;
}

}  // namespace report
