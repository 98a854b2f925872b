#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>
#include <QVector>

namespace ui {

// The texts of a string grid. A cell can be stored at any row, also below the last shown row, and
// keeps its text when the row count shrinks, so it shows again when the row count grows back.
// Unwritten cells read as empty text.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    StringGridModel(int columns, int rows, QObject* parent = nullptr);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // Writes cells 0.. of one row at once.
    void setRow(int row, const QStringList& texts);
    void setRows(int k);
    // Forgets the texts stored in rows `row` and below.
    void eraseFrom(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    void grow(int row);
    void shown(int row, int firstCol, int lastCol);

    QVector<QVector<QString>> stored_;  // by row; a row holds as many cells as were written
    int rows_;
    int columns_;
};

// A read-only text grid with no title row or row numbers: a comparison's list, its own header in
// row 0. Rows below the shown ones can be stored ahead (see StringGridModel).
class StringGrid : public QTableView {
    Q_OBJECT

  public:
    StringGrid(int columns, int rows, QWidget* parent = nullptr);

    QString cell(int col, int row) const { return model_->cell(col, row); }
    void setCell(int col, int row, const QString& text) { model_->setCell(col, row, text); }
    void setRowTexts(int row, const QStringList& texts) { model_->setRow(row, texts); }

    int rows() const { return model_->rowCount(); }
    int rowCount() const { return rows(); }
    // Shows rows 0 to k - 1; a count below 1 keeps one row. Stored texts are not erased.
    void setRows(int k) { model_->setRows(k); }
    // Erases the texts stored in rows `row` and below.
    void eraseFrom(int row) { model_->eraseFrom(row); }
    int columns() const { return model_->columnCount(); }
    int columnCount() const { return columns(); }
    // The width a column is drawn at, and the least fitColumns leaves it.
    void setColWidth(int col, int width);
    // Widens every column to its widest text (the header row and the first `sampledRows` rows
    // under it), never below the width it was given; a column that was given no width and holds
    // no text is hidden, so no empty columns trail the list.
    void fitColumns(int sampledRows = 1000);

    // Copying out: the selected cells' rows, over the selected columns, as tab-separated text
    // headed by the header row (row 0); empty when nothing is selected. Ctrl+C and the context
    // menu put it on the clipboard; Ctrl+A selects every cell, Shift+Space the selected rows.
    QString selectionText() const;
    void copySelection();
    void selectSelectedRows();

    // How many rows below the header row (row 0) the last comparison listed into this grid; 0
    // before any. The printed listing takes its rows from here.
    int listedRows() const { return listedRows_; }
    void setListedRows(int n) { listedRows_ = n < 0 ? 0 : n; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void addAction(const QString& text, const QKeySequence& keys, void (StringGrid::*slot)());

    StringGridModel* model_;
    int listedRows_ = 0;
    QVector<int> givenWidths_;  // by column; 0 where none was given
};

}  // namespace ui
