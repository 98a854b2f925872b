#include "importrun.h"

#include "platform/db/dberror.h"
#include "platform/db/textforms.h"

namespace imp {

QString counterText(int recNo, int total) {
    return QString::number(recNo) + QLatin1Char('/') + QString::number(total);
}

int countRows(db::Query& qryConta, const QString& sourceSql) {
    // The database counts the rows of the source statement, instead of a second full walk.
    qryConta.Close();
    qryConta.SQL().SetText(QStringLiteral("select count(*) from (\n") + sourceSql +
                           QStringLiteral("\n) t"));
    qryConta.Open();
    return int(qryConta.valueAt(0, 0).toLongLong());
}

namespace {
struct FinishGuard {
    RunView& view;
    ~FinishGuard() { view.finished(); }
};

// Where a run is, so an error can say it: "Mirova, row 7/250, key '12': ...".
struct Place {
    int row = 0;  // 0 before the walk
    int total = 0;
    bool onRow = false;  // the source stands on that row (its key can be read)

    QString describe(const QString& origin, db::Query& source, const QString& keyField) const {
        QStringList parts;
        if (!origin.isEmpty()) parts << origin;
        if (row > 0) parts << QStringLiteral("row ") + counterText(row, total);
        if (onRow && !keyField.isEmpty()) {
            try {
                parts << QStringLiteral("key '%1'").arg(source.FieldByName(keyField).AsString());
            } catch (const std::exception&) {
                // The key itself cannot be read: the row number says enough.
            }
        }
        QString text = parts.join(QStringLiteral(", "));
        if (!text.isEmpty()) text[0] = text[0].toUpper();
        return text.isEmpty() ? text : text + QStringLiteral(": ");
    }
};

void walk(const RunParams& params, Scratch& scratch, RowWriter& writer, RunView& view,
          Place& place) {
    db::Query& source = *params.source;
    // The walk holds only the rows near the current one; the rewind at the end reads afresh.
    struct KeepRows {
        db::Query& q;
        ~KeepRows() { q.setKeepPassedRows(true); }
    } keepRows{source};
    source.setKeepPassedRows(false);
    // Counted before anything is emptied: a source that does not answer leaves the destination
    // as it was.
    const int total = countRows(scratch.qryConta, source.SQL().Text());
    place.total = total;

    if (view.clearTicked()) {
        db::Query& q = scratch.qryTeste;
        q.Close();
        q.SQL().Clear();
        q.SQL().Add(params.emptyingStatement);
        q.Execute();
    }

    source.Open();
    source.Refresh();
    source.First();

    writer.prepare();

    view.setGaugeRange(0, total);

    while (!source.Eof()) {
        const int recNo = source.RecNo();
        place = {recNo, total, true};
        view.setCounter(counterText(recNo, total));
        writer.stage(source);
        if (!params.progressAfterWrite) view.setGaugeProgress(recNo);
        writer.commit();
        if (params.progressAfterWrite) view.setGaugeProgress(recNo);
        place = {recNo + 1, total, false};
        source.Next();
        if (params.pumpMessages) view.pumpMessages();
    }
    place = {};

    view.untickClear();
    source.First();
}

}  // namespace

bool runImport(const RunParams& params, Scratch& scratch, RowWriter& writer, RunView& view) {
    if (!view.confirm(params.confirmation)) return false;
    FinishGuard guard{view};
    Place place;
    try {
        walk(params, scratch, writer, view, place);
    } catch (db::DbError& e) {
        e.prefix(place.describe(e.origin(), *params.source, writer.sourceKey()));
        throw;
    }
    return true;
}

CopyRow copyColumns(QVector<ColumnPair> pairs) {
    return [pairs = std::move(pairs)](db::Query& source, db::Query& destination) {
        for (const ColumnPair& p : pairs)
            destination.FieldByName(p.destination)
                .SetAsString(source.FieldByName(p.source).AsString());
    };
}

LookupWriter::LookupWriter(db::Query& qryTeste, QString lookup, QString sourceKey,
                           QString destinationKey, CopyRow copy)
    : qryTeste_(qryTeste),
      lookup_(std::move(lookup)),
      sourceKey_(std::move(sourceKey)),
      destinationKey_(std::move(destinationKey)),
      copy_(std::move(copy)) {}

void LookupWriter::prepare() {
    // The look-up text stands as written up to the "="; the key follows as a parameter. A first
    // run with a null key finds nothing and tells the key column's type.
    qryTeste_.Close();
    qryTeste_.SQL().Clear();
    qryTeste_.SQL().Add(lookup_ + QStringLiteral(":chave"));
    qryTeste_.ParamByName(QStringLiteral("chave")).Clear();
    qryTeste_.Open();
    const int col = qryTeste_.findColumn(destinationKey_);
    if (col < 0)
        throw db::DbError(qryTeste_.name() +
                          QStringLiteral(": Field '%1' not found").arg(destinationKey_));
    keyColumn_ = qryTeste_.columns()[col];
}

void LookupWriter::stage(db::Query& source) {
    const QString keyText = source.FieldByName(sourceKey_).AsString();
    const QVariant key =
        db::textform::fromText(keyText, keyColumn_.type, keyColumn_.name, keyColumn_.scale);
    if (!key.isValid() || keyText.trimmed().isEmpty()) {
        throw db::ConversionError(QStringLiteral("'%1' is not a valid key value for field '%2'")
                                      .arg(keyText, keyColumn_.name));
    }
    qryTeste_.Close();
    qryTeste_.ParamByName(QStringLiteral("chave")).Set(key);
    qryTeste_.Open();
    if (qryTeste_.RecordCount() != 0) {
        qryTeste_.Edit();
    } else {
        qryTeste_.Insert();
        qryTeste_.FieldByName(destinationKey_).SetValue(key);
    }
    copy_(source, qryTeste_);
}

void LookupWriter::commit() {
    qryTeste_.ApplyUpdates();
}

}  // namespace imp
