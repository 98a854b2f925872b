#pragma once

#include <QElapsedTimer>
#include <QString>

#include "run/ledger.h"

namespace db {
class Connection;
}

namespace run {

class Journal;

// Which counts a run's summary shows.
enum class RunKind {
    Import,           // read, inserted, updated, unchanged
    ProductImport,    // and stored again under a new key
    ClientImport,     // and phones rewritten
    SupplierImport,   // and cities filled
    PriceComparison,  // read, differences listed
    StockComparison,  // and last-sale dates filled
    GridEdit,         // a row changed from a source grid
};

// What one run is, as its record names it.
struct RunInfo {
    RunKind kind = RunKind::Import;
    QString action;  // what the operator pressed: "IMPORTAR CLIENTES"
    QString table;   // the destination table it writes
    bool trial = false;
    QString source;       // describeConnection() of each side
    QString destination;  //
};

// The server, port, database and user of a connection, never its password:
// "Mirova (servidor localhost, porta 3306, banco beleza, usuário root)".
QString describeConnection(const db::Connection& connection);

// What a run did, counted as it went.
struct Summary {
    RunInfo info;
    int runNumber = 0;
    qint64 read = 0;
    qint64 inserted = 0;
    qint64 updated = 0;
    qint64 unchanged = 0;
    qint64 storedAgain = 0;
    qint64 phonesRewritten = 0;
    qint64 citiesFilled = 0;
    qint64 datesFilled = 0;
    qint64 listed = 0;
    qint64 emptiedRows = -1;  // the rows the table held before it was emptied; -1: not emptied
    qint64 elapsedMs = 0;
    QString error;         // the error that stopped it
    bool stopped = false;  // stopped by the operator (or a signal) between two rows
    bool ended = false;    // ran to its end
    QString journalPath;   // where its record is; empty when none is kept
    QString journalProblem;

    // One line for the window: "Lidas: 14 · Inseridas: 10 · … · Tempo: 0,4 s".
    QString counts() const;
    // Everything: the counts, how it ended, and where the journal is.
    QString text() const;
};

// The record of one run: counts what the run tells (its summary) and keeps it in the session's
// journal, if there is one. finish() ends a run that ran to its end; a record destroyed before
// that says how the run ended (failed, or stopped between two rows).
class RunRecord : public Ledger {
  public:
    RunRecord(Journal* journal, RunInfo info);
    ~RunRecord() override;
    RunRecord(const RunRecord&) = delete;
    RunRecord& operator=(const RunRecord&) = delete;

    void emptying(const QString& table, qint64 rowsBefore) override;
    void emptied(const QString& table, qint64 rowsBefore) override;
    void batchTold() override;
    void committing(const QString& rows) override;
    void committed(const QString& how = {}) override;
    void rolledBack(const QString& why = {}) override;
    void inDoubt(const QString& why) override;
    void row(int recNo, int total, const QString& key, RowResult result,
             const QString& newKey = {}) override;
    void changed(const QString& table, const QString& key, const QString& column,
                 const QString& before, const QString& after) override;
    void statement(const QString& what, qint64 rows) override;
    void listed(int count) override;
    void compared(int recNo, int total) override;
    void failed(const QString& message, int recNo, int total, const QString& key) override;

    // The operator (or a signal) stopped the run between two rows.
    void stoppedByOperator();
    // The run really starts now (its question answered): its time counts from here.
    void startClock() { clock_.start(); }
    // Ends the record; the summary is final from here on.
    const Summary& finish();
    // The operator declined the run and it did nothing: nothing is kept of it.
    void discard();
    const Summary& summary() const { return summary_; }

  private:
    void tableRow(const QString& rowNo, const QString& key, const QString& result,
                  const QString& newKey = {}, const QString& column = {},
                  const QString& before = {}, const QString& after = {},
                  const QString& message = {}, const QString& table = {});
    void close();
    // True when there is a journal to keep the record in (its heading then written).
    bool keeping();

    // Where a row's counts go: the summary, or, inside a batch, the batch's own until it is
    // committed.
    Summary& tally() { return batching_ ? batch_ : summary_; }
    // A batch's line: its marker word in the table, its sentence in the text.
    void batchLine(const QString& word, const QString& sentence);

    Journal* journal_;
    Summary summary_;
    Summary batch_;  // the counts of the batch being committed
    bool batching_ = false;
    QString batchRows_;
    QElapsedTimer clock_;
    bool closed_ = false;
};

}  // namespace run
