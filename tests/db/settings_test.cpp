// Site settings that cannot be used are refused at connect, naming the setting and its place;
// credentials never get cut or shown.
#include "platform/db/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/db/connections.h"
#include "platform/db/dberror.h"
#include "platform/db/firebird.h"
#include "platform/db/mysql.h"
#include "support/printers.h"
#include "support/testenv.h"

namespace {

// A settings file of the test's own, and environment variables put back afterwards.
class Settings : public ::testing::Test {
  protected:
    // Points XDG_CONFIG_HOME at a temporary directory so the settings file is the test's own. It
    // then records every variable the tests touch before clearing those that would override file
    // values.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        keep("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        for (const char* name :
             {"ZELVAN_PORT", "MIROVA_PORT", "ZELVAN_CONNECT_TIMEOUT", "MIROVA_READ_TIMEOUT",
              "ZELVAN_PASSWORD", "MIROVA_PASSWORD", "MIROVA_BATCH_SIZE"})
            keep(name);
        // Cleared only after keep has recorded them, so TearDown can restore the caller's values.
        qunsetenv("MIROVA_BATCH_SIZE");
        qunsetenv("ZELVAN_PORT");
        qunsetenv("MIROVA_PORT");
    }
    // A null saved value means the variable was not set before, so it is removed rather than set
    // to an empty value.
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    void keep(const char* name) {
        // A variable that is not set is saved as a null QByteArray, the case TearDown removes.
        saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    void writeFile(const QString& section, const QString& key, const QString& value) {
        // Writes the key as section/key in INI form and syncs at once, so the next settings read
        // sees it.
        QSettings file(db::settingsFilePath(), QSettings::IniFormat);
        file.setValue(section + u'/' + key, value);
        file.sync();
    }
    // Returns the error text of a failed connect, or "<connected>" after disconnecting again, so a
    // test compares one string in both cases.
    static QString connectError(db::Connection& c) {
        try {
            c.connect();
        } catch (const db::DbError& e) {
            return e.message();
        }
        c.disconnect();
        return QStringLiteral("<connected>");
    }

    QTemporaryDir home;
    std::vector<std::pair<QByteArray, QByteArray>> saved;
};

TEST_F(Settings, APortThatIsNotAPortIsRefusedNamingTheSettingAndWhereItCameFrom) {
    const QString file = db::settingsFilePath();
    const struct {
        const char* what;
        const char* env;      // variable set, or nullptr
        const char* section;  // file section written, or nullptr
        QString value;
        QString expected;
    } cases[] = {
        {"letters in the environment", "ZELVAN_PORT", nullptr, "abc",
         "A configuração ZELVAN_PORT (variável de ambiente) é 'abc', que não é um número de porta "
         "de 1 a 65535"},
        {"beyond the last port", "ZELVAN_PORT", nullptr, "99999",
         "A configuração ZELVAN_PORT (variável de ambiente) é '99999', que não é um número de "
         "porta de 1 a 65535"},
        {"zero", "MIROVA_PORT", nullptr, "0",
         "A configuração MIROVA_PORT (variável de ambiente) é '0', que não é um número de porta "
         "de 1 a 65535"},
        {"a tail", "MIROVA_PORT", nullptr, "3306x",
         "A configuração MIROVA_PORT (variável de ambiente) é '3306x', que não é um número de "
         "porta de 1 a 65535"},
        {"letters in the file", nullptr, "Zelvan", "abc",
         "A configuração port em [Zelvan] de " + file +
             " (arquivo de configurações) é 'abc', que não é um número de porta de 1 a 65535"},
        {"negative in the file", nullptr, "Mirova", "-1",
         "A configuração port em [Mirova] de " + file +
             " (arquivo de configurações) é '-1', que não é um número de porta de 1 a 65535"},
        {"a timeout of no seconds", "ZELVAN_CONNECT_TIMEOUT", nullptr, "0",
         "A configuração ZELVAN_CONNECT_TIMEOUT (variável de ambiente) é '0', que não é um número "
         "de segundos de 1 a 86400"},
    };
    // Each case starts clean, with the file removed and all three variables unset, so the case's
    // single source is the only place the value can come from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        for (const char* name : {"ZELVAN_PORT", "MIROVA_PORT", "ZELVAN_CONNECT_TIMEOUT"})
            qunsetenv(name);
        if (c.env) qputenv(c.env, c.value.toUtf8());
        if (c.section) writeFile(QLatin1String(c.section), QStringLiteral("port"), c.value);
        // The variable's prefix or the file section decides which site's connection is built.
        const bool zelvan = (c.env && QByteArray(c.env).startsWith("ZELVAN")) ||
                            (c.section && QByteArray(c.section) == "Zelvan");
        auto conn = zelvan ? db::makeZelvan() : db::makeMirova();
        // The message names the setting and where it came from (a variable, or a file section and
        // path), the value as given and the allowed range. '3306x' shows that a trailing non-digit
        // is refused, not cut off.
        EXPECT_EQ(connectError(*conn), c.expected);
        EXPECT_FALSE(conn->connected());
    }
}

// An unusable port in the file is ignored while MIROVA_PORT holds a good one, and problem stays
// empty.
TEST_F(Settings, TheEnvironmentOverridesTheFileAndAGoodPortIsUsed) {
    writeFile(QStringLiteral("Mirova"), QStringLiteral("port"), QStringLiteral("abc"));
    qputenv("MIROVA_PORT", "3306");
    EXPECT_EQ(db::mirovaSettings().port, 3306);
    EXPECT_EQ(db::mirovaSettings().problem, QString());
    qunsetenv("MIROVA_PORT");
    // Spaces around a file value are trimmed, so ' 3307 ' reads as 3307. Only read_timeout comes
    // from the file; write and connect keep 120 and 15.
    writeFile(QStringLiteral("Mirova"), QStringLiteral("port"), QStringLiteral(" 3307 "));
    writeFile(QStringLiteral("Mirova"), QStringLiteral("read_timeout"), QStringLiteral("5"));
    const db::SiteSettings s = db::mirovaSettings();
    EXPECT_EQ(s.port, 3307);
    EXPECT_EQ(s.timeouts.read, 5);
    EXPECT_EQ(s.timeouts.write, 120);
    EXPECT_EQ(s.timeouts.connect, 15);
    EXPECT_EQ(s.problem, QString());
}

TEST_F(Settings, TheBatchSizeComesFromTheEnvironmentOrTheFileAndReachesTheConnection) {
    // With no file and no variable the built-in default applies.
    EXPECT_EQ(db::mirovaSettings().batchSize, db::kDefaultBatchSize);
    writeFile(QStringLiteral("Mirova"), QStringLiteral("batch_size"), QStringLiteral("250"));
    EXPECT_EQ(db::mirovaSettings().batchSize, 250);
    // The value read reaches the profile of the connection that makeMirova builds.
    EXPECT_EQ(db::makeMirova()->profile().batchSize, 250);
    // The variable overrides the file's 250.
    qputenv("MIROVA_BATCH_SIZE", "1");
    EXPECT_EQ(db::mirovaSettings().batchSize, 1);
    const struct {
        const char* value;
        const char* expected;
    } refused[] = {
        {"0",
         "A configuração MIROVA_BATCH_SIZE (variável de ambiente) é '0', que não é um número de "
         "linhas de 1 a 100000"},
        {"100001",
         "A configuração MIROVA_BATCH_SIZE (variável de ambiente) é '100001', que não é um "
         "número de linhas de 1 a 100000"},
        {"mil",
         "A configuração MIROVA_BATCH_SIZE (variável de ambiente) é 'mil', que não é um número "
         "de linhas de 1 a 100000"},
    };
    // A refused batch size surfaces at connect, and the message gives the range 1 to 100000.
    // "100001" shows the upper bound is included in the check.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.value);
        qputenv("MIROVA_BATCH_SIZE", c.value);
        auto conn = db::makeMirova();
        EXPECT_EQ(connectError(*conn), QString::fromUtf8(c.expected));
    }
}

// Each case gives a Firebird connection a user or password of more than 255 bytes. Connect must
// refuse it with a fixed message that quotes neither credential, rather than send it shortened.
TEST(Credentials, LongerThanTheAttachmentCanCarryIsRefusedNotCut) {
    const QString source = testenv::freshSourceDatabase(QStringLiteral("long_credentials"));
    const db::SiteSettings s = db::zelvanSettings();
    const QString longText(256, u'k');
    const struct {
        const char* what;
        QString user;
        QString password;
        QString expected;
    } cases[] = {
        {"user", longText, s.password,
         "O nome de usuário tem mais de 255 bytes, o que o Firebird não aceita"},
        {"password", s.user, longText,
         "A senha tem mais de 255 bytes, o que o Firebird não aceita"},
        // 128 characters, 256 bytes in UTF-8.
        {"password in bytes", s.user, QString(128, u'ç'),
         "A senha tem mais de 255 bytes, o que o Firebird não aceita"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::Profile p =
            db::profileFrom(s, QStringLiteral("InterBase"), QStringLiteral("localhost"), source);
        p.username = c.user;
        db::FirebirdConnection conn(QStringLiteral("Zelvan"), p, c.password, s.codepage);
        try {
            conn.connect();
            ADD_FAILURE() << "connected";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), c.expected);
        }
    }
}

TEST(Credentials, AShortPasswordIsMaskedInErrorTextsToo) {
    // The server quotes the user name, here the same text as the password.
    const db::SiteSettings m = db::mirovaSettings();
    // Even one- and two-character passwords are masked when the server echoes them, here as the
    // user name in the access-denied text.
    for (const QString& secret :
         {QStringLiteral("w"), QStringLiteral("w1"), QStringLiteral("segredo")}) {
        SCOPED_TRACE(secret.toStdString());
        db::Profile p =
            db::profileFrom(m, QStringLiteral("MySQL"), QStringLiteral("localhost"), QString());
        p.username = secret;
        db::MysqlConnection conn(QStringLiteral("Mirova"), p, secret);
        try {
            conn.connect();
            ADD_FAILURE() << "connected";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("Access denied for user '***'@")))
                << e.message().toStdString();
        }
    }
    // A short password is masked where it stands alone, not inside words.
    const struct {
        QString password;
        QString text;
        QString shown;
    } cases[] = {
        {"q", "I/O error for file \"q\" - q missing", "I/O error for file \"***\" - *** missing"},
        {"q", "request quit", "request quit"},
        {"x1", "user 'x1' and file /tmp/x1.fdb", "user '***' and file /tmp/***.fdb"},
        {"pw!", "a pw!pw! b", "a ****** b"},
    };
    // Each standalone occurrence becomes three stars whatever its length, so 'pw!pw!' gives six.
    // 'q' inside 'quit' and 'request' stays, while 'x1' in '/tmp/x1.fdb' is masked because the
    // slash and dot set it apart.
    for (const auto& c : cases) {
        // An empty profile is enough, since masking text needs no server.
        db::MysqlConnection conn(QStringLiteral("Mirova"), {}, c.password);
        EXPECT_EQ(conn.withoutPassword(c.text), c.shown) << c.text.toStdString();
    }
}

}  // namespace
