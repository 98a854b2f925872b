#include "mysql_session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <cstdlib>

namespace db::mysqlsession {

namespace {
const char* const kCharset = "utf8mb4";
// Modes that would change what statements mean: refused in the session.
const char* const kForbidden[] = {"NO_BACKSLASH_ESCAPES", "ANSI_QUOTES", "PAD_CHAR_TO_FULL_LENGTH"};
}  // namespace

QStringList requiredModes() {
    return {QStringLiteral("STRICT_ALL_TABLES"), QStringLiteral("NO_ZERO_DATE"),
            QStringLiteral("NO_ZERO_IN_DATE"), QStringLiteral("ERROR_FOR_DIVISION_BY_ZERO")};
}

QString setSqlMode() {
    return QStringLiteral("SET SESSION sql_mode = '%1,STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION'")
        .arg(requiredModes().join(QLatin1Char(',')));
}

QStringList timeZones() {
    QStringList zones;
    // A zone name goes into the statement as it stands: only the characters zone names use.
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9_+\\-]+(/[A-Za-z0-9_+\\-]+)*$"));
    const QString name = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (plain.match(name).hasMatch()) zones << name;
    const int offset = QDateTime::currentDateTime().offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    zones << QStringLiteral("%1%2:%3")
                 .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return zones;
}

QString setTimeZone(const QString& zone) {
    return QStringLiteral("SET SESSION time_zone = '%1'").arg(zone);
}

QString readBack() {
    return QStringLiteral(
        "SELECT @@SESSION.sql_mode, @@SESSION.character_set_client, "
        "@@SESSION.character_set_connection, @@SESSION.character_set_results");
}

QString problemWith(const QStringList& values) {
    if (values.size() != 4)
        //: O servidor não informou as configurações da sessão
        return QCoreApplication::translate("MySQL",
                                           "The server did not report its session settings");
    const QStringList modes = values[0].toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList missing;
    for (const QString& m : requiredModes())
        if (!modes.contains(m)) missing << m;
    for (const char* f : kForbidden)
        if (modes.contains(QLatin1String(f)))
            //: sem %1
            missing << QCoreApplication::translate("MySQL", "no %1").arg(QLatin1String(f));
    if (!missing.isEmpty())
        //: O servidor não aceitou as verificações estritas de que esta sessão precisa (sql_mode é '%1'; era preciso %2)
        return QCoreApplication::translate("MySQL",
                                           "The server did not accept the strict checks this "
                                           "session needs (sql_mode is '%1'; wanted %2)")
            .arg(values[0], missing.join(QStringLiteral(", ")));
    const char* names[] = {"character_set_client", "character_set_connection",
                           "character_set_results"};
    for (int i = 1; i < 4; ++i) {
        if (values[i].compare(QLatin1String(kCharset), Qt::CaseInsensitive) != 0)
            //: O servidor não aceitou SET NAMES %1 (%2 é '%3'): o texto acentuado não chegaria intacto
            return QCoreApplication::translate("MySQL",
                                               "The server did not accept SET NAMES %1 (%2 is "
                                               "'%3'): accented text would not arrive intact")
                .arg(QLatin1String(kCharset), QLatin1String(names[i - 1]), values[i]);
    }
    return {};
}

}  // namespace db::mysqlsession
