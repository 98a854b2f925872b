/*
 * Holds rows back with an estimate of their bytes and sends them as multi-row INSERTs. send()
 * groups consecutive rows that share their columns, capped by a row limit, by 65,535 values and by
 * the packet budget. A refused statement goes to a callback and the next group follows. A lost
 * link or a busy server is rethrown, because the transaction is gone.
 */
#include "run/multirowinsert.h"

#include <algorithm>

#include "platform/db/connection.h"

namespace run {

namespace {

// Room left in a packet for what frames the statement.
constexpr qint64 kFrame = 16 * 1024;
// The limit when the server does not say its own.
constexpr qint64 kUnknownLimit = 4 * 1024 * 1024;

}  // namespace

bool takesTheTransaction(const db::DbError& e) {
    return e.connectionLost() || e.kind() == db::ErrorKind::Busy;
}

MultiRowInsert::MultiRowInsert(db::Connection& destination, QString table)
    : destination_(destination), table_(std::move(table)) {}

// 16 bytes per value, plus 3 per UTF-16 unit of a text (the most UTF-8 takes) and the length of a
// byte array. Example: "abc" and 42 count 16+9+16 = 41.
qint64 MultiRowInsert::rowBytes(const QVector<QVariant>& values) {
    qint64 n = 0;
    for (const QVariant& v : values) {
        n += 16;
        if (v.typeId() == QMetaType::QString)
            n += qint64(v.toString().size()) * 3;
        else if (v.typeId() == QMetaType::QByteArray)
            n += qint64(v.toByteArray().size());
    }
    return n;
}

qint64 MultiRowInsert::budget() const {
    const qint64 limit = destination_.packetLimit();
    // Example: an unknown limit gives 4,194,304 − 16,384 = 4,177,920 bytes. The budget is never
    // below 1,024.
    return std::max<qint64>((limit > 0 ? limit : kUnknownLimit) - kFrame, 1024);
}

void MultiRowInsert::add(const QStringList& columns, QVector<QVariant> values) {
    const qint64 bytes = rowBytes(values);
    bytes_ += bytes;
    rows_.append({columns, std::move(values), bytes});
}

QString MultiRowInsert::statementFor(const QStringList& columns, int rows) const {
    QStringList names;
    for (const QString& c : columns) names << destination_.quoteIdentifier(c);
    const QString one = QLatin1Char('(') +
                        QStringList(columns.size(), QStringLiteral("?")).join(u',') +
                        QLatin1Char(')');
    // Example: columns a, b and 2 rows give INSERT INTO t (a,b) VALUES (?,?),(?,?), with the names
    // quoted by the connection.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(destination_.quoteIdentifier(table_), names.join(u','),
             QStringList(rows, one).join(u','));
}

void MultiRowInsert::send(
    const std::function<void(int first, int count, const db::DbError& e)>& refused) {
    QVector<Row> rows;
    // rows_ is emptied before any statement runs, so the rows are let go even when an error
    // propagates.
    rows.swap(rows_);
    bytes_ = 0;
    const qint64 room = budget();
    for (qsizetype first = 0; first < rows.size();) {
        // Example: 200 columns allow 65535/200 = 327 rows, and 10 columns allow 6,553, clamped to
        // 500. max(1, …) avoids dividing by zero.
        const int most =
            std::clamp(65535 / std::max(1, int(rows[first].values.size())), 1, kRowsPerStatement);
        // The rows from `first` on that share its columns, as many as one statement takes.
        qsizetype end = first + 1;
        // The first row always goes, even above the budget. The one-row statement text is counted
        // at 3 bytes a character.
        qint64 bytes = rows[first].bytes + statementFor(rows[first].columns, 1).size() * 3;
        while (end < rows.size() && end - first < most &&
               rows[end].columns == rows[first].columns && bytes + rows[end].bytes <= room) {
            bytes += rows[end].bytes;
            ++end;
        }
        db::Statement st;
        st.sql = statementFor(rows[first].columns, int(end - first));
        st.params.reserve((end - first) * rows[first].values.size());
        // Values are laid out row after row, matching the placeholders' order.
        for (qsizetype r = first; r < end; ++r) st.params += rows[r].values;
        try {
            destination_.execute(st);
        } catch (const db::DbError& e) {
            if (takesTheTransaction(e)) throw;
            // first and count are positions in the list being sent, not in rows_.
            refused(int(first), int(end - first), e);
        }
        first = end;
    }
}

}  // namespace run
