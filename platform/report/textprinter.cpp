/*
 * Builds the byte streams sent to text printers. encodeDocument joins encodeStart, one encodePage
 * for each page and encodeEnd for a family. Each page's texts are grouped by line through byLine.
 * The ESC/P and PCL families place each text at an exact position, while the custom and roll
 * families reach a column by padding with blanks in paddedPage. Line numbers drive vertical
 * movement through advance, and every text goes through textBytes for its code page.
 */
#include "platform/report/textprinter.h"

#include <QMap>
#include <cmath>

#include "platform/report/codepage.h"

namespace report {

namespace {

constexpr char ESC = 27;

// Each value is cut to a char, so only values 0 to 255 keep their meaning.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(char(v));
    return out;
}

// The custom model's sequences.
const QByteArray kCustomInit = bytes({27, 64});
const QByteArray kCustomEighths = bytes({27, 48});
const QByteArray kCustom17 = bytes({27, 80, 27, 15});
const QByteArray kCustomFeed = bytes({12});
const QByteArray kCustomReset = bytes({27, 80, 18, 20, 27, 53, 27, 70, 27, 45, 48});

QByteArray textBytes(Family f, const QString& text) {
    return toCp850(f == Family::Rima ? withoutAccents(text) : text);
}

// The page's texts by line, each line's texts from left to right (in placing order where two
// share a column).
QMap<int, QVector<const PlacedText*>> byLine(const Page& page) {
    QMap<int, QVector<const PlacedText*>> lines;
    // Holds pointers into page.texts, so the map is only used while that page is unchanged. QMap
    // keeps its keys ascending, so lines come out top to bottom.
    for (const PlacedText& t : page.texts) lines[t.line].append(&t);
    for (auto& l : lines)
        std::stable_sort(l.begin(), l.end(), [](const PlacedText* a, const PlacedText* b) {
            return a->column < b->column;
        });
    return lines;
}

// Carriage movements down the page, one line at a time from line 1.
QByteArray advance(int& current, int line, const char* lineEnd) {
    QByteArray out;
    for (; current < line; ++current) out.append(lineEnd);
    return out;
}

QByteArray escpPage(Family f, const Settings& s, const Page& page) {
    QByteArray out;
    int current = 1;
    const auto lines = byLine(page);
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        out.append(advance(current, it.key(), "\r\n"));
        for (const PlacedText* t : it.value()) {
            // ESC $ takes the distance from the left edge in 1/60 inch.
            const int units = (t->column - 1) * 60 / s.gridCpi;
            // The distance goes as two bytes, low byte first and then high byte.
            out.append(ESC).append('$').append(char(units % 256)).append(char(units / 256));
            out.append(textBytes(f, t->text));
        }
    }
    // The carriage return brings the head back to the left before the form feed.
    out.append("\r\f");
    return out;
}

QByteArray pclPage(const Settings& s, const Page& page) {
    QByteArray out;
    const auto lines = byLine(page);
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        for (const PlacedText* t : it.value()) {
            // A decipoint is 1/720 inch, so column 11 on a 10-cpi grid gives 720, one inch.
            const int decipoints = (t->column - 1) * 720 / s.gridCpi;
            // PCL rows count from 0 and the document's lines from 1. Each text sets its own row,
            // so no line ends are written.
            out.append(ESC).append("&a" + QByteArray::number(it.key() - 1) + 'R');
            out.append(ESC).append("&a" + QByteArray::number(decipoints) + 'H');
            out.append(textBytes(Family::HP, t->text));
        }
    }
    out.append('\f');
    return out;
}

// Lines of plain text, each text reaching its column with blanks; `cellsPerColumn` is how many
// printed characters one column of the page spans.
QByteArray paddedPage(Family f, const Page& page, double cellsPerColumn, const char* lineEnd) {
    QByteArray out;
    int current = 1;
    const auto lines = byLine(page);
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        out.append(advance(current, it.key(), lineEnd));
        int written = 0;
        for (const PlacedText* t : it.value()) {
            // The target is a count of cells from 0: at one cell per column, column 5 starts after
            // 4 blanks.
            const int target = int(std::lround((t->column - 1) * cellsPerColumn));
            // A text that starts where the previous one still runs is set one blank after it.
            const int blanks = written == 0 ? target : std::max(target - written, 1);
            out.append(QByteArray(blanks, ' '));
            const QByteArray b = textBytes(f, t->text);
            out.append(b);
            written += blanks + int(b.size());
        }
    }
    // No line end follows the page's last line; encodePage adds what each family needs.
    return out;
}

}  // namespace

QByteArray encodeStart(Family f) {
    switch (f) {
        case Family::Epson:
        case Family::Rima:
            return bytes({ESC, '@', ESC, '0', ESC, 'P', 15});
        case Family::HP:
            return QByteArray(
                "\x1b"
                "E"
                "\x1b&l0O"
                "\x1b&l8D"
                "\x1b&l0E"
                "\x1b&l0L"
                "\x1b&a0L"
                "\x1b(12U"
                "\x1b(s0p17.14h0s0b3T");
        case Family::Personalizado:
            return kCustomInit + kCustomEighths + kCustom17;
        case Family::Bobina:
        case Family::Daruma:
            return bytes({ESC, '@'});
        case Family::Grafico:
            break;
    }
    return {};
}

QByteArray encodePage(Family f, const Settings& s, const Page& page) {
    switch (f) {
        case Family::Epson:
        case Family::Rima:
            return escpPage(f, s, page);
        case Family::HP:
            return pclPage(s, page);
        case Family::Personalizado:
            return paddedPage(f, page, s.textCpi / s.gridCpi, "\r\n") + "\r" + kCustomFeed;
        case Family::Bobina:
        case Family::Daruma:
            // The first line feed ends the last line and the second leaves a blank line between
            // pages.
            return paddedPage(f, page, 1.0, "\n") + "\n\n";
        case Family::Grafico:
            break;
    }
    return {};
}

QByteArray encodeEnd(Family f) {
    switch (f) {
        case Family::HP:
            return QByteArray(
                "\x1b"
                "E");
        case Family::Personalizado:
            return kCustomReset;
        default:
            return {};
    }
}

QByteArray encodeDocument(Family f, const Document& doc) {
    if (f == Family::Grafico) return {};
    QByteArray out = encodeStart(f);
    for (const Page& p : doc.pages) out.append(encodePage(f, doc.settings, p));
    out.append(encodeEnd(f));
    return out;
}

}  // namespace report
