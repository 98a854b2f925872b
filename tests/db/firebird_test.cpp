/*
 * Runs the Firebird connection against a live server and checks what comes back. SetUpTestSuite
 * creates one database for the whole suite and fills the fbt table from kRows. Each test then
 * opens a connection, reads or writes through cursors, and compares the results as short strings
 * that name their type. show does the tagging, readAll flattens a query into "id.COLUMN" keys, and
 * errorOf turns a thrown DbError into text that can be matched. Several tests expect exactly four
 * rows in fbt, and the test that adds row 50 is declared last, so it runs after them in gtest's
 * default order.
 */
#include "platform/db/firebird.h"

#include <gtest/gtest.h>

#include "platform/db/dberror.h"
#include "platform/db/settings.h"
#include "support/printers.h"
#include "support/testenv.h"

// Failure messages show Qt text as text.
namespace {

// One database for the suite; the table below is what the reading tests look at. Literals reach
// charset-NONE columns as Windows-1252 bytes, the way a point-of-sale program writes them.
const char* const kRows = R"(
CREATE TABLE fbt (
    id INTEGER NOT NULL PRIMARY KEY,
    txt_none VARCHAR(40),
    txt_win VARCHAR(40) CHARACTER SET WIN1252,
    ch CHAR(10) CHARACTER SET WIN1252,
    ch_none CHAR(6),
    n152 NUMERIC(15,2),
    n184 NUMERIC(18,4),
    d DATE,
    ts TIMESTAMP,
    t TIME,
    memo BLOB SUB_TYPE TEXT CHARACTER SET WIN1252,
    memo_none BLOB SUB_TYPE TEXT,
    bin BLOB SUB_TYPE BINARY,
    f DOUBLE PRECISION,
    ok BOOLEAN
);
COMMIT;
INSERT INTO fbt VALUES (1, 'Seção de Açúcar', 'Seção de Açúcar', 'Pão', 'Pão', 1234567.89, 12.5,
    '2024-02-29', '2024-02-29 13:45:12.345', '23:59:59', 'Observação: açúcar', 'Observação',
    x'00FF10', 1.5, TRUE);
INSERT INTO fbt VALUES (2, '', '  x  ', '', ' a', -0.01, -98765432109876.5432,
    '1899-12-30', '1858-11-17 00:00:00', '00:00:00', '', '', '', -0.125, FALSE);
INSERT INTO fbt (id) VALUES (3);
INSERT INTO fbt (id, txt_none, n152, n184) VALUES (4, x'818D8F909D80', 0, 0);
)";

// An invalid QVariant stands for SQL NULL. Decimal is tested before the switch because its id
// comes from qMetaTypeId at run time, and a run-time id cannot be a case label.
QString show(const QVariant& v) {
    if (!v.isValid()) return QStringLiteral("null");
    if (v.typeId() == qMetaTypeId<db::Decimal>())
        return QStringLiteral("decimal ") + v.value<db::Decimal>().text;
    switch (v.typeId()) {
        case QMetaType::QString:
            return QStringLiteral("text ") + v.toString();
        case QMetaType::LongLong:
            return QStringLiteral("int ") + QString::number(v.toLongLong());
        case QMetaType::Double:
            // Seventeen significant digits show every bit of a double: 0.1 prints as
            // 0.10000000000000001, so a value that went through float, or was rounded as text,
            // would not match.
            return QStringLiteral("float ") + QString::number(v.toDouble(), 'g', 17);
        case QMetaType::QDate:
            return QStringLiteral("date ") + v.toDate().toString(Qt::ISODate);
        case QMetaType::QDateTime:
            return QStringLiteral("timestamp ") +
                   v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        case QMetaType::QTime:
            return QStringLiteral("time ") + v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("bool true") : QStringLiteral("bool false");
        case QMetaType::QByteArray:
            // Bytes are shown as spaced lowercase hex, so 00 FF 10 becomes "bytes 00 ff 10". An
            // empty blob becomes "bytes " with a trailing space.
            return QStringLiteral("bytes ") + QString::fromLatin1(v.toByteArray().toHex(' '));
        default:
            // Any type not listed is reported by its Qt type name. An integer delivered as a plain
            // int instead of LongLong shows as "unexpected int" rather than passing.
            return QStringLiteral("unexpected ") + QString::fromLatin1(v.typeName());
    }
}

// Returns the message of the first DbError that f throws. If f finishes normally it returns "<no
// error>", so a contains() check for a real reason fails. Other exception types are not caught.
template <typename F>
QString errorOf(F&& f) {
    try {
        f();
    } catch (const db::DbError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// A cursor with every row of its result fetched.
std::unique_ptr<db::Cursor> whole(std::unique_ptr<db::Cursor> cursor) {
    // The loop has no body because each fetchRow keeps the row inside the cursor. When it returns
    // false, fetchedRows is the full count.
    while (cursor->fetchRow()) {
    }
    return cursor;
}

// A null password means the site password is used. An empty but non-null QString is passed through
// as given. Host, database and code page can be overridden so the tests can force failed connects
// or other decodings.
std::unique_ptr<db::FirebirdConnection> source(const QString& database,
                                               const QString& codepage = QStringLiteral("WIN1252"),
                                               const QString& server = QStringLiteral("localhost"),
                                               const QString& password = QString()) {
    const db::SiteSettings s = db::zelvanSettings();
    return std::make_unique<db::FirebirdConnection>(
        QStringLiteral("Zelvan"),
        db::Profile{QStringLiteral("InterBase"), server, database, s.port, s.user, {}, {}, {}, {}},
        password.isNull() ? s.password : password, codepage);
}

int columnIndex(const db::Cursor& c, const QString& name) {
    // Names are compared exactly, so a caller must use the server's uppercase form ("ID"). The
    // function returns -1 when no column matches.
    for (int i = 0; i < c.columns().size(); ++i)
        if (c.columns()[i].name == name) return i;
    return -1;
}

// Every row of a query, as "shown" values by row and column name.
QHash<QString, QString> readAll(db::Connection& conn, const QString& sql, const QString& keyCol) {
    // Every row is fetched before any is read, so fetchedRows below is the total.
    auto cursor = whole(conn.openCursor(db::Statement{sql, {}}));
    const int key = columnIndex(*cursor, keyCol);
    QHash<QString, QString> out;
    for (int r = 0; r < cursor->fetchedRows(); ++r) {
        // The key is the row's value as text: an integer 1 gives keys such as "1.TXT_NONE".
        const QString id = cursor->value(r, key).toString();
        for (int c = 0; c < cursor->columns().size(); ++c) {
            QString shown;
            // A cell that fails to convert is recorded as "error <message>" instead of aborting
            // the read. That lets a test expect one bad column while the rest of the row still
            // reads.
            try {
                shown = show(cursor->value(r, c));
            } catch (const db::DbError& e) {
                shown = QStringLiteral("error ") + e.message();
            }
            // Keys are the key value, a dot and the column name as reported. A repeated key would
            // overwrite the earlier cell.
            out.insert(id + u'.' + cursor->columns()[c].name, shown);
        }
    }
    return out;
}

class Firebird : public ::testing::Test {
  protected:
    // Runs once, before the first test of the suite. Every test reads or extends this one
    // database, so none of them creates its own fbt.
    static void SetUpTestSuite() {
        database = testenv::freshSourceDatabase(QStringLiteral("firebird"));
        testenv::sourceExec(database, QString::fromUtf8(kRows));
    }
    static QString database;
};
QString Firebird::database;

}  // namespace

// Each case pins one cell's Qt type and text. NUMERIC keeps its declared scale (12.5 shows as
// 12.5000, 0 as 0.00). CHAR padding is dropped only at the end: row 2 ch comes back empty, while
// ch_none ' a' keeps its leading space. Row 3 sets only id, so the other columns are NULL. Early
// dates such as 1899-12-30 and 1858-11-17 must arrive unshifted.
TEST_F(Firebird, ValuesArriveInTheirOwnForms) {
    auto conn = testenv::zelvan(database);
    const auto got = readAll(*conn, QStringLiteral("select * from fbt"), QStringLiteral("ID"));
    const QList<std::pair<const char*, QString>> cases = {
        {"1.ID", "int 1"},
        {"1.TXT_NONE", "text Seção de Açúcar"},
        {"1.TXT_WIN", "text Seção de Açúcar"},
        {"1.CH", "text Pão"},
        {"1.CH_NONE", "text Pão"},
        {"1.N152", "decimal 1234567.89"},
        {"1.N184", "decimal 12.5000"},
        {"1.D", "date 2024-02-29"},
        {"1.TS", "timestamp 2024-02-29 13:45:12.345"},
        {"1.T", "time 23:59:59.000"},
        {"1.MEMO", "text Observação: açúcar"},
        {"1.MEMO_NONE", "text Observação"},
        {"1.BIN", "bytes 00 ff 10"},
        {"1.F", "float 1.5"},
        {"1.OK", "bool true"},
        {"2.TXT_NONE", "text "},
        {"2.TXT_WIN", "text   x  "},
        {"2.CH", "text "},
        {"2.CH_NONE", "text  a"},
        {"2.N152", "decimal -0.01"},
        {"2.N184", "decimal -98765432109876.5432"},
        {"2.D", "date 1899-12-30"},
        {"2.TS", "timestamp 1858-11-17 00:00:00.000"},
        {"2.T", "time 00:00:00.000"},
        {"2.MEMO", "text "},
        {"2.BIN", "bytes "},
        {"2.F", "float -0.125"},
        {"2.OK", "bool false"},
        {"3.TXT_NONE", "null"},
        {"3.CH", "null"},
        {"3.N152", "null"},
        {"3.TS", "null"},
        {"3.MEMO", "null"},
        {"3.BIN", "null"},
        {"3.OK", "null"},
        {"4.TXT_NONE", QString::fromUtf8("text \u0081\u008D\u008F\u0090\u009D€")},
        {"4.N152", "decimal 0.00"},
        {"4.N184", "decimal 0.0000"},
    };
    // A cell absent from the map reads as "<missing>", so a column that was dropped fails with a
    // readable value rather than an empty string.
    for (const auto& [cell, expected] : cases)
        EXPECT_EQ(got.value(QString::fromLatin1(cell), "<missing>"), expected) << cell;
}

// The same stored bytes are read under several code pages. Only charset-NONE columns change:
// WIN1250 yields a different letter for one byte, and UTF8 rejects the bytes with an error that
// lists them in hex. TXT_WIN, declared WIN1252, reads the same under UTF8.
TEST_F(Firebird, CharsetNoneTextIsReadInTheConfiguredCodepage) {
    const QString notUtf8 = QStringLiteral(
        "error A coluna 'TXT_NONE' contém bytes que não são UTF8 válido: "
        "53 65 E7 E3 6F 20 64 65 20 41 E7 FA 63 61 72");
    const QList<std::tuple<QString, const char*, QString>> cases = {
        {"ISO8859_1", "1.TXT_NONE", "text Seção de Açúcar"},
        {"ISO8859_1", "4.TXT_NONE", QString::fromUtf8("text \u0081\u008D\u008F\u0090\u009D\u0080")},
        {"WIN1250", "1.TXT_NONE", QString::fromUtf8("text Seçăo de Açúcar")},
        {"UTF8", "1.TXT_NONE", notUtf8},
        {"UTF8", "1.MEMO_NONE",
         "error A coluna 'MEMO_NONE' contém bytes que não são UTF8 válido: 4F 62 73 65 72 76 61 E7 "
         "E3 "
         "6F"},
        {"UTF8", "1.TXT_WIN", "text Seção de Açúcar"},  // declared charsets never depend on it
    };
    for (const auto& [codepage, cell, expected] : cases) {
        // A new connection is opened for each case because the code page is fixed when the
        // connection is constructed.
        auto conn = source(database, codepage);
        const auto got = readAll(*conn, QStringLiteral("select * from fbt"), QStringLiteral("ID"));
        EXPECT_EQ(got.value(QString::fromLatin1(cell), "<missing>"), expected)
            << codepage.toStdString() << " " << cell;
    }
}

TEST_F(Firebird, ColumnsReportNameTypeScaleAndSize) {
    auto conn = testenv::zelvan(database);
    // The alias CODIGO is what comes back as the column name, not the base name ID.
    auto cursor = conn->openCursor(
        {QStringLiteral("select id as codigo, txt_win, ch, n152, n184, d, ts, t, memo, bin, f, ok "
                        "from fbt"),
         {}});
    using T = db::FieldType;
    // Size is expected only for VARCHAR and CHAR (40 and 10) and is 0 for the text blob. Scale is
    // expected only for the NUMERIC columns (2 and 4).
    const QList<std::tuple<QString, T, int, int>> expected = {
        {"CODIGO", T::Integer, 0, 0}, {"TXT_WIN", T::Text, 0, 40}, {"CH", T::Text, 0, 10},
        {"N152", T::Decimal, 2, 0},   {"N184", T::Decimal, 4, 0},  {"D", T::Date, 0, 0},
        {"TS", T::DateTime, 0, 0},    {"T", T::Time, 0, 0},        {"MEMO", T::Text, 0, 0},
        {"BIN", T::Binary, 0, 0},     {"F", T::Float, 0, 0},       {"OK", T::Boolean, 0, 0},
    };
    ASSERT_EQ(cursor->columns().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const db::Column& c = cursor->columns()[i];
        EXPECT_EQ(std::tuple(c.name, c.type, c.scale, c.size), expected[i]) << i;
    }
}

TEST_F(Firebird, RowsAreFetchedOnDemand) {
    auto conn = testenv::zelvan(database);
    const db::Statement st{QStringLiteral("select id from fbt order by id"), {}};
    auto cursor = conn->openCursor(st);
    // Opening a cursor fetches nothing; each fetchRow adds exactly one row.
    EXPECT_EQ(cursor->fetchedRows(), 0);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(cursor->fetchRow());
        EXPECT_EQ(cursor->fetchedRows(), n);
        EXPECT_EQ(show(cursor->value(n - 1, 0)), QStringLiteral("int %1").arg(n));
    }
    // Past the end, fetchRow keeps returning false without throwing, and the count stays at 4.
    EXPECT_FALSE(cursor->fetchRow());
    EXPECT_FALSE(cursor->fetchRow());
    EXPECT_EQ(cursor->fetchedRows(), 4);
    // The same Statement can be opened again and yields all four rows from the start.
    EXPECT_EQ(whole(conn->openCursor(st))->fetchedRows(), 4);
}

// The server fails the third row as it is fetched: the two before it come first, whole, and the
// failure after them, however many rows the client reads at once.
TEST_F(Firebird, AFailureMetWhileFetchingComesAfterTheRowsBeforeIt) {
    auto conn = testenv::zelvan(database);
    // Rows 1 and 2 divide without trouble; row 3 divides by zero when the server produces it.
    auto cursor =
        conn->openCursor({QStringLiteral("select id, 10 / (id - 3) from fbt order by id"), {}});
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(cursor->fetchRow());
        EXPECT_EQ(cursor->fetchedRows(), n);
        EXPECT_EQ(show(cursor->value(n - 1, 0)), QStringLiteral("int %1").arg(n));
    }
    // The failing fetch throws, and the message carries the server's own wording.
    const QString message = errorOf([&] { cursor->fetchRow(); });
    EXPECT_TRUE(message.contains(QStringLiteral("divide by zero"))) << message.toStdString();
    // The row that failed is not stored, so only the two good rows remain readable.
    EXPECT_EQ(cursor->fetchedRows(), 2);
    // After the failure the cursor reports its end instead of retrying.
    EXPECT_FALSE(cursor->fetchRow());
    // The connection stays usable after a failed fetch; a fresh count still sees all four rows.
    EXPECT_EQ(
        whole(conn->openCursor({QStringLiteral("select count(*) from fbt"), {}}))->value(0, 0),
        QVariant(qlonglong(4)));
}

TEST_F(Firebird, DisconnectingKeepsTheRowsAlreadyRead) {
    auto conn = testenv::zelvan(database);
    auto cursor = conn->openCursor({QStringLiteral("select id from fbt order by id"), {}});
    ASSERT_TRUE(cursor->fetchRow());
    // The disconnect happens while the cursor still has unread rows on the server.
    conn->disconnect();
    EXPECT_FALSE(conn->connected());
    // The closed cursor ends quietly, yet the row it already fetched stays readable.
    EXPECT_FALSE(cursor->fetchRow());
    EXPECT_EQ(show(cursor->value(0, 0)), QStringLiteral("int 1"));
    // The next operation connects again.
    EXPECT_EQ(
        whole(conn->openCursor({QStringLiteral("select count(*) from fbt"), {}}))->value(0, 0),
        QVariant(qlonglong(4)));
    EXPECT_TRUE(conn->connected());
}

TEST_F(Firebird, ParametersAndStatementsRoundTrip) {
    auto conn = testenv::zelvan(database);
    // A statement with no result set returns nullptr from execute.
    EXPECT_EQ(conn->execute({QStringLiteral(
                                 "create table rt (id integer, "
                                 "txt_none varchar(40), txt_win varchar(40) character set win1252, "
                                 "num numeric(15,2), big bigint, f double precision, d date, "
                                 "ts timestamp, t time, ok boolean, flag smallint, "
                                 "memo blob sub_type text character set win1252)"),
                             {}}),
              nullptr);
    const QString text = QStringLiteral("Seção € \"x\" 'y'");
    // The text is 40003 characters long, far past any varchar here, so it reaches the text blob
    // column intact or not at all.
    const QString longText = QString(40000, QChar(u'ç')) + QStringLiteral("fim");
    const QString insert =
        QStringLiteral("insert into rt values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // 9007199254740993 is 2^53 + 1, which no double can hold, so it survives only if BIGINT is
    // bound as an integer. For the smallint column, true is expected to read back as int 1.
    EXPECT_EQ(conn->execute({insert,
                             {1LL, text, text, QVariant::fromValue(db::Decimal{"-1234567.89"}),
                              9007199254740993LL, 0.1, QDate(2024, 2, 29),
                              QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 250)),
                              QTime(7, 8, 9), true, true, longText}}),
              nullptr);
    // Twelve default-constructed QVariants are invalid and bind as NULL in every column.
    EXPECT_EQ(conn->execute({insert, QVector<QVariant>(12)}), nullptr);  // every marker null

    // Matching on both text columns through parameters checks that the bound text compares equal
    // to the stored value. The octets cast shows the bytes actually stored for charset NONE.
    auto cursor = whole(conn->openCursor(
        {QStringLiteral("select rt.*, cast(txt_none as varchar(40) character set octets) as raw "
                        "from rt where txt_none = ? and txt_win = ?"),
         {text, text}}));
    ASSERT_EQ(cursor->fetchedRows(), 1);
    const QStringList expected = {
        "int 1",
        "text " + text,
        "text " + text,
        "decimal -1234567.89",
        "int 9007199254740993",
        "float 0.10000000000000001",
        "date 2024-02-29",
        "timestamp 2023-12-31 23:59:58.250",
        "time 07:08:09.000",
        "bool true",
        "int 1",
        "text " + longText,
        // Written for charset NONE in the code page it is read with.
        "bytes 53 65 e7 e3 6f 20 80 20 22 78 22 20 27 79 27",
    };
    ASSERT_EQ(cursor->columns().size(), expected.size());
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(show(cursor->value(0, c)), expected[c])
            << cursor->columns()[c].name.toStdString();

    // Only the all-NULL row has a NULL id, and each of its columns must read back as null.
    auto nulls = whole(conn->openCursor({QStringLiteral("select * from rt where id is null"), {}}));
    EXPECT_EQ(nulls->fetchedRows(), 1);
    for (int c = 0; c < nulls->columns().size(); ++c) EXPECT_EQ(show(nulls->value(0, c)), "null");

    // With RETURNING, execute hands back a result instead of nullptr: -1234567.89 + 0.01 gives
    // -1234567.88, and the decimal text keeps scale 2.
    auto returned =
        conn->execute({QStringLiteral("update rt set num = num + ? where id = 1 returning num"),
                       {QVariant::fromValue(db::Decimal{"0.01"})}});
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(show(returned->value(0, 0)), "decimal -1234567.88");
}

TEST_F(Firebird, ServerErrorsCarryTheServersReason) {
    auto conn = testenv::zelvan(database);
    // Each statement fails on the server for a different reason: unknown table, bad syntax, and a
    // duplicate of primary key 1.
    const QList<std::pair<QString, QString>> cases = {
        {"insert into no_such_table values (1)", "Table unknown - NO_SUCH_TABLE"},
        {"select from", "Token unknown"},
        {"insert into fbt (id) values (1)", "violation of PRIMARY or UNIQUE KEY constraint"},
    };
    for (const auto& [sql, reason] : cases) {
        const QString message = errorOf([&] { conn->execute({sql, {}}); });
        EXPECT_TRUE(message.contains(reason)) << message.toStdString();
    }
    // The statement has one marker but no values are supplied. The error names both counts, and it
    // surfaces when the cursor is opened and read.
    EXPECT_TRUE(
        errorOf([&] {
            whole(conn->openCursor({QStringLiteral("select id from fbt where id = ?"), {}}));
        }).contains(QStringLiteral("1 parâmetros, mas recebeu 0 valores")));
}

TEST_F(Firebird, AFailedConnectStaysClosedWithTheServersReason) {
    const QString password = QStringLiteral("not-the-password-42");
    struct Case {
        QString server, database, password, codepage, reason;
    };
    // Four ways to fail a connect: an unresolvable host, a missing file, a wrong password, and an
    // unknown code page.
    const QList<Case> cases = {
        {"nohost.invalid",
         database,
         {},
         "WIN1252",
         "Unable to complete network request to host \"nohost.invalid\""},
        {"localhost",
         "/tmp/importacaldrin/fb/no_such.fdb",
         {},
         "WIN1252",
         "I/O error during \"open\" operation for file \"/tmp/importacaldrin/fb/no_such.fdb\""},
        {"localhost", database, password, "WIN1252", "Your user name and password are not defined"},
        {"localhost", database, {}, "KLINGON", "A página de código 'KLINGON'"},
    };
    for (const Case& c : cases) {
        auto conn = source(c.database, c.codepage, c.server, c.password);
        int connects = 0;
        // The hook counts connects that complete; every case expects it never to run.
        conn->afterConnect = [&] { ++connects; };
        const QString message = errorOf([&] { conn->connect(); });
        EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
        // Neither the wrong password nor the configured one may appear in the text of the error.
        EXPECT_FALSE(message.contains(password));
        EXPECT_FALSE(message.contains(db::zelvanSettings().password));
        EXPECT_FALSE(conn->connected());
        EXPECT_EQ(connects, 0);
    }
}

TEST_F(Firebird, PrimaryKeyAndIdentifiers) {
    auto conn = testenv::zelvan(database);
    // The constraint lists b before a, so primaryKey must return columns in key order, not table
    // order.
    conn->execute({QStringLiteral("create table pk2 (a integer not null, b integer not null, "
                                  "constraint pk2_key primary key (b, a))"),
                   {}});
    conn->execute(
        {QStringLiteral("create table \"Mixed\" (\"Id\" integer not null primary key)"), {}});
    // Table names are accepted in lowercase, in uppercase, or quoted with mixed case. A table
    // without a primary key, such as rdb$database, gives an empty list.
    const QList<std::pair<QString, QStringList>> keys = {
        {"fbt", {"ID"}},
        {"PK2", {"B", "A"}},
        {"\"Mixed\"", {"Id"}},
        {"rdb$database", {}},
    };
    for (const auto& [table, key] : keys)
        EXPECT_EQ(conn->primaryKey(table), key) << table.toStdString();

    // Plain names come back unchanged whatever their case. A space forces quoting, and an embedded
    // quote is doubled inside the quotes.
    const QList<std::pair<QString, QString>> ids = {{"produtoS", "produtoS"},
                                                    {"RAZAO_SOCIAL", "RAZAO_SOCIAL"},
                                                    {"Nome Completo", "\"Nome Completo\""},
                                                    {"a\"b", "\"a\"\"b\""}};
    for (const auto& [id, quoted] : ids) EXPECT_EQ(conn->quoteIdentifier(id), quoted);
}

TEST_F(Firebird, AnUndefinedByteInADeclaredWin1252ColumnIsKeptNotTurnedIntoNul) {
    // The five bytes Windows-1252 leaves undefined, as a charset-NONE column keeps them.
    testenv::sourceExec(database,
                        "insert into fbt (id, txt_win, ch, memo) values "
                        "(50, x'588159', x'8D8F', x'90589D');");
    auto conn = testenv::zelvan(database);
    const auto got =
        readAll(*conn, QStringLiteral("select id, txt_win, ch, memo from fbt where id = 50"),
                QStringLiteral("ID"));
    // Each byte the code page leaves undefined is expected as the code point of the same value,
    // not as NUL or a replacement character.
    const QList<std::pair<const char*, QString>> cases = {
        {"50.TXT_WIN", QString::fromUtf8("text X\u0081Y")},
        {"50.CH", QString::fromUtf8("text \u008D\u008F")},
        {"50.MEMO", QString::fromUtf8("text \u0090X\u009D")},
    };
    for (const auto& [cell, expected] : cases)
        EXPECT_EQ(got.value(QString::fromLatin1(cell), "<missing>"), expected) << cell;
}
