#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <vector>

#include "connection.h"

namespace db {

class SqlStatement;

// A named parameter of a statement. Each setter keeps its type: text, double, date-time,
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

// The text of a statement as lines.
class SqlLines {
  public:
    void Clear();
    void Add(const QString& line);
    QString Text() const { return lines_.join(QLatin1Char('\n')); }
    void SetText(const QString& text);
    const QStringList& lines() const { return lines_; }

  private:
    friend class SqlStatement;
    explicit SqlLines(SqlStatement* owner) : owner_(owner) {}
    QStringList lines_;
    SqlStatement* owner_;
};

// A statement text with named parameters (":name") and the values bound to them. Values are
// always sent as parameters, never pasted into the text. A change of text keeps the values of the
// parameters whose names remain.
class SqlStatement {
  public:
    // `owner` names the statement in error texts ("destinationLookup: Parameter 'x' not found").
    explicit SqlStatement(QString owner, const QString& text = {});
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    SqlLines& lines() { return lines_; }
    const SqlLines& lines() const { return lines_; }
    bool isEmpty() const { return parsed_.trimmed().isEmpty(); }

    // The parameter of that name (case-insensitive); throws when the text has none.
    Param& param(const QString& name);
    // The text with '?' for each marker and the values in marker order, ready to run.
    Statement bind() const;

    // Called after every change of text (a query closes its result then).
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

  private:
    friend class SqlLines;
    void textChanged();

    QString owner_;
    SqlLines lines_;
    QString parsed_;                    // markers replaced by '?'
    std::vector<Param> params_;         // one per distinct name
    QVector<int> markerParam_;          // marker -> its parameter
    QHash<QString, int> paramIndex_;    // lower-case name -> parameter
    QHash<QString, int> paramAsAsked_;  // names as callers spell them -> parameter
    std::function<void()> onChange_;
};

}  // namespace db
