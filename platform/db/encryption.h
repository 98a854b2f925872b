#pragma once

#include <QString>

namespace db {

// Whether a connection encrypts its link to the server. A shop's network is not always its own:
// an encrypted link keeps passwords and rows from whoever else listens on it.
struct Encryption {
    enum class Mode {
        Disabled,  // never encrypted
        Enabled,   // encrypted when the server offers it, in the clear when it does not
        Required   // encrypted, and the server proven to be the one named (MariaDB: its
                   // certificate verified); refused otherwise
    };
    Mode mode = Mode::Enabled;
    // MariaDB: the certificate authority the server's certificate must come from, as a file of
    // PEM certificates; empty for the system's authorities.
    QString caFile;
};

}  // namespace db
