/*
 * Keeps a comparison's listed rows as a ResultGrid and writes them out as a TSV file or a PDF
 * listing. start clears the header and the rows, list stores each row at index row − 1, and finish
 * cuts the rows down to the count listed. Both writers go through writePlaced, so the text is
 * written to a new file that then takes the place of path.
 */
#include "console/listfile.h"

#include <QCoreApplication>
#include <QFile>
#include <stdexcept>

#include "compare/listing.h"
#include "console/placedfile.h"
#include "platform/report/pdf.h"
#include "run/journal.h"

namespace console {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(console::ListFile)
};

// Each cell is escaped, the cells are joined by tabs, and the line is encoded as UTF-8 with a
// closing line feed.
QByteArray tsvLine(const QStringList& cells) {
    QStringList fields;
    for (const QString& c : cells) fields << run::Journal::escapeField(c);
    return fields.join(u'\t').toUtf8() + '\n';
}

}  // namespace

void ListFile::start(const QVector<cmp::Heading>& headings) {
    header_.clear();
    for (const cmp::Heading& h : headings) header_ << h.text;
    rows_.clear();
    listed_ = 0;
}

void ListFile::list(int row, const QStringList& cells) {
    // Grows the vector when a row number lies beyond it; row 1 goes to index 0.
    if (row > rows_.size()) rows_.resize(row);
    rows_[row - 1] = cells;
}

void ListFile::finish(int listed) {
    listed_ = listed;
    // Rows beyond the listed count are dropped, and any missing ones are added as empty lists.
    rows_.resize(listed);
}

void ListFile::writeTsv(const QString& path) const {
    writePlaced(path, [&](const QString& newPath) {
        QFile file(newPath);
        bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (ok) ok = file.write(tsvLine(header_)) >= 0;
        // Writing stops at the first failed write, and that failure skips the flush.
        for (int i = 0; ok && i < listed_; ++i) ok = file.write(tsvLine(rows_[i])) >= 0;
        if (ok) ok = file.flush();
        if (!ok) {
            //: Não foi possível gravar a lista em %1: %2
            throw std::runtime_error(Text::tr("The list could not be written to %1: %2")
                                         .arg(path, file.errorString())
                                         .toStdString());
        }
    });
}

void ListFile::writePdf(const QString& path) const {
    // The listing reads the grid's cells, row 0 being the header.
    const compare::CellReader cell = [this](int column, int row) -> QString {
        // A row or column out of range reads as an empty text.
        const QStringList& cells = row == 0 ? header_ : rows_.value(row - 1);
        return cells.value(column);
    };
    // A file that cannot be written throws report::ReportError, a std::runtime_error.
    writePlaced(path, [&](const QString& newPath) {
        report::writePdf(compare::listingDocument(cell, listed_), newPath);
    });
}

}  // namespace console
