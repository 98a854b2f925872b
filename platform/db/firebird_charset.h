#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

namespace db::fb {

// Firebird's character set ids as they appear in the low byte of sqlsubtype (text) or in sqlscale
// (text blobs).
enum CharsetId : int {
    kCharsetNone = 0,
    kCharsetOctets = 1,
    kCharsetUnicodeFss = 3,
    kCharsetUtf8 = 4,
    kCharsetWin1252 = 53
};

// How the stored bytes of text in charset NONE become characters (and characters become such
// bytes again, for parameters compared with or written into such columns). Named the Firebird
// way (WIN1252, ISO8859_1, UTF8, WIN1250, ...) or by any name the platform's converters know.
class Codepage {
  public:
    explicit Codepage(const QString& name);

    bool valid() const { return kind_ != Kind::Unknown; }
    const QString& name() const { return name_; }

    // False when the bytes are not text in this code page; never substitutes U+FFFD.
    bool decode(const char* bytes, qsizetype n, QString* out) const;
    // False when a character has no byte form in this code page.
    bool encode(QStringView text, QByteArray* out) const;

  private:
    enum class Kind { Win1252, Latin1, Utf8, Other, Unknown };
    Kind kind_;
    QString name_;
    QByteArray converterName_;  // Kind::Other
};

// How the text of each Firebird character set becomes characters. The attachment's character set
// is NONE, so the server sends every text as it is stored and nothing is transliterated on the
// way (the server's own WIN1252 table would turn the five undefined bytes into NUL): charset NONE
// is read with the configured code page, a declared charset with its own.
class Charsets {
  public:
    explicit Charsets(const QString& noneCodepage);
    // A charset of the database, by its id and Firebird name (RDB$CHARACTER_SETS).
    void learn(int id, const QString& name);
    const Codepage& none() const { return none_; }
    // The code page of a charset; null for OCTETS and for a charset this program cannot read.
    const Codepage* forId(int id) const;

  private:
    Codepage none_;
    QHash<int, Codepage> byId_;
};

// Windows-1252 as Windows itself maps it: every byte is a character, the five bytes the code page
// leaves undefined become the C1 controls of the same value, so nothing is ever lost.
QString decodeWin1252(const char* bytes, qsizetype n);
bool encodeWin1252(QStringView text, QByteArray* out);

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool decodeUtf8(const char* bytes, qsizetype n, QString* out);

// "53 E7 61 ..." for error texts, at most `max` bytes shown.
QString hexBytes(const char* bytes, qsizetype n, qsizetype max = 32);

}  // namespace db::fb
