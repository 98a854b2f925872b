#include "settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace db {

QString settingsFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("ImportaCaldrin/ImportaCaldrin.ini"));
}

namespace {

SiteSettings read(const QString& section, const char* envPrefix, const SiteSettings& defaults) {
    QSettings file(settingsFilePath(), QSettings::IniFormat);
    file.beginGroup(section);
    SiteSettings s;
    s.user = file.value(QStringLiteral("user"), defaults.user).toString();
    s.password = file.value(QStringLiteral("password"), defaults.password).toString();
    s.port = file.value(QStringLiteral("port"), defaults.port).toInt();
    s.codepage = file.value(QStringLiteral("codepage"), defaults.codepage).toString();
    file.endGroup();

    const QByteArray prefix(envPrefix);
    auto env = [&](const char* key, QString* target) {
        const QByteArray name = prefix + key;
        if (qEnvironmentVariableIsSet(name.constData()))
            *target = qEnvironmentVariable(name.constData());
    };
    env("_USER", &s.user);
    env("_PASSWORD", &s.password);
    env("_CODEPAGE", &s.codepage);
    QString port;
    env("_PORT", &port);
    bool ok = false;
    const int p = port.toInt(&ok);
    if (ok && p > 0) s.port = p;
    if (s.port <= 0) s.port = defaults.port;
    if (s.codepage.isEmpty()) s.codepage = defaults.codepage;
    return s;
}

}  // namespace

SiteSettings zelvanSettings() {
    return read(QStringLiteral("Zelvan"), "ZELVAN",
                {QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), 3050,
                 QStringLiteral("WIN1252")});
}

SiteSettings mirovaSettings() {
    return read(QStringLiteral("Mirova"), "MIROVA", {QStringLiteral("root"), QString(), 3306, {}});
}

}  // namespace db
