#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "import/runview.h"
#include "platform/db/query.h"

namespace imp {

// Writes one source row into the destination. stage() prepares the row (look-up, edit or insert,
// column copy, statement parameters); commit() writes it.
class RowWriter {
  public:
    virtual ~RowWriter() = default;
    virtual void prepare() {}
    virtual void stage(db::Query& source) = 0;
    virtual void commit() = 0;
    // The source column that identifies a row, named in error texts.
    virtual QString sourceKey() const { return {}; }
};

// The parameters of one import run.
struct RunParams {
    QString confirmation;       // "IMPORTAR SEÇÕES?"
    QString emptyingStatement;  // "truncate cadsecao"
    db::Query* source = nullptr;
    bool pumpMessages = true;
    bool progressAfterWrite = false;  // the gauge follows the write instead of preceding it
};

// The scratch queries shared by every run.
struct Scratch {
    db::Query& qryConta;  // source connection: counts the source rows
    db::Query& qryTeste;  // destination connection: emptying, look-ups and writes
};

// The import run: confirm, count, empty when ticked, walk every source row through the writer
// with counter and gauge, untick and rewind. Returns false when the operator did not confirm.
// Errors propagate, told with the connection they came from and the row and key they stopped
// at; the rows before the failing one stay written and the box keeps its state.
bool runImport(const RunParams& params, Scratch& scratch, RowWriter& writer, RunView& view);

// Number of rows the source statement returns, counted by the database.
int countRows(db::Query& qryConta, const QString& sourceSql);

// The counter text of a row: "7/250".
QString counterText(int recNo, int total);

// Copies columns as text, in order: destination column := source column.
using CopyRow = std::function<void(db::Query& source, db::Query& destination)>;
struct ColumnPair {
    QString destination;
    QString source;
};
CopyRow copyColumns(QVector<ColumnPair> pairs);

// Edit or insert by key: the look-up statement (the text up to and including "=") runs with the
// source key bound as a parameter, converted to the destination key column's type; the row found
// is updated, else a new row is inserted with the key. Only the assigned columns are written.
class LookupWriter : public RowWriter {
  public:
    LookupWriter(db::Query& qryTeste, QString lookup, QString sourceKey, QString destinationKey,
                 CopyRow copy);
    void prepare() override;
    void stage(db::Query& source) override;
    void commit() override;
    QString sourceKey() const override { return sourceKey_; }

  private:
    db::Query& qryTeste_;
    QString lookup_;
    QString sourceKey_;
    QString destinationKey_;
    CopyRow copy_;
    db::Column keyColumn_;
};

}  // namespace imp
