#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "callthread.h"
#include "cursor.h"
#include "dberror.h"
#include "encryption.h"

namespace db {

// How long a connection waits for its server, in seconds: to log in, and for each answer while
// reading or writing. A server that does not answer in time ends the operation with an error.
struct Timeouts {
    int connect = 15;
    int read = 120;
    int write = 120;
};

// What the operator's site settings and the window give a connection.
struct Profile {
    QString providerName;  // "InterBase" or "MySQL"
    QString server;
    QString database;
    int port = 0;
    QString username;
    Timeouts timeouts;
    // Rows a run writes per transaction on this connection (MySQL only); 1 writes row by row,
    // each row committed on its own.
    int batchSize = 1;
    // A site setting that cannot be used (a port that is not a port, say): connecting fails with
    // this text instead of guessing.
    QString settingsProblem;
    // Where the settings came from, and whether there was no settings file (the defaults).
    QString settingsSource;
    bool settingsFileMissing = false;
    // Where each setting came from, by its key (none: the default).
    QMap<QString, SettingFrom> settingsFrom = {};
};

// A statement ready to run: '?' markers in place of the named parameters, values in their order.
struct Statement {
    QString sql;
    QVector<QVariant> params;
};

// What a connection tells the statements that hold results on it (the queries): it is closing,
// and their results go with it.
class ConnectionListener {
  public:
    virtual void connectionClosing() = 0;

  protected:
    ~ConnectionListener() = default;
};

// One connection to a database server. Any query operation on a closed connection connects it
// first (implicit connect), with the after-connect event as for an explicit one.
class Connection {
  public:
    Connection(QString name, Profile profile, QString password);
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& name() const { return name_; }
    const Profile& profile() const { return profile_; }
    void setServer(const QString& s) { profile_.server = s; }
    void setDatabase(const QString& d) { profile_.database = d; }
    void setPort(int p) { profile_.port = p; }
    void setBatchSize(int rows) { profile_.batchSize = rows; }

    bool connected() const { return connected_; }
    // While kept, the session on the server is never replaced: a link that went away fails the
    // next operation instead of logging in again (what lives only in the session, such as a
    // trial's temporary copies of tables, would be gone and the real tables met instead).
    void keepSession(bool keep) { keepSession_ = keep; }
    bool sessionKept() const { return keepSession_; }
    // One of its calls waits for the server (the window lets events through meanwhile): a second
    // operation on it would be refused.
    bool callInFlight() const { return calls_ && calls_->busy(); }
    // Logs in; on failure stays closed and throws DbError with the server's reason.
    void connect();
    // Closes every query on this connection, logs out, then the after-disconnect event.
    // Nothing happens (and no event) when already closed.
    void disconnect();
    // Connects when closed; a connection found lost is closed first, as a disconnect does.
    // A link left idle for a while is checked first (a server restarted meanwhile took it): one
    // found gone is made again, silently, with the profile's values, unless a transaction is open.
    void ensureConnected() {
        if (calls_ && calls_->busy()) calls_->refuse();
        if (lost_ || !connected_) {
            reconnect();
        } else {
            const qint64 now = steadyMs();
            if (now - lastUse_ >= idleCheckMs_) checkIdleLink();
            lastUse_ = now;
        }
    }
    // Logs in again after the link went away, waiting for the server at most `seconds` (the
    // profile's connect timeout when that is shorter). Throws DbError.
    void reconnectWithin(int seconds);

    // The server's number for this connection's session (0 when none, or the backend has none).
    virtual qint64 sessionId() const { return 0; }
    // The largest statement, in bytes, the server takes in one packet (0: no limit known).
    virtual qint64 packetLimit() const { return 0; }
    // Ends session `id` on the server from this connection's link (its statement, its locks and
    // its transaction go with it), and waits at most `seconds` until the server has let it go.
    // Throws DbError when it cannot be asked or the session outlives the wait.
    virtual void endSession(qint64 /*id*/, int /*seconds*/) {}
    // Prepared statements are made again on their next use (the tables their names meet changed).
    virtual void forgetPrepared() {}

    // How long a link may stay unused before the next operation checks it (tests set 0).
    void setIdleCheckAfter(int ms) { idleCheckMs_ = ms; }
    static constexpr int kIdleCheckMs = 1000;

    // What the last statement run by execute() changed: the rows it changed (an UPDATE that
    // changes nothing counts 0; -1 when the backend cannot tell) and the value an
    // auto-increment column took on an INSERT (invalid when none).
    struct Change {
        qint64 rows = -1;
        QVariant insertId;
    };
    const Change& lastChange() const { return lastChange_; }
    // From beginTransaction() until commit() or rollback(), statements are not committed one by
    // one. While a transaction is open, a lost link is never reconnected implicitly: the next
    // operation fails with the Lost kind (a trial run must never go on autocommitted).
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // A failure showed the server can no longer be reached through this connection. It still
    // counts as connected until a safe point closes it (closeIfLost) or the next operation
    // connects again; closing it in the middle of an operation would pull rows from under it.
    bool lost() const { return lost_; }
    // Closes a lost connection as disconnect() does (queries closed, after-disconnect event).
    void closeIfLost();

    // New site settings for the next login: closes the connection when open (as disconnect()
    // does), then takes the port, user, timeouts and settings notes of `settings`, the password,
    // and the backend's own options (the code page of text without a charset, the encryption).
    void resetSettings(const Profile& settings, const QString& password, const QString& codepage,
                       const Encryption& encryption);

    // Marks a failure as this connection's (its name, server, port and database), unless it is
    // marked already.
    void describe(DbError& e) const;

    // The text with the password masked wherever it appears (a short one where it stands alone).
    QString withoutPassword(QString text) const;

    std::function<void()> afterConnect;
    std::function<void()> afterDisconnect;

    // Backend operations; they connect implicitly.
    // Errors of a statement carry its text (DbError::statement()) and the server's message.
    // Runs a statement that returns rows; rows are fetched as the cursor is asked for them.
    virtual std::unique_ptr<Cursor> openCursor(const Statement& st) = 0;
    // Runs a statement and commits it; returns the rows it returns (or nullptr when none).
    virtual std::unique_ptr<Cursor> execute(const Statement& st) = 0;
    // The primary key columns of a table (empty when none or unknown).
    virtual QStringList primaryKey(const QString& table) = 0;
    // How an identifier is quoted in generated statements.
    virtual QString quoteIdentifier(const QString& id) const = 0;

    // The listeners told when the connection closes, in the order they came.
    void attach(ConnectionListener* listener);
    void detach(ConnectionListener* listener);

  protected:
    virtual void doConnect() = 0;     // throws DbError
    virtual void doDisconnect() = 0;  // never throws
    virtual void doBegin() = 0;       // each throws DbError
    virtual void doCommit() = 0;
    virtual void doRollback() = 0;
    // Whether the server still answers on the open link, cheaply; never throws.
    virtual bool doPing() = 0;
    // Takes the backend's own options; called while closed.
    virtual void setOptions(const QString& /*codepage*/, const Encryption& /*encryption*/) {}

    // Runs a backend operation; what it throws is marked as coming from this connection, and a
    // lost connection is noted.
    template <typename F>
    auto guarded(F&& operation) -> decltype(operation()) {
        try {
            return operation();
        } catch (DbError& e) {
            noteError(e);
            throw;
        }
    }
    void noteError(DbError& e);
    // The thread the backend's calls run on: operations asked for while one of its calls is on
    // its way are refused.
    void setCallThread(CallThread* calls);

  private:
    CallThread* calls_ = nullptr;
    QString name_;
    Profile profile_;

  protected:
    QString password_;
    Change lastChange_;
    bool inTransaction_ = false;

  private:
    void reconnect();
    void checkIdleLink();
    static qint64 steadyMs();
    qint64 lastUse_ = 0;
    int idleCheckMs_ = kIdleCheckMs;
    // Rolls back after a refused commit or rollback; a session that cannot is dropped.
    void dropTransaction() noexcept;
    bool connected_ = false;
    bool lost_ = false;
    bool keepSession_ = false;
    QVector<ConnectionListener*> listeners_;
};

}  // namespace db
