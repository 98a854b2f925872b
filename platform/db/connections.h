#pragma once

#include <memory>

#include "connection.h"

namespace db {

// The two connections of the tool, with their start profiles and the site settings applied.
std::unique_ptr<Connection> makeZelvan();  // "InterBase", localhost, C:\bkp\caldrin\CAIXA.fdb
std::unique_ptr<Connection> makeMirova();  // "MySQL", localhost, beleza

}  // namespace db
