/*
 * Builds the tool's connections: each factory turns site settings into a Profile with a provider
 * name, server and database, then hands the password and backend options to a Firebird or MySQL
 * connection. makeZelvan and makeMirova read their own side's settings and use a fixed server and
 * database; makeConnection takes settings and an address from its caller.
 */
#include "connections.h"

#include "firebird.h"
#include "mysql.h"
#include "settings.h"

namespace db {

std::unique_ptr<Connection> makeZelvan() {
    const SiteSettings s = zelvanSettings();
    const Profile p = profileFrom(s, QStringLiteral("InterBase"), QStringLiteral("localhost"),
                                  QStringLiteral("C:\\bkp\\caldrin\\CAIXA.fdb"));
    return std::make_unique<FirebirdConnection>(QStringLiteral("Zelvan"), p, s.password, s.codepage,
                                                s.encryption.mode);
}

std::unique_ptr<Connection> makeConnection(Side side, const SiteSettings& s, const QString& server,
                                           const QString& database) {
    // Only Side::Zelvan gets the Firebird backend; any other side falls through to MySQL, which is
    // given the whole encryption settings instead of only their mode.
    if (side == Side::Zelvan)
        return std::make_unique<FirebirdConnection>(
            sectionOf(side), profileFrom(s, QStringLiteral("InterBase"), server, database),
            s.password, s.codepage, s.encryption.mode);
    return std::make_unique<MysqlConnection>(
        sectionOf(side), profileFrom(s, QStringLiteral("MySQL"), server, database), s.password,
        s.encryption);
}

std::unique_ptr<Connection> makeMirova() {
    const SiteSettings s = mirovaSettings();
    const Profile p = profileFrom(s, QStringLiteral("MySQL"), QStringLiteral("localhost"),
                                  QStringLiteral("beleza"));
    return std::make_unique<MysqlConnection>(QStringLiteral("Mirova"), p, s.password, s.encryption);
}

}  // namespace db
