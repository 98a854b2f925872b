#include "errortext.h"

#include <QCoreApplication>
#include <QStringList>

#include "settings.h"

namespace db {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(db::ErrorText)
};

// "Mirova (servidor localhost, porta 3306, banco beleza)", or the name alone.
QString connectionText(const DbError& e) {
    if (!e.endpoint()) return e.origin();
    const Endpoint& p = *e.endpoint();
    //: %1 (servidor %2, porta %3, banco %4)
    return Text::tr("%1 (server %2, port %3, database %4)")
        .arg(e.origin(), p.server, QString::number(p.port), p.database);
}

// The side whose settings the connection took, when it is one of the program's two.
std::optional<Side> sideOf(const DbError& e) {
    if (e.origin() == sectionOf(Side::Zelvan)) return Side::Zelvan;
    if (e.origin() == sectionOf(Side::Mirova)) return Side::Mirova;
    return std::nullopt;
}

// "port em [Mirova] de /…/ImportaCaldrin.ini (ou a variável MIROVA_PORT, que prevalece)".
QString settingPlace(Side side, const QString& key) {
    //: %1 em [%2] de %3 (ou na variável %4, que prevalece)
    return Text::tr("%1 in [%2] of %3 (or the variable %4, which takes precedence)")
        .arg(key, sectionOf(side), settingsFilePath(), environmentName(side, key));
}

QString userAndPasswordPlace(Side side) {
    //: user e password em [%1] de %2 (ou nas variáveis %3 e %4, que prevalecem)
    return Text::tr(
               "user and password in [%1] of %2 (or the variables %3 and %4, which take "
               "precedence)")
        .arg(sectionOf(side), settingsFilePath(), environmentName(side, QStringLiteral("user")),
             environmentName(side, QStringLiteral("password")));
}

// ", na linha 7/250, chave '12'" (empty when no row is known).
QString placeClause(const DbError& e) {
    const QString place = placeText(e);
    //: , na %1
    return place.isEmpty() ? QString() : Text::tr(", at %1").arg(place);
}

// Said after a failure to log in when no settings file was there: which values were used.
QString defaultsNote(const DbError& e) {
    if (!e.atConnect() || !e.endpoint() || !e.endpoint()->settingsFileMissing) return {};
    const Endpoint& p = *e.endpoint();
    // The user and port may still have come from the environment: say what was used, not where
    // from.
    //: Não há arquivo de configurações (%1): a conexão usou o usuário %2 e a porta %3 (os padrões, salvo uma variável de ambiente).
    return QLatin1Char(' ') + Text::tr(
                                  "There is no settings file (%1): the connection used user %2 "
                                  "and port %3 (the defaults, unless an environment variable "
                                  "gives them).")
                                  .arg(settingsFilePath(), p.user, QString::number(p.port));
}

QString withStop(QString s) {
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('.'))) s += QLatin1Char('.');
    return s;
}

QString loginRefused(const DbError& e, Side side) {
    const QString user = e.endpoint() ? e.endpoint()->user : QString();
    //: %1 recusou o usuário '%2' ou a senha: corrija-os no botão OPÇÕES da conexão em CONFIGURAÇÕES, ou em %3
    return Text::tr(
               "%1 refused the user '%2' or its password: correct them with the "
               "connection's OPÇÕES button on CONFIGURAÇÕES, or in %3")
        .arg(connectionText(e), user, userAndPasswordPlace(side));
}

QString unreachable(const DbError& e, Side side) {
    //: Nenhum servidor respondeu para %1: confira se o servidor está ligado e se o ENDEREÇO SERVIDOR e a porta estão certos (a porta fica no botão OPÇÕES da conexão, ou em %2)
    return Text::tr(
               "No server answered for %1: check that the server is running and that "
               "ENDEREÇO SERVIDOR and the port are right (the port is under the connection's "
               "OPÇÕES button, or in %2)")
        .arg(connectionText(e), settingPlace(side, QStringLiteral("port")));
}

QString notFound(const DbError& e) {
    const bool file = e.endpoint() && e.endpoint()->provider == QLatin1String("InterBase");
    if (e.atConnect() && file)
        //: O servidor de %1 não encontrou esse arquivo de banco de dados: confira em BANCO DE DADOS o caminho do arquivo como o servidor o vê (ou um apelido do databases.conf do servidor)
        return Text::tr(
                   "The server of %1 did not find that database file: check in BANCO DE "
                   "DADOS the file's path as the server sees it (or an alias in the "
                   "server's databases.conf)")
            .arg(connectionText(e));
    if (e.atConnect())
        //: O banco de dados não existe no servidor de %1: confira o nome em BANCO DE DADOS
        return Text::tr(
                   "The database does not exist on the server of %1: check the name in "
                   "BANCO DE DADOS")
            .arg(connectionText(e));
    //: Uma tabela ou coluna que a instrução usa não existe em %1: confira se o banco de dados é o certo (a instrução está nos detalhes)
    return Text::tr(
               "A table or column the statement uses does not exist in %1: check that the "
               "database is the right one (the statement is in the details)")
        .arg(connectionText(e));
}

QString timedOut(const DbError& e, Side side) {
    if (e.atConnect()) {
        const int s = e.endpoint() ? e.endpoint()->connectTimeout : 0;
        //: O servidor de %1 não respondeu em %2 s ao pedido de conexão: confira o servidor e a rede, ou aumente %3
        return Text::tr(
                   "The server of %1 did not answer the login within %2 s: check the server "
                   "and the network, or raise %3")
            .arg(connectionText(e), QString::number(s),
                 settingPlace(side, QStringLiteral("connect_timeout")));
    }
    const int read = e.endpoint() ? e.endpoint()->readTimeout : 0;
    const int write = e.endpoint() ? e.endpoint()->writeTimeout : 0;
    //: O servidor de %1 não respondeu no tempo permitido (%2 s para ler, %3 s para gravar)%4: o que foi gravado antes fica gravado; confira o servidor e repita a ação, ou aumente read_timeout e write_timeout em [%5] de %6
    return Text::tr(
               "The server of %1 did not answer in the time allowed (%2 s to read, %3 s to "
               "write)%4: what was written before stays written; check the server and repeat "
               "the action, or raise read_timeout and write_timeout in [%5] of %6")
        .arg(connectionText(e), QString::number(read), QString::number(write), placeClause(e),
             sectionOf(side), settingsFilePath());
}

QString kindSentence(const DbError& e) {
    const std::optional<Side> side = sideOf(e);
    switch (e.kind()) {
        case ErrorKind::LoginRefused:
            if (side) return loginRefused(e, *side);
            break;
        case ErrorKind::Unreachable:
            if (side) return unreachable(e, *side);
            break;
        case ErrorKind::NotFound:
            if (!e.origin().isEmpty()) return notFound(e);
            break;
        case ErrorKind::Lost:
            if (e.origin().isEmpty()) break;
            //: A ligação com %1 caiu%2: o que foi gravado antes fica gravado; confira se o servidor está no ar e repita a ação, que conecta de novo
            return Text::tr(
                       "The link to %1 went away%2: what was written before stays written; "
                       "check that the server is up and repeat the action, which connects "
                       "again")
                .arg(connectionText(e), placeClause(e));
        case ErrorKind::TimedOut:
            if (side) return timedOut(e, *side);
            break;
        case ErrorKind::ValueRefused: {
            // A value this program refused says so in a text of its own (the documented
            // conversion texts), which stays as it is.
            if (e.code() == 0) break;
            //: A coluna
            const QString who = e.origin().isEmpty() ? Text::tr("The column") : connectionText(e);
            //: %1 não aceitou um valor%2: corrija-o na origem e repita (%3)
            return Text::tr("%1 did not take a value%2: correct it at the source and repeat (%3)")
                .arg(who, placeClause(e), e.message());
        }
        case ErrorKind::RowGone: {
            // The row writer's own refusals already say which (gone, changed, not alone): the
            // connection before, what to do after.
            if (e.code() == 0 && !e.origin().isEmpty())
                //: %1: %2. Veja as linhas como estão agora (Esc na linha em edição as lê de novo) e confira a linha antes de repetir
                return Text::tr(
                           "%1: %2. See the rows as they are now (Esc on the line being changed "
                           "reads them again) and check the row before repeating")
                    .arg(connectionText(e), e.message());
            if (e.code() == 0) break;
            //: a tabela
            const QString where = e.origin().isEmpty() ? Text::tr("the table") : connectionText(e);
            //: A linha a alterar%1 não está mais em %2, ou a chave dela encontra mais de uma linha: conecte de novo para ler as linhas como estão agora e confira a linha antes de repetir
            return Text::tr(
                       "The row to change%1 is no longer in %2, or its key meets more than one "
                       "row: connect again to read the rows as they are now and check the row "
                       "before repeating")
                .arg(placeClause(e), where);
        }
        case ErrorKind::NoKey:
            //: Esta tabela não tem chave primária, por isso suas linhas não podem ser alteradas aqui; altere-as no sistema de origem ou dê uma chave primária à tabela
            return Text::tr(
                "This table has no primary key, so its rows cannot be changed here; "
                "change them in the source system or give the table a primary key");
        case ErrorKind::BadSetting:
            if (!side) break;
            //: Uma configuração de %1 não pode ser usada (%2): corrija-a no botão OPÇÕES da conexão em CONFIGURAÇÕES ou em %3; uma variável de ambiente prevalece sobre o arquivo
            return Text::tr(
                       "A setting of %1 cannot be used (%2): correct it with the connection's "
                       "OPÇÕES button on CONFIGURAÇÕES or in %3; an environment variable "
                       "takes precedence over the file")
                .arg(e.origin(), e.message(), settingsFilePath());
        case ErrorKind::KeyTaken:
        case ErrorKind::Busy:
        case ErrorKind::TooLarge:
        case ErrorKind::Other:
            break;
    }
    // No sentence of its own: the text, after where it happened.
    QStringList where;
    if (!e.origin().isEmpty()) where << e.origin();
    const QString place = placeText(e);
    if (!place.isEmpty()) where << place;
    QString text = where.join(QStringLiteral(", "));
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text.isEmpty() ? e.message() : text + QStringLiteral(": ") + e.message();
}

}  // namespace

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
    const bool isKind = e.kind() != ErrorKind::Other;
    QString s = kindSentence(e);
    if (isKind) s = withStop(s);
    s += defaultsNote(e);
    if (!e.outcome().isEmpty()) {
        if (!s.endsWith(QLatin1Char('.'))) s += QLatin1Char('.');
        s += QLatin1Char(' ') + e.outcome();
    }
    return s;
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
