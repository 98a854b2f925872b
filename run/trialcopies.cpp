#include "run/trialcopies.h"

#include <QCoreApplication>

#include "platform/db/connection.h"

namespace run {

namespace {

QVariant firstValue(db::Connection& c, const QString& sql, const QVector<QVariant>& params = {}) {
    const std::unique_ptr<db::Cursor> rows = c.openCursor(db::Statement{sql, params});
    if (rows->fetchedRows() == 0 && !rows->fetchRow()) return {};
    return rows->value(0, 0);
}

void run(db::Connection& c, const QString& sql) {
    c.execute(db::Statement{sql, {}});
}

}  // namespace

TrialCopies::TrialCopies(db::Connection& destination) : destination_(destination) {
    keptBefore_ = destination_.sessionKept();
}

TrialCopies::~TrialCopies() {
    if (!covered_.isEmpty() && destination_.connected() && !destination_.lost()) {
        for (const QString& table : std::as_const(covered_)) {
            try {
                // TEMPORARY: only ever the copy, never the table it stands for.
                run(destination_, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") +
                                      destination_.quoteIdentifier(table));
            } catch (const std::exception&) {
                // The session goes, and its copies with it, when the connection closes.
            }
        }
        destination_.forgetPrepared();
    }
    destination_.keepSession(keptBefore_);
}

void TrialCopies::cover(const QString& table) {
    if (covered_.contains(table)) return;
    db::Connection& c = destination_;
    // A link found gone is made anew now, before anything lives in its session.
    if (covered_.isEmpty()) c.ensureConnected();
    c.keepSession(true);
    const QString name = c.quoteIdentifier(table);
    const QString copy = c.quoteIdentifier(QStringLiteral("ic_simulacao_") + table);
    // Read before the copy hides the table: where its automatic numbering stands, and the
    // columns a row can be given (a generated one cannot).
    const QVariant next =
        firstValue(c,
                   QStringLiteral("SELECT AUTO_INCREMENT FROM information_schema.TABLES "
                                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                   {table});
    const std::unique_ptr<db::Cursor> columns = c.openCursor(db::Statement{
        QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                       "DATABASE() AND TABLE_NAME = ? AND IS_GENERATED = 'NEVER' "
                       "ORDER BY ORDINAL_POSITION"),
        {table}});
    QStringList names;
    while (columns->fetchRow()) {
    }
    for (int r = 0; r < columns->fetchedRows(); ++r)
        names << c.quoteIdentifier(columns->value(r, 0).toString());
    if (names.isEmpty()) {
        //: A tabela %1 não está no banco de destino.
        throw db::DbError(db::ErrorKind::NotFound,
                          QCoreApplication::translate("TrialCopies",
                                                      "Table %1 is not in the destination "
                                                      "database")
                              .arg(table));
    }
    try {
        run(c, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + copy);
        run(c, QStringLiteral("CREATE TEMPORARY TABLE %1 LIKE %2").arg(copy, name));
        const QString list = names.join(QLatin1Char(','));
        run(c, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(copy, list, name));
        if (next.isValid() && !next.isNull())
            run(c, QStringLiteral("ALTER TABLE %1 AUTO_INCREMENT = %2")
                       .arg(copy)
                       .arg(next.toLongLong()));
        run(c, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(copy, name));
    } catch (db::DbError& e) {
        //: A simulação não começou: ela grava numa cópia temporária da tabela %1, e o servidor não deixou fazê-la (o usuário precisa do privilégio CREATE TEMPORARY TABLES). Nada foi gravado.
        e.setOutcome(
            QCoreApplication::translate(
                "TrialCopies",
                "The trial did not start: it writes a temporary copy of table %1, and the "
                "server did not let it be made (the user needs the CREATE TEMPORARY TABLES "
                "privilege). Nothing was written.")
                .arg(table));
        throw;
    }
    covered_ << table;
    // Statements prepared on the table are made again, on the copy.
    c.forgetPrepared();
}

}  // namespace run
