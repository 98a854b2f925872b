#include "import/question.h"

#include <QCoreApplication>
#include <QLocale>

namespace imp {

namespace {

// The texts of this file, in the catalogue under the run's context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(imp::ImportRun)
};

}  // namespace

qint64 countTable(db::Query& q, const QString& table) {
    q.Close();
    q.SQL().SetText(QStringLiteral("select count(*) from ") +
                    q.connection().quoteIdentifier(table));
    q.Open();
    return q.valueAt(0, 0).toLongLong();
}

Question question(const ImportRun& run, db::Query& destinationLookup, const RowTarget& target,
                  bool emptying) {
    Question q{run.confirmation, {}, emptying};
    const QString table = target.table();
    qint64 rows = -1;
    const db::Connection& c = destinationLookup.connection();
    if (c.connected() && !c.lost()) {
        try {
            rows = countTable(destinationLookup, table);
        } catch (const std::exception&) {
            // The run will meet the same failure and say it.
        }
    }
    if (rows >= 0)
        //: Destino: tabela %1 (linhas agora: %2).
        q.details =
            Text::tr("Destination: table %1 (rows now: %2).").arg(table, QLocale().toString(rows));
    else
        //: Destino: tabela %1.
        q.details = Text::tr("Destination: table %1.").arg(table);
    q.details += QLatin1Char(' ');
    if (emptying)
        //: Ela será esvaziada antes da importação: todas as linhas que tem agora serão apagadas.
        q.details += Text::tr(
            "It will be emptied before the import: every row it holds now will be "
            "deleted.");
    else
        q.details += target.whenKept();
    return q;
}

}  // namespace imp
