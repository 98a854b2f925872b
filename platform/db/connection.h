#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "cursor.h"

namespace db {

class Query;

// What the operator's site settings and the window give a connection.
struct Profile {
    QString providerName;  // "InterBase" or "MySQL"
    QString server;
    QString database;
    int port = 0;
    QString username;
};

// A statement ready to run: '?' markers in place of the named parameters, values in their order.
struct Statement {
    QString sql;
    QVector<QVariant> params;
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

    bool connected() const { return connected_; }
    // Logs in; on failure stays closed and throws DbError with the server's reason.
    void connect();
    // Closes every query on this connection, logs out, then the after-disconnect event.
    // Nothing happens (and no event) when already closed.
    void disconnect();
    void ensureConnected() {
        if (!connected_) connect();
    }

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

    void attach(Query* q);
    void detach(Query* q);

  protected:
    virtual void doConnect() = 0;     // throws DbError
    virtual void doDisconnect() = 0;  // never throws

  private:
    QString name_;
    Profile profile_;

  protected:
    QString password_;

  private:
    bool connected_ = false;
    QVector<Query*> queries_;
};

}  // namespace db
