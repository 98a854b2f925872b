#pragma once

#include "connection.h"

namespace db {

// The source connection: a Firebird/InterBase server reached through libfbclient directly.
// Attaches with lc_ctype NONE, so every text arrives as the stored bytes: columns declared with a
// charset are decoded by it, columns in charset NONE with `codepage` (a Firebird charset name
// such as WIN1252, ISO8859_1, UTF8).
// Server "localhost" (or any host) is reached over TCP on the profile's port.
class FirebirdConnection : public Connection {
  public:
    FirebirdConnection(QString name, Profile profile, QString password, QString codepage);
    ~FirebirdConnection() override;

    std::unique_ptr<Cursor> openCursor(const Statement& st) override;
    std::unique_ptr<Cursor> execute(const Statement& st) override;
    QStringList primaryKey(const QString& table) override;
    QString quoteIdentifier(const QString& id) const override;

  protected:
    void doConnect() override;
    void doDisconnect() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString codepage_;
};

}  // namespace db
