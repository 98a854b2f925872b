#include "mysql.h"

#include <algorithm>

#include "dberror.h"
#include "mysql_link.h"
#include "mysql_statement.h"

namespace db {

namespace {

// The rows of one execution, read whole; the columns are shared with the statement's (a run
// asks the same look-up once per row).
class MysqlRows : public RowsInMemory {
  public:
    MysqlRows(const QVector<Column>& columns, QVector<QVector<QVariant>> rows)
        : RowsInMemory(columns) {
        rows_ = std::move(rows);
    }
};

}  // namespace

struct MysqlConnection::Ran {
    MysqlStatement::Outcome outcome;
    QVector<Column> columns;
};

MysqlConnection::MysqlConnection(QString name, Profile profile, QString password,
                                 Encryption encryption)
    : Connection(std::move(name), std::move(profile), std::move(password)),
      encryption_(std::move(encryption)),
      prepared_(kPreparedKept) {}

MysqlConnection::~MysqlConnection() {
    if (connected()) disconnect();
    doDisconnect();
}

int MysqlConnection::answerLimit() const {
    return std::min(profile().timeouts.read, profile().timeouts.write);
}

void MysqlConnection::doConnect() {
    doDisconnect();
    link_ = std::make_unique<MysqlLink>(profile(), password_, encryption_);
}

void MysqlConnection::doDisconnect() {
    // Statements first: each is closed on the link it was prepared on.
    prepared_.clear();
    keys_.clear();
    link_.reset();
}

MysqlConnection::Ran MysqlConnection::run(const Statement& st) {
    MysqlStatement* s = prepared_.find(st.sql);
    if (!s)
        s = &prepared_.insert(
            st.sql, std::make_unique<MysqlStatement>(link_->handle(), st.sql, answerLimit()));
    try {
        Ran r{s->run(st.params, answerLimit()), {}};
        r.columns = s->columns();
        return r;
    } catch (const DbError&) {
        if (s->stale()) prepared_.remove(st.sql);
        throw;
    }
}

std::unique_ptr<Cursor> MysqlConnection::openCursor(const Statement& st) {
    return guarded([&]() -> std::unique_ptr<Cursor> {
        ensureConnected();
        return withStatement(st.sql, [&]() -> std::unique_ptr<Cursor> {
            Ran r = run(st);
            return std::make_unique<MysqlRows>(r.columns, std::move(r.outcome.rows));
        });
    });
}

std::unique_ptr<Cursor> MysqlConnection::execute(const Statement& st) {
    return guarded([&]() -> std::unique_ptr<Cursor> {
        lastChange_ = {};
        ensureConnected();
        return withStatement(st.sql, [&]() -> std::unique_ptr<Cursor> {
            Ran r = run(st);
            if (r.outcome.hasRows)
                return std::make_unique<MysqlRows>(r.columns, std::move(r.outcome.rows));
            lastChange_.rows = r.outcome.changedRows;
            if (r.outcome.insertId != 0) lastChange_.insertId = qlonglong(r.outcome.insertId);
            return nullptr;
        });
    });
}

void MysqlConnection::doBegin() {
    link_->exec(QStringLiteral("START TRANSACTION"), answerLimit());
}

void MysqlConnection::doCommit() {
    link_->exec(QStringLiteral("COMMIT"), answerLimit());
}

void MysqlConnection::doRollback() {
    link_->exec(QStringLiteral("ROLLBACK"), answerLimit());
}

QStringList MysqlConnection::primaryKey(const QString& table) {
    auto it = keys_.find(table);
    if (it != keys_.end()) return *it;
    static const QString kSql = QStringLiteral(
        "SELECT COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = "
        "DATABASE() AND TABLE_NAME = ? AND CONSTRAINT_NAME = 'PRIMARY' ORDER BY ORDINAL_POSITION");
    std::unique_ptr<Cursor> rows = openCursor(Statement{kSql, {table}});
    QStringList names;
    for (int r = 0; r < rows->fetchedRows(); ++r) names << rows->value(r, 0).toString();
    keys_.insert(table, names);
    return names;
}

QString MysqlConnection::quoteIdentifier(const QString& id) const {
    QString s = id;
    s.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + s + QLatin1Char('`');
}

}  // namespace db
