#pragma once

#include <QString>

namespace db {

// Connection settings that are not on the window: read from the settings file in the user's
// configuration folder (sections "Zelvan" and "Mirova"), overridden by the environment
// (ZELVAN_USER, ZELVAN_PASSWORD, ZELVAN_PORT, ZELVAN_CODEPAGE, MIROVA_USER, MIROVA_PASSWORD,
// MIROVA_PORT). The password is never shown, logged or put into an error text.
struct SiteSettings {
    QString user;
    QString password;
    int port = 0;
    QString codepage;  // Firebird only: how text in charset NONE is decoded
};

SiteSettings zelvanSettings();  // defaults SYSDBA / masterkey / 3050 / WIN1252
SiteSettings mirovaSettings();  // defaults root / empty / 3306
QString settingsFilePath();

}  // namespace db
