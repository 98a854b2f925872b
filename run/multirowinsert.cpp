#include "run/multirowinsert.h"

#include <algorithm>

#include "platform/db/connection.h"

namespace run {

MultiRowInsert::MultiRowInsert(db::Connection& destination, QString table)
    : destination_(destination), table_(std::move(table)) {}

void MultiRowInsert::add(const QStringList& columns, QVector<QVariant> values) {
    rows_.append({columns, std::move(values)});
}

QString MultiRowInsert::statementFor(const QStringList& columns, int rows) const {
    QStringList names;
    for (const QString& c : columns) names << destination_.quoteIdentifier(c);
    const QString one = QLatin1Char('(') +
                        QStringList(columns.size(), QStringLiteral("?")).join(u',') +
                        QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(destination_.quoteIdentifier(table_), names.join(u','),
             QStringList(rows, one).join(u','));
}

void MultiRowInsert::send() {
    QVector<Row> rows;
    rows.swap(rows_);
    for (qsizetype first = 0; first < rows.size();) {
        const int most =
            std::clamp(65535 / std::max(1, int(rows[first].values.size())), 1, kRowsPerStatement);
        // The rows from `first` on that share its columns, as many as one statement takes.
        qsizetype end = first + 1;
        while (end < rows.size() && end - first < most && rows[end].columns == rows[first].columns)
            ++end;
        db::Statement st;
        st.sql = statementFor(rows[first].columns, int(end - first));
        st.params.reserve((end - first) * rows[first].values.size());
        for (qsizetype r = first; r < end; ++r) st.params += rows[r].values;
        destination_.execute(st);
        first = end;
    }
}

}  // namespace run
