#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

#include "actions/steps.h"
#include "run/record.h"

namespace console {

// One run of a scripted migration as its summary tells it.
struct RunOutcome {
    actions::Step step;
    run::Summary summary;
};

// Where a side is, as the command said it (never a password).
struct SidePlace {
    QString server;
    int port = 0;
    QString database;
};

// What the document says of the whole command besides its runs.
struct CommandFacts {
    QString version;
    QDateTime startedAt;
    QDateTime endedAt;
    SidePlace zelvan;
    SidePlace mirova;
};

// The summaries as one JSON document for scripts:
//   {"version": "1.0.0", "started_at": "2025-03-01T09:30:00-03:00",
//    "ended_at": "2025-03-01T09:31:12-03:00",
//    "zelvan": {"server": "caixa", "port": 3050, "database": "C:\\bkp\\caldrin\\CAIXA.fdb"},
//    "mirova": {"server": "10.0.0.5", "port": 3306, "database": "beleza"},
//    "exit_status": 0, "trial": false, "journal": {"text": ..., "table": ...},
//    "runs": [{"action": "clients", "caption": "IMPORTAR CLIENTES", "table": "cadcliente",
//              "trial": false, "read": 14, "inserted": 10, "updated": 4, "unchanged": 0,
//              "stored_again": 0, "phones_rewritten": 14, "cities_filled": 0,
//              "dates_filled": 0, "listed": 0, "emptied_rows": null, "elapsed_ms": 120,
//              "ended": true, "stopped": false, "error": null}, ...]}
// "emptied_rows" is the rows the table held before it was emptied, null when it was not; "error"
// the sentence of the error that stopped the run.
QByteArray summariesJson(const CommandFacts& facts, const QVector<RunOutcome>& runs, int exitStatus,
                         bool trial, const QString& journalText, const QString& journalTable);

// ISO 8601 to the second with the offset from UTC always written out ("2025-03-01T09:30:00-03:00",
// "+00:00" rather than "Z").
QString isoWithOffset(const QDateTime& when);

}  // namespace console
