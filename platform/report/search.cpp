/*
 * Searches a document's texts for a word, ignoring case. scan walks pages and their texts in order
 * from a given position and stops at the end. findWord first scans past the previous hit and then
 * starts over from the top, so the search wraps around.
 */
#include "platform/report/search.h"

namespace report {

namespace {

// First occurrence at or past (page, text, from), without wrapping.
std::optional<Hit> scan(const Document& doc, const QString& word, int page, int text, int from) {
    for (int p = page; p < doc.pageCount(); ++p) {
        const QVector<PlacedText>& texts = doc.pages.at(p).texts;
        for (int t = (p == page ? text : 0); t < texts.size(); ++t) {
            // Only the text where the scan starts is searched from `from`; later texts are
            // searched from their start.
            const int start = (p == page && t == text) ? from : 0;
            const qsizetype at = texts.at(t).text.indexOf(word, start, Qt::CaseInsensitive);
            if (at >= 0) return Hit{p, t, int(at), int(word.size())};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Hit> findWord(const Document& doc, const QString& word,
                            const std::optional<Hit>& after) {
    if (word.isEmpty()) return std::nullopt;
    if (!after) return scan(doc, word, 0, 0, 0);
    // Resuming one character past the previous start finds overlapping matches: "aa" in "aaa" hits
    // at 0, then at 1. When the word occurs only once, the wrap-around returns that same hit
    // again.
    if (auto h = scan(doc, word, after->page, after->text, after->start + 1)) return h;
    return scan(doc, word, 0, 0, 0);
}

}  // namespace report
