#include "import/question.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSet>
#include <memory>

#include "run/runstop.h"

namespace imp {

namespace {

// The texts of this file, in the catalogue under the run's context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(imp::ImportRun)
};

// Keys looked up per statement: a few hundred round trips for the largest shops.
constexpr int kKeysPerLookup = 1000;

// A walk over a large table lets the program's events run every few milliseconds, as a run does
// between rows: the window repaints and takes input, and a stop asked for meanwhile ends it.
class Breather {
  public:
    void operator()() {
        if (since_.isValid() && since_.elapsed() < kEveryMs) return;
        QCoreApplication::processEvents();
        runstop::checkpoint();
        since_.start();
    }

  private:
    static constexpr int kEveryMs = 10;
    QElapsedTimer since_;
};

// The keys of `keys` that `table` holds under `keyColumn`.
QSet<qlonglong> keysHeld(db::Connection& destination, const QString& table,
                         const QString& keyColumn, const QVector<qlonglong>& keys) {
    const QString column = destination.quoteIdentifier(keyColumn);
    QString sql = QStringLiteral("select ") + column + QStringLiteral(" from ") +
                  destination.quoteIdentifier(table) + QStringLiteral(" where ") + column +
                  QStringLiteral(" in (");
    db::Statement st;
    st.params.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        sql += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
        st.params << QVariant(keys[i]);
    }
    st.sql = sql + QLatin1Char(')');
    std::unique_ptr<db::Cursor> rows = destination.openCursor(st);
    QSet<qlonglong> held;
    for (int r = 0; r < rows->fetchedRows() || rows->fetchRow(); ++r)
        held.insert(rows->value(r, 0).toLongLong());
    return held;
}

}  // namespace

qint64 countTable(db::Query& q, const QString& table) {
    q.Close();
    q.SQL().SetText(QStringLiteral("select count(*) from ") +
                    q.connection().quoteIdentifier(table));
    q.Open();
    return q.valueAt(0, 0).toLongLong();
}

KeysThere keysAlreadyThere(db::Connection& source, const QString& sourceSql,
                           const QString& sourceKey, db::Connection& destination,
                           const QString& table) {
    KeysThere out;
    const QStringList primary = destination.primaryKey(table);
    if (primary.size() != 1) return out;
    Breather breathe;
    std::unique_ptr<db::Cursor> rows = source.openCursor({sourceSql, {}});
    int keyColumn = -1;
    for (int c = 0; c < rows->columns().size(); ++c)
        if (rows->columns()[c].name.compare(sourceKey, Qt::CaseInsensitive) == 0) keyColumn = c;
    if (keyColumn < 0) return out;

    // A part of the source's keys: each row's key (a key that repeats counts each time), and
    // the distinct ones, which are looked up.
    QVector<qlonglong> part;
    QSet<qlonglong> distinct;
    QVector<qlonglong> lookup;
    const auto settle = [&] {
        if (!lookup.isEmpty()) {
            const QSet<qlonglong> held = keysHeld(destination, table, primary[0], lookup);
            for (const qlonglong k : part) out.alreadyThere += held.contains(k);
        }
        part.clear();
        distinct.clear();
        lookup.clear();
    };
    for (int r = 0; rows->fetchRow(); ++r) {
        ++out.sourceRows;
        bool whole = false;
        const qlonglong key = rows->text(r, keyColumn).trimmed().toLongLong(&whole);
        if (whole) {
            part << key;
            if (!distinct.contains(key)) {
                distinct.insert(key);
                lookup << key;
            }
        }
        if (lookup.size() == kKeysPerLookup) {
            settle();
            breathe();
        }
        if ((r & 0xff) == 0xff) {
            // The rows walked are not needed again.
            rows->discardBefore(r + 1);
            breathe();
        }
    }
    settle();
    return out;
}

Question question(const ImportRun& run, db::Query& destinationLookup, const RowTarget& target,
                  bool emptying) {
    Question q{run.confirmation, {}, emptying};
    const QString table = target.table();
    qint64 rows = -1;
    db::Connection& c = destinationLookup.connection();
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
    if (emptying) {
        //: Ela será esvaziada antes da importação: todas as linhas que tem agora serão apagadas.
        q.details += Text::tr(
            "It will be emptied before the import: every row it holds now will be "
            "deleted.");
        return q;
    }
    q.details += target.whenKept();
    // A run whose rows are not looked up stores a row again under a new key when its key is
    // there already. Unless the table is known to be empty, that is what Return must not do.
    const bool storesAgain = run.ownTarget != nullptr;
    if (!storesAgain || rows == 0) return q;
    q.defaultNo = true;
    const db::Connection& s = run.source->connection();
    if (rows < 0 || !s.connected() || s.lost()) return q;
    try {
        const KeysThere there = keysAlreadyThere(run.source->connection(), run.source->SQL().Text(),
                                                 target.sourceKey(), c, table);
        if (there.sourceRows > 0)
            //: Linhas da origem cujo código já está lá: %1 de %2.
            q.details += QLatin1Char(' ') + Text::tr(
                                                "Source rows whose code is already there: "
                                                "%1 of %2.")
                                                .arg(QLocale().toString(there.alreadyThere),
                                                     QLocale().toString(there.sourceRows));
    } catch (const std::exception&) {
        // As for the count above.
    }
    return q;
}

}  // namespace imp
