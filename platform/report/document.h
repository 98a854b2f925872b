#pragma once

#include <QString>
#include <QVector>

namespace report {

// The shape of a listing's page and of its preview, fixed when a report is made.
struct Settings {
    int lines = 88;                // lines per page
    int columns = 96;              // columns per page; a text placed beyond them is dropped
    int linesPerInch = 8;          // line pitch
    int gridCpi = 12;              // the column grid is measured in this pitch
    double textCpi = 120.0 / 7.0;  // condensed pitch the texts are printed in (17.14 cpi)
    bool portrait = true;
    double marginMm = 5.0;    // left, right, top and bottom
    bool reduceToFit = true;  // a page larger than the printable area is scaled down
    int copies = 1;
    int previewZoom = 100;  // percent
    QString title;          // print job name, progress and preview caption
};

// The settings of the comparison listings.
Settings listingSettings();

// A text placed at a line and column of a page (both counted from 1).
struct PlacedText {
    int line = 0;
    int column = 0;
    QString text;
    bool operator==(const PlacedText&) const = default;
};

struct Page {
    QVector<PlacedText> texts;  // in the order they were placed
    bool operator==(const Page&) const = default;
};

// A finished listing: its settings and its pages. Empty pages at the end are not kept, so the
// page count ends at the last page holding a text.
struct Document {
    Settings settings;
    QVector<Page> pages;
    int pageCount() const { return int(pages.size()); }
};

// Positions a page can hold: texts outside them are dropped when placed.
constexpr int kMaxLine = 999;

}  // namespace report
