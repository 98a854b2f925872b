/*
 * Normalises the three phone columns of every `cadclient` row, then clears an old placeholder
 * text. `normalisePhones` counts the rows and reads them with `phoneList`, a page at a time in key
 * order when the table has a one-column primary key, or all at once when it does not. Each row
 * becomes a `Rewrite` holding its stored texts and its masked values. A `run::WriteEngine` hands
 * each `Rewrite` to `PhoneWriter`, which binds them into one update prepared on `phoneFix`. After
 * that engine's block ends, `phoneFix` is reused by `PlaceholderWriter`, whose statements replace
 * that update's text.
 */
#include "import/phonepass.h"

#include <QCoreApplication>
#include <optional>

#include "import/masktext.h"
#include "platform/db/dberror.h"
#include "platform/db/textforms.h"
#include "run/keylookup.h"
#include "run/writeengine.h"

namespace imp {

namespace {

// Closes the query before replacing its text, so a statement can run on a query that last held an
// open result.
void runStatement(db::Query& q, const QString& statement) {
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(statement);
    q.Execute();
}

// No value from masktext::phone becomes a null QVariant, which binds as SQL NULL.
QVariant phoneValue(const QString& stored) {
    const std::optional<QString> p = masktext::phone(stored);
    return p ? QVariant(*p) : QVariant();
}

}  // namespace

namespace {

// Rows read per page: the pass holds one page at a time, so its memory does not grow with the
// table.
constexpr int kPage = 1000;

// codcli is always selected; openPage appends the key column only when it is not codcli, compared
// case-insensitively, so "CODCLI" is not selected twice.
const QString kColumns = QStringLiteral("select cpf,codcli,cliente,tel1,tel2,tel3");

// One page of clients after `last` (none: from the start), in the order of the table's key.
void openPage(db::Query& phoneList, const QString& key, const QVariant& last) {
    const QString keyColumn = phoneList.connection().quoteIdentifier(key);
    QString sql = kColumns;
    if (key.compare(QLatin1String("codcli"), Qt::CaseInsensitive) != 0)
        sql += QLatin1Char(',') + keyColumn;
    sql += QStringLiteral(" from cadcliente");
    // Keyset paging: a page that ended at key 1000 makes the next one start after 1000, which
    // needs the unique, ordered key that a one-column primary key gives.
    if (last.isValid()) sql += QStringLiteral(" where ") + keyColumn + QStringLiteral(" > :ultimo");
    sql += QStringLiteral(" order by %1 limit %2").arg(keyColumn).arg(kPage);
    phoneList.Close();
    phoneList.SQL().SetText(sql);
    if (last.isValid()) phoneList.ParamByName(QStringLiteral("ultimo")).Set(last);
    phoneList.Open();
}

}  // namespace

namespace {

// The order gives the parameter names and the indexes into Rewrite::before and Rewrite::after.
const QString kPhoneColumns[] = {QStringLiteral("tel1"), QStringLiteral("tel2"),
                                 QStringLiteral("tel3")};

// One client's rewrite: its key, and each phone before and after.
struct Rewrite : run::Unit {
    QVariant keyValue;
    QString before[3];
    QVariant after[3];

    // A null after-value stays a null QString, keeping NULL apart from an empty text.
    QString afterText(int i) const { return after[i].isNull() ? QString() : after[i].toString(); }
    bool changes(int i) const {
        const QString a = afterText(i);
        // QString equality counts null and empty as equal, so the isNull test adds that case: a
        // stored '' becoming NULL counts as a change.
        return before[i] != a || before[i].isNull() != a.isNull();
    }
};

// Writes each client's three phones by its key.
class PhoneWriter : public run::Writer {
  public:
    explicit PhoneWriter(db::Query& phoneFix) : phoneFix_(phoneFix) {
        // Set once: the same text for every row lets the connection prepare it a single time.
        phoneFix_.Close();
        phoneFix_.SQL().Clear();
        phoneFix_.SQL().Add(QStringLiteral(
            "update cadcliente set  tel1=:tel1,tel2=:tel2,tel3=:tel3 where codcli=:codcli"));
        // The parameter pointers are taken once and point into phoneFix_, so its SQL text must
        // stay as set here while this writer is in use.
        for (int i = 0; i < 3; ++i) phones_[i] = &phoneFix_.ParamByName(kPhoneColumns[i]);
        codcli_ = &phoneFix_.ParamByName(QStringLiteral("codcli"));
    }

    run::Written write(run::Unit& u) override {
        const Rewrite& r = static_cast<const Rewrite&>(u);
        for (int i = 0; i < 3; ++i) phones_[i]->Set(r.after[i]);
        codcli_->Set(r.keyValue);
        phoneFix_.Execute();
        // A statement that reports zero changed rows is counted as Unchanged.
        return {phoneFix_.connection().lastChange().rows == 0 ? run::RowResult::Unchanged
                                                              : run::RowResult::Updated,
                {}};
    }
    // A phone whose stored text changed, before and after.
    void tell(run::Ledger& ledger, const run::Unit& u) override {
        const Rewrite& r = static_cast<const Rewrite&>(u);
        for (int i = 0; i < 3; ++i)
            if (r.changes(i))
                ledger.changed(QStringLiteral("cadcliente"), r.key, kPhoneColumns[i], r.before[i],
                               r.afterText(i));
    }
    bool changes(const run::Unit& u) const override {
        const Rewrite& r = static_cast<const Rewrite&>(u);
        return r.changes(0) || r.changes(1) || r.changes(2);
    }
    run::Landing landed(const run::Unit& u) override {
        const Rewrite& r = static_cast<const Rewrite&>(u);
        const auto now = run::rowValues(phoneFix_.connection(), QStringLiteral("cadcliente"),
                                        QStringLiteral("codcli"), r.keyValue,
                                        {kPhoneColumns[0], kPhoneColumns[1], kPhoneColumns[2]});
        // No row under the key means it is no longer there.
        if (!now) return run::Landing::Gone;
        bool isNew = true, isOld = true;
        for (int i = 0; i < 3; ++i) {
            const QVariant& v = now->at(i);
            const QString text = v.isNull() ? QString() : db::textform::toText(v);
            // Each stored value is read back as text and compared on both text and null-ness, the
            // same test used by Rewrite::changes.
            isNew = isNew && text == r.afterText(i) && text.isNull() == r.afterText(i).isNull();
            isOld = isOld && text == r.before[i] && text.isNull() == r.before[i].isNull();
        }
        // A row whose masked phones equal its stored ones is both new and old: AlreadySo.
        if (isNew) return isOld ? run::Landing::AlreadySo : run::Landing::Updated;
        return isOld ? run::Landing::NotUpdated : run::Landing::Changed;
    }

  private:
    db::Query& phoneFix_;
    db::Param* phones_[3] = {};
    db::Param* codcli_ = nullptr;
};

// A statement that changes many rows at once, as one unit: told by the rows it changed.
struct Placeholders : run::Unit {
    QString statement;
    qint64 rows = 0;
};

class PlaceholderWriter : public run::Writer {
  public:
    explicit PlaceholderWriter(db::Query& q) : q_(q) {}
    run::Written write(run::Unit& u) override {
        Placeholders& p = static_cast<Placeholders&>(u);
        runStatement(q_, p.statement);
        p.rows = q_.connection().lastChange().rows;
        return {p.rows == 0 ? run::RowResult::Unchanged : run::RowResult::Updated, {}};
    }
    void tell(run::Ledger& ledger, const run::Unit& u) override {
        const Placeholders& p = static_cast<const Placeholders&>(u);
        ledger.statement(p.statement, p.rows);
    }

  private:
    db::Query& q_;
};

}  // namespace

void normalisePhones(db::Query& phoneList, db::Query& phoneFix, run::Progress& progress) {
    run::FinishOnExit finish(progress);

    // A table without a one-column key is read whole, as it stands.
    const QStringList keys = phoneList.connection().primaryKey(QStringLiteral("cadcliente"));
    // With a composite key or no primary key, key stays empty and the table is read in one query.
    const QString key = keys.size() == 1 ? keys[0] : QString();

    phoneList.Close();
    phoneList.SQL().SetText(QStringLiteral("select count(*) from cadcliente"));
    phoneList.Open();
    // The total feeds the gauge, each unit's recNo/total, and the position an error reports.
    const int total = int(phoneList.valueAt(0, 0).toLongLong());
    progress.start(total);

    PhoneWriter writer(phoneFix);
    if (key.isEmpty()) {
        phoneList.Close();
        phoneList.SQL().SetText(kColumns + QStringLiteral(" from cadcliente"));
        phoneList.Open();
    } else {
        openPage(phoneList, key, QVariant());
    }
    run::Ledger& ledger = progress.ledger();
    db::Connection& destination = phoneFix.connection();
    const int batchSize = destination.profile().batchSize;

    int done = 0;
    QVariant last;
    // The row the pass works on, and its key once read, for an error to name.
    std::optional<QString> rowKey;
    {
        // The engine lives in its own block so it is destroyed before phoneFix is reused for the
        // placeholder statements.
        run::WriteEngine engine(destination, writer, ledger, batchSize);
        try {
            while (!phoneList.Eof()) {
                // Cleared first, so an error while the fields are read names no key.
                rowKey.reset();
                const db::Field k = phoneList.FieldByName(QStringLiteral("codcli"));
                const db::Field f1 = phoneList.FieldByName(kPhoneColumns[0]);
                const db::Field f2 = phoneList.FieldByName(kPhoneColumns[1]);
                const db::Field f3 = phoneList.FieldByName(kPhoneColumns[2]);
                const QString v[3] = {f1.AsString(), f2.AsString(), f3.AsString()};
                const bool wasNull[3] = {f1.IsNull(), f2.IsNull(), f3.IsNull()};
                progress.show({masktext::phoneDigits(v[0]), masktext::phoneDigits(v[1]),
                               masktext::phoneDigits(v[2])});

                auto r = std::make_unique<Rewrite>();
                r->key = k.AsString();
                r->recNo = done + 1;
                r->total = total;
                rowKey = r->key;
                // An empty key could not be found by the update's codcli condition, so the pass
                // stops here.
                if (r->key.trimmed().isEmpty()) {
                    //: '%1' não é um valor de chave válido para o campo '%2'
                    throw db::ConversionError(
                        QCoreApplication::translate("KeyLookup",
                                                    "'%1' is not a valid key value for field '%2'")
                            .arg(r->key, k.FieldName()));
                }
                // keyValue keeps the field's typed value for binding, while key keeps its text for
                // the ledger and errors.
                r->keyValue = k.value();
                for (int i = 0; i < 3; ++i) {
                    // wasNull makes a stored NULL a null QString, kept apart from an empty text.
                    r->before[i] = wasNull[i] ? QString() : v[i];
                    r->after[i] = phoneValue(v[i]);
                }
                engine.write(std::move(r));
                ++done;

                // Read before Next(), which moves the cursor off this row.
                if (!key.isEmpty()) last = phoneList.FieldByName(key).value();
                phoneList.Next();
                // A full page at its end may have more behind it. With 2500 rows the pages hold
                // 1000, 1000 and 500, and the short page ends the walk. With exactly 2000 rows a
                // third, empty page is opened and Eof ends the loop.
                if (phoneList.Eof() && !key.isEmpty() && phoneList.RecordCount() == kPage)
                    openPage(phoneList, key, last);
                // The gauge shows the row the walk stands on: the next one, or the last at the
                // end.
                rowKey.reset();
                // Counts the row about to be read, or stays at done once the walk has ended.
                progress.step(phoneList.Eof() ? done : done + 1);
                progress.pump();
            }
            engine.finish();
        } catch (db::DbError& e) {
            // leave() is called only on an engine that has not already stopped.
            if (!engine.stopped()) engine.leave();
            // done rows were handed over, so the failing row is number done + 1.
            e.setRow(done + 1, total);
            if (rowKey) e.setKey(*rowKey);
            throw;
        } catch (...) {
            if (!engine.stopped()) engine.leave();
            throw;
        }
    }

    // Older passes stored this placeholder for a phone without a number; it means NULL.
    PlaceholderWriter placeholders(phoneFix);
    // A batch size of 1 makes each statement its own unit, committed and logged with its own row
    // count.
    run::WriteEngine engine(destination, placeholders, ledger, 1);
    int n = 0;
    // Only tel1 and tel2 are cleared; tel3 is not touched here.
    for (const QString& column : {kPhoneColumns[0], kPhoneColumns[1]}) {
        auto p = std::make_unique<Placeholders>();
        p->recNo = ++n;
        p->statement =
            QStringLiteral("update cadcliente set %1=null where %1='(00)   00-   0'").arg(column);
        engine.write(std::move(p));
    }
}

}  // namespace imp
