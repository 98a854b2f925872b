#pragma once

#include <QVariant>
#include <QVector>

#include "value.h"

namespace db {

// The rows of one executed statement, fetched on demand and kept by the backend in its own compact
// form. Row indexes count from 0 in fetch order.
class Cursor {
  public:
    virtual ~Cursor() = default;
    virtual const QVector<Column>& columns() const = 0;
    // Fetches one more row from the server; false when there is none (and from then on).
    virtual bool fetchRow() = 0;
    virtual int fetchedRows() const = 0;
    virtual QVariant value(int row, int col) const = 0;
    // The value exactly as the server stores it, for finding the row again: where value() gives
    // less (a Firebird time's 1/10000 s cut to the millisecond), a form only this backend binds.
    virtual QVariant storedValue(int row, int col) const { return value(row, col); }
    // The text form of a value; a backend may build it without going through a QVariant.
    virtual QString text(int row, int col) const;
    // Rows written through the query (after ApplyUpdates) are kept here too when the backend can.
    virtual void setRow(int /*row*/, const QVector<QVariant>& /*values*/) {}
    virtual void appendRow(const QVector<QVariant>& /*values*/) {}
    // Frees the rows before `row`, which read as null from then on, so that a long forward walk
    // holds only the rows near its current one. False when the backend keeps them all.
    virtual bool discardBefore(int /*row*/) { return false; }
};

// Rows held whole in memory, all there from the start; rows written through the query are kept
// too. Read its columns through at() or columns(): a non-const [] would give it its own copy of
// columns it shares with its statement.
class RowsInMemory : public Cursor {
  public:
    explicit RowsInMemory(QVector<Column> columns) : columns_(std::move(columns)) {}
    const QVector<Column>& columns() const override { return columns_; }
    bool fetchRow() override { return false; }
    int fetchedRows() const override { return int(rows_.size()); }
    QVariant value(int row, int col) const override { return rows_[row].value(col); }
    void setRow(int row, const QVector<QVariant>& values) override { rows_[row] = values; }
    void appendRow(const QVector<QVariant>& values) override { rows_.append(values); }

  protected:
    QVector<Column> columns_;
    QVector<QVector<QVariant>> rows_;
};

}  // namespace db
