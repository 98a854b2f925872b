#pragma once

#include <memory>

#include "connection.h"
#include "settings.h"

namespace db {

// The two connections of the tool, with their start profiles and the site settings applied.
std::unique_ptr<Connection> makeZelvan();  // "InterBase", localhost, C:\bkp\caldrin\CAIXA.fdb
std::unique_ptr<Connection> makeMirova();  // "MySQL", localhost, beleza
// One of them with these settings, to that server and database (a test of settings not saved).
std::unique_ptr<Connection> makeConnection(Side side, const SiteSettings& s, const QString& server,
                                           const QString& database);

}  // namespace db
