/*
 * Counts a statement's rows by wrapping it in select count(*) on the given query, and formats a
 * row's position as recNo/total.
 */
#include "run/count.h"

#include "platform/db/query.h"

namespace run {

int countRows(db::Query& counter, const QString& sourceSql) {
    counter.Close();
    counter.SQL().SetText(QStringLiteral("select count(*) from (\n") + sourceSql +
                          QStringLiteral("\n) t"));
    counter.Open();
    return int(counter.valueAt(0, 0).toLongLong());
}

QString counterText(int recNo, int total) {
    return QString::number(recNo) + QLatin1Char('/') + QString::number(total);
}

}  // namespace run
