// The connection settings dialog: what it saves goes to the settings file (the password only when
// asked), a value the environment overrides is said so, the password is masked, and its test
// button logs in with the values typed and says either that it worked or why not.
#include "app/settingsdialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/db/settings.h"
#include "support/testenv.h"
#include "testbed/servers.h"

namespace {

class Dialog : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    QTemporaryDir home;
    testbed::ScopedEnv config{"XDG_CONFIG_HOME", QFile::encodeName(home.path())};
};

TEST_F(Dialog, SavesToTheFileThePasswordOnlyWhenAsked) {
    testbed::ScopedEnv port("MIROVA_PORT", "");
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        SettingsDialog d(db::Side::Mirova, QStringLiteral("localhost"), QStringLiteral("beleza"));
        EXPECT_EQ(d.box(QStringLiteral("password"))->echoMode(), QLineEdit::Password);
        d.box(QStringLiteral("user"))->setText(QStringLiteral("caixa"));
        d.box(QStringLiteral("port"))->setText(QStringLiteral("3310"));
        d.box(QStringLiteral("read_timeout"))->setText(QStringLiteral("30"));
        d.box(QStringLiteral("password"))->setText(QStringLiteral("segredo"));
        d.keepPassword()->setChecked(keep);
        ASSERT_EQ(d.save(), QString());
        QSettings file(db::settingsFilePath(), QSettings::IniFormat);
        EXPECT_EQ(file.value(QStringLiteral("Mirova/user")).toString(), QStringLiteral("caixa"));
        EXPECT_EQ(file.value(QStringLiteral("Mirova/port")).toString(), QStringLiteral("3310"));
        EXPECT_EQ(file.value(QStringLiteral("Mirova/read_timeout")).toString(),
                  QStringLiteral("30"));
        EXPECT_EQ(file.contains(QStringLiteral("Mirova/password")), keep);
        EXPECT_EQ(
            QFile(db::settingsFilePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
            QFile::Permissions());
        // The session has the password typed, kept or not.
        const db::SiteSettings s = d.settings();
        EXPECT_EQ(s.password, qEnvironmentVariableIsSet("MIROVA_PASSWORD")
                                  ? qEnvironmentVariable("MIROVA_PASSWORD")
                                  : QStringLiteral("segredo"));
        EXPECT_EQ(s.port, 3310);
        EXPECT_EQ(s.user, QStringLiteral("caixa"));
        // Opened again, it shows what the file holds.
        SettingsDialog again(db::Side::Mirova, QStringLiteral("localhost"),
                             QStringLiteral("beleza"));
        EXPECT_EQ(again.box(QStringLiteral("port"))->text(), QStringLiteral("3310"));
        EXPECT_EQ(again.keepPassword()->isChecked(), keep);
    }
}

TEST_F(Dialog, SaysWhichValuesTheEnvironmentOverrides) {
    testbed::ScopedEnv port("ZELVAN_PORT", "3050");
    testbed::ScopedEnv user("ZELVAN_USER", "");
    SettingsDialog d(db::Side::Zelvan, QStringLiteral("localhost"), QStringLiteral("x.fdb"));
    ASSERT_NE(d.overrideNote(QStringLiteral("port")), nullptr);
    EXPECT_TRUE(
        d.overrideNote(QStringLiteral("port"))->text().contains(QLatin1String("ZELVAN_PORT")));
    EXPECT_EQ(d.overrideNote(QStringLiteral("user")), nullptr);
    // The typed port loses to the environment's.
    d.box(QStringLiteral("port"))->setText(QStringLiteral("1"));
    EXPECT_EQ(d.settings().port, 3050);
}

TEST_F(Dialog, TheTestButtonSaysItWorkedOrWhyNot) {
    const QString database = testenv::freshDestinationDatabase(QStringLiteral("options_dialog"));
    {
        SettingsDialog d(db::Side::Mirova, QStringLiteral("localhost"), database);
        EXPECT_TRUE(d.test()) << d.result()->text().toStdString();
        EXPECT_TRUE(d.result()->text().startsWith(QStringLiteral("Conexão bem-sucedida")))
            << d.result()->text().toStdString();
    }
    {
        testbed::ScopedEnv password("MIROVA_PASSWORD", "");
        SettingsDialog d(db::Side::Mirova, QStringLiteral("localhost"), database);
        d.box(QStringLiteral("password"))->setText(QStringLiteral("errada-123"));
        EXPECT_FALSE(d.test());
        EXPECT_TRUE(d.result()->text().contains(QStringLiteral("recusou o usuário 'root'")))
            << d.result()->text().toStdString();
        EXPECT_FALSE(d.result()->text().contains(QStringLiteral("errada-123")));
    }
}

}  // namespace
