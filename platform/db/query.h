#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

#include "connection.h"
#include "resultcursor.h"
#include "rowwriter.h"
#include "sqlstatement.h"
#include "value.h"

namespace db {

class Query;

// A column of the current row, by position. Reading and writing go through the text forms.
class Field {
  public:
    Field(Query* q, int col) : q_(q), col_(col) {}
    QString FieldName() const;
    FieldType type() const;
    bool IsNull() const;
    QVariant value() const;
    QString AsString() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    // Writing needs the query in edit or insert state.
    void SetAsString(const QString& text);
    void SetAsFloat(double v);
    void SetAsDateTime(const QDateTime& v);
    void SetValue(const QVariant& v);  // already of the column's type (or null)

  private:
    const Column& column() const;
    Query* q_;
    int col_;
};

// A named statement on one connection, as the window and the runs use it: the statement with its
// parameters (SqlStatement), the rows it returned (ResultCursor) and, once told which table its
// rows belong to, the writer of edited and inserted rows (RowWriter). Closed when its connection
// closes.
class Query : private ConnectionListener {
  public:
    Query(QString name, Connection& connection, const QString& sql = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const QString& name() const { return name_; }
    Connection& connection() const { return conn_; }

    SqlLines& SQL() { return statement_.lines(); }
    const SqlLines& SQL() const { return statement_.lines(); }

    void Open();
    void Close();
    // As Open() when the statement is known to find nothing: an empty result with the columns it
    // returned last, without a round trip to the server.
    void OpenWithoutRows();
    void First();
    void Next();
    bool Eof() const { return cursor_.eof(); }
    void Refresh();
    int RecordCount() const { return cursor_.recordCount(); }
    int RecNo() const { return cursor_.recNo(); }
    Field FieldByName(const QString& name);
    Param& ParamByName(const QString& name) { return statement_.param(name); }
    // Runs the statement and commits it; a statement that returns rows leaves them open.
    void Execute();
    const QString& IndexFieldNames() const { return cursor_.sort(); }
    void SetIndexFieldNames(const QString& text) { cursor_.setSort(text); }
    bool Active() const { return cursor_.active(); }
    void setKeepPassedRows(bool keep) { cursor_.setKeepPassedRows(keep); }

    // Row writes: Edit the current row or Insert a new one, assign fields, ApplyUpdates. The
    // rows are written to `table`, an updated row found by the `key` columns as it was read.
    void setUpdateTarget(const QString& table, const QStringList& key);
    void Edit();
    void Insert();
    void ApplyUpdates();
    // Ends an insert begun with Insert() without writing it: the names and values of the columns
    // assigned, for a caller that writes several rows in one statement.
    struct BufferedRow {
        QStringList columns;
        QVector<QVariant> values;
    };
    BufferedRow takeInsert();
    bool editing() const { return writer_ && writer_->active(); }
    // The rows the last ApplyUpdates changed (see RowWriter::changedRows).
    qint64 RowsChanged() const { return writer_ ? writer_->changedRows() : -1; }

    // For grids and the runs.
    const QVector<Column>& columns() const { return cursor_.columns(); }
    int findColumn(const QString& name) const { return cursor_.findColumn(name); }
    int rowsAvailable() const { return cursor_.rowsAvailable(); }
    bool fetchMore() { return cursor_.fetchMore(); }
    QVariant valueAt(int position, int col) const { return cursor_.valueAt(position, col); }
    // The value as the server stores it, to find the row again (Cursor::storedValue).
    QVariant storedValueAt(int position, int col) const {
        return cursor_.storedValueAt(position, col);
    }
    int currentPosition() const { return cursor_.currentPosition(); }
    void setObserver(QueryObserver* o) { cursor_.setObserver(o); }

    // True when the walk has freed rows before the current one (First() then reads afresh).
    bool passedRowsFreed() const { return cursor_.needsRerunForFirst(); }

  private:
    friend class Field;
    void connectionClosing() override { Close(); }
    void requireActive() const;
    void cancelEdit();
    QVariant currentValue(int col) const;
    void assign(int col, const QVariant& v);
    [[noreturn]] void fail(const QString& text) const;

    QString name_;
    Connection& conn_;
    SqlStatement statement_;
    ResultCursor cursor_;
    std::unique_ptr<RowWriter> writer_;
};

}  // namespace db
