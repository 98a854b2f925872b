#pragma once

#include <QString>
#include <memory>

#include "platform/db/connection.h"

// The program's connections on the local test servers (scripts/servers.sh), or on a server of a
// test's own: the one place tests and benchmarks get them from.
namespace testbed {

// Where a MariaDB server listens and who logs in.
struct Server {
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;
    QString user;
    QString password;
};

// The shared destination server, from the site settings (MIROVA_PORT, MIROVA_USER,
// MIROVA_PASSWORD).
Server destinationServer();

// Connections named "Zelvan" and "Mirova" like the window's, with the site settings' timeouts and
// encryption, on server "localhost" (reached over TCP on the settings' port), not yet connected.
std::unique_ptr<db::Connection> zelvan(const QString& database);
std::unique_ptr<db::Connection> mirova(const QString& database);
// "Mirova" on another server, with the site settings' timeouts and encryption.
std::unique_ptr<db::Connection> mirova(const QString& database, const Server& server);

// The Firebird address of a database file on the local server ("localhost/3050:/path").
QString firebirdAddress(const QString& path);

}  // namespace testbed
