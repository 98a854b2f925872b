#pragma once

#include <QByteArray>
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

// The summaries as one JSON document for scripts:
//   {"exit_status": 0, "trial": false, "journal": {"text": ..., "table": ...},
//    "runs": [{"action": "clients", "caption": "IMPORTAR CLIENTES", "table": "cadcliente",
//              "trial": false, "read": 14, "inserted": 10, "updated": 4, "unchanged": 0,
//              "stored_again": 0, "phones_rewritten": 14, "cities_filled": 0,
//              "dates_filled": 0, "listed": 0, "emptied_rows": null, "elapsed_ms": 120,
//              "ended": true, "stopped": false, "error": null}, ...]}
// "emptied_rows" is the rows the table held before it was emptied, null when it was not; "error"
// the sentence of the error that stopped the run.
QByteArray summariesJson(const QVector<RunOutcome>& runs, int exitStatus, bool trial,
                         const QString& journalText, const QString& journalTable);

}  // namespace console
