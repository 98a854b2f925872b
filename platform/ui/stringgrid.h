#pragma once

#include <QHash>
#include <QString>
#include <QTableWidget>

namespace ui {

// A text grid whose cells are stored apart from what it shows: a cell can be written at any row,
// also below the last shown row, and keeps its text when the row count shrinks, so it shows again
// when the row count grows back. Unwritten cells read as empty text.
class StringGrid : public QTableWidget {
    Q_OBJECT

  public:
    StringGrid(int columns, int rows, QWidget* parent = nullptr);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    int rows() const { return rowCount(); }
    // Shows rows 0 to k - 1; a count below 1 keeps one row. Stored texts are never erased.
    void setRows(int k);
    int columns() const { return columnCount(); }
    void setColWidth(int col, int width) { setColumnWidth(col, width); }

    // How many rows below the header row (row 0) the last comparison listed into this grid; 0
    // before any. The printed listing takes its rows from here.
    int listedRows() const { return listedRows_; }
    void setListedRows(int n) { listedRows_ = n < 0 ? 0 : n; }

  private:
    static quint64 key(int col, int row) { return (quint64(quint32(row)) << 32) | quint32(col); }
    void showCell(int col, int row, const QString& text);

    QHash<quint64, QString> cells_;
    int listedRows_ = 0;
};

}  // namespace ui
