/*
 * Chooses how a printer is driven from its name. familyFor scans a keyword list in order and skips
 * comment lines and lines without '='. For the first keyword found in the upper-cased name, it
 * hands that line's right-hand word to familyOfWord, which turns the word into a Family.
 * familyName gives each family's display name. defaultMapping holds the built-in list, built once
 * on its first call and shared by every caller afterwards.
 */
#include "platform/report/families.h"

namespace report {

QString familyName(Family f) {
    switch (f) {
        case Family::Epson:
            return QStringLiteral("Epson");
        case Family::Rima:
            return QStringLiteral("Rima");
        case Family::HP:
            return QStringLiteral("HP");
        case Family::Grafico:
            return QStringLiteral("Grafico");
        case Family::Personalizado:
            return QStringLiteral("Personalizado");
        case Family::Bobina:
            return QStringLiteral("Bobina");
        case Family::Daruma:
            return QStringLiteral("Daruma");
    }
    // Reached only for a value outside the enumerators, such as one cast from an int; such a value
    // gets an empty name.
    return {};
}

// Every family except Grafico sends plain text with control sequences, not drawn pages.
bool isTextFamily(Family f) {
    return f != Family::Grafico;
}

const QStringList& defaultMapping() {
    static const QStringList lines = {
        QStringLiteral("//--- Grafico Compativel com Windows/USB ---//"),
        QStringLiteral("//"),
        QStringLiteral("GRAFICO=GRAFICO"),
        QStringLiteral("HP=GRAFICO"),
        QStringLiteral("DESKJET=GRAFICO"),
        QStringLiteral("LASERJET=GRAFICO"),
        QStringLiteral("INKJET=GRAFICO"),
        QStringLiteral("STYLUS=GRAFICO"),
        QStringLiteral("EPL=GRAFICO"),
        QStringLiteral("USB=GRAFICO"),
        QStringLiteral("//"),
        QStringLiteral("//--- Linha Epson Matricial 9 e 24 agulhas ---//"),
        QStringLiteral("//"),
        QStringLiteral("EPSON=EPSON"),
        QStringLiteral("GENERIC=EPSON"),
        QStringLiteral("TEXT=EPSON"),
        QStringLiteral("LX-300=EPSON"),
        QStringLiteral("LX-810=EPSON"),
        QStringLiteral("FX-2170=EPSON"),
        QStringLiteral("FX-1170=EPSON"),
        QStringLiteral("LQ-1170=EPSON"),
        QStringLiteral("LQ-2170=EPSON"),
        QStringLiteral("OKIDATA=EPSON"),
        QStringLiteral("//"),
        QStringLiteral("//--- Rima e Emilia ---//"),
        QStringLiteral("//"),
        QStringLiteral("RIMA=RIMA"),
        QStringLiteral("EMILIA=RIMA"),
        QStringLiteral("//"),
        QStringLiteral("//--- Linha HP/Xerox padrão PCL ---//"),
        QStringLiteral("//"),
        QStringLiteral("PCL=HP"),
        QStringLiteral("//"),
        QStringLiteral("//--- Impressoras 40 Colunas ---//"),
        QStringLiteral("//"),
        QStringLiteral("DR700=DARUMA"),
        QStringLiteral("DARUMA=BOBINA"),
        QStringLiteral("SIGTRON=BOBINA"),
        QStringLiteral("SWEDA=BOBINA"),
        QStringLiteral("BEMATECH=BOBINA"),
    };
    return lines;
}

namespace {

// Compares the whole upper-cased family word exactly against each alias in turn. Words never match
// partially, so "EPSON2" gives Grafico.
Family familyOfWord(const QString& word) {
    const auto is = [&](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (word == QLatin1String(w)) return true;
        return false;
    };
    if (is({"EPSON", "ESCP"})) return Family::Epson;
    if (is({"RIMA", "EMILIA"})) return Family::Rima;
    if (is({"HP", "PCL"})) return Family::HP;
    if (is({"CUSTOM", "OUTRO", "PERSONALIZADO"})) return Family::Personalizado;
    if (is({"BOBINA"})) return Family::Bobina;
    // "GRAFICO", "WINDOWS" and any word the list does not know (such as "DARUMA").
    return Family::Grafico;
}

}  // namespace

// Example: "Epson LX-300 USB" becomes "EPSON LX-300 USB". None of GRAFICO, HP, DESKJET, LASERJET,
// INKJET, STYLUS or EPL occurs in it, but "USB=GRAFICO" does. The printer is graphic even though
// "EPSON" matches further down: the list's order decides, not the most specific keyword.
Family familyFor(const QString& printerName, const QStringList& mapping) {
    const QString name = printerName.toUpper();
    for (const QString& line : mapping) {
        if (line.startsWith(QLatin1String("//"))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        // Both the keyword and the name are upper-cased, so matching ignores case. The test is a
        // substring test, so a short keyword like "HP" matches any name containing those letters.
        const QString keyword = line.left(eq).toUpper();
        // An empty keyword would match every name; such a line selects nothing.
        if (keyword.isEmpty() || !name.contains(keyword)) continue;
        // Only the first '=' splits the line; the rest of the line, upper-cased, is the family
        // word.
        return familyOfWord(line.mid(eq + 1).toUpper());
    }
    // No keyword occurs in the name, or the list is empty: the printer is graphic, driven through
    // its driver.
    return Family::Grafico;
}

}  // namespace report
