#pragma once

#include <QString>
#include <ostream>

// Readable QStrings in failure messages ("Açúcar", not a byte dump), for every test program.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
