#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>

namespace db {

QString settingsFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("ImportaCaldrin/ImportaCaldrin.ini"));
}

QString sectionOf(Side side) {
    return side == Side::Zelvan ? QStringLiteral("Zelvan") : QStringLiteral("Mirova");
}

QString environmentName(Side side, const QString& key) {
    return (side == Side::Zelvan ? QStringLiteral("ZELVAN_") : QStringLiteral("MIROVA_")) +
           key.toUpper();
}

QStringList settingKeys(Side side) {
    QStringList keys = {QStringLiteral("user"),         QStringLiteral("password"),
                        QStringLiteral("port"),         QStringLiteral("connect_timeout"),
                        QStringLiteral("read_timeout"), QStringLiteral("write_timeout")};
    if (side == Side::Zelvan)
        keys << QStringLiteral("codepage") << QStringLiteral("wire_crypt");
    else
        keys << QStringLiteral("tls") << QStringLiteral("tls_ca") << QStringLiteral("batch_size");
    return keys;
}

FileValues fileValues(Side side) {
    FileValues values;
    QSettings file(settingsFilePath(), QSettings::IniFormat);
    file.beginGroup(sectionOf(side));
    for (const QString& key : settingKeys(side))
        if (file.contains(key)) values.insert(key, file.value(key).toString());
    return values;
}

QString saveFileValues(Side side, const FileValues& values) {
    const QString path = settingsFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        //: Não foi possível criar a pasta de %1.
        return QCoreApplication::translate("Settings", "The folder of %1 could not be created")
            .arg(path);
    }
    {
        QSettings file(path, QSettings::IniFormat);
        file.beginGroup(sectionOf(side));
        for (const QString& key : settingKeys(side)) {
            if (values.contains(key))
                file.setValue(key, values.value(key));
            else
                file.remove(key);
        }
        file.endGroup();
        file.sync();
        if (file.status() != QSettings::NoError) {
            //: Não foi possível gravar as configurações em %1.
            return QCoreApplication::translate("Settings",
                                               "The settings could not be written to %1")
                .arg(path);
        }
    }
    // It may hold a password: for this user's eyes only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return {};
}

namespace {

// What the command line gave, by side and key.
QMap<QString, QString>& commandLineValues() {
    static QMap<QString, QString> values;
    return values;
}

QString commandLineKey(Side side, const QString& key) {
    return sectionOf(side) + u'/' + key;
}

struct Text {
    Q_DECLARE_TR_FUNCTIONS(db::Settings)
};

class Reader {
  public:
    Reader(Side side, const FileValues& file) : side_(side), file_(file) {}

    // The command line first, the environment, then the file, then the default; an empty text
    // is a value.
    QString text(const QString& key, const QString& fallback) {
        const auto given = commandLineValues().constFind(commandLineKey(side_, key));
        if (given != commandLineValues().cend()) {
            from_.insert(key, SettingFrom::CommandLine);
            return *given;
        }
        const QByteArray env = environmentName(side_, key).toLatin1();
        if (qEnvironmentVariableIsSet(env.constData())) {
            used(env);
            from_.insert(key, SettingFrom::Environment);
            return qEnvironmentVariable(env.constData());
        }
        if (file_.contains(key)) from_.insert(key, SettingFrom::File);
        return file_.value(key, fallback);
    }

    // A whole number from `min` to `max` (empty counts as not given); anything else is recorded
    // as the problem.
    int number(const QString& key, int fallback, int min, int max, const QString& expected,
               QString* problem) {
        QString where;
        const QString v = lookup(key, &where);
        if (where.isEmpty()) return fallback;
        bool ok = false;
        const QString trimmed = v.trimmed();
        const int n = trimmed.toInt(&ok);
        const bool digits =
            !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(),
                                              [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (ok && digits && n >= min && n <= max) return n;
        //: A configuração %1 é '%2', que não é %3
        if (problem->isEmpty())
            *problem = Text::tr("The setting %1 is '%2', which is not %3").arg(where, v, expected);
        return fallback;
    }

    // One of required, enabled or disabled, in any case (empty counts as not given).
    Encryption::Mode mode(const QString& key, QString* problem) {
        QString where;
        const QString v = lookup(key, &where);
        const QString word = v.trimmed().toLower();
        if (where.isEmpty() || word == QLatin1String("enabled")) return Encryption::Mode::Enabled;
        if (word == QLatin1String("required")) return Encryption::Mode::Required;
        if (word == QLatin1String("disabled")) return Encryption::Mode::Disabled;
        if (problem->isEmpty()) {
            //: A configuração %1 é '%2', que não é required, enabled nem disabled
            const QString text = QCoreApplication::translate(
                "db::Settings",
                "The setting %1 is '%2', which is not required, enabled or disabled");
            *problem = text.arg(where, v);
        }
        return Encryption::Mode::Enabled;
    }

    // A file that must be there to be read (empty counts as not given).
    QString file(const QString& key, QString* problem) {
        QString where;
        const QString path = lookup(key, &where).trimmed();
        if (where.isEmpty()) return {};
        if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable()) {
            if (problem->isEmpty()) {
                //: A configuração %1 indica o arquivo '%2', que não pode ser lido
                const QString text = Text::tr(
                    "The setting %1 names the file '%2', which cannot "
                    "be read");
                *problem = text.arg(where, path);
            }
            return {};
        }
        return path;
    }

    // The environment variables that gave a value.
    const QStringList& fromEnvironment() const { return fromEnvironment_; }
    // Where each value read came from (a key not here took its default).
    const QMap<QString, SettingFrom>& from() const { return from_; }

  private:
    QString lookup(const QString& key, QString* where) {
        const QString given = commandLineValues().value(commandLineKey(side_, key));
        if (!given.isEmpty()) {
            from_.insert(key, SettingFrom::CommandLine);
            //: %1 (linha de comando)
            *where = Text::tr("%1 (command line)").arg(key);
            return given;
        }
        const QByteArray env = environmentName(side_, key).toLatin1();
        const QString fromEnv = qEnvironmentVariable(env.constData());
        if (!fromEnv.isEmpty()) {
            used(env);
            from_.insert(key, SettingFrom::Environment);
            //: %1 (variável de ambiente)
            *where = Text::tr("%1 (environment)").arg(QString::fromLatin1(env));
            return fromEnv;
        }
        const QString fromFile = file_.value(key);
        if (!fromFile.isEmpty()) {
            from_.insert(key, SettingFrom::File);
            //: %1 em [%2] de %3 (arquivo de configurações)
            *where = Text::tr("%1 in [%2] of %3 (settings file)")
                         .arg(key, sectionOf(side_), settingsFilePath());
            return fromFile;
        }
        return {};
    }
    void used(const QByteArray& env) {
        const QString name = QString::fromLatin1(env);
        if (!fromEnvironment_.contains(name)) fromEnvironment_ << name;
    }

    Side side_;
    const FileValues& file_;
    QStringList fromEnvironment_;
    QMap<QString, SettingFrom> from_;
};

SiteSettings defaultsOf(Side side) {
    SiteSettings s;
    if (side == Side::Zelvan) {
        s.user = QStringLiteral("SYSDBA");
        s.password = QStringLiteral("masterkey");
        s.port = 3050;
        s.codepage = QStringLiteral("WIN1252");
    } else {
        s.user = QStringLiteral("root");
        s.port = 3306;
    }
    return s;
}

// Where the settings came from, for the details of a failure to log in.
QString sourceNote(Side side, bool fileThere, const QStringList& fromEnvironment) {
    QString note =
        fileThere
            //: arquivo de configurações %1, seção [%2]
            ? Text::tr("settings file %1, section [%2]").arg(settingsFilePath(), sectionOf(side))
            //: sem arquivo de configurações (%1): valores padrão
            : Text::tr("no settings file (%1): the defaults").arg(settingsFilePath());
    if (!fromEnvironment.isEmpty())
        //: ; variáveis de ambiente, que prevalecem: %1
        note += Text::tr("; environment variables, which take precedence: %1")
                    .arg(fromEnvironment.join(QStringLiteral(", ")));
    return note;
}

}  // namespace

SiteSettings settingsFrom(Side side, const FileValues& file) {
    const SiteSettings defaults = defaultsOf(side);
    Reader r(side, file);
    SiteSettings s;
    s.user = r.text(QStringLiteral("user"), defaults.user);
    s.password = r.text(QStringLiteral("password"), defaults.password);
    if (side == Side::Zelvan) {
        s.codepage = r.text(QStringLiteral("codepage"), defaults.codepage);
        if (s.codepage.isEmpty()) s.codepage = defaults.codepage;
    }
    //: um número de porta de 1 a 65535
    s.port = r.number(QStringLiteral("port"), defaults.port, 1, 65535,
                      Text::tr("a port number from 1 to 65535"), &s.problem);
    constexpr int kDay = 24 * 60 * 60;
    //: um número de segundos de 1 a 86400
    const QString seconds = Text::tr("a number of seconds from 1 to 86400");
    s.timeouts.connect = r.number(QStringLiteral("connect_timeout"), defaults.timeouts.connect, 1,
                                  kDay, seconds, &s.problem);
    s.timeouts.read = r.number(QStringLiteral("read_timeout"), defaults.timeouts.read, 1, kDay,
                               seconds, &s.problem);
    s.timeouts.write = r.number(QStringLiteral("write_timeout"), defaults.timeouts.write, 1, kDay,
                                seconds, &s.problem);
    if (side == Side::Zelvan) {
        s.encryption.mode = r.mode(QStringLiteral("wire_crypt"), &s.problem);
    } else {
        s.encryption.mode = r.mode(QStringLiteral("tls"), &s.problem);
        s.encryption.caFile = r.file(QStringLiteral("tls_ca"), &s.problem);
        //: um número de linhas de 1 a 100000
        s.batchSize = r.number(QStringLiteral("batch_size"), defaults.batchSize, 1, kMaxBatchSize,
                               Text::tr("a number of rows from 1 to 100000"), &s.problem);
    }
    s.fileMissing = !QFileInfo::exists(settingsFilePath());
    s.source = sourceNote(side, !s.fileMissing, r.fromEnvironment());
    s.from = r.from();
    return s;
}

void setCommandLineValue(Side side, const QString& key, const QString& value) {
    commandLineValues().insert(commandLineKey(side, key), value);
}

Profile profileFrom(const SiteSettings& s, QString providerName, QString server, QString database) {
    Profile p;
    p.providerName = std::move(providerName);
    p.server = std::move(server);
    p.database = std::move(database);
    p.port = s.port;
    p.username = s.user;
    p.timeouts = s.timeouts;
    p.batchSize = s.batchSize;
    p.settingsProblem = s.problem;
    p.settingsSource = s.source;
    p.settingsFileMissing = s.fileMissing;
    p.settingsFrom = s.from;
    return p;
}

void applySettings(Connection& c, const SiteSettings& s) {
    c.resetSettings(
        profileFrom(s, c.profile().providerName, c.profile().server, c.profile().database),
        s.password, s.codepage, s.encryption);
}

namespace {

// A line of the settings file that was not used, and why.
struct UnusedLine {
    int number;
    QString why;
};

// The file read as QSettings reads it, line by line: what it would skip or keep without a word.
QList<UnusedLine> unusedLines(const QString& path) {
    QFile f(path);
    // A settings file is a few hundred bytes; one past this size is no settings file anyway.
    constexpr qint64 kMaxRead = 1 << 20;
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> lines = f.read(kMaxRead).split('\n');
    QList<UnusedLine> unused;
    // The section the lines belong to; none before any section, or in one told of already.
    const Side* section = nullptr;
    static constexpr Side kSides[] = {Side::Zelvan, Side::Mirova};
    bool inSomeSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = QString(utf8(lines[i])).trimmed();
        const int number = i + 1;
        if (utf8.hasError() || line.contains(QChar(0))) {
            //: não é texto
            unused.append({number, Text::tr("it is not text")});
            continue;
        }
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            inSomeSection = true;
            section = nullptr;
            if (!line.endsWith(u']')) {
                //: a seção não fecha com ]
                unused.append({number, Text::tr("the section does not close with ]")});
                continue;
            }
            const QString name = line.mid(1, line.size() - 2).trimmed();
            for (const Side& side : kSides)
                if (name == sectionOf(side)) section = &side;
            if (!section)
                //: a seção [%1] não existe; as seções são [Zelvan] e [Mirova]
                unused.append(
                    {number, Text::tr("there is no section [%1]; the sections are [Zelvan] and "
                                      "[Mirova]")
                                 .arg(name)});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            //: não é uma linha chave=valor
            unused.append({number, Text::tr("it is not a line key=value")});
            continue;
        }
        const QString key = line.left(equals).trimmed();
        if (!inSomeSection) {
            //: %1 está fora das seções [Zelvan] e [Mirova]
            unused.append(
                {number, Text::tr("%1 is outside the sections [Zelvan] and [Mirova]").arg(key)});
            continue;
        }
        if (!section) continue;
        const Side side = *section;
        if (!settingKeys(side).contains(key))
            //: a chave %1 não existe em [%2]; as chaves são %3
            unused.append({number, Text::tr("there is no key %1 in [%2]; the keys are %3")
                                       .arg(key, sectionOf(side),
                                            settingKeys(side).join(QStringLiteral(", ")))});
    }
    return unused;
}

}  // namespace

QString settingsFileNotice() {
    const QString path = settingsFilePath();
    const QList<UnusedLine> unused = unusedLines(path);
    if (unused.isEmpty()) return {};
    // A file that is all garbage would give a sentence as long as the file: the first few say it.
    constexpr int kTold = 4;
    QStringList told;
    for (int i = 0; i < unused.size() && i < kTold; ++i)
        //: linha %1 (%2)
        told << Text::tr("line %1 (%2)").arg(unused[i].number).arg(unused[i].why);
    if (unused.size() > kTold)
        //: … (%1 linhas ao todo)
        told << Text::tr("… (%1 lines in all)").arg(unused.size());
    //: O arquivo de configurações %1 tem o que este programa não usa, e ele seguiu com o resto do arquivo: %2. Corrija ou apague essas linhas.
    return Text::tr(
               "The settings file %1 holds what this program does not use, and it went on with "
               "the rest of the file: %2. Correct or remove those lines.")
        .arg(QDir::toNativeSeparators(path), told.join(QStringLiteral("; ")));
}

QString settingsFileNoticeOnce() {
    static bool said = false;
    if (said) return {};
    const QString notice = settingsFileNotice();
    if (!notice.isEmpty()) said = true;
    return notice;
}

SiteSettings zelvanSettings() {
    return settingsFrom(Side::Zelvan, fileValues(Side::Zelvan));
}

SiteSettings mirovaSettings() {
    return settingsFrom(Side::Mirova, fileValues(Side::Mirova));
}

}  // namespace db
