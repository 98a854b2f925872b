#include "import/phonepass.h"

#include "import/masktext.h"
#include "platform/db/dberror.h"

namespace imp {

namespace {

void runStatement(db::Query& q, const QString& statement) {
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(statement);
    q.Execute();
}

QVariant phoneValue(const QString& stored) {
    const std::optional<QString> p = masktext::phone(stored);
    return p ? QVariant(*p) : QVariant();
}

}  // namespace

namespace {

// Rows read per page: the pass holds one page at a time, so its memory does not grow with the
// table.
constexpr int kPage = 1000;

const QString kColumns = QStringLiteral("select cpf,codcli,cliente,tel1,tel2,tel3");

// One page of clients after `last` (none: from the start), in the order of the table's key.
void openPage(db::Query& phoneList, const QString& key, const QVariant& last) {
    const QString keyColumn = phoneList.connection().quoteIdentifier(key);
    QString sql = kColumns;
    if (key.compare(QLatin1String("codcli"), Qt::CaseInsensitive) != 0)
        sql += QLatin1Char(',') + keyColumn;
    sql += QStringLiteral(" from cadcliente");
    if (last.isValid()) sql += QStringLiteral(" where ") + keyColumn + QStringLiteral(" > :ultimo");
    sql += QStringLiteral(" order by %1 limit %2").arg(keyColumn).arg(kPage);
    phoneList.Close();
    phoneList.SQL().SetText(sql);
    if (last.isValid()) phoneList.ParamByName(QStringLiteral("ultimo")).Set(last);
    phoneList.Open();
}

}  // namespace

void normalisePhones(db::Query& phoneList, db::Query& phoneFix, run::Progress& progress) {
    run::FinishOnExit finish(progress);

    // A table without a one-column key is read whole, as it stands.
    const QStringList keys = phoneList.connection().primaryKey(QStringLiteral("cadcliente"));
    const QString key = keys.size() == 1 ? keys[0] : QString();

    phoneList.Close();
    phoneList.SQL().SetText(QStringLiteral("select count(*) from cadcliente"));
    phoneList.Open();
    const int total = int(phoneList.valueAt(0, 0).toLongLong());
    progress.start(total);

    // Set once: the same text for every row lets the connection prepare it a single time.
    phoneFix.Close();
    phoneFix.SQL().Clear();
    phoneFix.SQL().Add(QStringLiteral(
        "update cadcliente set  tel1=:tel1,tel2=:tel2,tel3=:tel3 where codcli=:codcli"));
    db::Param& tel1 = phoneFix.ParamByName(QStringLiteral("tel1"));
    db::Param& tel2 = phoneFix.ParamByName(QStringLiteral("tel2"));
    db::Param& tel3 = phoneFix.ParamByName(QStringLiteral("tel3"));
    db::Param& codcli = phoneFix.ParamByName(QStringLiteral("codcli"));

    if (key.isEmpty()) {
        phoneList.Close();
        phoneList.SQL().SetText(kColumns + QStringLiteral(" from cadcliente"));
        phoneList.Open();
    } else {
        openPage(phoneList, key, QVariant());
    }
    int done = 0;
    QVariant last;
    while (!phoneList.Eof()) {
        const db::Field k = phoneList.FieldByName(QStringLiteral("codcli"));
        const QString v1 = phoneList.FieldByName(QStringLiteral("tel1")).AsString();
        const QString v2 = phoneList.FieldByName(QStringLiteral("tel2")).AsString();
        const QString v3 = phoneList.FieldByName(QStringLiteral("tel3")).AsString();
        progress.show(
            {masktext::phoneDigits(v1), masktext::phoneDigits(v2), masktext::phoneDigits(v3)});

        const QString keyText = k.AsString();
        if (keyText.trimmed().isEmpty()) {
            throw db::ConversionError(QStringLiteral("'%1' is not a valid key value for field '%2'")
                                          .arg(keyText, k.FieldName()));
        }
        tel1.Set(phoneValue(v1));
        tel2.Set(phoneValue(v2));
        tel3.Set(phoneValue(v3));
        codcli.Set(k.value());
        phoneFix.Execute();
        ++done;

        if (!key.isEmpty()) last = phoneList.FieldByName(key).value();
        phoneList.Next();
        if (phoneList.Eof() && !key.isEmpty() && phoneList.RecordCount() == kPage)
            openPage(phoneList, key, last);
        // The gauge shows the row the walk stands on: the next one, or the last at the end.
        progress.step(phoneList.Eof() ? done : done + 1);
        progress.pump();
    }

    // Older passes stored this placeholder for a phone without a number; it means NULL.
    runStatement(phoneFix,
                 QStringLiteral("update cadcliente set tel1=null where tel1='(00)   00-   0'"));
    runStatement(phoneFix,
                 QStringLiteral("update cadcliente set tel2=null where tel2='(00)   00-   0'"));
}

}  // namespace imp
