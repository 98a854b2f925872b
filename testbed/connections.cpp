/*
 * Builds the harness's connection objects from the site settings. Each function reads its
 * settings, turns them into a profile with a fixed driver name and host, and returns an
 * unconnected connection that the caller owns. The overload taking a Server replaces the profile's
 * host, port and user, and uses the server's password instead of the settings' one.
 */
#include "connections.h"

#include "platform/db/firebird.h"
#include "platform/db/mysql.h"
#include "platform/db/settings.h"

namespace testbed {

Server destinationServer() {
    // The password travels inside the Server, so a client made from it needs nothing more from the
    // settings.
    const db::SiteSettings s = db::mirovaSettings();
    Server server;
    server.port = s.port;
    server.user = s.user;
    server.password = s.password;
    return server;
}

std::unique_ptr<db::Connection> zelvan(const QString& database) {
    const db::SiteSettings s = db::zelvanSettings();
    const db::Profile profile =
        db::profileFrom(s, QStringLiteral("InterBase"), QStringLiteral("localhost"), database);
    return std::make_unique<db::FirebirdConnection>(QStringLiteral("Zelvan"), profile, s.password,
                                                    s.codepage, s.encryption.mode);
}

std::unique_ptr<db::Connection> mirova(const QString& database) {
    const db::SiteSettings s = db::mirovaSettings();
    const db::Profile profile =
        db::profileFrom(s, QStringLiteral("MySQL"), QStringLiteral("localhost"), database);
    return std::make_unique<db::MysqlConnection>(QStringLiteral("Mirova"), profile, s.password,
                                                 s.encryption);
}

std::unique_ptr<db::Connection> mirova(const QString& database, const Server& server) {
    const db::SiteSettings s = db::mirovaSettings();
    // The host comes from the Server here, unlike the other overload's fixed "localhost".
    db::Profile profile = db::profileFrom(s, QStringLiteral("MySQL"), server.host, database);
    profile.port = server.port;
    profile.username = server.user;
    return std::make_unique<db::MysqlConnection>(QStringLiteral("Mirova"), profile, server.password,
                                                 s.encryption);
}

QString firebirdAddress(const QString& path) {
    // The port goes before the path: port 3050 and path "/data/a.fdb" give
    // "localhost/3050:/data/a.fdb".
    return QStringLiteral("localhost/%1:%2").arg(db::zelvanSettings().port).arg(path);
}

}  // namespace testbed
