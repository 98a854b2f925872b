#include "mysql.h"

#include <mariadb/mysql.h>
#include <sys/socket.h>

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
      prepared_(kPreparedKept) {
    calls_ = std::make_unique<CallThread>(this->name(), [this] {
        // The blocked call reads end-of-file and fails as a lost link; the socket stays open
        // (and its number taken) until the link is closed.
        const int fd = socket_.load();
        if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
    });
    setCallThread(calls_.get());
}

MysqlConnection::~MysqlConnection() {
    if (connected()) disconnect();
    doDisconnect();
}

int MysqlConnection::answerLimit() const {
    return std::min(profile().timeouts.read, profile().timeouts.write);
}

void MysqlConnection::doConnect() {
    doDisconnect();
    // The login works on copies: given up, it goes on without this connection, and a link it
    // makes too late is closed where it was made.
    using Link = std::shared_ptr<MysqlLink>;
    link_ = calls_->runAbandonable<Link>(
        [profile = profile(), password = password_, encryption = encryption_] {
            return std::make_shared<MysqlLink>(profile, password, encryption);
        },
        [](Link& late) { late.reset(); });
    socket_.store(int(mysql_get_socket(link_->handle())));
}

void MysqlConnection::doDisconnect() {
    // Statements first: each is closed on the link it was prepared on.
    socket_.store(-1);
    prepared_.clear();
    keys_.clear();
    link_.reset();
}

MysqlConnection::Ran MysqlConnection::run(const Statement& st) {
    return calls_->runHere([&] { return runOnLink(st); });
}

MysqlConnection::Ran MysqlConnection::runOnLink(const Statement& st) {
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
    calls_->runHere([&] { link_->exec(QStringLiteral("START TRANSACTION"), answerLimit()); });
}

void MysqlConnection::doCommit() {
    calls_->runHere([&] { link_->exec(QStringLiteral("COMMIT"), answerLimit()); });
}

void MysqlConnection::doRollback() {
    calls_->runHere([&] { link_->exec(QStringLiteral("ROLLBACK"), answerLimit()); });
}

bool MysqlConnection::doPing() {
    return link_ && calls_->runHere([&] { return link_->ping(); });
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
