#pragma once

#include <QHash>
#include <atomic>
#include <memory>

#include "connection.h"
#include "encryption.h"
#include "lrucache.h"

namespace db {

class MysqlLink;
class MysqlStatement;

// The destination connection: a MariaDB (or MySQL) server through its client library. The link
// and its session are MysqlLink's (TCP to the profile's port, timeouts, utf8mb4, strict sql_mode,
// the machine's time zone, encryption); each statement text is prepared on the server once and
// kept while it is among the most recently used, and results are read whole when the statement
// runs (a run's look-ups are small; a grid wants its rows whole). Statements commit one by one
// unless a transaction is open.
class MysqlConnection : public Connection {
  public:
    MysqlConnection(QString name, Profile profile, QString password, Encryption encryption = {});
    ~MysqlConnection() override;

    std::unique_ptr<Cursor> openCursor(const Statement& st) override;
    std::unique_ptr<Cursor> execute(const Statement& st) override;
    QStringList primaryKey(const QString& table) override;
    QString quoteIdentifier(const QString& id) const override;
    qint64 sessionId() const override { return session_.load(); }
    qint64 packetLimit() const override;
    void endSession(qint64 id, int seconds) override;
    void forgetPrepared() override;

    // How many prepared statements a connection keeps.
    static constexpr int kPreparedKept = 200;

  protected:
    void doConnect() override;
    void doDisconnect() override;
    void doBegin() override;
    void doCommit() override;
    void doRollback() override;
    bool doPing() override;
    void setOptions(const QString&, const Encryption& encryption) override {
        encryption_ = encryption;
    }

  private:
    // The outcome of a statement run on the server, its prepared form made on first use.
    struct Ran;
    Ran run(const Statement& st);  // through the call gate
    Ran runOnLink(const Statement& st);
    // How long the client waits for any answer.
    int answerLimit() const;

    Encryption encryption_;
    std::shared_ptr<MysqlLink> link_;
    // The link's socket while it is open (-1 otherwise): a cancel shuts it down under the call.
    std::atomic<int> socket_{-1};
    // The link's session on the server (0 while closed): a cancel ends it there too.
    std::atomic<qint64> session_{0};
    // After a cancel: ends the session the cancelled call ran in, from a link of its own, so that
    // its statement and locks do not outlive it on the server.
    void endCancelledSession();
    // Statements run on the caller's thread, driven without blocking; the login on one of its own.
    std::unique_ptr<CallThread> calls_;
    LruCache<MysqlStatement> prepared_;
    QHash<QString, QStringList> keys_;
};

}  // namespace db
