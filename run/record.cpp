#include "run/record.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLocale>

#include "platform/db/connection.h"
#include "run/count.h"
#include "run/journal.h"

namespace run {

namespace {

// The texts of this file, in the catalogue under one context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(run::RunRecord)
};

// The words of the journal, looked up once: a run tells one of them for every row.
struct Words {
    QString inserted, updated, unchanged, storedAgain, changed, emptying, emptied, statement,
        failed, stopped, yes, no, committing, committed, rolledBack, inDoubt;
    QString rowInserted, rowUpdated, rowUnchanged, rowStoredAgain;

    static const Words& get() {
        static const Words w = [] {
            Words w;
            //: inserida
            w.inserted = Text::tr("inserted");
            //: atualizada
            w.updated = Text::tr("updated");
            //: inalterada
            w.unchanged = Text::tr("unchanged");
            //: regravada
            w.storedAgain = Text::tr("stored again");
            //: alterada
            w.changed = Text::tr("changed");
            //: esvaziando
            w.emptying = Text::tr("emptying");
            //: esvaziada
            w.emptied = Text::tr("emptied");
            //: confirmando
            w.committing = Text::tr("committing");
            //: confirmado
            w.committed = Text::tr("committed");
            //: desfeito
            w.rolledBack = Text::tr("rolled back");
            //: em dúvida
            w.inDoubt = Text::tr("in doubt");
            //: instrução
            w.statement = Text::tr("statement");
            //: erro
            w.failed = Text::tr("error");
            //: interrompida
            w.stopped = Text::tr("stopped");
            //: S
            w.yes = Text::tr("Y");
            //: N
            w.no = Text::tr("N");
            //: Linha %1, chave %2: inserida.
            w.rowInserted = Text::tr("Row %1, key %2: inserted.");
            //: Linha %1, chave %2: atualizada.
            w.rowUpdated = Text::tr("Row %1, key %2: updated.");
            //: Linha %1, chave %2: já estava assim, nada mudou.
            w.rowUnchanged = Text::tr("Row %1, key %2: already so, nothing changed.");
            //: Linha %1, chave %2: recusada com essa chave; gravada de novo com a chave %3.
            w.rowStoredAgain = Text::tr(
                "Row %1, key %2: refused under that key; stored again under "
                "key %3.");
            return w;
        }();
        return w;
    }
};

// A value as the text journal shows it: in quotes, or NULL.
QString shown(const QString& value) {
    if (value.isNull()) return QStringLiteral("NULL");
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString number(qint64 n) {
    return QLocale().toString(n);
}

QString kindName(RunKind kind) {
    switch (kind) {
        case RunKind::Import:
        case RunKind::ProductImport:
        case RunKind::ClientImport:
        case RunKind::SupplierImport:
            //: importação
            return Text::tr("import");
        case RunKind::PriceComparison:
        case RunKind::StockComparison:
            //: comparação
            return Text::tr("comparison");
        case RunKind::GridEdit:
            //: edição na grade
            return Text::tr("grid edit");
    }
    return {};
}

}  // namespace

Ledger& noLedger() {
    static Ledger none;
    return none;
}

QString describeConnection(const db::Connection& connection) {
    const db::Profile& p = connection.profile();
    //: %1 (servidor %2, porta %3, banco %4, usuário %5)
    return Text::tr("%1 (server %2, port %3, database %4, user %5)")
        .arg(connection.name(), p.server,
             p.port > 0 ? QString::number(p.port) : QStringLiteral("-"), p.database, p.username);
}

QString Summary::counts() const {
    QStringList parts;
    const auto add = [&parts](const QString& label, qint64 n) { parts << label.arg(number(n)); };
    const bool comparison =
        info.kind == RunKind::PriceComparison || info.kind == RunKind::StockComparison;
    //: Lidas: %1
    add(Text::tr("Read: %1"), read);
    if (comparison) {
        //: Diferenças listadas: %1
        add(Text::tr("Differences listed: %1"), listed);
        //: Datas de última venda gravadas: %1
        if (info.kind == RunKind::StockComparison)
            add(Text::tr("Last-sale dates written: %1"), datesFilled);
    } else {
        //: Inseridas: %1
        add(Text::tr("Inserted: %1"), inserted);
        //: Atualizadas: %1
        add(Text::tr("Updated: %1"), updated);
        //: Inalteradas: %1
        add(Text::tr("Unchanged: %1"), unchanged);
        //: Regravadas com nova chave: %1
        if (info.kind == RunKind::ProductImport || storedAgain > 0)
            add(Text::tr("Stored again under a new key: %1"), storedAgain);
        //: Telefones reescritos: %1
        if (info.kind == RunKind::ClientImport)
            add(Text::tr("Phones rewritten: %1"), phonesRewritten);
        //: Cidades preenchidas: %1
        if (info.kind == RunKind::SupplierImport) add(Text::tr("Cities filled: %1"), citiesFilled);
    }
    //: Tempo: %1 s
    parts << Text::tr("Time: %1 s").arg(QLocale().toString(double(elapsedMs) / 1000.0, 'f', 1));
    return parts.join(QStringLiteral(" · "));
}

QString Summary::text() const {
    QString head;
    if (info.trial)
        //: SIMULAÇÃO (nada foi gravado):
        head = Text::tr("TRIAL (nothing was written):") + QLatin1Char(' ');
    if (emptiedRows >= 0)
        //: %1 esvaziada (linhas antes: %2).
        head += Text::tr("%1 emptied (rows before: %2).").arg(info.table, number(emptiedRows)) +
                QLatin1Char(' ');
    QString end;
    if (!error.isEmpty())
        //: Parou com erro: %1
        end = Text::tr("Stopped by an error: %1").arg(error);
    else if (stopped)
        //: Interrompida entre duas linhas.
        end = Text::tr("Stopped between two rows.");
    QString where;
    if (!journalProblem.isEmpty())
        where = journalProblem;
    else if (!journalPath.isEmpty())
        //: Diário: %1
        where = Text::tr("Journal: %1").arg(QDir::toNativeSeparators(journalPath));
    QStringList lines{head + counts()};
    if (!end.isEmpty()) lines << end;
    if (!where.isEmpty()) lines << where;
    return lines.join(QLatin1Char('\n'));
}

RunRecord::RunRecord(Journal* journal, RunInfo info) : journal_(journal) {
    summary_.info = std::move(info);
    clock_.start();
    if (journal_) summary_.journalPath = journal_->textPath();
}

bool RunRecord::keeping() {
    if (!journal_) return false;
    if (summary_.runNumber > 0) return true;
    // The heading is written with the first thing the run tells: a run the operator declined
    // leaves nothing.
    summary_.runNumber = journal_->nextRunNumber();
    const RunInfo& i = summary_.info;
    //: === Execução %1 · %2 · %3 %4 → %5
    journal_->text(Text::tr("=== Run %1 · %2 · %3 %4 → %5")
                       .arg(QString::number(summary_.runNumber),
                            QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
                            kindName(i.kind), i.action, i.table));
    if (i.trial)
        //: SIMULAÇÃO: tudo o que segue foi feito em cópias temporárias das tabelas, só desta sessão, descartadas ao final; o destino ficou como estava.
        journal_->text(
            Text::tr("TRIAL: everything below was done on temporary copies of the tables, "
                     "private to this session and dropped at the end; the destination was left "
                     "as it was."));
    //: Origem: %1
    if (!i.source.isEmpty()) journal_->text(Text::tr("Source: %1").arg(i.source));
    //: Destino: %1
    if (!i.destination.isEmpty()) journal_->text(Text::tr("Destination: %1").arg(i.destination));
    return true;
}

void RunRecord::discard() {
    closed_ = true;
}

RunRecord::~RunRecord() {
    if (!closed_) {
        if (summary_.error.isEmpty()) summary_.stopped = true;
        close();
    }
}

void RunRecord::tableRow(const QString& rowNo, const QString& key, const QString& result,
                         const QString& newKey, const QString& column, const QString& before,
                         const QString& after, const QString& message, const QString& table) {
    const Words& w = Words::get();
    journal_->row({QString::number(summary_.runNumber), summary_.info.trial ? w.yes : w.no,
                   summary_.info.action, table.isNull() ? summary_.info.table : table, rowNo, key,
                   result, newKey, column, before, after, message});
}

void RunRecord::emptying(const QString& table, qint64 rowsBefore) {
    if (!keeping()) return;
    //: A tabela %1 vai ser esvaziada (linhas antes: %2).
    journal_->text(Text::tr("Table %1 is about to be emptied (rows before: %2).")
                       .arg(table, number(rowsBefore)));
    tableRow({}, {}, Words::get().emptying, {}, {}, QString::number(rowsBefore), {}, {}, table);
    journal_->sync();
}

void RunRecord::batchTold() {
    batching_ = true;
    batch_ = Summary();
}

void RunRecord::batchLine(const QString& word, const QString& sentence) {
    if (!keeping()) return;
    journal_->text(sentence);
    tableRow(batchRows_, {}, word);
}

void RunRecord::committing(const QString& rows) {
    batchRows_ = rows;
    //: Efetivando no destino as linhas %1…
    batchLine(Words::get().committing,
              Text::tr("Committing rows %1 to the destination…").arg(rows));
    // On disk before the server is asked: after a crash the journal holds every row the
    // destination may hold, marked so until the commit is confirmed.
    if (journal_) journal_->sync();
}

void RunRecord::committed(const QString& how) {
    batching_ = false;
    summary_.read += batch_.read;
    summary_.inserted += batch_.inserted;
    summary_.updated += batch_.updated;
    summary_.unchanged += batch_.unchanged;
    summary_.storedAgain += batch_.storedAgain;
    summary_.phonesRewritten += batch_.phonesRewritten;
    summary_.citiesFilled += batch_.citiesFilled;
    summary_.datesFilled += batch_.datesFilled;
    //: Linhas %1 efetivadas no destino.
    QString text = Text::tr("Rows %1 committed to the destination.").arg(batchRows_);
    if (!how.isEmpty()) text += QLatin1Char(' ') + how;
    batchLine(Words::get().committed, text);
}

void RunRecord::rolledBack(const QString& why) {
    batching_ = false;
    //: O destino desfez as linhas %1: elas não foram gravadas.
    QString text =
        Text::tr("The destination took rows %1 back: they were not written.").arg(batchRows_);
    if (!why.isEmpty()) text += QLatin1Char(' ') + why;
    batchLine(Words::get().rolledBack, text);
}

void RunRecord::inDoubt(const QString& why) {
    batching_ = false;
    //: Não foi possível saber se as linhas %1 foram gravadas: %2
    batchLine(Words::get().inDoubt,
              Text::tr("Whether rows %1 were written could not be told: %2").arg(batchRows_, why));
    if (journal_) journal_->sync();
}

void RunRecord::emptied(const QString& table, qint64 rowsBefore) {
    summary_.emptiedRows = rowsBefore;
    if (!keeping()) return;
    //: Tabela %1 esvaziada (linhas antes: %2).
    journal_->text(Text::tr("Table %1 emptied (rows before: %2).").arg(table, number(rowsBefore)));
    tableRow({}, {}, Words::get().emptied, {}, {}, QString::number(rowsBefore), QStringLiteral("0"),
             {}, table);
}

void RunRecord::row(int recNo, int total, const QString& key, RowResult result,
                    const QString& newKey) {
    Summary& tally = this->tally();
    ++tally.read;
    const Words& w = Words::get();
    const QString* word = nullptr;
    const QString* line = nullptr;
    switch (result) {
        case RowResult::Inserted:
            ++tally.inserted;
            word = &w.inserted;
            line = &w.rowInserted;
            break;
        case RowResult::Updated:
            ++tally.updated;
            word = &w.updated;
            line = &w.rowUpdated;
            break;
        case RowResult::Unchanged:
            ++tally.unchanged;
            word = &w.unchanged;
            line = &w.rowUnchanged;
            break;
        case RowResult::StoredAgain:
            ++tally.storedAgain;
            word = &w.storedAgain;
            line = &w.rowStoredAgain;
            break;
    }
    if (!keeping()) return;
    const QString rowNo = counterText(recNo, total);
    QString text = line->arg(rowNo, shown(key));
    if (result == RowResult::StoredAgain) text = text.arg(newKey);
    journal_->text(text);
    tableRow(rowNo, key, *word, newKey);
}

void RunRecord::changed(const QString& table, const QString& key, const QString& column,
                        const QString& before, const QString& after) {
    switch (summary_.info.kind) {
        case RunKind::ClientImport:
            ++tally().phonesRewritten;
            break;
        case RunKind::SupplierImport:
            ++tally().citiesFilled;
            break;
        case RunKind::StockComparison:
            ++tally().datesFilled;
            break;
        default:
            break;
    }
    if (!keeping()) return;
    //: %1, chave %2: %3 de %4 para %5.
    journal_->text(Text::tr("%1, key %2: %3 from %4 to %5.")
                       .arg(table, shown(key), column, shown(before), shown(after)));
    tableRow({}, key, Words::get().changed, {}, column, before, after, {}, table);
}

void RunRecord::statement(const QString& what, qint64 rows) {
    if (!keeping()) return;
    //: %1 (linhas alteradas: %2)
    journal_->text(Text::tr("%1 (rows changed: %2)").arg(what, number(rows)));
    tableRow({}, {}, Words::get().statement, {}, {}, {}, QString::number(rows), what);
}

void RunRecord::listed(int count) {
    summary_.listed = count;
}

void RunRecord::compared(int, int) {
    ++summary_.read;
}

void RunRecord::failed(const QString& message, int recNo, int total, const QString& key) {
    summary_.error = message;
    if (!keeping()) return;
    const QString rowNo = recNo > 0 ? counterText(recNo, total) : QString();
    //: Erro: %1
    journal_->text(Text::tr("Error: %1").arg(message));
    tableRow(rowNo, key, Words::get().failed, {}, {}, {}, {}, message);
}

void RunRecord::stoppedByOperator() {
    summary_.stopped = true;
}

const Summary& RunRecord::finish() {
    if (!closed_) {
        summary_.ended = summary_.error.isEmpty() && !summary_.stopped;
        close();
    }
    return summary_;
}

void RunRecord::close() {
    closed_ = true;
    summary_.elapsedMs = clock_.elapsed();
    if (!keeping()) return;
    if (summary_.stopped) {
        if (summary_.info.trial)
            //: Interrompida entre duas linhas; como é uma simulação, tudo foi desfeito.
            journal_->text(
                Text::tr("Stopped between two rows; as it is a trial, everything was "
                         "rolled back."));
        else
            //: Interrompida entre duas linhas: as linhas acima foram gravadas, nenhuma depois delas.
            journal_->text(
                Text::tr("Stopped between two rows: the rows above were written, none "
                         "after them."));
        tableRow({}, {}, Words::get().stopped);
    } else if (!summary_.error.isEmpty() && summary_.info.trial) {
        //: Esse é o primeiro erro que a importação de verdade encontraria; como é uma simulação, tudo foi desfeito.
        journal_->text(
            Text::tr("That is the first error the real run would meet; as it is a "
                     "trial, everything was rolled back."));
    }
    //: Resumo: %1
    if (summary_.info.kind != RunKind::GridEdit)
        journal_->text(Text::tr("Summary: %1").arg(summary_.counts()));
    journal_->text(QString());
    journal_->sync();
    summary_.journalProblem = journal_->problem();
}

}  // namespace run
