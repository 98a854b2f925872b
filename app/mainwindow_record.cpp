// Every action that writes or compares runs as one recorded action: its record in the session's
// journal, its summary in the upper strip, and for a trial one transaction that is rolled back.
#include "app/mainwindow.h"
#include "app/runstop.h"
#include "app/summaryview.h"
#include "app/upperstrip.h"
#include "run/journal.h"
#include "run/record.h"
#include "run/trial.h"

void MainWindow::recorded(run::RunKind kind, const QString& action, const QString& table,
                          bool trial, const std::function<bool(run::Ledger&)>& body) {
    run::RunRecord record(run::Journal::session(),
                          {kind, action, table, trial, run::describeConnection(*source_),
                           run::describeConnection(*destination_)});
    const auto show = [&] { strip_->summary()->showSummary(record.finish()); };
    try {
        run::TrialTransaction transaction(*destination_, trial);
        if (!body(record)) {
            record.discard();
            return;
        }
    } catch (const runstop::Stopped&) {
        record.stoppedByOperator();
        show();
        throw;
    } catch (const db::DbError& e) {
        // The runs tell where they stopped; what failed around them is told here.
        if (record.summary().error.isEmpty()) record.failed(e.message(), 0, 0, {});
        show();
        throw;
    } catch (const std::exception& e) {
        if (record.summary().error.isEmpty()) record.failed(QString::fromUtf8(e.what()), 0, 0, {});
        show();
        throw;
    }
    show();
}
