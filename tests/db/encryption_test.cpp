// Encrypted links: used when the server offers them, required by a setting (the server's
// certificate then verified), refused with a clear error when the server cannot meet the setting.
#include <gtest/gtest.h>

#include "platform/db/connections.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/servers.h"

namespace {

// The cipher the server says this session's link uses; empty when in the clear.
QString cipherOf(db::Connection& c) {
    db::Query q(QStringLiteral("qryCifra"), c,
                QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                               "WHERE VARIABLE_NAME = 'SSL_CIPHER'"));
    // Open runs the statement; valueAt(0, 0) is the first column of its first row, the cipher's
    // name as the server reports it for this session.
    q.Open();
    return q.valueAt(0, 0).toString();
}

// Connects and returns the DbError's message, storing its kind through kind; on success it returns
// the marker "<connected>" and leaves kind as the caller set it, so each caller starts it at
// Other. Exceptions other than DbError are not caught here.
QString connectError(db::Connection& c, db::ErrorKind* kind) {
    try {
        c.connect();
    } catch (const db::DbError& e) {
        *kind = e.kind();
        return e.message();
    }
    return QStringLiteral("<connected>");
}

TEST(Encryption, RequiredAgainstAServerWithoutItIsRefusedSayingWhy) {
    // The shared test server offers no TLS.
    testbed::ScopedEnv tls("MIROVA_TLS", "required");
    const QString database = testenv::freshDestinationDatabase(QStringLiteral("tls_refused"));
    auto mirova = testenv::mirova(database);
    // Starts at Other so that a connect throwing no DbError leaves a kind the BadSetting
    // expectation rejects.
    db::ErrorKind kind = db::ErrorKind::Other;
    const QString error = connectError(*mirova, &kind);
    EXPECT_TRUE(error.contains(QLatin1String("MIROVA_TLS=required"))) << error.toStdString();
    EXPECT_EQ(kind, db::ErrorKind::BadSetting);
    EXPECT_FALSE(mirova->connected());
}

TEST(Encryption, SettingsThatCannotBeUsedAreRefusedNamingThem) {
    const struct {
        const char* variable;
        const char* value;
        const char* named;
    } cases[] = {
        {"MIROVA_TLS", "sometimes", "MIROVA_TLS (variável de ambiente) é 'sometimes'"},
        {"MIROVA_TLS_CA", "/nonexistent/ca.pem", "'/nonexistent/ca.pem'"},
        {"ZELVAN_WIRE_CRYPT", "yes", "ZELVAN_WIRE_CRYPT (variável de ambiente) é 'yes'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        testbed::ScopedEnv setting(c.variable, c.value);
        // The variable's prefix picks the side: a ZELVAN_ setting is tried on a Zelvan connection,
        // any other on a Mirova one.
        auto conn =
            QByteArray(c.variable).startsWith("ZELVAN") ? db::makeZelvan() : db::makeMirova();
        db::ErrorKind kind = db::ErrorKind::Other;
        const QString error = connectError(*conn, &kind);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << error.toStdString();
        EXPECT_EQ(kind, db::ErrorKind::BadSetting);
    }
}

TEST(Encryption, AServerThatOffersItIsReachedEncryptedAndVerifiedWhenRequired) {
    // A server of the test's own that offers TLS, with an authority file whose path the cases pass
    // as MIROVA_TLS_CA.
    testbed::PrivateMariadb server({}, testbed::PrivateMariadb::Tls::Offered);
    const QString database = server.createDestination(QStringLiteral("tls"));
    const QByteArray ca = server.caFile().toLocal8Bit();
    const struct {
        const char* what;
        const char* mode;  // MIROVA_TLS
        QByteArray caFile;
        bool encrypted;  // else refused
    } cases[] = {
        {"offered, so used", "", {}, true},
        {"required, the certificate verified against its authority", "required", ca, true},
        {"required, no authority that vouches for it", "required", {}, false},
        {"disabled", "disabled", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testbed::ScopedEnv mode("MIROVA_TLS", c.mode);
        // The cases with no authority give an empty value here.
        testbed::ScopedEnv authority("MIROVA_TLS_CA", c.caFile);
        auto mirova = server.mirova(database);
        db::ErrorKind kind = db::ErrorKind::Other;
        // Only a required link that the case marks as not encrypted is refused: 'required, no
        // authority' is refused, while 'disabled' connects in the clear and must read an empty
        // cipher.
        const bool refused = QByteArray(c.mode) == "required" && !c.encrypted;
        const QString error = connectError(*mirova, &kind);
        if (refused) {
            EXPECT_EQ(kind, db::ErrorKind::BadSetting) << error.toStdString();
            EXPECT_TRUE(error.contains(QLatin1String("MIROVA_TLS=required")))
                << error.toStdString();
            continue;
        }
        // ASSERT ends the test here rather than query a connection that did not connect.
        ASSERT_EQ(error, QStringLiteral("<connected>"));
        EXPECT_EQ(!cipherOf(*mirova).isEmpty(), c.encrypted) << cipherOf(*mirova).toStdString();
    }
}

TEST(Encryption, FirebirdWireEncryptionFollowsTheSetting) {
    // The shared Firebird server requires wire encryption (its default).
    const QString source = testenv::freshSourceDatabase(QStringLiteral("wire_crypt"));
    // The server requires encryption, so both modes must end on an encrypted link; only
    // 'disabled', tried after the loop, is refused as a bad setting.
    for (const char* mode : {"required", "enabled"}) {
        SCOPED_TRACE(mode);
        testbed::ScopedEnv wire("ZELVAN_WIRE_CRYPT", mode);
        auto zelvan = testenv::zelvan(source);
        db::Query q(QStringLiteral("qryCifra"), *zelvan,
                    QStringLiteral("select rdb$get_context('SYSTEM', 'WIRE_ENCRYPTED') from "
                                   "rdb$database"));
        q.Open();
        EXPECT_EQ(q.valueAt(0, 0).toString(), QStringLiteral("TRUE"));
    }
    testbed::ScopedEnv wire("ZELVAN_WIRE_CRYPT", "disabled");
    auto zelvan = testenv::zelvan(source);
    db::ErrorKind kind = db::ErrorKind::Other;
    const QString error = connectError(*zelvan, &kind);
    EXPECT_EQ(kind, db::ErrorKind::BadSetting) << error.toStdString();
}

}  // namespace
