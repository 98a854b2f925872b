#include "mysql.h"

#include <mariadb/mysql.h>
#include <mariadb/mysqld_error.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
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
        endCancelledSession();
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
    session_.store(link_->sessionId());
}

void MysqlConnection::doDisconnect() {
    // Statements first: each is closed on the link it was prepared on.
    socket_.store(-1);
    session_.store(0);
    prepared_.clear();
    keys_.clear();
    link_.reset();
}

MysqlConnection::Ran MysqlConnection::run(const Statement& st) {
    return calls_->runHere([&] { return runOnLink(st); });
}

namespace {

// An upper bound of the bytes a statement takes on its way to the server: its text and every
// value with what frames it. Exact only when the cheap bound is over `limit`.
qint64 statementBytes(const Statement& st, qint64 limit) {
    const auto bound = [&](bool exact) {
        qint64 n = 64 + qint64(st.sql.size()) * (exact ? 1 : 3);
        for (const QVariant& v : st.params) {
            n += 16;
            if (v.typeId() == QMetaType::QString) {
                const QString s = v.toString();
                n += exact ? qint64(s.toUtf8().size()) : qint64(s.size()) * 3;
            } else if (v.typeId() == QMetaType::QByteArray) {
                n += qint64(v.toByteArray().size());
            }
        }
        return n;
    };
    const qint64 rough = bound(false);
    return rough <= limit ? rough : bound(true);
}

}  // namespace

void MysqlConnection::forgetPrepared() {
    prepared_.clear();
}

qint64 MysqlConnection::packetLimit() const {
    return link_ ? link_->packetLimit() : 0;
}

MysqlConnection::Ran MysqlConnection::runOnLink(const Statement& st) {
    // A packet over the server's limit makes it drop the link, transaction and all: refused here,
    // the statement alone fails.
    if (const qint64 limit = link_->packetLimit(); limit > 0) {
        const qint64 bytes = statementBytes(st, limit);
        if (bytes > limit)
            //: O comando tem cerca de %1 bytes, e o servidor aceita no máximo %2 num comando (max_allowed_packet): um valor desta linha é grande demais para ele.
            throw DbError(ErrorKind::TooLarge,
                          QCoreApplication::translate(
                              "MySQL",
                              "The statement takes about %1 bytes, and the server takes at most %2 "
                              "in one statement (max_allowed_packet): a value of this row is too "
                              "large for it")
                              .arg(bytes)
                              .arg(limit));
    }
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

void MysqlConnection::endSession(qint64 id, int seconds) {
    if (id <= 0 || id == sessionId()) return;
    guarded([&] {
        ensureConnected();
        calls_->runHere([&] {
            try {
                link_->exec(QStringLiteral("KILL CONNECTION %1").arg(id), answerLimit());
            } catch (const DbError& e) {
                // Gone already.
                if (e.code() != ER_NO_SUCH_THREAD) throw;
            }
            // The server ends a session it was told to at its next look: wait until it has.
            const QString stillThere =
                QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1")
                    .arg(id);
            QElapsedTimer clock;
            clock.start();
            while (link_->firstRow(stillThere, answerLimit()).value(0) != QLatin1String("0")) {
                if (clock.elapsed() >= qint64(seconds) * 1000) {
                    //: A sessão %1 do servidor continua aberta %2 s depois de ser encerrada.
                    throw DbError(ErrorKind::Busy,
                                  QCoreApplication::translate(
                                      "MySQL",
                                      "Session %1 of the server is still open %2 s after "
                                      "it was ended")
                                      .arg(id)
                                      .arg(seconds));
                }
                QThread::msleep(20);
            }
        });
    });
}

void MysqlConnection::endCancelledSession() {
    const qint64 id = session_.load();
    if (id <= 0) return;
    // Its own link, its own thread: the cancelled one may wait on a server that does not answer,
    // and no wait here may outlive the connection's own time limits.
    Profile p = profile();
    p.timeouts.connect = std::min(p.timeouts.connect, answerLimit());
    p.timeouts.read = p.timeouts.write = answerLimit();
    runDetached([p, password = password_, encryption = encryption_, id] {
        MysqlLink link(p, password, encryption);
        link.exec(QStringLiteral("KILL CONNECTION %1").arg(id), p.timeouts.read);
    });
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
