#include "import/phonepass.h"

#include <QCoreApplication>
#include <optional>

#include "import/masktext.h"
#include "platform/db/dberror.h"
#include "run/batches.h"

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
    run::Ledger& ledger = progress.ledger();
    const QString phoneColumns[] = {QStringLiteral("tel1"), QStringLiteral("tel2"),
                                    QStringLiteral("tel3")};
    db::Param* phoneParams[] = {&tel1, &tel2, &tel3};

    // One client's rewrite: its key, and each phone before and after.
    struct Rewrite {
        QVariant key;
        QString keyText;
        QString before[3];
        QVariant after[3];
    };
    const auto write = [&](const Rewrite& r) {
        for (int i = 0; i < 3; ++i) phoneParams[i]->Set(r.after[i]);
        codcli.Set(r.key);
        phoneFix.Execute();
    };
    // Told once written and committed: a phone whose stored text changed, before and after.
    const auto tell = [&ledger, &phoneColumns](const Rewrite& r) {
        for (int i = 0; i < 3; ++i) {
            const QString& before = r.before[i];
            const QString after = r.after[i].isNull() ? QString() : r.after[i].toString();
            if (before != after || before.isNull() != after.isNull())
                ledger.changed(QStringLiteral("cadcliente"), r.keyText, phoneColumns[i], before,
                               after);
        }
    };
    run::Batches batches(phoneFix.connection(), phoneFix.connection().profile().batchSize);
    QVector<Rewrite> pending;  // the rows of the open batch, to write again row by row

    int done = 0;
    QVariant last;
    // The row the pass works on, and its key once read, for an error to name.
    std::optional<QString> rowKey;
    try {
        while (!phoneList.Eof()) {
            rowKey.reset();
            const db::Field k = phoneList.FieldByName(QStringLiteral("codcli"));
            const db::Field f1 = phoneList.FieldByName(phoneColumns[0]);
            const db::Field f2 = phoneList.FieldByName(phoneColumns[1]);
            const db::Field f3 = phoneList.FieldByName(phoneColumns[2]);
            const QString v[3] = {f1.AsString(), f2.AsString(), f3.AsString()};
            const bool wasNull[3] = {f1.IsNull(), f2.IsNull(), f3.IsNull()};
            progress.show({masktext::phoneDigits(v[0]), masktext::phoneDigits(v[1]),
                           masktext::phoneDigits(v[2])});

            Rewrite r;
            r.keyText = k.AsString();
            rowKey = r.keyText;
            if (r.keyText.trimmed().isEmpty()) {
                //: '%1' não é um valor de chave válido para o campo '%2'
                throw db::ConversionError(
                    QCoreApplication::translate("KeyLookup",
                                                "'%1' is not a valid key value for field '%2'")
                        .arg(r.keyText, k.FieldName()));
            }
            r.key = k.value();
            for (int i = 0; i < 3; ++i) {
                r.before[i] = wasNull[i] ? QString() : v[i];
                r.after[i] = phoneValue(v[i]);
            }
            batches.begin();
            try {
                write(r);
            } catch (const db::DbError& e) {
                // Failed inside a batch: the rows before it are written again, each committed on
                // its own, as row-by-row writing leaves them, and the pass stops here.
                batches.rollback();
                run::writeAgain(pending, e, write, tell);
                throw;
            }
            ++done;
            if (batches.byRow()) {
                tell(r);
            } else {
                pending.append(r);
                batches.written([tell, r] { tell(r); });
                if (batches.rows() == 0) pending.clear();
            }

            if (!key.isEmpty()) last = phoneList.FieldByName(key).value();
            phoneList.Next();
            if (phoneList.Eof() && !key.isEmpty() && phoneList.RecordCount() == kPage)
                openPage(phoneList, key, last);
            // The gauge shows the row the walk stands on: the next one, or the last at the end.
            rowKey.reset();
            progress.step(phoneList.Eof() ? done : done + 1);
            progress.pump();
        }
        batches.commit();
    } catch (db::DbError& e) {
        batches.settleOnLeaving();
        e.setRow(done + 1, total);
        if (rowKey) e.setKey(*rowKey);
        throw;
    } catch (...) {
        batches.settleOnLeaving();
        throw;
    }

    // Older passes stored this placeholder for a phone without a number; it means NULL.
    for (const QString& column : {phoneColumns[0], phoneColumns[1]}) {
        const QString statement =
            QStringLiteral("update cadcliente set %1=null where %1='(00)   00-   0'").arg(column);
        runStatement(phoneFix, statement);
        ledger.statement(statement, phoneFix.connection().lastChange().rows);
    }
}

}  // namespace imp
