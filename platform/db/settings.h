#pragma once

#include <QString>

#include "connection.h"
#include "encryption.h"

namespace db {

// Connection settings that are not on the window: read from the settings file in the user's
// configuration folder (sections "Zelvan" and "Mirova"), overridden by the environment
// (ZELVAN_USER, ZELVAN_PASSWORD, ZELVAN_PORT, ZELVAN_CODEPAGE, ZELVAN_CONNECT_TIMEOUT,
// ZELVAN_READ_TIMEOUT, ZELVAN_WRITE_TIMEOUT, and the same with MIROVA_ but for the code page).
// Encryption of the link: ZELVAN_WIRE_CRYPT (key wire_crypt) and MIROVA_TLS (key tls), each
// required, enabled or disabled (default enabled), and MIROVA_TLS_CA (key tls_ca), the file of
// the authority that signs the MariaDB server's certificate.
// The password is never shown, logged or put into an error text.
struct SiteSettings {
    QString user;
    QString password;
    int port = 0;
    QString codepage;  // Firebird only: how text in charset NONE is decoded
    Timeouts timeouts;
    Encryption encryption;
    // The first setting that cannot be used, naming it and where it came from; connecting with
    // these settings fails with this text.
    QString problem;
};

SiteSettings zelvanSettings();  // defaults SYSDBA / masterkey / 3050 / WIN1252
SiteSettings mirovaSettings();  // defaults root / empty / 3306
QString settingsFilePath();

// A profile for a connection with these settings (port, user, timeouts, any problem).
Profile profileFrom(const SiteSettings& s, QString providerName, QString server, QString database);

}  // namespace db
