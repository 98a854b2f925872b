#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace db {

QString settingsFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("ImportaCaldrin/ImportaCaldrin.ini"));
}

namespace {

class Reader {
  public:
    Reader(const QString& section, const char* envPrefix)
        : file_(settingsFilePath(), QSettings::IniFormat), section_(section), prefix_(envPrefix) {
        file_.beginGroup(section);
    }

    // The environment first, then the file, then the default; an empty text is a value.
    QString text(const char* key, const char* envSuffix, const QString& fallback) {
        const QByteArray env = prefix_ + envSuffix;
        if (qEnvironmentVariableIsSet(env.constData()))
            return qEnvironmentVariable(env.constData());
        return file_.value(QLatin1String(key), fallback).toString();
    }

    // A whole number from `min` to `max` (empty counts as not given); anything else is recorded
    // as the problem.
    int number(const char* key, const char* envSuffix, int fallback, int min, int max,
               const char* expected, QString* problem) {
        QString where;
        const QString v = lookup(key, envSuffix, &where);
        if (where.isEmpty()) return fallback;
        bool ok = false;
        const QString trimmed = v.trimmed();
        const int n = trimmed.toInt(&ok);
        const bool digits =
            !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(),
                                              [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (ok && digits && n >= min && n <= max) return n;
        if (problem->isEmpty())
            *problem = QStringLiteral("The setting %1 is '%2', which is not %3")
                           .arg(where, v, QLatin1String(expected));
        return fallback;
    }

    // One of required, enabled or disabled, in any case (empty counts as not given).
    Encryption::Mode mode(const char* key, const char* envSuffix, QString* problem) {
        QString where;
        const QString v = lookup(key, envSuffix, &where);
        const QString word = v.trimmed().toLower();
        if (where.isEmpty() || word == QLatin1String("enabled")) return Encryption::Mode::Enabled;
        if (word == QLatin1String("required")) return Encryption::Mode::Required;
        if (word == QLatin1String("disabled")) return Encryption::Mode::Disabled;
        if (problem->isEmpty()) {
            //: A configuração %1 é '%2', que não é required, enabled nem disabled.
            const QString text = QCoreApplication::translate(
                "Settings", "The setting %1 is '%2', which is not required, enabled or disabled");
            *problem = text.arg(where, v);
        }
        return Encryption::Mode::Enabled;
    }

    // A file that must be there to be read (empty counts as not given).
    QString file(const char* key, const char* envSuffix, QString* problem) {
        QString where;
        const QString path = lookup(key, envSuffix, &where).trimmed();
        if (where.isEmpty()) return {};
        if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable()) {
            if (problem->isEmpty()) {
                //: A configuração %1 indica o arquivo '%2', que não pode ser lido.
                const QString text = QCoreApplication::translate(
                    "Settings", "The setting %1 names the file '%2', which cannot be read");
                *problem = text.arg(where, path);
            }
            return {};
        }
        return path;
    }

  private:
    QString lookup(const char* key, const char* envSuffix, QString* where) {
        const QByteArray env = prefix_ + envSuffix;
        const QString fromEnv = qEnvironmentVariable(env.constData());
        if (!fromEnv.isEmpty()) {
            *where = QString::fromLatin1(env) + QStringLiteral(" (environment)");
            return fromEnv;
        }
        const QString fromFile = file_.value(QLatin1String(key)).toString();
        if (!fromFile.isEmpty()) {
            *where = QStringLiteral("%1 in [%2] of %3 (settings file)")
                         .arg(QLatin1String(key), section_, file_.fileName());
            return fromFile;
        }
        return {};
    }

    QSettings file_;
    QString section_;
    QByteArray prefix_;
};

SiteSettings read(const QString& section, const char* envPrefix, const SiteSettings& defaults) {
    Reader r(section, envPrefix);
    SiteSettings s;
    s.user = r.text("user", "_USER", defaults.user);
    s.password = r.text("password", "_PASSWORD", defaults.password);
    s.codepage = r.text("codepage", "_CODEPAGE", defaults.codepage);
    if (s.codepage.isEmpty()) s.codepage = defaults.codepage;
    s.port = r.number("port", "_PORT", defaults.port, 1, 65535, "a port number from 1 to 65535",
                      &s.problem);
    constexpr int kDay = 24 * 60 * 60;
    const char* seconds = "a number of seconds from 1 to 86400";
    s.timeouts.connect = r.number("connect_timeout", "_CONNECT_TIMEOUT", defaults.timeouts.connect,
                                  1, kDay, seconds, &s.problem);
    s.timeouts.read = r.number("read_timeout", "_READ_TIMEOUT", defaults.timeouts.read, 1, kDay,
                               seconds, &s.problem);
    s.timeouts.write = r.number("write_timeout", "_WRITE_TIMEOUT", defaults.timeouts.write, 1, kDay,
                                seconds, &s.problem);
    if (section == QLatin1String("Zelvan")) {
        s.encryption.mode = r.mode("wire_crypt", "_WIRE_CRYPT", &s.problem);
    } else {
        s.encryption.mode = r.mode("tls", "_TLS", &s.problem);
        s.encryption.caFile = r.file("tls_ca", "_TLS_CA", &s.problem);
    }
    return s;
}

}  // namespace

Profile profileFrom(const SiteSettings& s, QString providerName, QString server, QString database) {
    Profile p;
    p.providerName = std::move(providerName);
    p.server = std::move(server);
    p.database = std::move(database);
    p.port = s.port;
    p.username = s.user;
    p.timeouts = s.timeouts;
    p.settingsProblem = s.problem;
    return p;
}

SiteSettings zelvanSettings() {
    return read(QStringLiteral("Zelvan"), "ZELVAN",
                {QStringLiteral("SYSDBA"),
                 QStringLiteral("masterkey"),
                 3050,
                 QStringLiteral("WIN1252"),
                 {},
                 {},
                 {}});
}

SiteSettings mirovaSettings() {
    return read(QStringLiteral("Mirova"), "MIROVA",
                {QStringLiteral("root"), QString(), 3306, {}, {}, {}, {}});
}

}  // namespace db
