#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "compare/resultgrid.h"

namespace console {

// A comparison's list kept as the run gives it, then written as a tab-separated file (a header
// line, then one line per listed row; a tab, line break or backslash inside a text written as \t,
// \n, \\) and, when asked, as the listing's PDF, laid out as the window's print button lays it out.
class ListFile : public cmp::ResultGrid {
  public:
    void start(const QVector<cmp::Heading>& headings) override;
    void list(int row, const QStringList& cells) override;
    void finish(int listed) override;

    int listed() const { return listed_; }
    // Throw std::runtime_error with the operator's sentence when the file cannot be written, or
    // when a symbolic link stands at `path` (never followed; see writePlaced).
    void writeTsv(const QString& path) const;
    void writePdf(const QString& path) const;

  private:
    QStringList header_;
    QVector<QStringList> rows_;
    int listed_ = 0;
};

}  // namespace console
