// Every kind of value the destination holds goes in through the data layer and comes back as it
// went, and the server holds what was meant, as its own command-line client prints it. This
// program runs twice, under TZ=America/Sao_Paulo and under TZ=UTC: nothing may depend on the
// machine's zone but what a TIMESTAMP column means, which follows the session's zone.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <climits>

#include "platform/db/dberror.h"
#include "platform/db/mysql_session.h"
#include "platform/db/query.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/tools.h"

namespace {

// One column: its type, the value written through the layer, the value the layer reads back,
// what the mariadb client prints for it (the column itself unless `shown` says what to select),
// and the same value as an SQL literal for a row the client writes itself.
struct Kind {
    // The column's name, used in CREATE TABLE, in the SELECT list for the client and as the :name
    // parameter in the insert.
    const char* column;
    const char* type;
    // This can be a different Qt type from `read`: 255 goes in as int and comes back as qlonglong,
    // true comes back as qlonglong 1, and 0.1f comes back as the double 0.1.
    QVariant written;
    // Compared by expectSame, which requires exactly this meta type.
    QVariant read;
    // One tab-separated field of the client's --raw output. NULL prints as "NULL", and empty text
    // compares equal to a null QString.
    QString printed;
    // Used only by the test in which the server's client inserts row 2 itself.
    QString literal;
    // An expression selected in place of the column; the bytes column uses HEX so its output
    // prints as text.
    const char* shown = nullptr;
};

// A UTC-spec date-time keeps its date and time fields whatever the machine's zone is, which is how
// expectSame compares DATETIME and TIMESTAMP reads.
QDateTime wallClock(const QDate& d, const QTime& t) {
    return QDateTime(d, t, Qt::UTC);
}

// Bytes 0 through 255 in order, filling the VARBINARY(256) column. The expected print uses
// upper-case hex, because HEX() writes upper case; the X'' literal uses lower case.
QByteArray everyByte() {
    QByteArray b(256, '\0');
    for (int i = 0; i < 256; ++i) b[i] = char(i);
    return b;
}

// Decimals are built from text so that no double rounding enters the expected values.
db::Decimal dec(const char* text) {
    return db::Decimal{QString::fromLatin1(text)};
}

QVector<Kind> kinds() {
    // Two SQL-sensitive characters appear here: a single quote, which the literal escapes with a
    // backslash, and a backslash, which the literal doubles.
    const QString accents = QStringLiteral("Seção D'Ávila; \"ç\" -- \\ ã");
    // Each of these characters takes four bytes in UTF-8, so they survive only over a utf8mb4
    // link.
    const QString fourBytes = QStringLiteral("😀 𝄞 𠜎");
    // A local-time QDateTime: its instant depends on the TZ the program runs under, which is
    // exactly what the TIMESTAMP column is meant to capture.
    const QDateTime summer(QDate(2024, 7, 1), QTime(12, 0, 0, 500));  // this machine's clock
    // Some pairs differ between writing and reading. 12.5 into DECIMAL(15,2) reads and prints as
    // 12.50. 'ab' in CHAR(4) comes back without padding. A null QString or QByteArray reads back
    // as an invalid QVariant, while empty text stays "".
    return {
        {"accents", "VARCHAR(60)", accents, accents, accents,
         QStringLiteral("'Seção D\\'Ávila; \"ç\" -- \\\\ ã'")},
        {"four_bytes", "VARCHAR(20)", fourBytes, fourBytes, fourBytes,
         QStringLiteral("'") + fourBytes + QStringLiteral("'")},
        {"empty_text", "VARCHAR(5)", QStringLiteral(""), QStringLiteral(""), QString(),
         QStringLiteral("''")},
        {"null_text", "VARCHAR(5)", QString(), QVariant(), QStringLiteral("NULL"),
         QStringLiteral("NULL")},
        {"padded", "CHAR(4)", QStringLiteral("ab"), QStringLiteral("ab"), QStringLiteral("ab"),
         QStringLiteral("'ab'")},
        {"tiny_min", "TINYINT", -128, qlonglong(-128), QStringLiteral("-128"),
         QStringLiteral("-128")},
        {"tiny_umax", "TINYINT UNSIGNED", 255, qlonglong(255), QStringLiteral("255"),
         QStringLiteral("255")},
        {"small_min", "SMALLINT", -32768, qlonglong(-32768), QStringLiteral("-32768"),
         QStringLiteral("-32768")},
        {"medium_max", "MEDIUMINT", 8388607, qlonglong(8388607), QStringLiteral("8388607"),
         QStringLiteral("8388607")},
        {"int_min", "INT", qlonglong(-2147483648LL), qlonglong(-2147483648LL),
         QStringLiteral("-2147483648"), QStringLiteral("-2147483648")},
        {"int_umax", "INT UNSIGNED", qulonglong(4294967295ULL), qlonglong(4294967295LL),
         QStringLiteral("4294967295"), QStringLiteral("4294967295")},
        {"big_min", "BIGINT", qlonglong(LLONG_MIN), qlonglong(LLONG_MIN),
         QStringLiteral("-9223372036854775808"), QStringLiteral("-9223372036854775808")},
        {"big_max", "BIGINT", qlonglong(LLONG_MAX), qlonglong(LLONG_MAX),
         QStringLiteral("9223372036854775807"), QStringLiteral("9223372036854775807")},
        {"big_umax", "BIGINT UNSIGNED", qulonglong(ULLONG_MAX), qulonglong(ULLONG_MAX),
         QStringLiteral("18446744073709551615"), QStringLiteral("18446744073709551615")},
        {"flag", "BOOL", true, qlonglong(1), QStringLiteral("1"), QStringLiteral("TRUE")},
        {"price", "DECIMAL(15,2)", QVariant::fromValue(dec("-9999999999999.99")),
         QVariant::fromValue(dec("-9999999999999.99")), QStringLiteral("-9999999999999.99"),
         QStringLiteral("-9999999999999.99")},
        {"price_scaled", "DECIMAL(15,2)", QVariant::fromValue(dec("12.5")),
         QVariant::fromValue(dec("12.50")), QStringLiteral("12.50"), QStringLiteral("12.5")},
        {"cost", "DECIMAL(12,4)", QVariant::fromValue(dec("0.0001")),
         QVariant::fromValue(dec("0.0001")), QStringLiteral("0.0001"), QStringLiteral("0.0001")},
        {"dbl", "DOUBLE", 1234567.125, 1234567.125, QStringLiteral("1234567.125"),
         QStringLiteral("1234567.125")},
        {"dbl_tenth", "DOUBLE", 0.1, 0.1, QStringLiteral("0.1"), QStringLiteral("0.1")},
        {"flt", "FLOAT", 0.1f, 0.1, QStringLiteral("0.1"), QStringLiteral("0.1")},
        {"old_day", "DATE", QDate(1850, 3, 1), QDate(1850, 3, 1), QStringLiteral("1850-03-01"),
         QStringLiteral("'1850-03-01'")},
        // In São Paulo this day had no midnight: clocks went from 23:59:59 to 01:00.
        {"dst_day", "DATE", QDate(2018, 11, 4), QDate(2018, 11, 4), QStringLiteral("2018-11-04"),
         QStringLiteral("'2018-11-04'")},
        {"local_time", "DATETIME(3)", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123)),
         wallClock(QDate(2024, 3, 5), QTime(14, 7, 9, 123)),
         QStringLiteral("2024-03-05 14:07:09.123"), QStringLiteral("'2024-03-05 14:07:09.123'")},
        // A wall clock São Paulo never showed (the hour skipped), and one it showed twice.
        {"dst_gap", "DATETIME(3)", wallClock(QDate(2018, 11, 4), QTime(0, 30, 0, 250)),
         wallClock(QDate(2018, 11, 4), QTime(0, 30, 0, 250)),
         QStringLiteral("2018-11-04 00:30:00.250"), QStringLiteral("'2018-11-04 00:30:00.250'")},
        // The same wall clocks as this machine's local times, as a run builds them from a date.
        {"dst_gap_local", "DATETIME(3)", QDateTime(QDate(2018, 11, 4), QTime(0, 30, 0, 250)),
         wallClock(QDate(2018, 11, 4), QTime(0, 30, 0, 250)),
         QStringLiteral("2018-11-04 00:30:00.250"), QStringLiteral("'2018-11-04 00:30:00.250'")},
        {"dst_midnight", "DATETIME", QDateTime(QDate(2018, 11, 4), QTime(0, 0)),
         wallClock(QDate(2018, 11, 4), QTime(0, 0)), QStringLiteral("2018-11-04 00:00:00"),
         QStringLiteral("'2018-11-04'")},
        {"dst_fold", "DATETIME(3)", QDateTime(QDate(2019, 2, 16), QTime(23, 30)),
         wallClock(QDate(2019, 2, 16), QTime(23, 30)), QStringLiteral("2019-02-16 23:30:00.000"),
         QStringLiteral("'2019-02-16 23:30:00'")},
        {"old_time", "DATETIME(3)", wallClock(QDate(1899, 12, 31), QTime(23, 59, 59, 999)),
         wallClock(QDate(1899, 12, 31), QTime(23, 59, 59, 999)),
         QStringLiteral("1899-12-31 23:59:59.999"), QStringLiteral("'1899-12-31 23:59:59.999'")},
        {"stamp", "TIMESTAMP(3) NULL", summer, wallClock(summer.date(), summer.time()),
         QStringLiteral("2024-07-01 12:00:00.500"), QStringLiteral("'2024-07-01 12:00:00.500'")},
        {"clock", "TIME(3)", QTime(8, 0, 1, 234), QTime(8, 0, 1, 234),
         QStringLiteral("08:00:01.234"), QStringLiteral("'08:00:01.234'")},
        {"bytes", "VARBINARY(256)", everyByte(), everyByte(),
         QString::fromLatin1(everyByte().toHex().toUpper()),
         QStringLiteral("X'") + QString::fromLatin1(everyByte().toHex()) + u'\'', "HEX(bytes)"},
        {"null_bytes", "VARBINARY(4)", QByteArray(), QVariant(), QStringLiteral("NULL"),
         QStringLiteral("NULL")},
    };
}

// Checks that the meta types match before comparing. Decimals are compared by text, so "12.5" and
// "12.50" differ. Date-times must come back in UTC spec with the wanted date and time fields.
void expectSame(const QVariant& got, const QVariant& want, const char* column) {
    SCOPED_TRACE(column);
    // In this void helper, a failing ASSERT returns only from expectSame, so the caller's loop
    // still checks the remaining columns.
    ASSERT_EQ(got.metaType(), want.metaType())
        << got.metaType().name() << " " << got.toString().toStdString();
    if (want.metaType() == QMetaType::fromType<db::Decimal>()) {
        EXPECT_EQ(got.value<db::Decimal>().text, want.value<db::Decimal>().text);
    } else if (want.typeId() == QMetaType::QDateTime) {
        // The wall clock as stored, whatever the machine's zone says of it.
        EXPECT_EQ(got.toDateTime().timeSpec(), Qt::UTC);
        EXPECT_EQ(got.toDateTime().date(), want.toDateTime().date());
        EXPECT_EQ(got.toDateTime().time(), want.toDateTime().time());
    } else {
        EXPECT_EQ(got, want) << got.toString().toStdString();
    }
}

class ValuesReadBack : public ::testing::Test {
  protected:
    void SetUp() override {
        database = testenv::freshDestinationDatabase(QStringLiteral("readback"));
        // The table gets id followed by one column per Kind in kinds() order. As a result, a
        // column's position in SELECT * is its index in `all` plus one, and an INSERT with no
        // column list matches `all`.
        QString create = QStringLiteral("CREATE TABLE valores (id INT PRIMARY KEY");
        for (const Kind& k : all)
            create += QStringLiteral(", %1 %2").arg(QLatin1String(k.column), QLatin1String(k.type));
        testenv::destExec(database, create + u')');
        conn = testenv::mirova(database);
    }

    // What the server holds in row `id`, printed by its own client in the session's time zone.
    QStringList printed(int id, const QString& zone) {
        // The session's zone is set before the SELECT so that TIMESTAMP values print in the same
        // zone the layer's session uses. The tool's output is a single line of tab-separated
        // fields.
        QStringList exprs;
        for (const Kind& k : all) exprs << QLatin1String(k.shown ? k.shown : k.column);
        const QString out = testbed::runTool(
            QStringLiteral("mariadb"),
            testbed::mariadbArgs(testbed::destinationServer(), database) << QStringLiteral("--raw"),
            QStringLiteral("SET time_zone = '%1'; SELECT %2 FROM valores WHERE id = %3")
                .arg(zone, exprs.join(u','))
                .arg(id)
                .toUtf8(),
            QStringLiteral("reading valores"),
            testbed::mariadbEnvironment(testbed::destinationServer()));
        QString line = out;
        // The trailing newline is removed so the last field compares cleanly.
        if (line.endsWith(u'\n')) line.chop(1);
        return line.split(u'\t');
    }

    // The query is closed first so the same Query can be reopened with a new :id. If the row count
    // is not exactly one, an empty list is returned and the caller's size check fails. Column 0
    // (id) is skipped, so index i matches all[i].
    QVariantList readThroughLayer(db::Query& q, int id) {
        q.Close();
        q.ParamByName(QStringLiteral("id")).SetValue(id);
        q.Open();
        QVariantList r;
        if (q.RecordCount() != 1) return r;
        for (int i = 1; i < q.columns().size(); ++i) r << q.valueAt(0, i);
        return r;
    }

    // This reads the zone through the layer's own connection, so it is the zone of the session
    // that writes and reads the values.
    QString sessionZone() {
        db::Query q(QStringLiteral("qryZona"), *conn, QStringLiteral("SELECT @@session.time_zone"));
        q.Open();
        return q.valueAt(0, 0).toString();
    }

    // Initialized when the fixture is built, so SetUp and every helper see the same list.
    const QVector<Kind> all = kinds();
    QString database;
    std::unique_ptr<db::Connection> conn;
};

TEST_F(ValuesReadBack, EveryKindOfValueComesBackAsItWentAndTheServerHoldsItsMeaning) {
    db::Query write(QStringLiteral("qryValores"), *conn);
    QStringList names{QStringLiteral(":id")};
    for (const Kind& k : all) names << u':' + QLatin1String(k.column);
    // VALUES with no column list relies on the table's columns following the order of `all`.
    write.SQL().Add(QStringLiteral("INSERT INTO valores VALUES (%1)").arg(names.join(u',')));
    write.ParamByName(QStringLiteral("id")).SetValue(1);
    for (const Kind& k : all) write.ParamByName(QLatin1String(k.column)).Set(k.written);
    write.Execute();

    const QString zone = sessionZone();
    // The zone must be one the session module lists. The client then prints in that same zone, so
    // TIMESTAMP text is comparable.
    ASSERT_TRUE(db::mysqlsession::timeZones().contains(zone)) << zone.toStdString();

    const QStringList server = printed(1, zone);
    ASSERT_EQ(server.size(), all.size()) << server.join(u'|').toStdString();
    for (int i = 0; i < all.size(); ++i) EXPECT_EQ(server[i], all[i].printed) << all[i].column;

    // Read back twice: the first execution describes the result, the second reuses it.
    db::Query back(QStringLiteral("qryValores"), *conn,
                   QStringLiteral("SELECT * FROM valores WHERE id = :id"));
    for (int time = 0; time < 2; ++time) {
        const QVariantList r = readThroughLayer(back, 1);
        ASSERT_EQ(r.size(), all.size()) << "time " << time;
        for (int i = 0; i < all.size(); ++i) expectSame(r[i], all[i].read, all[i].column);
    }
    // Column 3 is empty_text (after id, accents and four_bytes); its string has to be empty but
    // not null.
    EXPECT_FALSE(back.valueAt(0, 3).toString().isNull()) << "empty text is not null";
}

// Row 2 is written by the server's own client from the SQL literals, in the session's zone. It has
// to print the same texts as row 1 and read back through the layer as the same kinds. For example,
// '2018-11-04' reads as midnight of that day, and TRUE reads as 1.
TEST_F(ValuesReadBack, ValuesTheServerWroteItselfReadAsTheirKinds) {
    QStringList literals{QStringLiteral("2")};
    for (const Kind& k : all) literals << k.literal;
    const QString zone = sessionZone();
    testbed::mariadbCli(testbed::destinationServer(), database,
                        QStringLiteral("SET time_zone = '%1'; INSERT INTO valores VALUES (%2)")
                            .arg(zone, literals.join(u',')));
    // The lambda joins the expected prints the same way the actual ones are joined, so a mismatch
    // shows both lines whole.
    EXPECT_EQ(printed(2, zone).join(u'|'), [&] {
        QStringList p;
        for (const Kind& k : all) p << k.printed;
        return p.join(u'|');
    }());
    db::Query back(QStringLiteral("qryValores"), *conn,
                   QStringLiteral("SELECT * FROM valores WHERE id = :id"));
    const QVariantList r = readThroughLayer(back, 2);
    ASSERT_EQ(r.size(), all.size());
    for (int i = 0; i < all.size(); ++i) expectSame(r[i], all[i].read, all[i].column);
}

// A TIMESTAMP is an instant: written as this machine's wall clock, it is the instant that clock
// shows here, whatever zone the server itself runs in.
TEST_F(ValuesReadBack, ATimestampIsTheInstantThisMachinesClockShows) {
    // Built in the machine's own zone, so the instant differs between the two TZ runs.
    const QDateTime local(QDate(2024, 7, 1), QTime(12, 0, 0, 500));
    db::Query write(QStringLiteral("qryValores"), *conn,
                    QStringLiteral("INSERT INTO valores (id, stamp) VALUES (3, :stamp)"));
    write.ParamByName(QStringLiteral("stamp")).SetAsDateTime(local);
    write.Execute();
    // UNIX_TIMESTAMP of a TIMESTAMP(3) gives seconds with three decimals. Under TZ=UTC this is
    // 1719835200.500, which is what local.toMSecsSinceEpoch() / 1000.0 formats to with three
    // places.
    const QString epoch =
        testenv::destRows(database, "SELECT UNIX_TIMESTAMP(stamp) FROM valores WHERE id = 3")[0][0];
    EXPECT_EQ(epoch, QString::number(local.toMSecsSinceEpoch() / 1000.0, 'f', 3));
}

}  // namespace
