#pragma once

#include <QString>
#include <optional>

// Text formatting of the imported tax numbers, postal codes and phones. Everything here is a pure
// function of its arguments: no widget, no database, no regional settings (the "/" of a mask is
// always "/").
namespace masktext {

// Lays raw text into an edit mask, the way a masked edit box shows it after its mask is set over
// text typed without one. In the mask, "9" and "0" are character positions, "\" makes the next
// character a literal, and every other character (".", "-", "/", "(", ")") is a literal standing
// at its place. Trailing "_" of the raw text are dropped and other "_" become blanks (the box's
// blank character); each position takes the next raw character whatever it is; positions left
// over show a blank; raw characters left over are appended unchanged. Never fails, never cuts.
QString remask(const QString& raw, const QString& mask);

// The ASCII digits of s in their order, or "00000000000" when s has none.
QString digitsOnly(const QString& s);

// s without trailing blanks/control characters and without leading "0"s and blanks/control
// characters; the last remaining character is always kept, so "000" gives "0". Empty only when s
// holds nothing above code 32.
QString stripLeadingZeros(const QString& s);

// The ASCII digits of s in their order; empty (not null) when s has none.
QString digitsOf(const QString& s);

inline const QString kCepMask = QStringLiteral("99.999-999");
inline const QString kCpfMask = QStringLiteral("999.999.999-99");
inline const QString kCnpjMask = QStringLiteral("99.999.999/9999-99");

// A client's tax number, laid out from its digits. More than 11 digits is a company: `formatted`
// is the CNPJ (and the companion document goes to IE); otherwise a person: the CPF (companion to
// RG). Missing digits leave parts empty ("" gives "..-"), digits beyond the layout are dropped.
struct ClientTaxNumber {
    bool company = false;
    QString formatted;
};
ClientTaxNumber clientTaxNumber(const QString& value);

// A supplier's tax number: its digits re-masked as a CGC (more than 11 digits) or a CPF. Missing
// digits show as blanks, extra digits are appended.
struct SupplierTaxNumber {
    bool company = false;
    QString formatted;
};
SupplierTaxNumber supplierTaxNumber(const QString& value);

// A postal code: its digits re-masked with "99.999-999" (empty gives "  .   -   ").
QString cep(const QString& value);

// The digits of a stored phone without leading zeros, "0" when it has no digit but zeros.
QString phoneDigits(const QString& stored);

// A stored phone rebuilt as "(" + 2 + ")" + 5 + "-" + 4 digits from its own digits, so that a
// second pass over a stored result leaves it unchanged. std::nullopt stands for SQL NULL: the
// value had no digit but zeros (NULL and empty included). Ten digits get a "0" before the
// eight-digit number, nine or fewer get the area "00" and are right-aligned behind zeros, and of
// more than eleven only the last eleven count, laid out by their own count once their leading
// zeros are gone.
std::optional<QString> phone(const QString& stored);

}  // namespace masktext
