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

void CorrigirTelefones(db::Query& qryLista, db::Query& qryCorrige, run::Progress& progress) {
    run::FinishOnExit finish(progress);

    qryLista.Close();
    qryLista.SQL().Clear();
    qryLista.SQL().Add(QStringLiteral("select cpf,codcli,cliente,tel1,tel2,tel3 from cadcliente"));
    qryLista.Open();
    progress.start(qryLista.RecordCount());

    // Set once: the same text for every row lets the connection prepare it a single time.
    qryCorrige.Close();
    qryCorrige.SQL().Clear();
    qryCorrige.SQL().Add(QStringLiteral(
        "update cadcliente set  tel1=:tel1,tel2=:tel2,tel3=:tel3 where codcli=:codcli"));
    db::Param& tel1 = qryCorrige.ParamByName(QStringLiteral("tel1"));
    db::Param& tel2 = qryCorrige.ParamByName(QStringLiteral("tel2"));
    db::Param& tel3 = qryCorrige.ParamByName(QStringLiteral("tel3"));
    db::Param& codcli = qryCorrige.ParamByName(QStringLiteral("codcli"));

    const db::Field key = qryLista.FieldByName(QStringLiteral("codcli"));
    const db::Field t1 = qryLista.FieldByName(QStringLiteral("tel1"));
    const db::Field t2 = qryLista.FieldByName(QStringLiteral("tel2"));
    const db::Field t3 = qryLista.FieldByName(QStringLiteral("tel3"));

    while (!qryLista.Eof()) {
        const QString v1 = t1.AsString(), v2 = t2.AsString(), v3 = t3.AsString();
        progress.show(
            {masktext::phoneDigits(v1), masktext::phoneDigits(v2), masktext::phoneDigits(v3)});

        const QString keyText = key.AsString();
        if (keyText.trimmed().isEmpty()) {
            throw db::ConversionError(QStringLiteral("'%1' is not a valid key value for field '%2'")
                                          .arg(keyText, key.FieldName()));
        }
        tel1.Set(phoneValue(v1));
        tel2.Set(phoneValue(v2));
        tel3.Set(phoneValue(v3));
        codcli.Set(key.value());
        qryCorrige.Execute();

        qryLista.Next();
        progress.step(qryLista.RecNo());
        progress.pump();
    }

    // Older passes stored this placeholder for a phone without a number; it means NULL.
    runStatement(qryCorrige,
                 QStringLiteral("update cadcliente set tel1=null where tel1='(00)   00-   0'"));
    runStatement(qryCorrige,
                 QStringLiteral("update cadcliente set tel2=null where tel2='(00)   00-   0'"));
}

}  // namespace imp
