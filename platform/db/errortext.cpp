#include "errortext.h"

#include <QDir>

#include "errortext_parts.h"
#include "settings.h"

namespace db {

namespace {

thread_local Door g_door = Door::Window;
thread_local Activity g_activity;
thread_local Activity g_lastActivity;

}  // namespace

Door currentDoor() {
    return g_door;
}

DoorScope::DoorScope(Door door) : previous_(g_door) {
    g_door = door;
}

DoorScope::~DoorScope() {
    g_door = previous_;
}

Activity currentActivity() {
    return g_activity;
}

Activity lastActivity() {
    return g_lastActivity;
}

void forgetLastActivity() {
    g_lastActivity = {};
}

ActivityScope::ActivityScope(Activity activity) : activity_(activity), previous_(g_activity) {
    g_activity = activity;
}

ActivityScope::~ActivityScope() {
    g_activity = previous_;
    g_lastActivity = activity_;
}

namespace errortext {

QString connectionText(const DbError& e) {
    if (!e.endpoint()) return e.origin();
    const Endpoint& p = *e.endpoint();
    //: %1 (servidor %2, porta %3, banco %4)
    return Text::tr("%1 (server %2, port %3, database %4)")
        .arg(e.origin(), p.server, QString::number(p.port), p.database);
}

QString serverText(const DbError& e) {
    if (!e.endpoint()) return e.origin();
    const Endpoint& p = *e.endpoint();
    //: %1 (servidor %2, porta %3)
    return Text::tr("%1 (server %2, port %3)").arg(e.origin(), p.server, QString::number(p.port));
}

std::optional<Side> sideOf(const DbError& e) {
    if (e.origin() == sectionOf(Side::Zelvan)) return Side::Zelvan;
    if (e.origin() == sectionOf(Side::Mirova)) return Side::Mirova;
    return std::nullopt;
}

QString placeClause(const DbError& e) {
    const QString place = placeText(e);
    //: , na %1
    return place.isEmpty() ? QString() : Text::tr(", at %1").arg(place);
}

QString boxName(Side side) {
    // The group boxes' captions, as the window shows them.
    return side == Side::Zelvan ? QStringLiteral("Dados Zelvan") : QStringLiteral("Dados Mirova");
}

QString fieldCaption(const QString& key) {
    if (key == QLatin1String("user"))
        //: Usuário
        return Text::tr("User");
    if (key == QLatin1String("password"))
        //: Senha
        return Text::tr("Password");
    if (key == QLatin1String("port"))
        //: Porta
        return Text::tr("Port");
    if (key == QLatin1String("connect_timeout"))
        //: Espera para conectar (s)
        return Text::tr("Wait to log in (s)");
    if (key == QLatin1String("read_timeout"))
        //: Espera por leitura (s)
        return Text::tr("Wait for reading (s)");
    if (key == QLatin1String("write_timeout"))
        //: Espera por gravação (s)
        return Text::tr("Wait for writing (s)");
    if (key == QLatin1String("codepage"))
        //: Página de código do texto sem charset
        return Text::tr("Code page of text without a charset");
    if (key == QLatin1String("wire_crypt"))
        //: Criptografia da ligação
        return Text::tr("Encryption of the link");
    if (key == QLatin1String("tls"))
        //: TLS (criptografia da ligação)
        return Text::tr("TLS (encryption of the link)");
    if (key == QLatin1String("tls_ca"))
        //: Autoridade do certificado (arquivo PEM)
        return Text::tr("Certificate authority (PEM file)");
    if (key == QLatin1String("batch_size"))
        //: Linhas por lote gravado (1: uma a uma)
        return Text::tr("Rows per batch written (1: one by one)");
    return key;
}

namespace {

QString joined(const QStringList& items) {
    if (items.size() <= 1) return items.value(0);
    //: %1 e %2
    return Text::tr("%1 and %2")
        .arg(items.mid(0, items.size() - 1).join(QStringLiteral(", ")), items.last());
}

SettingFrom fromOf(const DbError& e, const QString& key) {
    return e.endpoint() ? e.endpoint()->settingsFrom.value(key, SettingFrom::Default)
                        : SettingFrom::Default;
}

QString filePath() {
    return QDir::toNativeSeparators(settingsFilePath());
}

}  // namespace

QString serverFix(Door door, Side side) {
    switch (door) {
        case Door::CommandLine:
            //: --%1-server (ou %1-server no arquivo de migração)
            return Text::tr("--%1-server (or %1-server in the migration file)")
                .arg(sectionOf(side).toLower());
        case Door::SettingsDialog:
            //: ENDEREÇO SERVIDOR em %1, na aba CONFIGURAÇÕES (este teste usa o que está lá)
            return Text::tr(
                       "ENDEREÇO SERVIDOR in %1, on the CONFIGURAÇÕES tab (this test uses what "
                       "is there)")
                .arg(boxName(side));
        case Door::Window:
            break;
    }
    //: ENDEREÇO SERVIDOR em %1, na aba CONFIGURAÇÕES
    return Text::tr("ENDEREÇO SERVIDOR in %1, on the CONFIGURAÇÕES tab").arg(boxName(side));
}

QString databaseFix(Door door, Side side) {
    switch (door) {
        case Door::CommandLine:
            //: --%1-database (ou %1-database no arquivo de migração)
            return Text::tr("--%1-database (or %1-database in the migration file)")
                .arg(sectionOf(side).toLower());
        case Door::SettingsDialog:
            //: BANCO DE DADOS em %1, na aba CONFIGURAÇÕES (este teste usa o que está lá)
            return Text::tr(
                       "BANCO DE DADOS in %1, on the CONFIGURAÇÕES tab (this test uses what is "
                       "there)")
                .arg(boxName(side));
        case Door::Window:
            break;
    }
    //: BANCO DE DADOS em %1, na aba CONFIGURAÇÕES
    return Text::tr("BANCO DE DADOS in %1, on the CONFIGURAÇÕES tab").arg(boxName(side));
}

QString settingsFix(const DbError& e, Door door, Side side, const QStringList& keys) {
    QStringList here, variables;
    for (const QString& key : keys) {
        if (fromOf(e, key) == SettingFrom::Environment)
            variables << environmentName(side, key);
        else
            here << key;
    }
    QStringList places;
    if (!here.isEmpty()) {
        QStringList captions;
        for (const QString& key : here) captions << fieldCaption(key);
        const bool one = captions.size() == 1;
        switch (door) {
            case Door::Window:
                if (one)
                    //: no campo %1 do botão OPÇÕES de %2, na aba CONFIGURAÇÕES
                    places << Text::tr(
                                  "in the field %1 under the OPÇÕES button of %2, on the "
                                  "CONFIGURAÇÕES tab")
                                  .arg(captions[0], boxName(side));
                else
                    //: nos campos %1 do botão OPÇÕES de %2, na aba CONFIGURAÇÕES
                    places << Text::tr(
                                  "in the fields %1 under the OPÇÕES button of %2, on the "
                                  "CONFIGURAÇÕES tab")
                                  .arg(joined(captions), boxName(side));
                break;
            case Door::SettingsDialog:
                if (one)
                    //: no campo %1, acima
                    places << Text::tr("in the field %1, above").arg(captions[0]);
                else
                    //: nos campos %1, acima
                    places << Text::tr("in the fields %1, above").arg(joined(captions));
                break;
            case Door::CommandLine: {
                QStringList names;
                for (const QString& key : here) names << environmentName(side, key);
                //: em %1 de [%2] em %3 (ou em %4 no ambiente)
                places << Text::tr("in %1 of [%2] in %3 (or in %4 in the environment)")
                              .arg(joined(here), sectionOf(side), filePath(), joined(names));
                break;
            }
        }
    }
    if (!variables.isEmpty())
        //: na variável de ambiente %1, que deu o valor e prevalece sobre o arquivo de configurações
        places << Text::tr(
                      "in the environment variable %1, which gave the value and takes "
                      "precedence over the settings file")
                      .arg(joined(variables));
    //: %1, ou %2
    return places.size() == 2 ? Text::tr("%1, or %2").arg(places[0], places[1]) : places.value(0);
}

QString originNote(const DbError& e, Door door, Side side, const QStringList& keys) {
    // Keys that came from the same place are told together.
    QStringList origins;
    QMap<QString, QStringList> byOrigin;
    for (const QString& key : keys) {
        QString origin;
        switch (fromOf(e, key)) {
            case SettingFrom::Environment:
                //: da variável de ambiente %1
                origin =
                    Text::tr("from the environment variable %1").arg(environmentName(side, key));
                break;
            case SettingFrom::CommandLine:
                //: da linha de comando
                origin = Text::tr("from the command line");
                break;
            case SettingFrom::File:
                if (door == Door::SettingsDialog)
                    //: digitado acima
                    origin = Text::tr("typed above");
                else
                    //: do arquivo de configurações %1
                    origin = Text::tr("from the settings file %1").arg(filePath());
                break;
            case SettingFrom::Default:
                origin =
                    e.endpoint() && e.endpoint()->settingsFileMissing
                        //: valor padrão, pois não há arquivo de configurações %1
                        ? Text::tr("the default, as there is no settings file %1").arg(filePath())
                        //: valor padrão, pois o arquivo de configurações %1 não o define
                        : Text::tr("the default, as the settings file %1 does not set it")
                              .arg(filePath());
                break;
        }
        if (!byOrigin.contains(origin)) origins << origin;
        byOrigin[origin] << fieldCaption(key).toLower();
    }
    QStringList parts;
    for (const QString& origin : origins)
        //: %1: %2
        parts << Text::tr("%1: %2").arg(joined(byOrigin[origin]), origin);
    return parts.join(QStringLiteral("; "));
}

QString staysClause(Door door, const Activity& a) {
    Q_UNUSED(door)
    if (a.kind == Activity::Kind::None) return {};
    if (a.trial)
        //: como é uma simulação, nada dela fica gravado;
        return Text::tr("as it is a trial, nothing of it stays written;") + u' ';
    if (a.kind == Activity::Kind::Comparison && !a.writes)
        //: a comparação não grava nada;
        return Text::tr("the comparison writes nothing;") + u' ';
    //: o que o diário dá como gravado fica gravado;
    return Text::tr("what the journal lists as written stays written;") + u' ';
}

QString repeatPhrase(Door door, const Activity& a) {
    if (door == Door::CommandLine)
        //: rode o comando de novo
        return Text::tr("run the command again");
    if (a.trial)
        //: repita a simulação
        return Text::tr("run the trial again");
    switch (a.kind) {
        case Activity::Kind::Import:
            //: repita a importação
            return Text::tr("run the import again");
        case Activity::Kind::Comparison:
            //: repita a comparação
            return Text::tr("run the comparison again");
        case Activity::Kind::None:
            break;
    }
    //: repita a ação
    return Text::tr("repeat the action");
}

QString valueFix(Door door, const Activity& a) {
    if (a.kind == Activity::Kind::Import)
        //: corrija-o no Zelvan e %1
        return Text::tr("correct it in Zelvan and %1").arg(repeatPhrase(door, a));
    if (a.kind == Activity::Kind::Comparison)
        //: corrija-o e %1
        return Text::tr("correct it and %1").arg(repeatPhrase(door, a));
    //: corrija-o e grave de novo
    return Text::tr("correct it and write again");
}

QString providerName(const DbError& e) {
    if (e.endpoint() && e.endpoint()->provider == QLatin1String("InterBase"))
        return QStringLiteral("Firebird");
    if (e.endpoint()) return QStringLiteral("MariaDB/MySQL");
    // Without a connection the number tells the library: Firebird's are in the hundred millions.
    return e.code() > 100000000 ? QStringLiteral("Firebird") : QStringLiteral("MariaDB/MySQL");
}

bool isFirebird(const DbError& e) {
    return providerName(e) == QLatin1String("Firebird");
}

}  // namespace errortext

using namespace errortext;

QString placeText(const DbError& e) {
    if (e.row() <= 0) return {};
    const QString row = QStringLiteral("%1/%2").arg(e.row()).arg(e.rowTotal());
    if (e.key())
        //: linha %1, chave '%2'
        return Text::tr("row %1, key '%2'").arg(row, *e.key());
    //: linha %1
    return Text::tr("row %1").arg(row);
}

QString kindText(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::LoginRefused:
            //: usuário ou senha recusados
            return Text::tr("user or password refused");
        case ErrorKind::Unreachable:
            //: servidor inalcançável
            return Text::tr("server not reachable");
        case ErrorKind::NotFound:
            //: não encontrado
            return Text::tr("not found");
        case ErrorKind::Lost:
            //: ligação perdida
            return Text::tr("link lost");
        case ErrorKind::TimedOut:
            //: sem resposta no tempo
            return Text::tr("no answer in time");
        case ErrorKind::ValueRefused:
            //: valor recusado
            return Text::tr("value refused");
        case ErrorKind::RowGone:
            //: linha sumida ou ambígua
            return Text::tr("row gone or ambiguous");
        case ErrorKind::NoKey:
            //: tabela sem chave
            return Text::tr("table without a key");
        case ErrorKind::BadSetting:
            //: configuração inválida
            return Text::tr("setting invalid");
        case ErrorKind::KeyTaken:
            //: chave já existente
            return Text::tr("key already there");
        case ErrorKind::Busy:
            //: linhas presas por outra sessão
            return Text::tr("rows held by another session");
        case ErrorKind::TooLarge:
            //: comando grande demais
            return Text::tr("statement too large");
        case ErrorKind::Other:
            break;
    }
    //: outro
    return Text::tr("other");
}

QString sentence(const DbError& e) {
    return sentence(e, currentDoor());
}

namespace {

// What became of the rows around the failure, after the sentence.
QString withOutcome(QString s, const DbError& e) {
    if (e.outcome().isEmpty()) return s;
    if (!s.endsWith(QLatin1Char('.'))) s += QLatin1Char('.');
    return s + QLatin1Char(' ') + e.outcome();
}

}  // namespace

QString sentence(const DbError& e, Door door) {
    const Activity activity = e.activity().value_or(currentActivity());
    QString s = errortext::sentenceOf(e, door, activity);
    if (!s.isEmpty()) {
        if (!s.endsWith(QLatin1Char('.'))) s += QLatin1Char('.');
        return withOutcome(s, e);
    }
    // No sentence of its own: this program's own text, after where it happened.
    QStringList where;
    if (!e.origin().isEmpty()) where << e.origin();
    const QString place = placeText(e);
    if (!place.isEmpty()) where << place;
    QString text = where.join(QStringLiteral(", "));
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    text = text.isEmpty() ? e.message() : text + QStringLiteral(": ") + e.message();
    // A failure of a known kind is a sentence, closed as one.
    if (e.kind() != ErrorKind::Other && !text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    return withOutcome(text, e);
}

QString details(const DbError& e) {
    QStringList lines;
    if (e.endpoint()) {
        const Endpoint& p = *e.endpoint();
        //: Conexão: %1 (%2), servidor %3, porta %4, banco %5, usuário %6
        lines << Text::tr("Connection: %1 (%2), server %3, port %4, database %5, user %6")
                     .arg(e.origin(), p.provider, p.server, QString::number(p.port), p.database,
                          p.user);
    } else if (!e.origin().isEmpty()) {
        //: Conexão: %1
        lines << Text::tr("Connection: %1").arg(e.origin());
    }
    const QString place = placeText(e);
    //: Onde: %1
    if (!place.isEmpty()) lines << Text::tr("Where: %1").arg(place);
    //: Texto do erro: %1
    lines << Text::tr("Error text: %1").arg(e.message());
    //: Instrução: %1
    if (!e.statement().isEmpty()) lines << Text::tr("Statement: %1").arg(e.statement());
    QString kind = kindText(e.kind());
    if (e.code() != 0) kind += QStringLiteral(" (%1)").arg(e.code());
    //: Tipo: %1
    lines << Text::tr("Kind: %1").arg(kind);
    if (e.endpoint() && !e.endpoint()->settingsSource.isEmpty())
        //: Configurações: %1
        lines << Text::tr("Settings: %1").arg(e.endpoint()->settingsSource);
    for (const DbError* c = e.cause().get(); c; c = c->cause().get()) {
        QString line = c->message();
        if (!c->statement().isEmpty()) line += QStringLiteral(" [%1]").arg(c->statement());
        //: Causa: %1
        lines << Text::tr("Cause: %1").arg(line);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace db
