#pragma once

#include <QString>
#include <optional>

#include "platform/report/document.h"

namespace report {

// Where a searched word was found: its page (from 0), the text on that page, and the stretch.
struct Hit {
    int page = 0;
    int text = 0;
    int start = 0;
    int length = 0;
    bool operator==(const Hit&) const = default;
};

// The next place the word occurs, ignoring letter case, in reading order (page by page, each
// page's texts as they were placed): the first one when `after` is empty, else the first one
// past it, starting over from the top after the last. None when it occurs nowhere.
std::optional<Hit> findWord(const Document& doc, const QString& word,
                            const std::optional<Hit>& after = std::nullopt);

}  // namespace report
