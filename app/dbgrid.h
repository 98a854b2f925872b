#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <QVector>

#include "platform/db/query.h"

// The rows of one query as a table: one column per result column, titled with its name, and the
// rows the query has fetched so far. It follows the query through its observer, and asks it for
// more rows only when the view scrolls towards the end, so a large source table is never read
// whole just to be shown.
class QueryGridModel : public QAbstractTableModel, private db::QueryObserver {
    Q_OBJECT

  public:
    explicit QueryGridModel(db::Query& query, QObject* parent = nullptr);
    ~QueryGridModel() override;

    // Stops following the query; the grid empties. Needed before the query goes away.
    void detach();
    db::Query* query() const { return q_; }
    QString fieldName(int column) const;
    int currentRow() const { return current_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  signals:
    void currentRowChanged(int row);

  private:
    void queryReset() override;
    void rowsFetched(int first, int last) override;
    void currentChanged(int position) override;
    void catchUp();

    db::Query* q_;
    QVector<db::Column> columns_;
    int rows_ = 0;
    int current_ = -1;
    bool exhausted_ = true;
    bool fetching_ = false;
};

// A data grid: a title row, a row indicator, and the query's current row as the selected line.
class DbGrid : public QTableView {
    Q_OBJECT

  public:
    explicit DbGrid(QWidget* parent = nullptr);
    void setQuery(db::Query& query);
    void detachQuery();
    QueryGridModel* gridModel() const { return model_; }

  signals:
    // The field name of the column whose title was clicked.
    void titleClick(const QString& fieldName);

  private:
    void followCurrent(int row);
    void fitColumns();

    QueryGridModel* model_ = nullptr;
};
