// The connection settings dialog: what it saves goes to the settings file (the password only when
// asked), a value the environment overrides is said so, the password is masked, and its test
// button logs in with the values typed and says either that it worked or why not.
#include "app/settingsdialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/db/settings.h"
#include "support/testenv.h"
#include "testbed/servers.h"

namespace {

// Each test gets a fresh temporary directory as XDG_CONFIG_HOME. Because home is declared before
// config, it already exists when its path is read for the variable.
class Dialog : public ::testing::Test {
  protected:
    // Fails the test at once if the temporary directory could not be made.
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    QTemporaryDir home;
    testbed::ScopedEnv config{"XDG_CONFIG_HOME", QFile::encodeName(home.path())};
};

TEST_F(Dialog, SavesToTheFileThePasswordOnlyWhenAsked) {
    // An empty MIROVA_PORT is not an override (the environment test below shows an empty variable
    // gets no note), so the typed port 3310 is the one in force.
    testbed::ScopedEnv port("MIROVA_PORT", "");
    // Both passes write into the same directory, so the second pass overwrites the first one's
    // file. Going from false to true shows the password key appearing only once it is kept.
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
        // The settings file must not be readable by group or others, whether or not it holds a
        // password.
        EXPECT_EQ(
            QFile(db::settingsFilePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
            QFile::Permissions());
        // The session has the password typed, kept or not.
        const db::SiteSettings s = d.settings();
        // MIROVA_PASSWORD, when set, wins over the typed password. Otherwise the session uses the
        // typed one even though an unkept password is not in the file.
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

// A variable set to a non-empty value gets a note naming it. An empty one (ZELVAN_USER here) gets
// no note, and overrideNote returns nullptr.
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
    // settings() takes the environment's 3050 over the typed 1.
    EXPECT_EQ(d.settings().port, 3050);
}

// test() logs in with the dialog's current values, returns whether that worked and writes the
// outcome into result().
TEST_F(Dialog, TheTestButtonSaysItWorkedOrWhyNot) {
    const QString database = testenv::freshDestinationDatabase(QStringLiteral("options_dialog"));
    {
        SettingsDialog d(db::Side::Mirova, QStringLiteral("localhost"), database);
        EXPECT_TRUE(d.test()) << d.result()->text().toStdString();
        EXPECT_TRUE(d.result()->text().startsWith(QStringLiteral("Conexão bem-sucedida")))
            << d.result()->text().toStdString();
    }
    {
        // The variable is emptied so that the typed wrong password is the one used. The failure
        // must name the refused user without repeating the password.
        testbed::ScopedEnv password("MIROVA_PASSWORD", "");
        SettingsDialog d(db::Side::Mirova, QStringLiteral("localhost"), database);
        d.box(QStringLiteral("password"))->setText(QStringLiteral("errada-123"));
        EXPECT_FALSE(d.test());
        EXPECT_TRUE(d.result()->text().contains(QStringLiteral("recusou o usuário 'root'")))
            << d.result()->text().toStdString();
        EXPECT_FALSE(d.result()->text().contains(QStringLiteral("errada-123")));
    }
}

// An empty box shows the value in force and where it comes from; the encryption's choices read
// in Portuguese, the file keeping its English words.
TEST_F(Dialog, EmptyBoxesHintTheValuesInForceAndTheEncryptionReadsInPortuguese) {
    testbed::ScopedEnv port("ZELVAN_PORT", "3051");
    // Put back as they were at the end; unset meanwhile.
    testbed::ScopedEnv user("ZELVAN_USER", ""), crypt("ZELVAN_WIRE_CRYPT", ""),
        timeout("ZELVAN_READ_TIMEOUT", ""), connect("ZELVAN_CONNECT_TIMEOUT", ""),
        codepage("ZELVAN_CODEPAGE", "");
    // A ScopedEnv set to "" leaves the variable set but empty. Unsetting it lets each hint fall
    // back to the file or the default, and the ScopedEnv objects still put the old values back at
    // the end.
    for (const char* name : {"ZELVAN_USER", "ZELVAN_WIRE_CRYPT", "ZELVAN_READ_TIMEOUT",
                             "ZELVAN_CONNECT_TIMEOUT", "ZELVAN_CODEPAGE"})
        qunsetenv(name);
    {
        // The inner scope destroys the QSettings, which writes the value to the file before the
        // dialog reads it.
        QSettings file(db::settingsFilePath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("Zelvan/read_timeout"), QStringLiteral("30"));
    }
    SettingsDialog d(db::Side::Zelvan, QStringLiteral("localhost"), QStringLiteral("x.fdb"));
    // Each placeholder reads "<value> (<source>)", where the source is the default, the variable
    // or the settings file. Example: read_timeout is 30 from the file.
    const struct {
        const char* key;
        const char* hint;
    } hints[] = {
        {"user", "SYSDBA (padrão)"},        {"port", "3051 (variável ZELVAN_PORT)"},
        {"connect_timeout", "15 (padrão)"}, {"read_timeout", "30 (arquivo de configurações)"},
        {"codepage", "WIN1252 (padrão)"},
    };
    for (const auto& h : hints) {
        SCOPED_TRACE(h.key);
        EXPECT_EQ(d.box(QLatin1String(h.key))->placeholderText(), QString::fromUtf8(h.hint));
    }
    // A value taken from the file fills the box itself, not only its hint.
    EXPECT_EQ(d.box(QStringLiteral("read_timeout"))->text(), QStringLiteral("30"));
    // The password's hint never holds it.
    const QString password = d.box(QStringLiteral("password"))->placeholderText();
    EXPECT_FALSE(password.contains(QLatin1String("masterkey"))) << password.toStdString();

    // Entry 0 is the default and is listed first, and entries 1 to 3 name an explicit choice. On
    // the default, fileValues() has no wire_crypt key, so the default is not written.
    QComboBox* crypto = d.choice(QStringLiteral("wire_crypt"));
    QStringList shown;
    for (int i = 0; i < crypto->count(); ++i) shown << crypto->itemText(i);
    EXPECT_EQ(shown, (QStringList{"ativada quando possível (padrão)", "ativada quando possível",
                                  "exigida", "desativada"}));
    EXPECT_EQ(crypto->currentIndex(), 0);
    EXPECT_FALSE(d.fileValues().contains(QStringLiteral("wire_crypt")));
    const struct {
        int index;
        const char* saved;
    } words[] = {{1, "enabled"}, {2, "required"}, {3, "disabled"}};
    // Each explicit entry maps to its English word in fileValues(), so the file keeps "enabled",
    // "required" or "disabled".
    for (const auto& w : words) {
        crypto->setCurrentIndex(w.index);
        EXPECT_EQ(d.fileValues().value(QStringLiteral("wire_crypt")), QLatin1String(w.saved));
    }
    // The loop left entry 3 selected, so "disabled" is saved, and the reopened dialog shows its
    // Portuguese label.
    ASSERT_EQ(d.save(), QString());
    SettingsDialog again(db::Side::Zelvan, QStringLiteral("localhost"), QStringLiteral("x.fdb"));
    EXPECT_EQ(again.choice(QStringLiteral("wire_crypt"))->currentText(),
              QStringLiteral("desativada"));
}

// The test's result takes the same room whatever its length: the boxes keep their sizes.
TEST_F(Dialog, TheTestsResultLeavesTheBoxesAsTheyWere) {
    // The password is emptied and the database is one the test expects to fail. The dialog is
    // shown and events are processed so the boxes have real geometries before they are measured.
    testbed::ScopedEnv password("MIROVA_PASSWORD", "");
    SettingsDialog d(db::Side::Mirova, QStringLiteral("localhost"), QStringLiteral("nenhum"));
    d.show();
    QCoreApplication::processEvents();
    // Collects the geometry of every line edit and then every combo box, in the order findChildren
    // returns them, so the two lists compare entry by entry.
    const auto geometries = [&] {
        QList<QRect> g;
        for (QLineEdit* e : d.findChildren<QLineEdit*>()) g << e->geometry();
        for (QComboBox* c : d.findChildren<QComboBox*>()) g << c->geometry();
        return g;
    };
    const QList<QRect> before = geometries();
    const QSize size = d.size();
    d.box(QStringLiteral("password"))->setText(QStringLiteral("errada-123"));
    EXPECT_FALSE(d.test());
    // Making the result six times longer forces it past the room it has.
    d.result()->setText(d.result()->text().repeated(6));
    QCoreApplication::processEvents();
    EXPECT_EQ(geometries(), before);
    EXPECT_EQ(d.size(), size);
    // The whole result can still be read, scrolling.
    auto* area = d.findChild<QScrollArea*>(QStringLiteral("testResultArea"));
    ASSERT_NE(area, nullptr);
    // The label grows taller than the scroll area's viewport, so the extra text is reached by
    // scrolling instead of by resizing the dialog.
    EXPECT_GT(d.result()->height(), area->viewport()->height());
}

}  // namespace
