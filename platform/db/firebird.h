#pragma once

#include "connection.h"
#include "encryption.h"

namespace db {

// The source connection: a Firebird/InterBase server reached through libfbclient directly.
// Attaches with lc_ctype NONE, so every text arrives as the stored bytes: columns declared with a
// charset are decoded by it, columns in charset NONE with `codepage` (a Firebird charset name
// such as WIN1252, ISO8859_1, UTF8).
// Server "localhost" (or any host) is reached over TCP on the profile's port. The link is
// encrypted as `wireCrypt` says, where the server can (Firebird's wire encryption); a server
// whose own setting cannot meet it refuses the attachment.
// Its rows are written one statement at a time, each committed: it has no transactions to offer.
class FirebirdConnection : public Connection {
  public:
    FirebirdConnection(QString name, Profile profile, QString password, QString codepage,
                       Encryption::Mode wireCrypt = Encryption::Mode::Enabled);
    ~FirebirdConnection() override;

    std::unique_ptr<Cursor> openCursor(const Statement& st) override;
    std::unique_ptr<Cursor> execute(const Statement& st) override;
    QStringList primaryKey(const QString& table) override;
    QString quoteIdentifier(const QString& id) const override;

  protected:
    void doConnect() override;
    void doDisconnect() override;
    void doBegin() override;
    void doCommit() override;
    void doRollback() override;
    bool doPing() override;
    void setOptions(const QString& codepage, const Encryption& encryption) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString codepage_;
    Encryption::Mode wireCrypt_;
};

// Has the Firebird client library make its one-time set-up now, in which it takes SIGINT and
// SIGTERM for handlers of its own; it does not take them again. A program that handles them calls
// this before putting its own handlers in place, so that they hold through every login (one that
// hangs included), not only from the first completed one on. Talks to no server.
void prepareFirebirdClient();

}  // namespace db
