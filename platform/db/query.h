#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "connection.h"
#include "cursor.h"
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
    Query* q_;
    int col_;
};

// A named parameter of the statement. Each setter keeps its type: text, double, date-time,
// or (Value) text, one character or an integer as given.
class Param {
  public:
    // Empty text stays the empty text: a null QString would be bound as NULL.
    void SetAsString(const QString& v) { value_ = v.isNull() ? QStringLiteral("") : v; }
    void SetAsFloat(double v) { value_ = v; }
    void SetAsDateTime(const QDateTime& v) { value_ = v; }
    void SetValue(const QString& v) { SetAsString(v); }
    void SetValue(QChar c) { value_ = QString(c); }
    void SetValue(qlonglong v) { value_ = v; }
    void SetValue(int v) { value_ = qlonglong(v); }
    void Clear() { value_ = QVariant(); }
    void Set(const QVariant& v) { value_ = v; }  // a value already in its final type
    const QVariant& value() const { return value_; }

  private:
    QVariant value_;
};

// The statement of a query as lines.
class SqlLines {
  public:
    void Clear();
    void Add(const QString& line);
    QString Text() const { return lines_.join(QLatin1Char('\n')); }
    void SetText(const QString& text);
    const QStringList& lines() const { return lines_; }

  private:
    friend class Query;
    QStringList lines_;
    Query* owner_ = nullptr;
};

// Notified when a query's rows or current row change, so a grid can follow.
class QueryObserver {
  public:
    virtual ~QueryObserver() = default;
    virtual void queryReset() = 0;                      // opened, closed, refreshed or re-sorted
    virtual void rowsFetched(int first, int last) = 0;  // positions newly available
    virtual void currentChanged(int position) = 0;      // 0-based position in the current order
};

// A named SQL statement on one connection, with a result of rows and a current row.
class Query {
  public:
    enum class State { Inactive, Browse, Edit, Insert };

    Query(QString name, Connection& connection, const QString& sql = {},
          bool cachedUpdates = false);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const QString& name() const { return name_; }
    Connection& connection() const { return conn_; }
    bool cachedUpdates() const { return cached_; }

    SqlLines& SQL() { return sql_; }
    const SqlLines& SQL() const { return sql_; }

    void Open();
    void Close();
    void First();
    void Next();
    bool Eof() const { return eof_; }
    void Refresh();
    int RecordCount() const;
    int RecNo() const;
    void Edit();
    void Insert();
    Field FieldByName(const QString& name);
    Param& ParamByName(const QString& name);
    void Execute();
    void ApplyUpdates();
    const QString& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const QString& text);

    bool Active() const { return state_ != State::Inactive; }

    // A long forward walk (an import) need not hold every row it has passed: with keep off, rows
    // well behind the current one are freed as the walk goes on, and First() reads the result
    // again from the start. The rows near the current one stay, so a grid following it still
    // shows them.
    void setKeepPassedRows(bool keep) { keepPassed_ = keep; }
    // True when the walk has freed rows before the current one.
    bool passedRowsFreed() const { return discarded_ > 0; }
    State state() const { return state_; }

    // For grids and the run engine.
    const QVector<Column>& columns() const;
    int findColumn(const QString& name) const;  // -1 when absent (case-insensitive)
    int rowsAvailable() const;                  // rows fetched so far
    bool fetchMore();                           // fetch one more row; false at the end
    QVariant valueAt(int position, int col) const;
    int currentPosition() const { return pos_; }  // 0-based; -1 when empty
    void setObserver(QueryObserver* o) { observer_ = o; }

  private:
    friend class Field;
    friend class SqlLines;
    friend class Connection;
    void sqlChanged();
    Statement bind() const;
    void requireActive(const char* what) const;
    void closeForDisconnect();
    void indexColumns();
    void reopenCursor();
    void discardPassed();
    int storageRow(int position) const;
    void fetchAll();
    void applySort();
    QVariant currentValue(int col) const;
    void assign(int col, const QVariant& v);
    void writeRow();
    QString tableName() const;
    [[noreturn]] void fail(const QString& text) const;

    QString name_;
    Connection& conn_;
    bool cached_;
    SqlLines sql_;
    QStringList paramNames_;            // in the order of their markers
    std::vector<Param> params_;         // one per distinct name
    QVector<int> markerParam_;          // marker -> its parameter
    QHash<QString, int> paramIndex_;    // lower-case name -> parameter
    QHash<QString, int> paramAsAsked_;  // names as callers spell them -> parameter
    QString parsedSql_;                 // markers replaced by '?'

    std::unique_ptr<Cursor> cursor_;
    QHash<QString, int> colIndex_;         // lower-case name -> column
    mutable QHash<QString, int> asAsked_;  // names as callers spell them -> column
    mutable QString table_;                // the table a write goes to, found once per statement
    State state_ = State::Inactive;
    int pos_ = -1;
    bool eof_ = true;
    QVector<int> order_;  // position -> cursor row, when sorted
    QString indexFieldNames_;

    QVector<QVariant> buffer_;  // the row being edited or inserted
    QVector<bool> assigned_;
    QVector<QVariant> original_;  // the row as it was before Edit
    struct Pending {
        bool insert;
        QVector<QVariant> values;
        QVector<bool> assigned;
        QVector<QVariant> original;
        int row;  // cursor row of an edited row
    };
    QVector<Pending> pending_;
    QueryObserver* observer_ = nullptr;
    bool keepPassed_ = true;
    int discarded_ = 0;  // rows before this position have been freed
};

}  // namespace db
