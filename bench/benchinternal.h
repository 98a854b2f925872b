#pragma once

// What the parts of the benchmark library share among themselves.

#include <QString>
#include <stdexcept>

namespace bench::internal {

[[noreturn]] inline void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// The Firebird address of a database file on the local server.
QString fbAddress(const QString& path);

// Windows-1252 bytes as text.
QString fromCp1252(const char* bytes, qsizetype n);

}  // namespace bench::internal
