#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <QVector>
#include <functional>
#include <memory>

#include "app/gridedit.h"
#include "platform/db/query.h"
#include "platform/ui/pace.h"

class QLabel;

// The rows of one query as a table: one column per result column, titled with its name, and the
// rows the query has fetched so far. It follows the query through its observer, and asks it for
// more rows only when the view scrolls towards the end, so a large source table is never read
// whole just to be shown. A run moves the query thousands of times a second: the model only
// notes each move (changed()) and takes it in when the grid calls sync(), at the grid's pace.
// Painting and scrolling read rows outside any handler: an error the query raises there (a text
// that does not decode, a connection lost while fetching) must not reach the event loop. The
// model then empties and reports the error once, through failed(), after the current event.
class QueryGridModel : public QAbstractTableModel, private db::QueryObserver {
    Q_OBJECT

  public:
    explicit QueryGridModel(db::Query& query, QObject* parent = nullptr);
    ~QueryGridModel() override;

    // Stops following the query; the grid empties. Needed before the query goes away.
    void detach();
    db::Query* query() const { return q_; }
    QString fieldName(int column) const;
    // The row the grid marks as current: the query's current row as of the last sync().
    int shownRow() const { return shown_; }
    // Announces the rows fetched since the last sync and moves the current-row mark to the query's
    // current row. Returns the row the mark left (-1 for none); the mark itself is drawn by the
    // grid (headerDataChanged would make the row titles measure themselves again).
    int sync();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Editing: the typed texts of the line being changed show in place of the row's values, and a
    // new line shows after the query's rows.
    void setEditor(GridEditor* editor) { editor_ = editor; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Shows or takes away the new line after the query's rows.
    void beginInsertLine();
    void endInsertLine();
    void rowChanged(int row);  // its texts changed (a line's changes given up)

  signals:
    // The query moved or fetched rows since the last sync().
    void changed();
    void failed(const QString& message, const QString& details);

  private:
    void queryReset() override;
    void rowsFetched(int first, int last) override;
    void currentChanged(int position) override;
    void catchUp();
    void fail(const std::exception& e) const;
    void empty();

    db::Query* q_;
    GridEditor* editor_ = nullptr;
    QVector<db::Column> columns_;
    int rows_ = 0;
    int current_ = -1;
    int shown_ = -1;
    bool exhausted_ = true;
    bool fetching_ = false;
    mutable bool failed_ = false;  // until the query is opened again
    int generation_ = 0;           // counts the query's resets
};

// A data grid: a title row, a row indicator, and the query's current row as the selected line.
// The selected line follows the query at most every 40 ms (ui::Pace), and then cheaply: one
// scroll, a repaint of the lines that changed, no question to the display. Where painting is slow
// (a busy machine, a wide grid) it follows less often, so a run never spends more than a small
// share of its time drawing the grid; and a grid on a tab not showing catches up when shown.
class DbGrid : public QTableView {
    Q_OBJECT

  public:
    explicit DbGrid(QWidget* parent = nullptr);
    void setQuery(db::Query& query);
    // Lets the operator change the rows of `table`, the table of the query's rows: typing into a
    // cell, Tab between cells, the line written when left or on Enter, Esc giving it up, Insert
    // for a new line, Ctrl+Delete deleting the current row after a confirmation.
    void setUpdateTable(const QString& table);
    GridEditor* editor() const { return editor_.get(); }
    // While `locked` says so (a run walks the query), clicks do not move the query and nothing
    // is edited.
    void setLocked(std::function<bool()> locked) { locked_ = std::move(locked); }
    void detachQuery();
    QueryGridModel* gridModel() const { return model_; }
    // Shows the query's current row now rather than at the grid's pace (a run's end or error).
    void followNow();
    int follows() const { return follow_.shown(); }  // how many paced moves were shown
    // The table has no primary key: its rows are shown, no typing is taken, and a note beside
    // the horizontal scroll bar says why (read whenever the query opens).
    bool readOnly() const { return readOnly_; }
    QLabel* readOnlyNote() const { return note_; }

  signals:
    // The field name of the column whose title was clicked.
    void titleClick(const QString& fieldName);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void verticalScrollbarValueChanged(int value) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    using QTableView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool postLine();
    // Hands the open cell editor's text to the line (the editor closes), then writes the line.
    bool commitAndPostLine();
    void focusMoved(QWidget* old, QWidget* now);
    // After a line that could not be written: the focus back on it, its page shown.
    void backToLine();
    void cancelLine();
    void insertLine();
    void deleteRow();
    void moveQueryTo(int row);
    bool tryShowing(const std::function<void()>& action);
    bool editable() const;
    void follow();
    void followIfShown();
    void repaintMark(int row);
    void showError(const QString& message, const QString& details);
    void fitColumns();
    void checkKey();
    void setReadOnly(bool on);

    QueryGridModel* model_ = nullptr;
    std::unique_ptr<GridEditor> editor_;
    ui::Pace follow_{[this] { followIfShown(); }};
    const int followInterval_ = follow_.interval();
    bool following_ = false;
    bool behind_ = false;           // moves skipped while not shown
    bool leaving_ = false;          // the current line is changing: its editor's submit is ours
    bool moving_ = false;           // the query is being moved to the clicked line
    bool posting_ = false;          // a line is being written (its error box takes the focus)
    bool refreshOnCancel_ = false;  // a write failed: giving the line up shows the rows anew
    std::function<bool()> locked_;
    bool readOnly_ = false;
    QLabel* note_ = nullptr;
};
