// The watchdog that closes the link under a call the server does not answer in time, on an
// attachment of the test's own, and the race it must not lose: a call that comes back just as its
// time runs out.
#include <gtest/gtest.h>
#include <ibase.h>

#include <QThread>
#include <QVector>
#include <string>

#include "platform/db/dberror.h"
#include "platform/db/firebird_cursor.h"
#include "platform/db/settings.h"
#include "support/printers.h"
#include "support/testenv.h"

namespace {

// An attachment as the Firebird connection makes one, on a fresh source database, with the
// failures it notes kept for a look.
class Attached {
  public:
    explicit Attached(const char* name) {
        const db::SiteSettings s = db::zelvanSettings();
        const QByteArray path = QStringLiteral("localhost/%1:%2")
                                    .arg(s.port)
                                    .arg(testenv::freshSourceDatabase(QLatin1String(name)))
                                    .toUtf8();
        std::string dpb(1, char(isc_dpb_version1));
        for (const auto& [item, value] : {std::pair{isc_dpb_user_name, s.user.toUtf8()},
                                          std::pair{isc_dpb_password, s.password.toUtf8()}}) {
            dpb += char(item);
            dpb += char(value.size());
            dpb += value.toStdString();
        }
        ISC_STATUS_ARRAY st;
        isc_attach_database(st, 0, path.constData(), &att.db, short(dpb.size()), dpb.data());
        if (st[0] == 1 && st[1]) throw std::runtime_error("cannot attach to " + path.toStdString());
        att.origin = QStringLiteral("Zelvan");
        att.noteError = [this](db::DbError& e) { noted << e; };
    }
    ~Attached() {
        ISC_STATUS_ARRAY ignored;
        if (att.db) isc_detach_database(ignored, &att.db);
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

    // True when the server answers a question through the attachment.
    bool answers() {
        static const char kItems[] = {isc_info_page_size, isc_info_end};
        char buf[32];
        ISC_STATUS_ARRAY st;
        isc_database_info(st, &att.db, sizeof kItems, kItems, sizeof buf, buf);
        return !(st[0] == 1 && st[1]);
    }

    db::fb::Attachment att;
    QVector<db::DbError> noted;
};

TEST(Watchdog, ACallThatComesBackAsItsTimeRunsOutLeavesTheLinkMarkedLost) {
    Attached a("watchdog_late");
    // The call asks the server again and again until the watchdog has closed the link under it,
    // then comes back as a call that finished would: the race lost by the disarm.
    int asked = 0;
    const int result = db::fb::watched(a.att, 1, [&] {
        while (a.answers() && asked < 3000) {
            ++asked;
            QThread::msleep(20);
        }
        return 42;
    });
    ASSERT_LT(asked, 3000) << "the watchdog never closed the link";
    EXPECT_EQ(result, 42);
    ASSERT_EQ(a.noted.size(), 1);
    EXPECT_TRUE(a.noted[0].connectionLost());
    EXPECT_EQ(a.noted[0].origin(), QStringLiteral("Zelvan"));
    EXPECT_TRUE(
        a.noted[0].message().startsWith(QStringLiteral("O servidor não respondeu em 1 s: ")))
        << a.noted[0].message().toStdString();
    EXPECT_FALSE(a.answers());
}

TEST(Watchdog, ACallThatFailsOnceItsTimeRanOutSaysSoAndIsLost) {
    Attached a("watchdog_failed");
    try {
        db::fb::watched(a.att, 1, [&] {
            for (int i = 0; i < 3000 && a.answers(); ++i) QThread::msleep(20);
            throw db::DbError(QStringLiteral("Error reading data from the connection."));
        });
        FAIL() << "the call came back";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.connectionLost());
        EXPECT_EQ(e.message(), QStringLiteral("O servidor não respondeu em 1 s: Error reading "
                                              "data from the connection."));
    }
    // The error itself tells the connection; the watch adds nothing.
    EXPECT_TRUE(a.noted.isEmpty());
}

TEST(Watchdog, ACallThatEndsInTimeLeavesTheLinkAlone) {
    Attached a("watchdog_in_time");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(db::fb::watched(a.att, 60, [&] { return a.answers(); }));
    }
    EXPECT_TRUE(a.noted.isEmpty());
    EXPECT_TRUE(a.answers());
}

}  // namespace
