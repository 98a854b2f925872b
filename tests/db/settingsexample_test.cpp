// The example settings file the package ships: read as the program reads its own, it holds the
// very values the program uses without any file, and every one of them is read from it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/settings.h"
#include "support/printers.h"
#include "testbed/tools.h"

namespace {

// Any readable file stands for the authority's certificate.
#define IC_EXAMPLE_CA "/etc/os-release"

// The example file in the source tree, found relative to the test fixtures directory.
const QString kExample =
    testbed::fixturesDir() + QStringLiteral("/../../data/doc/ImportaCaldrin.ini");

// Flattens settings into texts in a fixed order; field in EveryValueInItIsRead counts positions in
// this list, and problem is always last.
QStringList described(const db::SiteSettings& s) {
    return {s.user,
            s.password,
            QString::number(s.port),
            s.codepage,
            QString::number(s.timeouts.connect),
            QString::number(s.timeouts.read),
            QString::number(s.timeouts.write),
            QString::number(int(s.encryption.mode)),
            s.encryption.caFile,
            s.problem};
}

class SettingsExample : public ::testing::Test {
  protected:
    // Redirects the settings file into a temporary home so that only the installed example is
    // read.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        keep("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        // Only the file speaks: the scripts' own variables are put aside.
        for (const char* side : {"ZELVAN_", "MIROVA_"})
            for (const char* key :
                 {"USER", "PASSWORD", "PORT", "CODEPAGE", "CONNECT_TIMEOUT", "READ_TIMEOUT",
                  "WRITE_TIMEOUT", "WIRE_CRYPT", "TLS", "TLS_CA"}) {
                const QByteArray name = QByteArray(side) + key;
                // Every variable of both sites is saved, then unset, so values come only from the
                // file or the built-in defaults.
                keep(name);
                qunsetenv(name.constData());
            }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    void keep(const QByteArray& name) {
        saved.emplace_back(
            name, qEnvironmentVariableIsSet(name.constData()) ? qgetenv(name) : QByteArray());
    }
    // The example in place, with `from` replaced by `to`.
    void install(const QByteArray& from = {}, const QByteArray& to = {}) {
        QFile example(kExample);
        ASSERT_TRUE(example.open(QIODevice::ReadOnly)) << kExample.toStdString();
        QByteArray text = example.readAll();
        // A replacement text that is not found fails the test, so a changed example cannot let a
        // case pass without reading the value.
        if (!from.isEmpty()) {
            ASSERT_TRUE(text.contains(from)) << from.toStdString();
            text.replace(from, to);
        }
        // The settings file's directory may not exist yet in the fresh home.
        QDir().mkpath(QFileInfo(db::settingsFilePath()).path());
        QFile file(db::settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir home;
    std::vector<std::pair<QByteArray, QByteArray>> saved;
};

// The defaults are taken before any file exists, then compared with what the unchanged example
// gives for both sites.
TEST_F(SettingsExample, HoldsTheDefaults) {
    const QStringList zelvan = described(db::zelvanSettings());
    const QStringList mirova = described(db::mirovaSettings());
    install();
    EXPECT_EQ(described(db::zelvanSettings()), zelvan);
    EXPECT_EQ(described(db::mirovaSettings()), mirova);
}

// Each case edits one value in the example and expects the edited value in described, so a value
// the program ignored would fail its case.
TEST_F(SettingsExample, EveryValueInItIsRead) {
    const struct {
        QByteArray from, to;
        bool zelvan;
        int field;         // the first one looked at, in described()
        QStringList read;  // from that one on
    } cases[] = {
        {"user=SYSDBA", "user=caixa", true, 0, {"caixa"}},
        {"password=masterkey", "password=segredo", true, 1, {"segredo"}},
        {"port=3050", "port=3051", true, 2, {"3051"}},
        {"codepage=WIN1252", "codepage=ISO8859_1", true, 3, {"ISO8859_1"}},
        {"connect_timeout=15\nread_timeout=120\nwrite_timeout=120\n; Criptografia",
         "connect_timeout=16\nread_timeout=121\nwrite_timeout=122\n; Criptografia",
         true,
         4,
         {"16", "121", "122"}},
        {"user=root", "user=gestao", false, 0, {"gestao"}},
        {"password=\n", "password=outra\n", false, 1, {"outra"}},
        {"port=3306", "port=3307", false, 2, {"3307"}},
        {"wire_crypt=enabled",
         "wire_crypt=required",
         true,
         7,
         {QString::number(int(db::Encryption::Mode::Required))}},
        {"tls=enabled\ntls_ca=",
         "tls=disabled\ntls_ca=" IC_EXAMPLE_CA,
         false,
         7,
         {QString::number(int(db::Encryption::Mode::Disabled)), QStringLiteral(IC_EXAMPLE_CA)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        install(c.from, c.to);
        const QStringList s = described(c.zelvan ? db::zelvanSettings() : db::mirovaSettings());
        // Only the entries the case edits are compared, starting at field.
        EXPECT_EQ(s.mid(c.field, c.read.size()), c.read);
        // problem, the last entry, stays empty for every accepted edit.
        EXPECT_EQ(s.last(), QString());
    }
}

}  // namespace
