/*
 * Builds the indented JSON document that a scripted run writes for scripts. summariesJson turns
 * each RunOutcome into an object through runObject and each side's place through sideObject, and
 * writes the command's times through timeOrNull and isoWithOffset. Empty texts and invalid times
 * become JSON null rather than empty strings or made-up dates, so a script can test for presence
 * directly.
 */
#include "console/summaryjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>

namespace console {

namespace {

// An empty text becomes null, so a run with no error writes "error": null, not "".
QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// A negative emptiedRows marks a table that was not emptied and is written as null; zero or more
// is written as the number.
QJsonObject runObject(const RunOutcome& r) {
    const run::Summary& s = r.summary;
    return QJsonObject{
        {QStringLiteral("action"), actions::stepName(r.step)},
        {QStringLiteral("caption"), s.info.action},
        {QStringLiteral("table"), s.info.table},
        {QStringLiteral("trial"), s.info.trial},
        {QStringLiteral("read"), s.read},
        {QStringLiteral("inserted"), s.inserted},
        {QStringLiteral("updated"), s.updated},
        {QStringLiteral("unchanged"), s.unchanged},
        {QStringLiteral("stored_again"), s.storedAgain},
        {QStringLiteral("phones_rewritten"), s.phonesRewritten},
        {QStringLiteral("cities_filled"), s.citiesFilled},
        {QStringLiteral("dates_filled"), s.datesFilled},
        {QStringLiteral("listed"), s.listed},
        {QStringLiteral("emptied_rows"),
         s.emptiedRows >= 0 ? QJsonValue(s.emptiedRows) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("elapsed_ms"), s.elapsedMs},
        {QStringLiteral("ended"), s.ended},
        {QStringLiteral("stopped"), s.stopped},
        {QStringLiteral("error"), textOrNull(s.error)},
    };
}

QJsonObject sideObject(const SidePlace& side) {
    return QJsonObject{
        {QStringLiteral("server"), side.server},
        {QStringLiteral("port"), side.port},
        {QStringLiteral("database"), side.database},
    };
}

// An invalid QDateTime, such as an end time that was never set, becomes null instead of a
// formatted string.
QJsonValue timeOrNull(const QDateTime& when) {
    return when.isValid() ? QJsonValue(isoWithOffset(when)) : QJsonValue(QJsonValue::Null);
}

}  // namespace

QString isoWithOffset(const QDateTime& when) {
    // offsetFromUtc is in seconds: -10800 gives 180 minutes, written "-03:00"; an offset of 0
    // takes the '+' branch, giving "+00:00" rather than "Z".
    const int offset = when.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return when.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QByteArray summariesJson(const CommandFacts& facts, const QVector<RunOutcome>& runs, int exitStatus,
                         bool trial, const QString& journalText, const QString& journalTable) {
    QJsonArray list;
    // The runs keep the vector's order.
    for (const RunOutcome& r : runs) list.append(runObject(r));
    const QJsonObject doc{
        {QStringLiteral("version"), facts.version},
        {QStringLiteral("started_at"), timeOrNull(facts.startedAt)},
        {QStringLiteral("ended_at"), timeOrNull(facts.endedAt)},
        {QStringLiteral("zelvan"), sideObject(facts.zelvan)},
        {QStringLiteral("mirova"), sideObject(facts.mirova)},
        {QStringLiteral("exit_status"), exitStatus},
        {QStringLiteral("trial"), trial},
        {QStringLiteral("journal"),
         QJsonObject{{QStringLiteral("text"), textOrNull(journalText)},
                     {QStringLiteral("table"), textOrNull(journalTable)}}},
        {QStringLiteral("runs"), list},
    };
    return QJsonDocument(doc).toJson(QJsonDocument::Indented);
}

}  // namespace console
