#pragma once

#include <QString>
#include <QStringList>

#include "connection.h"
#include "encryption.h"

struct st_mysql;

namespace db {

// A logged-in link to a MariaDB server, set up for this program's statements: always over TCP to
// the profile's port (a server named "localhost" does not mean the default socket, which may
// belong to another server), the profile's timeouts, utf8mb4, the session checked as
// mysql_session.h asks, no reconnection behind the program's back, changed rows counted as
// changed (an UPDATE that changes nothing counts 0). Encrypted as `encryption` says: when the
// server offers it, or required with the server's certificate verified (refused otherwise).
class MysqlLink {
  public:
    // Logs in; throws DbError with the reason.
    MysqlLink(const Profile& profile, const QString& password, const Encryption& encryption);
    ~MysqlLink();  // logs out
    MysqlLink(const MysqlLink&) = delete;
    MysqlLink& operator=(const MysqlLink&) = delete;

    st_mysql* handle() const { return mysql_; }
    // Runs a statement without parameters or rows; a server that takes longer than
    // `answerLimitS` to answer has stopped answering. Throws DbError.
    void exec(const QString& sql, int answerLimitS);
    // The first row of a statement's result, as text (null as a null QString); throws DbError.
    QStringList firstRow(const QString& sql, int answerLimitS);
    // Whether the server still answers on this link (never logs in again).
    bool ping();
    // The server's number for this link's session.
    qint64 sessionId() const;
    // The server's max_allowed_packet, read at login.
    qint64 packetLimit() const { return packetLimit_; }

  private:
    void setUpSession(int answerLimitS);
    [[noreturn]] void fail(qint64 elapsedMs, int answerLimitS);
    st_mysql* mysql_ = nullptr;
    qint64 packetLimit_ = 0;
};

}  // namespace db
