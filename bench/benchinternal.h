#pragma once

// What the parts of the benchmark library share among themselves.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace bench::internal {

// Windows-1252 bytes as text.
QString fromCp1252(const char* bytes, qsizetype n);

}  // namespace bench::internal
