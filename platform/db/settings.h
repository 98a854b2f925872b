#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "connection.h"
#include "encryption.h"

namespace db {

// Rows per transaction when nothing says otherwise: on loopback a thousand rows per transaction
// wrote 2-3 times as fast as a commit per row, which waits for the server's disk every time.
constexpr int kDefaultBatchSize = 1000;
constexpr int kMaxBatchSize = 100000;

// Connection settings that are not on the window: read from the settings file in the user's
// configuration folder (sections "Zelvan" and "Mirova"), overridden by the environment
// (ZELVAN_USER, ZELVAN_PASSWORD, ZELVAN_PORT, ZELVAN_CODEPAGE, ZELVAN_CONNECT_TIMEOUT,
// ZELVAN_READ_TIMEOUT, ZELVAN_WRITE_TIMEOUT, and the same with MIROVA_ but for the code page).
// Encryption of the link: ZELVAN_WIRE_CRYPT (key wire_crypt) and MIROVA_TLS (key tls), each
// required, enabled or disabled (default enabled), and MIROVA_TLS_CA (key tls_ca), the file of
// the authority that signs the MariaDB server's certificate. MIROVA_BATCH_SIZE (key batch_size):
// the rows a run writes per transaction, 1 for row by row.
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
    int batchSize = kDefaultBatchSize;  // Mirova only
    // Where these settings came from (the file or the defaults, and the environment variables
    // that took precedence), for the details of a failure to log in.
    QString source;
    bool fileMissing = false;  // no settings file: the defaults, but for the environment
    // Where each value came from, by key; a key not here took its default.
    QMap<QString, SettingFrom> from;
};

enum class Side { Zelvan, Mirova };
// The section of the settings file ("Zelvan", "Mirova"), also the connection's name.
QString sectionOf(Side side);
// The keys of a side's section, in the order the file lists them.
QStringList settingKeys(Side side);
// The variable that overrides a key: "port" of Zelvan is ZELVAN_PORT.
QString environmentName(Side side, const QString& key);

// What of the settings file could not be used: its lines that are no setting, sections and keys
// this program does not know. One sentence naming the file and those lines (the rest of the file
// is used as it stands); empty when every line is understood or there is no file.
QString settingsFileNotice();
// The same, the first time a process asks, and empty from then on: said once, where the program
// first logs in.
QString settingsFileNoticeOnce();

// The values of one section of the settings file, by key (a key the file lacks is absent).
using FileValues = QMap<QString, QString>;
FileValues fileValues(Side side);
// Writes the section: the keys given, and no other (a password not given is taken out of the
// file). Returns what went wrong, or an empty text.
QString saveFileValues(Side side, const FileValues& values);
// The settings these file values give, under the environment, over the defaults.
SiteSettings settingsFrom(Side side, const FileValues& file);

SiteSettings zelvanSettings();  // defaults SYSDBA / masterkey / 3050 / WIN1252
SiteSettings mirovaSettings();  // defaults root / empty / 3306
QString settingsFilePath();

// A value the command line gives a setting for the rest of the process (`ImportaCaldrin run
// --batch-size` gives the key batch_size of Mirova): it takes precedence over the environment and
// the file.
void setCommandLineValue(Side side, const QString& key, const QString& value);

// Gives a connection these settings for its next login (it is closed first when open).
void applySettings(Connection& c, const SiteSettings& s);

// A profile for a connection with these settings (port, user, timeouts, any problem).
Profile profileFrom(const SiteSettings& s, QString providerName, QString server, QString database);

}  // namespace db
