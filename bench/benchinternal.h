#pragma once

// What the parts of the benchmark library share among themselves.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace bench::internal {

// The Firebird address of a database file on the local server.
QString fbAddress(const QString& path);

// The mariadb client on the destination server (TCP, its port and user, utf8mb4), and an
// environment that hands it the password without putting it on the command line.
QStringList mariadbArgs();
QProcessEnvironment mariadbEnvironment();

// Windows-1252 bytes as text.
QString fromCp1252(const char* bytes, qsizetype n);

}  // namespace bench::internal
