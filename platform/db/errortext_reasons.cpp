// One sentence for each way a connection or a statement fails: what failed, named as the server
// named it, and what to do about it at the door where the operator met it.
#include <QDir>

#include "errortext_parts.h"

namespace db::errortext {

namespace {

using Kind = Activity::Kind;

QString user(const DbError& e) {
    return e.endpoint() ? e.endpoint()->user : QString();
}

QString database(const DbError& e) {
    return e.endpoint() ? e.endpoint()->database : QString();
}

// "A coluna 'secao' de Mirova (…)", or "Uma coluna de Mirova (…)" when the server named none.
QString columnSubject(const DbError& e) {
    const Named& n = e.named();
    if (n.column.isEmpty())
        //: Uma coluna de %1
        return Text::tr("A column of %1").arg(connectionText(e));
    if (!n.table.isEmpty())
        //: A coluna '%1' da tabela %2 de %3
        return Text::tr("The column '%1' of the table %2 of %3")
            .arg(n.column, n.table, connectionText(e));
    //: A coluna '%1' de %2
    return Text::tr("The column '%1' of %2").arg(n.column, connectionText(e));
}

// What a value should have read as, from the type the server names.
QString typeClause(const QString& type) {
    const QString t = type.toLower();
    if (t == QLatin1String("integer"))
        //: , que não é um número inteiro
        return Text::tr(", which is not a whole number");
    if (t == QLatin1String("decimal") || t == QLatin1String("double") ||
        t == QLatin1String("float"))
        //: , que não é um número
        return Text::tr(", which is not a number");
    if (t == QLatin1String("date"))
        //: , que não é uma data
        return Text::tr(", which is not a date");
    if (t == QLatin1String("datetime") || t == QLatin1String("timestamp"))
        //: , que não é uma data com hora
        return Text::tr(", which is not a date with a time");
    if (t == QLatin1String("time"))
        //: , que não é uma hora
        return Text::tr(", which is not a time");
    //: , que não é do tipo dela (um número ou uma data)
    return Text::tr(", which is not of its type (a number or a date)");
}

// The reason an error of no finer reason is told by, from its kind.
Reason reasonByKind(const DbError& e) {
    if (e.reason() != Reason::Unknown) return e.reason();
    switch (e.kind()) {
        case ErrorKind::LoginRefused:
            return Reason::BadLogin;
        case ErrorKind::Unreachable:
            return Reason::NoAnswer;
        case ErrorKind::KeyTaken:
            return Reason::DuplicateKey;
        case ErrorKind::Busy:
            return Reason::LockWait;
        case ErrorKind::TooLarge:
            return Reason::StatementTooLarge;
        case ErrorKind::ValueRefused:
            // This program's own refusals (code 0) say it in words of their own.
            return e.code() != 0 ? Reason::ValueNotTaken : Reason::Unknown;
        default:
            return Reason::Unknown;
    }
}

QString loginSentence(const DbError& e, Door door, Side side, Reason reason) {
    const QStringList login{QStringLiteral("user"), QStringLiteral("password")};
    const QString otherUser = settingsFix(e, door, side, {QStringLiteral("user")});
    switch (reason) {
        case Reason::BadLogin:
            //: %1 recusou o usuário '%2' ou a senha (%3): corrija-os %4
            return Text::tr("%1 refused the user '%2' or its password (%3): correct them %4")
                .arg(connectionText(e), user(e), originNote(e, door, side, login),
                     settingsFix(e, door, side, login));
        case Reason::AccountBlocked:
            //: O servidor de %1 não deixa o usuário '%2' entrar (a conta está bloqueada ou a senha dela venceu): peça ao administrador do servidor que a libere, ou use outro usuário %3
            return Text::tr(
                       "The server of %1 does not let the user '%2' in (the account is locked "
                       "or its password expired): ask the server's administrator to free it, "
                       "or use another user %3")
                .arg(serverText(e), user(e), otherUser);
        case Reason::HostNotAllowed:
            //: O servidor de %1 não deixa o usuário '%2' entrar a partir desta máquina: peça ao administrador do servidor que dê acesso a ele deste endereço (GRANT), ou use outro usuário %3
            return Text::tr(
                       "The server of %1 does not let the user '%2' in from this machine: ask "
                       "the server's administrator to give it access from this address "
                       "(GRANT), or use another user %3")
                .arg(serverText(e), user(e), otherUser);
        case Reason::HostBlocked:
            //: O servidor de %1 bloqueou esta máquina depois de muitas ligações com erro: o administrador do servidor precisa executar FLUSH HOSTS (ou mariadb-admin flush-hosts); depois conecte de novo
            return Text::tr(
                       "The server of %1 shut this machine out after many failed links: the "
                       "server's administrator must run FLUSH HOSTS (or mariadb-admin "
                       "flush-hosts); then connect again")
                .arg(serverText(e));
        case Reason::TooManyConnections:
            //: O servidor de %1 não aceita mais ligações agora (há ligações demais abertas): feche outros programas ligados a ele, ou peça ao administrador que aumente max_connections, e conecte de novo
            return Text::tr(
                       "The server of %1 takes no more links now (too many are open): close "
                       "other programs linked to it, or ask the administrator to raise "
                       "max_connections, and connect again")
                .arg(serverText(e));
        default:
            return {};
    }
}

QString reachSentence(const DbError& e, Door door, Side side, Reason reason) {
    const Endpoint* p = e.endpoint() ? &*e.endpoint() : nullptr;
    const QStringList port{QStringLiteral("port")};
    switch (reason) {
        case Reason::NoAnswer:
            //: Nenhum servidor respondeu para %1 (%2): confira se o servidor do banco está ligado e aceita ligações pela rede, e se estão certos o endereço, em %3, e a porta, %4
            return Text::tr(
                       "No server answered for %1 (%2): check that the database server is running "
                       "and takes links over the network, and that the address, in %3, and the "
                       "port, %4, are right")
                .arg(connectionText(e), originNote(e, door, side, port), serverFix(door, side),
                     settingsFix(e, door, side, port));
        case Reason::ConnectRejected:
            //: A ligação com %1 foi recusada antes do login (%2): confira se o endereço, em %3, e a porta, %4, levam a um servidor Firebird ligado, de versão 2.5 ou mais nova, e se a rede chega até ele
            return Text::tr(
                       "The link to %1 was refused before the login (%2): check that the address, "
                       "in %3, and the port, %4, lead to a Firebird server that is running, of "
                       "version 2.5 or newer, and that the network reaches it")
                .arg(serverText(e), originNote(e, door, side, port), serverFix(door, side),
                     settingsFix(e, door, side, port));
        case Reason::UnknownHost:
            //: O nome de servidor '%1' de %2 não é conhecido nesta rede: ponha o nome ou o endereço IP do servidor em %3
            return Text::tr(
                       "The server name '%1' of %2 is not known on this network: put the server's "
                       "name or IP address in %3")
                .arg(p ? p->server : QString(), e.origin(), serverFix(door, side));
        default:
            return {};
    }
}

QString openSentence(const DbError& e, Door door, Side side, Reason reason) {
    const QString& file = e.named().file;
    // The server's own name for the file, when an alias or a relative path led it elsewhere.
    const QString seen = !file.isEmpty() && file != database(e)
                             //: (o servidor procurou o arquivo %1)
                             ? u' ' + Text::tr("(the server looked for the file %1)").arg(file)
                             : QString();
    switch (reason) {
        case Reason::CannotOpen:
            //: O servidor de %1 não conseguiu abrir o banco de dados %2%3: não há arquivo nesse caminho no servidor, o usuário do servidor Firebird não pode lê-lo, ou o nome não é um apelido do databases.conf do servidor; ponha o caminho do arquivo como o servidor o vê, ou um apelido, em %4
            return Text::tr(
                       "The server of %1 could not open the database %2%3: there is no file at "
                       "that path on the server, the Firebird server's user may not read it, or "
                       "the name is not an alias in the server's databases.conf; put the file's "
                       "path as the server sees it, or an alias, in %4")
                .arg(serverText(e), database(e), seen, databaseFix(door, side));
        case Reason::NotADatabase:
            //: O arquivo %1%2 que o servidor de %3 abriu não é um banco de dados Firebird: ponha o caminho do arquivo .fdb da loja, ou um apelido, em %4
            return Text::tr(
                       "The file %1%2 that the server of %3 opened is not a Firebird database: "
                       "put the path of the shop's .fdb file, or an alias, in %4")
                .arg(database(e), seen, serverText(e), databaseFix(door, side));
        case Reason::NoSuchDatabase:
            //: O banco de dados %1 não existe no servidor de %2: ponha o nome do banco do Mirova nesse servidor em %3
            return Text::tr(
                       "The database %1 does not exist on the server of %2: put the name of "
                       "Mirova's database on that server in %3")
                .arg(database(e), serverText(e), databaseFix(door, side));
        case Reason::ServerVersion:
            if (isFirebird(e) && e.kind() == ErrorKind::NotFound)
                //: O banco de dados %1%2 foi criado por uma versão do Firebird que o servidor de %3 não lê: abra-o num servidor da versão que o criou, ou converta-o com um backup e restore (gbak) feitos nesse servidor
                return Text::tr(
                           "The database %1%2 was made by a version of Firebird that the server "
                           "of %3 cannot read: open it on a server of the version that made it, "
                           "or convert it with a backup and restore (gbak) made on this server")
                    .arg(database(e), seen, serverText(e));
            if (!e.named().name.isEmpty())
                //: O servidor de %1 pede o método de login %2, que este programa não tem: dê ao usuário '%3' o método mysql_native_password no servidor (ALTER USER … IDENTIFIED VIA mysql_native_password), ou use outro usuário %4
                return Text::tr(
                           "The server of %1 asks for the login method %2, which this program "
                           "does not have: give the user '%3' the method mysql_native_password "
                           "on the server (ALTER USER … IDENTIFIED VIA mysql_native_password), or "
                           "use another user %4")
                    .arg(serverText(e), e.named().name, user(e),
                         settingsFix(e, door, side, {QStringLiteral("user")}));
            //: O servidor de %1 é de uma versão, ou usa um método de login, que este programa não conhece: use um servidor MariaDB ou MySQL 5.5 ou mais novo, com um usuário de login mysql_native_password
            return Text::tr(
                       "The server of %1 is of a version, or uses a login method, this program "
                       "does not know: use a MariaDB server, or MySQL 5.5 or newer, with a user "
                       "that logs in with mysql_native_password")
                .arg(serverText(e));
        case Reason::Encryption:
            if (isFirebird(e))
                //: O servidor de %1 e este programa não combinaram a criptografia da ligação (um exige o que o outro desliga): ajuste-a %2, ou WireCrypt no firebird.conf do servidor
                return Text::tr(
                           "The server of %1 and this program did not agree on the link's "
                           "encryption (one requires what the other disables): set it %2, or "
                           "WireCrypt in the server's firebird.conf")
                    .arg(serverText(e), settingsFix(e, door, side, {QStringLiteral("wire_crypt")}));
            //: A ligação com %1 não pôde ser cifrada como a configuração pede (o servidor não oferece TLS, ou o certificado dele não se verificou): ajuste a criptografia %2, ou o TLS do servidor
            return Text::tr(
                       "The link to %1 could not be encrypted as the settings ask (the server "
                       "offers no TLS, or its certificate did not verify): set the encryption %2, "
                       "or the server's TLS")
                .arg(serverText(e),
                     settingsFix(e, door, side, {QStringLiteral("tls"), QStringLiteral("tls_ca")}));
        default:
            return {};
    }
}

QString permissionSentence(const DbError& e, Door door, std::optional<Side> side) {
    const QString otherUser = side ? settingsFix(e, door, *side, {QStringLiteral("user")})
                                   //: as configurações da conexão
                                   : Text::tr("the connection's settings");
    const Named& n = e.named();
    if (e.atConnect())
        //: O usuário '%1' não tem acesso ao banco de dados %2 em %3: peça ao administrador do servidor que lhe dê acesso (GRANT), ou use outro usuário %4
        return Text::tr(
                   "The user '%1' has no access to the database %2 on %3: ask the server's "
                   "administrator to give it access (GRANT), or use another user %4")
            .arg(user(e), database(e), serverText(e), otherUser);
    if (!n.table.isEmpty() && !n.name.isEmpty())
        //: O usuário '%1' de %2 não tem permissão de %3 na tabela %4%5: peça ao administrador do banco que lhe dê essa permissão (GRANT %3), ou use outro usuário %6
        return Text::tr(
                   "The user '%1' of %2 has no %3 permission on the table %4%5: ask the "
                   "database's administrator to give it that permission (GRANT %3), or use "
                   "another user %6")
            .arg(user(e), connectionText(e), n.name, n.table, placeClause(e), otherUser);
    //: O usuário '%1' de %2 não tem permissão para esta instrução%3: peça ao administrador do banco que lhe dê a permissão, ou use outro usuário %4
    return Text::tr(
               "The user '%1' of %2 has no permission for this statement%3: ask the database's "
               "administrator to give it the permission, or use another user %4")
        .arg(user(e), connectionText(e), placeClause(e), otherUser);
}

QString valueSentence(const DbError& e, Door door, const Activity& a, Reason reason) {
    const Named& n = e.named();
    const QString fix = valueFix(door, a);
    const QString place = placeClause(e);
    switch (reason) {
        case Reason::TooLong: {
            const QString limits =
                n.limit.isEmpty()
                    ? QString()
                    //: (cabem %1 caracteres, o texto tem %2)
                    : u' ' +
                          Text::tr("(%1 characters fit, the text has %2)").arg(n.limit, n.actual);
            //: %1 não aceita um texto tão longo%2%3: %4 (ou alargue a coluna)
            return Text::tr("%1 does not take a text that long%2%3: %4 (or widen the column)")
                .arg(columnSubject(e), limits, place, fix);
        }
        case Reason::OutOfRange:
            //: %1 não aceita um número (ou uma data) tão grande%2: %3 (ou alargue a coluna)
            return Text::tr(
                       "%1 does not take a number (or a date) that large%2: %3 (or widen the "
                       "column)")
                .arg(columnSubject(e), place, fix);
        case Reason::NotANumberOrDate:
            if (n.value.isEmpty())
                //: %1 não aceita um valor que não é do tipo dela (um número ou uma data)%2: %3
                return Text::tr(
                           "%1 does not take a value that is not of its type (a number or "
                           "a date)%2: %3")
                    .arg(columnSubject(e), place, fix);
            //: %1 não aceita o valor '%2'%3%4: %5
            return Text::tr("%1 does not take the value '%2'%3%4: %5")
                .arg(columnSubject(e), n.value, typeClause(n.type), place, fix);
        case Reason::TextNotStorable:
            //: %1 não guarda alguns caracteres do texto%2 (o conjunto de caracteres da coluna não os tem): %3, ou mude a coluna para utf8mb4
            return Text::tr(
                       "%1 cannot keep some characters of the text%2 (the column's character "
                       "set lacks them): %3, or change the column to utf8mb4")
                .arg(columnSubject(e), place, fix);
        case Reason::NullNotAllowed:
            //: %1 não aceita valor vazio (nulo)%2: %3, ou dê à coluna um valor padrão
            return Text::tr(
                       "%1 does not take an empty (null) value%2: %3, or give the column a "
                       "default value")
                .arg(columnSubject(e), place, fix);
        case Reason::NoValue:
            //: %1 precisa de um valor e não recebeu nenhum%2 (a coluna não tem valor padrão): dê à coluna um valor padrão, ou deixe que ela aceite nulos, e %3
            return Text::tr(
                       "%1 needs a value and was given none%2 (the column has no default "
                       "value): give the column a default value, or let it take nulls, and %3")
                .arg(columnSubject(e), place, repeatPhrase(door, a));
        case Reason::ValueNotTaken:
            //: %1 não aceitou um valor%2: %3
            return Text::tr("%1 did not take a value%2: %3").arg(columnSubject(e), place, fix);
        case Reason::DuplicateKey: {
            const QString key = n.constraint.isEmpty()
                                    ? QString()
                                    //: na chave %1
                                    : u' ' + Text::tr("in the key %1").arg(n.constraint);
            if (n.value.isEmpty())
                //: %1 já tem uma linha com essa chave%2%3: corrija o valor repetido no Zelvan, ou apague a outra linha, e %4
                return Text::tr(
                           "%1 already has a row with that key%2%3: correct the repeated value in "
                           "Zelvan, or delete the other row, and %4")
                    .arg(connectionText(e), key, place, repeatPhrase(door, a));
            //: %1 já tem uma linha com o valor %2%3%4: corrija o valor repetido no Zelvan, ou apague a outra linha, e %5
            return Text::tr(
                       "%1 already has a row with the value %2%3%4: correct the repeated value "
                       "in Zelvan, or delete the other row, and %5")
                .arg(connectionText(e), isFirebird(e) ? n.value : u'\'' + n.value + u'\'', key,
                     place, repeatPhrase(door, a));
        }
        case Reason::MissingParent: {
            const QString parent = n.parent.isEmpty()
                                       //: outra tabela
                                       ? Text::tr("another table")
                                       : n.parent;
            //: um valor da linha
            QString column = Text::tr("a value of the row");
            //: a coluna '%1'
            if (!n.column.isEmpty()) column = Text::tr("the column '%1'").arg(n.column);
            const QString constraint = n.constraint.isEmpty()
                                           ? QString()
                                           //: (restrição %1)
                                           : u' ' + Text::tr("(constraint %1)").arg(n.constraint);
            if (a.kind == Kind::Import)
                //: %1 recusou a linha%2: %3 aponta para uma linha de %4 que não existe%5; importe antes as linhas de %4 (a ordem segura é seções, planos de pagamento, fornecedores, clientes e produtos), ou corrija o valor no Zelvan, e %6
                return Text::tr(
                           "%1 refused the row%2: %3 points at a row of %4 that does not "
                           "exist%5; import the rows of %4 first (the safe order is sections, "
                           "payment plans, suppliers, clients and products), or correct the value "
                           "in Zelvan, and %6")
                    .arg(connectionText(e), place, column, parent, constraint,
                         repeatPhrase(door, a));
            //: %1 recusou a linha%2: %3 aponta para uma linha de %4 que não existe%5; crie antes essa linha, ou corrija o valor
            return Text::tr(
                       "%1 refused the row%2: %3 points at a row of %4 that does not exist%5; "
                       "make that row first, or correct the value")
                .arg(connectionText(e), place, column, parent, constraint);
        }
        case Reason::StillReferenced: {
            //: uma tabela
            QString table = Text::tr("a table");
            if (!n.parent.isEmpty()) table = n.parent;
            //: outra tabela
            QString child = Text::tr("another table");
            if (!n.table.isEmpty()) child = n.table;
            QString constraint;
            //: (restrição %1)
            if (!n.constraint.isEmpty())
                constraint = u' ' + Text::tr("(constraint %1)").arg(n.constraint);
            QString fix;
            if (door == Door::CommandLine)
                //: tire essa importação de --empty, ou esvazie antes %1
                fix = Text::tr("take that import out of --empty, or empty %1 first").arg(child);
            else
                //: desmarque Limpar Banco dessa importação, ou esvazie antes %1
                fix = Text::tr("untick Limpar Banco for that import, or empty %1 first").arg(child);
            //: %1 não deixa esvaziar a tabela %2, nem apagar linhas dela%3: linhas de %4 apontam para ela%5; %6
            return Text::tr(
                       "%1 does not let the table %2 be emptied, nor rows of it deleted%3: rows of "
                       "%4 point at it%5; %6")
                .arg(connectionText(e), table, place, child, constraint, fix);
        }
        case Reason::CheckFailed:
            if (!n.constraint.isEmpty()) {
                QString constraint = n.constraint;
                //: %1 da tabela %2
                if (!n.table.isEmpty())
                    constraint = Text::tr("%1 of the table %2").arg(n.constraint, n.table);
                //: %1 recusou um valor%2: a restrição %3 não o aceita; %4
                return Text::tr("%1 refused a value%2: the constraint %3 does not take it; %4")
                    .arg(connectionText(e), place, constraint, fix);
            }
            //: %1 recusou o valor '%2'%3: uma regra da coluna não o aceita; %4
            return Text::tr(
                       "%1 refused the value '%2'%3: a rule of the column does not take it; "
                       "%4")
                .arg(columnSubject(e), n.value, place, fix);
        case Reason::TriggerRefused:
            if (!n.text.isEmpty())
                //: Um gatilho (trigger) de %1 recusou a linha%2 com a mensagem "%3": %4, ou confira o gatilho no banco
                return Text::tr(
                           "A trigger of %1 refused the row%2 with the message \"%3\": %4, or "
                           "check the trigger in the database")
                    .arg(connectionText(e), place, n.text, fix);
            //: Um gatilho (trigger) de %1 recusou a linha%2: %3, ou confira o gatilho no banco
            return Text::tr(
                       "A trigger of %1 refused the row%2: %3, or check the trigger in the "
                       "database")
                .arg(connectionText(e), place, fix);
        default:
            return {};
    }
}

QString serverStateSentence(const DbError& e, Door door, const Activity& a, Reason reason) {
    const Named& n = e.named();
    const QString place = placeClause(e);
    const QString again = repeatPhrase(door, a);
    switch (reason) {
        case Reason::Deadlock:
            //: Outra sessão prende estas linhas de %1%2 (cada uma esperava pela outra): espere ela terminar ou encerre-a, e %3
            return Text::tr(
                       "Another session holds these rows of %1%2 (each was waiting for the "
                       "other): wait for it to end or stop it, and %3")
                .arg(connectionText(e), place, again);
        case Reason::LockWait:
            //: Outra sessão prende estas linhas de %1%2 e não as soltou no tempo de espera do servidor: espere ela terminar ou encerre-a, e %3
            return Text::tr(
                       "Another session holds these rows of %1%2 and did not let them go within "
                       "the server's time to wait: wait for it to end or stop it, and %3")
                .arg(connectionText(e), place, again);
        case Reason::StatementTooLarge:
            //: Uma linha%1 é maior do que o servidor de %2 aceita numa instrução (max_allowed_packet): aumente max_allowed_packet no servidor (na seção [mysqld] da configuração dele, ou com SET GLOBAL) e %3
            return Text::tr(
                       "A row%1 is larger than the server of %2 takes in one statement "
                       "(max_allowed_packet): raise max_allowed_packet on the server (in the "
                       "[mysqld] section of its configuration, or with SET GLOBAL) and %3")
                .arg(place, connectionText(e), again);
        case Reason::DiskFull:
            //: O disco do servidor de %1 está cheio%2: libere espaço no servidor e %3
            return Text::tr(
                       "The disk of the server of %1 is full%2: free space on the server and %3")
                .arg(connectionText(e), place, again);
        case Reason::TableFull:
            //: A tabela %1 de %2 está cheia%3 (o disco do servidor, ou o limite da tabela): libere espaço no servidor e %4
            return Text::tr(
                       "The table %1 of %2 is full%3 (the server's disk, or the table's limit): "
                       "free space on the server and %4")
                .arg(n.table, connectionText(e), place, again);
        case Reason::ReadOnly:
            //: O servidor de %1 está só para leitura%2: nada pode ser gravado nele; peça ao administrador que o libere para gravação (read_only desligado), ou use o servidor principal
            return Text::tr(
                       "The server of %1 is read-only%2: nothing can be written to it; ask the "
                       "administrator to open it for writing (read_only off), or use the main "
                       "server")
                .arg(connectionText(e), place);
        case Reason::ServerOption:
            //: O servidor de %1 roda com a opção %2, que não deixa executar esta instrução%3: peça ao administrador do servidor que a mude
            return Text::tr(
                       "The server of %1 runs with the option %2, which does not let this "
                       "statement run%3: ask the server's administrator to change it")
                .arg(connectionText(e), n.name, place);
        case Reason::StatementTimeout:
            //: O servidor de %1 interrompeu a instrução por passar do tempo máximo que ele permite (max_statement_time)%2: %3peça ao administrador que aumente max_statement_time, e %4
            return Text::tr(
                       "The server of %1 ended the statement past the longest time it allows "
                       "(max_statement_time)%2: %3ask the administrator to raise "
                       "max_statement_time, and %4")
                .arg(connectionText(e), place, staysClause(door, a), again);
        case Reason::NoSuchTable:
        case Reason::NoSuchColumn: {
            const std::optional<Side> side = sideOf(e);
            const QString where = side ? databaseFix(door, *side)
                                       //: as configurações da conexão
                                       : Text::tr("the connection's settings");
            if (reason == Reason::NoSuchTable && !n.table.isEmpty())
                //: A tabela %1 não existe em %2: confira se o banco %3 é o certo, em %4
                return Text::tr(
                           "The table %1 does not exist in %2: check that the database %3 "
                           "is the right one, in %4")
                    .arg(n.table, connectionText(e), database(e), where);
            if (reason == Reason::NoSuchColumn && !n.column.isEmpty())
                //: A coluna '%1' não existe em %2: o banco %3 parece ser de outra versão do sistema; confira se é o certo, em %4
                return Text::tr(
                           "The column '%1' does not exist in %2: the database %3 seems to be of "
                           "another version of the system; check that it is the right one, in %4")
                    .arg(n.column, connectionText(e), database(e), where);
            //: Uma tabela ou coluna que a instrução usa não existe em %1: confira se o banco de dados é o certo, em %2 (a instrução está nos detalhes)
            return Text::tr(
                       "A table or column the statement uses does not exist in %1: check that the "
                       "database is the right one, in %2 (the statement is in the details)")
                .arg(connectionText(e), where);
        }
        default:
            return {};
    }
}

// Refused by the server where no finer reason says why.
QString refusedSentence(const DbError& e) {
    if (e.atConnect())
        //: O login em %1 falhou (erro %2 do %3): o texto do servidor está nos detalhes
        return Text::tr(
                   "Logging in to %1 failed (error %2 of %3): the server's text is in the "
                   "details")
            .arg(connectionText(e), QString::number(e.code()), providerName(e));
    //: %1 recusou a instrução%2 (erro %3 do %4): o texto do servidor está nos detalhes
    return Text::tr(
               "%1 refused the statement%2 (error %3 of %4): the server's text is in the "
               "details")
        .arg(connectionText(e), placeClause(e), QString::number(e.code()), providerName(e));
}

QString timedOutSentence(const DbError& e, Door door, const Activity& a, Side side) {
    if (e.atConnect()) {
        const int s = e.endpoint() ? e.endpoint()->connectTimeout : 0;
        //: O servidor de %1 não respondeu em %2 s ao pedido de conexão: confira o servidor e a rede, ou aumente a espera %3
        return Text::tr(
                   "The server of %1 did not answer the login within %2 s: check the server "
                   "and the network, or raise the wait %3")
            .arg(connectionText(e), QString::number(s),
                 settingsFix(e, door, side, {QStringLiteral("connect_timeout")}));
    }
    const int read = e.endpoint() ? e.endpoint()->readTimeout : 0;
    const int write = e.endpoint() ? e.endpoint()->writeTimeout : 0;
    //: O servidor de %1 não respondeu no tempo permitido (%2 s para ler, %3 s para gravar)%4: %5confira o servidor e %6, ou aumente as esperas %7
    return Text::tr(
               "The server of %1 did not answer in the time allowed (%2 s to read, %3 s to "
               "write)%4: %5check the server and %6, or raise the waits %7")
        .arg(connectionText(e), QString::number(read), QString::number(write), placeClause(e),
             staysClause(door, a), repeatPhrase(door, a),
             settingsFix(e, door, side,
                         {QStringLiteral("read_timeout"), QStringLiteral("write_timeout")}));
}

QString lostSentence(const DbError& e, Door door, const Activity& a) {
    if (e.reason() == Reason::LinkEnded)
        //: O servidor de %1 encerrou a ligação%2 (foi desligado, ou alguém encerrou esta sessão): %3confira se o servidor está no ar e %4, que conecta de novo
        return Text::tr(
                   "The server of %1 ended the link%2 (it was shut down, or someone ended this "
                   "session): %3check that the server is up and %4, which connects again")
            .arg(connectionText(e), placeClause(e), staysClause(door, a), repeatPhrase(door, a));
    //: A ligação com %1 caiu%2: %3confira se o servidor está no ar e %4, que conecta de novo
    return Text::tr(
               "The link to %1 went away%2: %3check that the server is up and %4, which "
               "connects again")
        .arg(connectionText(e), placeClause(e), staysClause(door, a), repeatPhrase(door, a));
}

QString badSettingSentence(const DbError& e, Door door, Side side) {
    switch (door) {
        case Door::CommandLine:
            //: Uma configuração de %1 não pode ser usada (%2): corrija-a em [%1] de %3, ou na variável de ambiente que a deu
            return Text::tr(
                       "A setting of %1 cannot be used (%2): correct it in [%1] of %3, or in "
                       "the environment variable that gave it")
                .arg(e.origin(), e.message(), QDir::toNativeSeparators(settingsFilePath()));
        case Door::SettingsDialog:
            //: Uma configuração de %1 não pode ser usada (%2): corrija-a acima, ou na variável de ambiente que a deu
            return Text::tr(
                       "A setting of %1 cannot be used (%2): correct it above, or in the "
                       "environment variable that gave it")
                .arg(e.origin(), e.message());
        case Door::Window:
            break;
    }
    //: Uma configuração de %1 não pode ser usada (%2): corrija-a no botão OPÇÕES de %3, na aba CONFIGURAÇÕES, ou na variável de ambiente que a deu
    return Text::tr(
               "A setting of %1 cannot be used (%2): correct it under the OPÇÕES button of %3, "
               "on the CONFIGURAÇÕES tab, or in the environment variable that gave it")
        .arg(e.origin(), e.message(), boxName(side));
}

QString rowGoneSentence(const DbError& e) {
    // The row writer's own refusals already say which (gone, changed, not alone): the
    // connection before, what to do after.
    if (e.code() == 0 && !e.origin().isEmpty())
        //: %1: %2. Veja as linhas como estão agora (Esc na linha em edição as lê de novo) e confira a linha antes de repetir
        return Text::tr(
                   "%1: %2. See the rows as they are now (Esc on the line being changed reads "
                   "them again) and check the row before repeating")
            .arg(connectionText(e), e.message());
    if (e.code() == 0) return {};
    //: a tabela
    const QString where = e.origin().isEmpty() ? Text::tr("the table") : connectionText(e);
    //: A linha a alterar%1 não está mais em %2, ou a chave dela encontra mais de uma linha: conecte de novo para ler as linhas como estão agora e confira a linha antes de repetir
    return Text::tr(
               "The row to change%1 is no longer in %2, or its key meets more than one row: "
               "connect again to read the rows as they are now and check the row before "
               "repeating")
        .arg(placeClause(e), where);
}

}  // namespace

QString sentenceOf(const DbError& e, Door door, const Activity& a) {
    const std::optional<Side> side = sideOf(e);
    // Waited for too long: whatever the link's code, the time is what the operator can change.
    if (e.kind() == ErrorKind::TimedOut && e.reason() != Reason::StatementTimeout)
        return side ? timedOutSentence(e, door, a, *side) : QString();
    const Reason reason = reasonByKind(e);
    QString s;
    if (side) {
        s = loginSentence(e, door, *side, reason);
        if (s.isEmpty()) s = reachSentence(e, door, *side, reason);
        if (s.isEmpty()) s = openSentence(e, door, *side, reason);
        if (!s.isEmpty()) return s;
    }
    if (reason == Reason::NoPermission && !e.origin().isEmpty())
        return permissionSentence(e, door, side);
    if (!e.origin().isEmpty() || e.code() != 0) {
        s = valueSentence(e, door, a, reason);
        if (s.isEmpty()) s = serverStateSentence(e, door, a, reason);
        if (!s.isEmpty()) return s;
    }
    switch (e.kind()) {
        case ErrorKind::Lost:
            return e.origin().isEmpty() ? QString() : lostSentence(e, door, a);
        case ErrorKind::RowGone:
            return rowGoneSentence(e);
        case ErrorKind::NoKey:
            //: Esta tabela não tem chave primária, por isso suas linhas não podem ser alteradas aqui; altere-as no sistema de origem ou dê uma chave primária à tabela
            return Text::tr(
                "This table has no primary key, so its rows cannot be changed here; change them "
                "in the source system or give the table a primary key");
        case ErrorKind::BadSetting:
            // This program's own texts name the setting and where it came from.
            if (side && e.code() == 0) return badSettingSentence(e, door, *side);
            break;
        default:
            break;
    }
    // A code of a client library with no sentence of its own: the library's text stays in the
    // details.
    if (e.code() != 0 && !e.origin().isEmpty()) return refusedSentence(e);
    return {};
}

}  // namespace db::errortext
