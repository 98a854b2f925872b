// What went wrong is told by kind and reason, from the client libraries' codes, for each way a
// connection or a statement fails against real servers; the operator's sentence says it in
// Portuguese, names what the server named, points at what each door has (the window's controls,
// the command line's options, the settings dialog's fields), and no text of a client library
// reaches it (the details keep it). Faults no test may cause on the shared servers (a stopped,
// killed or paused server, a server that is read-only or has a small packet size) happen on
// servers of the test's own.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <functional>
#include <thread>

#include "platform/db/connections.h"
#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "platform/db/firebird.h"
#include "platform/db/mysql.h"
#include "platform/db/mysql_errors.h"
#include "platform/db/query.h"
#include "platform/db/rowwriter.h"
#include "platform/db/settings.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/mariadb.h"
#include "testbed/servers.h"

namespace {

using db::Door;
using db::ErrorKind;
using db::Reason;

// Gives each ErrorKind its name so that a mismatch in EXPECT_STREQ prints readable names; "?"
// comes back for a value none of the cases names.
const char* kindName(ErrorKind k) {
    switch (k) {
        case ErrorKind::Other:
            return "Other";
        case ErrorKind::LoginRefused:
            return "LoginRefused";
        case ErrorKind::Unreachable:
            return "Unreachable";
        case ErrorKind::NotFound:
            return "NotFound";
        case ErrorKind::Lost:
            return "Lost";
        case ErrorKind::TimedOut:
            return "TimedOut";
        case ErrorKind::ValueRefused:
            return "ValueRefused";
        case ErrorKind::RowGone:
            return "RowGone";
        case ErrorKind::NoKey:
            return "NoKey";
        case ErrorKind::BadSetting:
            return "BadSetting";
        case ErrorKind::KeyTaken:
            return "KeyTaken";
        case ErrorKind::Busy:
            return "Busy";
        case ErrorKind::TooLarge:
            return "TooLarge";
    }
    return "?";
}

// A connection with one part of its profile changed.
std::unique_ptr<db::Connection> mirovaWith(const QString& database, const QString& password) {
    const db::SiteSettings s = db::mirovaSettings();
    db::Profile p =
        db::profileFrom(s, QStringLiteral("MySQL"), QStringLiteral("localhost"), database);
    // The password is passed apart from the profile, so the wrong-password cases keep every other
    // site setting and only the password differs.
    return std::make_unique<db::MysqlConnection>(QStringLiteral("Mirova"), p, password);
}

std::unique_ptr<db::Connection> zelvanWith(const QString& database, const QString& password) {
    const db::SiteSettings s = db::zelvanSettings();
    db::Profile p =
        db::profileFrom(s, QStringLiteral("InterBase"), QStringLiteral("localhost"), database);
    // The Firebird connection also takes the site's code page, which the MariaDB one has no
    // parameter for.
    return std::make_unique<db::FirebirdConnection>(QStringLiteral("Zelvan"), p, password,
                                                    s.codepage);
}

// Parameters are appended in order, so the first value fills the first ? of the SQL; execute
// reports a failure by throwing the DbError the cases catch.
void run(db::Connection& c, const QString& sql, const QVariantList& params = {}) {
    db::Statement st{sql, {}};
    for (const QVariant& v : params) st.params << v;
    c.execute(st);
}

// Words of the client libraries' English texts that none of this program's Portuguese sentences
// holds (the options and settings it names, such as --zelvan-database or read_timeout, hold none
// of them as a word of their own).
const QRegularExpression kEnglish(
    QStringLiteral("\\b(the|to|of|for|is|isn't|can't|cannot|doesn't|error|connection|lost|"
                   "duplicate|entry|denied|unavailable|unable|failed|column|table|value|too|long|"
                   "access|host|found|exist|incorrect|truncated|violation|operation|"
                   "exception|refused|during|query|while|trying|file)\\b"),
    QRegularExpression::CaseInsensitiveOption);

// The sentence holds no English word of a client library's, and no three words in a row of the
// library's own text, but for what the server named and where the connection went (a value, a
// trigger's own message, a host's name).
void expectNoLibraryText(QString sentence, const db::DbError& e) {
    // Every field of what the server named is gathered, empty ones too; those are skipped below so
    // an empty name never replaces anything.
    const db::Named& n = e.named();
    QStringList names{n.column, n.table, n.constraint, n.parent, n.value,
                      n.type,   n.file,  n.name,       n.text};
    // The endpoint is optional; when present, the server's and database's names count as named
    // too, so a host like 'no-such-host.invalid' is not read as English.
    if (e.endpoint()) names << e.endpoint()->server << e.endpoint()->database;
    for (const QString& name : names)
        if (!name.isEmpty()) sentence.replace(name, QStringLiteral("<named>"));
    // Only the first English word found is reported in the failure message.
    const QRegularExpressionMatch english = kEnglish.match(sentence);
    EXPECT_FALSE(english.hasMatch())
        << "English '" << english.captured().toStdString() << "' in: " << sentence.toStdString();
    // An error with code 0 stops here: only the English-word check applies to it, not the
    // three-word check against its message.
    if (e.code() == 0) return;
    // The library's message, split on any run of whitespace with empty pieces dropped.
    const QStringList words =
        e.message().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Runs of plain words only: this program's own words around a library's text (a time, an
    // address) are not the library's.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z'\"]+$"));
    // A sliding window of three words: a message of 5 words gives windows starting at 0, 1 and 2.
    for (int i = 0; i + 3 <= words.size(); ++i) {
        const QStringList three = words.mid(i, 3);
        // A window with any word holding a digit, @ or a bracket is skipped; for "user
        // 'root'@'localhost' (using" the @ and the bracket fail the plain pattern, while "Access
        // denied for" is checked.
        if (!std::all_of(three.begin(), three.end(),
                         [](const QString& w) { return plain.match(w).hasMatch(); }))
            continue;
        // The words are joined by one space, so the run is looked for with single spaces between
        // its words.
        const QString run = three.join(u' ');
        EXPECT_FALSE(sentence.contains(run))
            << "'" << run.toStdString() << "' of the library's text in: " << sentence.toStdString();
    }
}

// What each door may point at: the command line has no window controls, the settings dialog no
// OPÇÕES button to press (the operator is in it), the window no command-line options.
void expectFitsItsDoor(const db::DbError& e) {
    // The same error rendered for each of the three doors, each checked against what that door can
    // show.
    const QString window = db::sentence(e, Door::Window);
    const QString line = db::sentence(e, Door::CommandLine);
    const QString dialog = db::sentence(e, Door::SettingsDialog);
    // The command-line sentence may name none of the window's or dialog's controls, nor the word
    // botão.
    for (const char* control : {"OPÇÕES", "CONFIGURAÇÕES", "BANCO DE DADOS", "ENDEREÇO SERVIDOR",
                                "Limpar Banco", "botão"})
        EXPECT_FALSE(line.contains(QString::fromUtf8(control)))
            << control << " on the command line: " << line.toStdString();
    // In the settings dialog the operator is already past OPÇÕES, so its sentence never names it.
    EXPECT_FALSE(dialog.contains(QStringLiteral("OPÇÕES"))) << dialog.toStdString();
    // The window's sentence names no command-line option and no word migração.
    for (const char* option : {"--zelvan", "--mirova", "--empty", "migração"})
        EXPECT_FALSE(window.contains(QString::fromUtf8(option))) << window.toStdString();
    // Each door's sentence must also pass the library-text check.
    for (const QString& s : {window, line, dialog}) expectNoLibraryText(s, e);
}

// One error to provoke and what must be said of it; lost defaults to false, so only the cases that
// break the link give it.
struct Case {
    const char* what;
    std::function<void()> action;  // throws the DbError
    ErrorKind kind;
    Reason reason;
    const char* says;       // a part of the window's sentence
    QStringList names;      // what the sentence names, beside the connection
    const char* statement;  // the start of the statement the details name, or nullptr
    bool lost = false;      // the link is marked as gone
};

// Runs the action and expects a DbError; returning normally adds a failure, and an exception of
// any other type is not caught here.
void check(const Case& c) {
    SCOPED_TRACE(c.what);
    try {
        c.action();
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        // Compared by name through kindName so a mismatch reads as two names, not two numbers.
        EXPECT_STREQ(kindName(e.kind()), kindName(c.kind)) << e.message().toStdString();
        // Reasons are compared as ints, so a failure prints their numbers.
        EXPECT_EQ(int(e.reason()), int(c.reason)) << e.message().toStdString();
        EXPECT_EQ(e.connectionLost(), c.lost) << e.message().toStdString();
        EXPECT_FALSE(e.message().isEmpty());
        // The operator's sentence, in the operator's language, naming the connection and what
        // the server named.
        const QString sentence = db::sentence(e);
        // The sentence must hold the case's phrase and the connection's name, origin, besides each
        // listed name.
        EXPECT_TRUE(sentence.contains(QString::fromUtf8(c.says))) << sentence.toStdString();
        EXPECT_TRUE(sentence.contains(e.origin())) << sentence.toStdString();
        for (const QString& name : c.names)
            EXPECT_TRUE(sentence.contains(name))
                << name.toStdString() << " not named in: " << sentence.toStdString();
        expectFitsItsDoor(e);
        // The details: the connection, the server's own text and the statement.
        const QString details = db::details(e);
        // The details must name the connection after "Conexão: " and hold the library's own
        // message, which the sentence must not.
        EXPECT_TRUE(details.contains(QStringLiteral("Conexão: ") + e.origin()))
            << details.toStdString();
        EXPECT_TRUE(details.contains(e.message())) << details.toStdString();
        // Checked only when the case gives a statement; startsWith lets a case give just the start
        // of the SQL it ran.
        if (c.statement) {
            EXPECT_TRUE(e.statement().startsWith(QLatin1String(c.statement)))
                << e.statement().toStdString();
            EXPECT_TRUE(details.contains(QStringLiteral("Instrução: ") + e.statement()))
                << details.toStdString();
        }
    }
}

// Phrases several cases share: a refused login, no server answering, an unusable setting, a
// database file that will not open.
const char* const kLogin = "recusou o usuário";
const char* const kNoServer = "Nenhum servidor respondeu para";
const char* const kBadSetting = "não pode ser usada";
const char* const kCannotOpen = "não conseguiu abrir o banco de dados";

// Tables with rules for the Firebird cases: a key, a foreign key, a check, a column that takes
// no null, and an exception a trigger raises.
const char* const kFirebirdRules = R"(
create table t_pai (id integer not null primary key);
create table t_filho (id integer not null primary key, pai integer,
    constraint fk_filho_pai foreign key (pai) references t_pai (id));
create table t_regra (id integer not null primary key, nome varchar(5) not null,
    preco numeric(9,2), constraint ck_preco check (preco >= 0));
create exception e_recusa 'Preço alto demais para a loja';
set term ^ ;
create trigger t_regra_bi for t_regra before insert as
begin
  if (new.preco > 1000) then exception e_recusa;
end^
set term ; ^
insert into t_pai values (1);
insert into t_filho values (1, 1);
insert into t_regra values (1, 'um', 1);
)";

// The same rules on MariaDB, one statement each.
const char* const kMariadbRules[] = {
    "create table t_pai (id int primary key) engine=InnoDB",
    "create table t_filho (id int primary key, pai int, constraint fk_filho_pai foreign key "
    "(pai) references t_pai (id)) engine=InnoDB",
    "alter table cadsecao add constraint ck_secao check (secao <> 'Proibida')",
    "create trigger t_secao_bi before insert on cadsecao for each row begin if new.codsecao = "
    "666 then signal sqlstate '45000' set message_text = 'Seção 666 recusada pela loja'; end "
    "if; end",
    "create table t_ascii (texto varchar(10) character set ascii) engine=InnoDB",
    "insert into t_pai values (1)",
    "insert into t_filho values (1, 1)",
    "insert into cadsecao (codsecao, secao) values (1, 'Mercearia')",
};

// The cases run in array order over shared connections, so a setting one case leaves on a session
// is still there for the next.
TEST(ErrorKinds, OnTheSharedServers) {
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("kinds"));
    const QString source = testenv::freshSourceDatabase(QStringLiteral("kinds"));
    // The Firebird script, with its set term lines, runs against the fresh source database.
    testenv::sourceExec(source, QString::fromUtf8(kFirebirdRules));
    {
        // The setup client lives only in this block, so its session ends before any case runs.
        testbed::MariadbClient setup(destination);
        for (const char* sql : kMariadbRules) setup.exec(QString::fromUtf8(sql));
    }
    // A file the Firebird server can read that is no database.
    const QString notDatabase = source + QStringLiteral(".txt");
    {
        // 8192 bytes of 'x': a readable file with nothing of a database in it.
        QFile f(notDatabase);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    // Readable by group and others as well as the owner, so a server running as another user can
    // still open it.
    QFile::setPermissions(
        notDatabase, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Removes the file when the test ends, also when an ASSERT returns early.
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } removeNotDatabase{notDatabase};

    // These two connections are used by many cases in turn; each case that changes their session
    // comes before the ones that rely on it.
    auto mirova = testenv::mirova(destination);
    auto zelvan = testenv::zelvan(source);
    const QString insertSection =
        QStringLiteral("insert into cadsecao (codsecao, secao) values (?, ?)");
    const Case cases[] = {
        {"MariaDB: wrong password",
         [&] { mirovaWith(destination, QStringLiteral("wrong-secret-123"))->connect(); },
         ErrorKind::LoginRefused,
         Reason::BadLogin,
         kLogin,
         {QStringLiteral("'root'")},
         nullptr},
        {"Firebird: wrong password",
         [&] { zelvanWith(source, QStringLiteral("wrong-secret-123"))->connect(); },
         ErrorKind::LoginRefused,
         Reason::BadLogin,
         kLogin,
         {QStringLiteral("'SYSDBA'")},
         nullptr},
        {"MariaDB: missing database",
         [&] {
             // The right password, so only the database name is wrong.
             mirovaWith(QStringLiteral("nao_existe_xyz"), db::mirovaSettings().password)->connect();
         },
         ErrorKind::NotFound,
         Reason::NoSuchDatabase,
         "O banco de dados nao_existe_xyz não existe no servidor de Mirova",
         {QStringLiteral("BANCO DE DADOS em Dados Mirova")},
         nullptr},
        {"Firebird: missing file",
         [&] {
             // A path under the test's Firebird directory with no file at it.
             zelvanWith(QStringLiteral("/tmp/importacaldrin/fb/nao_existe.fdb"),
                        db::zelvanSettings().password)
                 ->connect();
         },
         ErrorKind::NotFound,
         Reason::CannotOpen,
         kCannotOpen,
         {QStringLiteral("/tmp/importacaldrin/fb/nao_existe.fdb"),
          QStringLiteral("BANCO DE DADOS em Dados Zelvan")},
         nullptr},
        {"Firebird: a Windows path the server cannot open",
         [&] {
             // A Windows path on this server; the sentence must point at databases.conf as well as
             // name the path.
             zelvanWith(QStringLiteral("C:\\bkp\\caldrin\\CAIXA2.fdb"),
                        db::zelvanSettings().password)
                 ->connect();
         },
         ErrorKind::NotFound,
         Reason::CannotOpen,
         kCannotOpen,
         {QStringLiteral("C:\\bkp\\caldrin\\CAIXA2.fdb"), QStringLiteral("databases.conf")},
         nullptr},
        {"Firebird: a file that is no database",
         [&] { zelvanWith(notDatabase, db::zelvanSettings().password)->connect(); },
         ErrorKind::NotFound,
         Reason::NotADatabase,
         "não é um banco de dados Firebird",
         {notDatabase},
         nullptr},
        {"MariaDB: missing table",
         [&] { run(*mirova, QStringLiteral("select * from nao_existe")); },
         ErrorKind::NotFound,
         Reason::NoSuchTable,
         "A tabela nao_existe não existe em Mirova",
         {destination},
         "select * from nao_existe"},
        {"MariaDB: missing column",
         [&] { run(*mirova, QStringLiteral("select nao_existe from cadsecao")); },
         ErrorKind::NotFound,
         Reason::NoSuchColumn,
         "A coluna 'nao_existe' não existe em Mirova",
         {},
         "select nao_existe"},
        {"Firebird: missing table",
         [&] { run(*zelvan, QStringLiteral("select * from nao_existe")); },
         ErrorKind::NotFound,
         Reason::NoSuchTable,
         "A tabela NAO_EXISTE não existe em Zelvan",
         {},
         "select * from nao_existe"},
        {"Firebird: nothing listens",
         [&] {
             // A port where nothing listens, so the connect is refused at once.
             auto c = testenv::zelvan(source);
             c->setPort(testbed::closedPort());
             c->connect();
         },
         ErrorKind::Unreachable,
         Reason::NoAnswer,
         kNoServer,
         {QStringLiteral("ENDEREÇO SERVIDOR em Dados Zelvan")},
         nullptr},
        {"MariaDB: nothing listens",
         [&] {
             auto c = testenv::mirova(destination);
             c->setPort(testbed::closedPort());
             c->connect();
         },
         ErrorKind::Unreachable,
         Reason::NoAnswer,
         kNoServer,
         {QStringLiteral("MIROVA_PORT")},
         nullptr},
        {"MariaDB: unknown host",
         [&] {
             auto c = testenv::mirova(destination);
             // The .invalid top-level domain is reserved and never resolves, so the lookup itself
             // fails.
             c->setServer(QStringLiteral("no-such-host.invalid"));
             c->connect();
         },
         ErrorKind::Unreachable,
         Reason::UnknownHost,
         "O nome de servidor 'no-such-host.invalid' de Mirova não é conhecido nesta rede",
         {},
         nullptr},
        {"Firebird: unknown host",
         [&] {
             auto c = testenv::zelvan(source);
             c->setServer(QStringLiteral("no-such-host.invalid"));
             c->connect();
         },
         ErrorKind::Unreachable,
         Reason::UnknownHost,
         "O nome de servidor 'no-such-host.invalid' de Zelvan não é conhecido nesta rede",
         {},
         nullptr},
        {"MariaDB: text too long on the strict session",
         [&] {
             // 61 copies of ç into secao; the expected sentence names 'secao' as the column that
             // does not take a text so long.
             run(*mirova, insertSection, {2, QString(61, u'ç')});
         },
         ErrorKind::ValueRefused,
         Reason::TooLong,
         "não aceita um texto tão longo",
         {QStringLiteral("'secao'")},
         "insert into cadsecao"},
        {"Firebird: text too long",
         [&] {
             // 200 characters into descricao; the sentence must give both numbers, 40 that fit and
             // 200 given.
             run(*zelvan, QStringLiteral("insert into grupos (codigo, descricao) values (?, ?)"),
                 {77, QString(200, u'x')});
         },
         ErrorKind::ValueRefused,
         Reason::TooLong,
         "não aceita um texto tão longo",
         {QStringLiteral("cabem 40 caracteres, o texto tem 200")},
         "insert into grupos"},
        {"MariaDB: a number too large",
         [&] {
             // 123456 into comissao, which the case expects to be refused as out of range.
             run(*mirova,
                 QStringLiteral(
                     "insert into cadsecao (codsecao, secao, comissao) values (?, ?, ?)"),
                 {3, QStringLiteral("x"), 123456});
         },
         ErrorKind::ValueRefused,
         Reason::OutOfRange,
         "não aceita um número (ou uma data) tão grande",
         {QStringLiteral("'comissao'")},
         "insert into cadsecao"},
        {"MariaDB: not a number",
         [&] {
             // 'abc' bound to codsecao, which only takes an integer.
             run(*mirova, QStringLiteral("insert into cadprod (codprod, codsecao) values (?, ?)"),
                 {2, QStringLiteral("abc")});
         },
         ErrorKind::ValueRefused,
         Reason::NotANumberOrDate,
         "não aceita o valor 'abc', que não é um número inteiro",
         {QStringLiteral("'codsecao'")},
         "insert into cadprod"},
        {"Firebird: not a number",
         [&] { run(*zelvan, QStringLiteral("insert into grupos (codigo) values ('abc')")); },
         ErrorKind::ValueRefused,
         Reason::NotANumberOrDate,
         "não aceita o valor 'abc'",
         {},
         "insert into grupos"},
        {"MariaDB: characters the column's character set lacks",
         [&] {
             // ç and ú in "Açúcar" have no place in the ascii column; the sentence also names
             // utf8mb4.
             run(*mirova, QStringLiteral("insert into t_ascii (texto) values (?)"),
                 {QStringLiteral("Açúcar")});
         },
         ErrorKind::ValueRefused,
         Reason::TextNotStorable,
         "não guarda alguns caracteres",
         {QStringLiteral("'texto'"), QStringLiteral("utf8mb4")},
         "insert into t_ascii"},
        {"MariaDB: null where none is taken",
         [&] {
             // Null for codsecao, the column that takes none; 4 goes to secao.
             run(*mirova, insertSection, {QVariant(), 4});
         },
         ErrorKind::ValueRefused,
         Reason::NullNotAllowed,
         "não aceita valor vazio (nulo)",
         {QStringLiteral("'codsecao'")},
         "insert into cadsecao"},
        {"Firebird: null where none is taken",
         [&] {
             run(*zelvan, QStringLiteral("insert into t_regra (id, nome) values (?, ?)"),
                 {5, QVariant()});
         },
         ErrorKind::ValueRefused,
         Reason::NullNotAllowed,
         "não aceita valor vazio (nulo)",
         {QStringLiteral("'NOME'")},
         "insert into t_regra"},
        {"MariaDB: a column without a default given nothing",
         [&] { run(*mirova, QStringLiteral("insert into cadsecao (secao) values ('x')")); },
         ErrorKind::ValueRefused,
         Reason::NoValue,
         "precisa de um valor e não recebeu nenhum",
         {QStringLiteral("'codsecao'")},
         "insert into cadsecao"},
        {"MariaDB: a key already taken",
         [&] {
             // codsecao 1 was inserted by the rules, so the primary key refuses a second row with
             // it.
             run(*mirova, insertSection, {1, QStringLiteral("De novo")});
         },
         ErrorKind::KeyTaken,
         Reason::DuplicateKey,
         "já tem uma linha com o valor '1'",
         {QStringLiteral("PRIMARY")},
         "insert into cadsecao"},
        {"Firebird: a key already taken",
         [&] {
             // id 1 was inserted by the Firebird rules.
             run(*zelvan, QStringLiteral("insert into t_regra (id, nome) values (?, ?)"),
                 {1, QStringLiteral("dois")});
         },
         ErrorKind::KeyTaken,
         Reason::DuplicateKey,
         "já tem uma linha com o valor (\"ID\" = 1)",
         {},
         "insert into t_regra"},
        {"MariaDB: a foreign key that points at no row",
         [&] { run(*mirova, QStringLiteral("insert into t_filho values (2, 99)")); },
         ErrorKind::ValueRefused,
         Reason::MissingParent,
         "aponta para uma linha de t_pai que não existe",
         {QStringLiteral("'pai'"), QStringLiteral("fk_filho_pai")},
         "insert into t_filho"},
        {"Firebird: a foreign key that points at no row",
         [&] { run(*zelvan, QStringLiteral("insert into t_filho values (2, 99)")); },
         ErrorKind::ValueRefused,
         Reason::MissingParent,
         "que não existe",
         {QStringLiteral("FK_FILHO_PAI")},
         "insert into t_filho"},
        {"MariaDB: emptying a table others point at",
         [&] { run(*mirova, QStringLiteral("truncate t_pai")); },
         ErrorKind::Other,
         Reason::StillReferenced,
         "não deixa esvaziar a tabela t_pai",
         {QStringLiteral("t_filho"), QStringLiteral("Limpar Banco")},
         "truncate t_pai"},
        {"MariaDB: deleting a row others point at",
         [&] { run(*mirova, QStringLiteral("delete from t_pai")); },
         ErrorKind::Other,
         Reason::StillReferenced,
         "não deixa esvaziar a tabela t_pai",
         {QStringLiteral("t_filho")},
         "delete from t_pai"},
        {"Firebird: deleting a row others point at",
         [&] { run(*zelvan, QStringLiteral("delete from t_pai")); },
         ErrorKind::Other,
         Reason::StillReferenced,
         "apontam para ela",
         {QStringLiteral("T_FILHO")},
         "delete from t_pai"},
        {"MariaDB: a check constraint",
         [&] {
             // The text 'Proibida' is what ck_secao refuses.
             run(*mirova, insertSection, {5, QStringLiteral("Proibida")});
         },
         ErrorKind::ValueRefused,
         Reason::CheckFailed,
         "a restrição ck_secao da tabela cadsecao",
         {},
         "insert into cadsecao"},
        {"Firebird: a check constraint",
         [&] {
             // A price of -1 fails ck_preco, which asks for preco >= 0.
             run(*zelvan, QStringLiteral("insert into t_regra values (?, ?, ?)"),
                 {6, QStringLiteral("seis"), -1});
         },
         ErrorKind::ValueRefused,
         Reason::CheckFailed,
         "a restrição CK_PRECO da tabela T_REGRA",
         {},
         "insert into t_regra"},
        {"MariaDB: a trigger refuses the row",
         [&] {
             // codsecao 666 makes the trigger signal SQLSTATE 45000 with its own message, which
             // the sentence must quote.
             run(*mirova, insertSection, {666, QStringLiteral("x")});
         },
         ErrorKind::ValueRefused,
         Reason::TriggerRefused,
         "Um gatilho (trigger) de Mirova",
         {QStringLiteral("Seção 666 recusada pela loja")},
         "insert into cadsecao"},
        {"Firebird: a trigger raises an exception",
         [&] {
             // A price of 5000 is above 1000, so the trigger raises e_recusa, whose text the
             // sentence must quote.
             run(*zelvan, QStringLiteral("insert into t_regra values (?, ?, ?)"),
                 {7, QStringLiteral("sete"), 5000});
         },
         ErrorKind::ValueRefused,
         Reason::TriggerRefused,
         "Um gatilho (trigger) de Zelvan",
         {QStringLiteral("Preço alto demais para a loja")},
         "insert into t_regra"},
        {"MariaDB: a statement past the server's time limit",
         [&] {
             // A limit of 0.2 s on this session's statements, far less than the join of two
             // 100000-row sequences needs.
             run(*mirova, QStringLiteral("set session max_statement_time = 0.2"));
             // The join pairs every row with every other, 10^10 pairs, so the server stops it at
             // the limit.
             run(*mirova, QStringLiteral("select count(*) from seq_1_to_100000 a, "
                                         "seq_1_to_100000 b where a.seq + b.seq = 3"));
         },
         ErrorKind::TimedOut,
         Reason::StatementTimeout,
         "max_statement_time",
         {},
         "select count(*)"},
        {"MariaDB: a table that is full",
         [&] {
             // The previous case left the 0.2 s limit on this same session; without this the
             // inserts could be stopped by it instead of by the full table.
             run(*mirova, QStringLiteral("set session max_statement_time = 0"));
             // MEMORY tables of this session may hold about 16384 bytes; 1000 rows of 255
             // characters are far past it, so an insert fails well before the loop ends.
             run(*mirova, QStringLiteral("set session max_heap_table_size = 16384"));
             run(*mirova, QStringLiteral("create table t_cheia (t char(255)) engine=MEMORY"));
             for (int i = 0; i < 1000; ++i)
                 run(*mirova, QStringLiteral("insert into t_cheia values (?)"),
                     {QString(255, u'x')});
         },
         ErrorKind::Other,
         Reason::TableFull,
         "A tabela t_cheia de Mirova",
         {},
         "insert into t_cheia"},
        {"Firebird: a key that meets more than one row",
         [&] {
             // Another row with codigo 1, so the update below meets more than one row while its
             // returning clause gives a single row's values.
             run(*zelvan,
                 QStringLiteral("insert into grupos (codigo, descricao) values (1, 'dup')"));
             run(*zelvan, QStringLiteral("update grupos set descricao = 'x' where codigo = 1 "
                                         "returning codigo"));
         },
         ErrorKind::RowGone,
         Reason::Unknown,
         "A linha a alterar",
         {},
         "update grupos"},
        {"Firebird: a row deleted meanwhile",
         [&] {
             // Row 88 is written, read back and its values kept as they were read.
             run(*zelvan,
                 QStringLiteral("insert into grupos (codigo, descricao) values (88, 'Lida')"));
             db::Query read(
                 QStringLiteral("qrySecao"), *zelvan,
                 QStringLiteral("select codigo, descricao from grupos where codigo = 88"));
             read.Open();
             // original holds the row as read; values holds only the new descricao, column 1.
             QVector<QVariant> original, values(2);
             for (int c = 0; c < 2; ++c) original << read.storedValueAt(0, c);
             values[1] = QStringLiteral("Alterada");
             // Another connection deletes the row, so the first connection's copy points at a row
             // no longer there.
             run(*testenv::zelvan(source), QStringLiteral("delete from grupos where codigo = 88"));
             // The flags mark only column 1 as changed; the update keys on codigo and the row's
             // original values, and the statement the details name starts with UPDATE.
             db::RowWriter(*zelvan, QStringLiteral("grupos"), {QStringLiteral("codigo")},
                           QStringLiteral("qrySecao"))
                 .update(read.columns(), original, values, {false, true});
         },
         ErrorKind::RowGone,
         Reason::Unknown,
         "qrySecao: Não foi possível alterar: a linha não está mais em grupos. Veja as linhas "
         "como estão agora",
         {},
         "UPDATE"},
        {"MariaDB: a port that is not a port",
         [&] {
             // A port that is no number; makeMirova takes its settings with this variable set.
             testbed::ScopedEnv port("MIROVA_PORT", "porta");
             db::makeMirova()->connect();
         },
         ErrorKind::BadSetting,
         Reason::Unknown,
         "Uma configuração de Mirova não pode ser usada (A configuração MIROVA_PORT (variável "
         "de ambiente) é 'porta'",
         {},
         nullptr},
        {"Firebird: a code page that does not exist",
         [&] {
             // A code page name the server has no such code page for.
             testbed::ScopedEnv page("ZELVAN_CODEPAGE", "KLINGON");
             db::makeZelvan()->connect();
         },
         ErrorKind::BadSetting,
         Reason::Unknown,
         kBadSetting,
         {},
         nullptr},
        {"Firebird: an unencrypted link the server refuses",
         [&] {
             // The shared Firebird server requires wire encryption, so turning it off makes the
             // two sides disagree; the sentence names both the variable and WireCrypt.
             testbed::ScopedEnv crypt("ZELVAN_WIRE_CRYPT", "disabled");
             auto c = db::makeConnection(db::Side::Zelvan, db::zelvanSettings(),
                                         QStringLiteral("localhost"), source);
             c->connect();
         },
         ErrorKind::BadSetting,
         Reason::Encryption,
         "não combinaram a criptografia da ligação",
         {QStringLiteral("ZELVAN_WIRE_CRYPT"), QStringLiteral("WireCrypt")},
         nullptr},
    };
    // Each case in array order; see the note on order at the start of the test.
    for (const Case& c : cases) check(c);
}

// Rows another session holds: a lock waited for past the session's time to wait, and two
// sessions each waiting for the other.
TEST(ErrorKinds, RowsAnotherSessionHolds) {
    // Three rows, so the two cases can each hold some rows in one session and ask for them from
    // another.
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("kinds_busy"));
    testenv::destExec(destination,
                      "insert into cadsecao (codsecao, secao) values (1, 'um'), (2, 'dois'), "
                      "(3, 'três')");
    auto mirova = testenv::mirova(destination);
    // A second session on the same database, the one that holds the rows.
    testbed::MariadbClient other(destination);
    const Case cases[] = {
        {"MariaDB: a lock held past the time to wait",
         [&] {
             // One second of waiting for a lock before this session gives up.
             run(*mirova, QStringLiteral("set session innodb_lock_wait_timeout = 1"));
             other.exec(QStringLiteral("start transaction"));
             other.exec(QStringLiteral("update cadsecao set secao = 'outra' where codsecao = 1"));
             // Rolls the other session back when the case ends, even when the update throws, so
             // row 1 is free for the next case.
             struct End {
                 testbed::MariadbClient& s;
                 ~End() { s.exec(QStringLiteral("rollback")); }
             } end{other};
             // Row 1 is held by the other session, so this waits one second and fails as busy.
             run(*mirova, QStringLiteral("update cadsecao set secao = ? where codsecao = 1"),
                 {QStringLiteral("minha")});
         },
         ErrorKind::Busy,
         Reason::LockWait,
         "Outra sessão prende estas linhas de Mirova",
         {QStringLiteral("espere ela terminar ou encerre-a")},
         "update cadsecao"},
        {"MariaDB: two sessions each waiting for the other",
         [&] {
             // Twenty seconds, so the server finds the deadlock long before this session would
             // give up waiting.
             run(*mirova, QStringLiteral("set session innodb_lock_wait_timeout = 20"));
             // This session takes row 1 inside a transaction.
             mirova->beginTransaction();
             run(*mirova, QStringLiteral("update cadsecao set secao = 'a' where codsecao = 1"));
             // The other session has done more: the server undoes this one's, the lighter.
             other.exec(QStringLiteral("start transaction"));
             // The other session takes rows 2 and 3, doing more than this one, which makes this
             // one the lighter transaction the server undoes.
             other.exec(QStringLiteral("update cadsecao set secao = 'b' where codsecao in (2, 3)"));
             // The other session asks for row 1 on a thread of its own, since that update blocks
             // until this session's transaction ends; any error it meets is dropped.
             std::thread waits([&] {
                 try {
                     other.exec(
                         QStringLiteral("update cadsecao set secao = 'b' where codsecao = 1"));
                 } catch (const std::exception&) {
                 }
             });
             // Joins the thread before the other session's rollback, so the thread is done with
             // that client before it is used again; this session's rollback may fail after the
             // server undid its transaction, and that error is dropped.
             struct End {
                 testbed::MariadbClient& s;
                 std::thread& t;
                 db::Connection& c;
                 ~End() {
                     t.join();
                     s.exec(QStringLiteral("rollback"));
                     try {
                         c.rollback();
                     } catch (const std::exception&) {
                     }
                 }
             } end{other, waits, *mirova};
             // Until the other session waits for this one's row.
             QThread::msleep(500);
             // Row 2 is held by the other session, which waits for this one's row 1: each waits
             // for the other and the server ends this one.
             run(*mirova, QStringLiteral("update cadsecao set secao = 'a' where codsecao = 2"));
         },
         ErrorKind::Busy,
         Reason::Deadlock,
         "cada uma esperava pela outra",
         {},
         "update cadsecao"},
    };
    // Both cases run in order on the same two sessions.
    for (const Case& c : cases) check(c);
}

// A read-only server, a user without the permission, a locked account, a TLS the settings
// require: on a server of the test's own.
TEST(ErrorKinds, OnAServerOfTheTestsOwnWithItsLimits) {
    // A 64 KiB packet limit and a read-only server, settings no test may put on the shared server.
    testbed::PrivateMariadb server(
        {QStringLiteral("--max-allowed-packet=65536"), QStringLiteral("--read-only")});
    const QString database = server.createDestination(QStringLiteral("kinds_limits"));
    // leitor may only select, escritor may do all, trancado may do all but its account is locked,
    // sembanco has no grant on the database; secao becomes longtext.
    server.sql(database,
               "create user 'leitor'@'%' identified by 'leitor';"
               "grant select on " +
                   database +
                   ".* to 'leitor'@'%';"
                   "create user 'escritor'@'%' identified by 'escritor';"
                   "grant all on " +
                   database +
                   ".* to 'escritor'@'%';"
                   "create user 'trancado'@'%' identified by 'trancado' account lock;"
                   "grant all on " +
                   database +
                   ".* to 'trancado'@'%';"
                   "create user 'sembanco'@'%' identified by 'sembanco';"
                   "alter table cadsecao modify secao longtext");
    // A connection to this server as the given user, whose password is the same word as its name.
    auto as = [&](const char* user) {
        testbed::Server s = server.server();
        s.user = s.password = QString::fromLatin1(user);
        return testbed::mirova(database, s);
    };
    const Case cases[] = {
        {"MariaDB: a read-only server",
         [&] {
             // escritor has every grant, so only the server's read-only mode can refuse the
             // insert.
             run(*as("escritor"),
                 QStringLiteral("insert into cadsecao (codsecao, secao) values (?, ?)"),
                 {2, QStringLiteral("x")});
         },
         ErrorKind::Other,
         Reason::ReadOnly,
         "está só para leitura",
         {},
         "insert into cadsecao"},
        {"MariaDB: a user without the permission",
         [&] {
             // leitor may only select, so the insert is refused and the sentence names INSERT and
             // the table.
             run(*as("leitor"),
                 QStringLiteral("insert into cadsecao (codsecao, secao) values (?, ?)"),
                 {3, QStringLiteral("x")});
         },
         ErrorKind::Other,
         Reason::NoPermission,
         "O usuário 'leitor' de Mirova",
         {QStringLiteral("INSERT"), QStringLiteral("cadsecao")},
         "insert into cadsecao"},
        {"MariaDB: a user without access to the database",
         [&] { as("sembanco")->connect(); },
         ErrorKind::LoginRefused,
         Reason::NoPermission,
         "O usuário 'sembanco' não tem acesso ao banco de dados",
         {database},
         nullptr},
        {"MariaDB: a locked account",
         [&] { as("trancado")->connect(); },
         ErrorKind::LoginRefused,
         Reason::AccountBlocked,
         "não deixa o usuário 'trancado' entrar",
         {},
         nullptr},
        {"MariaDB: encryption required, none offered",
         [&] {
             // This server offers no encryption, so a required one cannot be had.
             testbed::ScopedEnv tls("MIROVA_TLS", "required");
             server.mirova(database)->connect();
         },
         ErrorKind::BadSetting,
         Reason::Encryption,
         "não pôde ser cifrada",
         {QStringLiteral("MIROVA_TLS")},
         nullptr},
    };
    for (const Case& c : cases) check(c);
}

TEST(ErrorKinds, OnServersOfTheTestsOwn) {
    // Two seconds to read and to write, so the paused server fails the statement quickly; the
    // sentence must give both numbers.
    testbed::ScopedEnv read("MIROVA_READ_TIMEOUT", "2");
    testbed::ScopedEnv write("MIROVA_WRITE_TIMEOUT", "2");
    testbed::PrivateMariadb server;
    const QString database = server.createDestination(QStringLiteral("kinds"));
    // One connection per case that breaks the link, since each is left unusable after its case.
    auto paused = server.mirova(database);
    auto killed = server.mirova(database);
    // The restart may take longer than a link's idle check waits: checked, the link would be made
    // anew without a word, and this case is about the statement meeting the dead link.
    killed->setIdleCheckAfter(3600 * 1000);
    const Case cases[] = {
        {"MariaDB: a stalled server, a short timeout",
         [&] {
             // Connected before the pause, so the failure meets the statement, not the login.
             paused->connect();
             server.pause();
             // Resumes the server when the case ends, even when the statement throws, so the next
             // cases find it running.
             struct Resume {
                 testbed::PrivateMariadb& s;
                 ~Resume() { s.resume(); }
             } resume{server};
             run(*paused, QStringLiteral("select count(*) from cadsecao"));
         },
         ErrorKind::TimedOut,
         Reason::Unknown,
         "não respondeu no tempo permitido (2 s para ler, 2 s para gravar)",
         {QStringLiteral("MIROVA_READ_TIMEOUT")},
         "select count(*) from cadsecao",
         true},
        {"MariaDB: the server killed under a connection",
         [&] {
             killed->connect();
             // The old process dies and a new one starts, so the connection's link is dead though
             // the server answers again.
             server.kill();
             server.start();
             run(*killed, QStringLiteral("select count(*) from cadsecao"));
         },
         ErrorKind::Lost,
         Reason::Unknown,
         "A ligação com Mirova",
         {},
         nullptr,
         true},
        {"MariaDB: a stopped server",
         [&] {
             // The server is stopped; Restart starts it again when the case ends, so the test's
             // server is left running.
             server.kill();
             auto c = server.mirova(database);
             struct Restart {
                 testbed::PrivateMariadb& s;
                 ~Restart() { s.start(); }
             } restart{server};
             c->connect();
         },
         ErrorKind::Unreachable,
         Reason::NoAnswer,
         kNoServer,
         {},
         nullptr},
    };
    for (const Case& c : cases) check(c);
}

// A port that accepts connections and never answers, with a 2 s connect limit on both sides.
TEST(ErrorKinds, AHostThatAcceptsAndNeverAnswersTimesOutAtConnect) {
    testbed::ScopedEnv z("ZELVAN_CONNECT_TIMEOUT", "2");
    testbed::ScopedEnv m("MIROVA_CONNECT_TIMEOUT", "2");
    testbed::SilentPort silent;
    const QString source = testenv::freshSourceDatabase(QStringLiteral("kinds_silent"));
    // The Mirova connection is given no database; it never gets past the connect to need one.
    std::unique_ptr<db::Connection> conns[] = {testenv::zelvan(source), testenv::mirova(QString())};
    for (auto& c : conns) {
        c->setPort(silent.port());
        // The side is told by the connection's name, since the expected reason and the variable
        // named differ: ConnectRejected for Firebird, Unknown for MariaDB.
        const bool zelvan = c->name() == QLatin1String("Zelvan");
        check({zelvan ? "Firebird: a silent host" : "MariaDB: a silent host",
               [&] { c->connect(); },
               ErrorKind::TimedOut,
               zelvan ? Reason::ConnectRejected : Reason::Unknown,
               "não respondeu em 2 s ao pedido de conexão",
               {zelvan ? QStringLiteral("ZELVAN_CONNECT_TIMEOUT")
                       : QStringLiteral("MIROVA_CONNECT_TIMEOUT")},
               nullptr});
    }
}

TEST(ErrorKinds, AFirebirdServerThatStopsAnsweringTimesOut) {
    testbed::ScopedEnv read("ZELVAN_READ_TIMEOUT", "2");
    const QString source = testenv::freshSourceDatabase(QStringLiteral("kinds_stalled"));
    // A relay in front of the shared Firebird server; while it passes traffic, the connect goes
    // through.
    testbed::StallingProxy proxy(db::zelvanSettings().port);
    auto zelvan = testenv::zelvan(source);
    zelvan->setPort(proxy.port());
    zelvan->connect();
    // Stalled only after the connect, so the 2 s read limit meets the cursor, not the login.
    proxy.stall();
    check({"Firebird: a stalled server, a short timeout",
           [&] {
               zelvan->openCursor({QStringLiteral("select count(*) from grupos"), {}});
           },
           ErrorKind::TimedOut,
           Reason::Unknown,
           "não respondeu no tempo permitido (2 s para ler",
           {},
           "select count(*) from grupos",
           true});
}

// Numbers no test can make a server give, or not every time (a full disk, a server in read-only
// mode for InnoDB, a login method this client lacks, a host the server shuts out, a packet too
// large): their reason and sentence from the number and the server's documented text alone.
TEST(ErrorKinds, NumbersNoTestCanProvoke) {
    // An error code and the server's text for it, with the kind, reason and phrase they must give.
    const struct {
        unsigned code;
        const char* text;
        ErrorKind kind;
        Reason reason;
        const char* says;
    } cases[] = {
        {1021,
         "Disk full (/var/lib/mysql/beleza/cadsecao.ibd); waiting for someone to free some "
         "space... (errno: 28 \"No space left on device\")",
         ErrorKind::Other, Reason::DiskFull, "O disco do servidor de Mirova"},
        {1836, "Running in read-only mode", ErrorKind::Other, Reason::ReadOnly,
         "está só para leitura"},
        {1290,
         "The MariaDB server is running with the --read-only option so it cannot execute "
         "this statement",
         ErrorKind::Other, Reason::ReadOnly, "está só para leitura"},
        {1290,
         "The MariaDB server is running with the --secure-file-priv option so it cannot "
         "execute this statement",
         ErrorKind::Other, Reason::ServerOption, "roda com a opção --secure-file-priv"},
        {2059, "Plugin caching_sha2_password could not be loaded: no such file",
         ErrorKind::LoginRefused, Reason::ServerVersion,
         "pede o método de login caching_sha2_password"},
        {1129,
         "Host '10.0.0.7' is blocked because of many connection errors; unblock with "
         "'mariadb-admin flush-hosts'",
         ErrorKind::LoginRefused, Reason::HostBlocked, "FLUSH HOSTS"},
        {1130, "Host '10.0.0.7' is not allowed to connect to this MariaDB server",
         ErrorKind::LoginRefused, Reason::HostNotAllowed, "a partir desta máquina"},
        {1040, "Too many connections", ErrorKind::Unreachable, Reason::TooManyConnections,
         "max_connections"},
        // The server closes the link as it refuses the packet: half the time the client meets
        // the closed link before it reads this answer, and tells a lost link instead.
        {1153, "Got a packet bigger than 'max_allowed_packet' bytes", ErrorKind::TooLarge,
         Reason::StatementTooLarge, "max_allowed_packet"},
        {2020, "Got packet bigger than 'max_allowed_packet' bytes", ErrorKind::TooLarge,
         Reason::StatementTooLarge, "max_allowed_packet"},
    };
    // The database name the disk-full text also names.
    const QString destination = QStringLiteral("beleza");
    auto connection = testenv::mirova(destination);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The error is built from the code and text alone, without any server.
        db::DbError e = db::mysqlerror::error(c.code, c.text);
        // Before the checks the connection describes the error, as it would one met on its own
        // link.
        connection->describe(e);
        EXPECT_STREQ(kindName(e.kind()), kindName(c.kind));
        EXPECT_EQ(int(e.reason()), int(c.reason));
        const QString sentence = db::sentence(e);
        EXPECT_TRUE(sentence.contains(QString::fromUtf8(c.says))) << sentence.toStdString();
        expectFitsItsDoor(e);
    }
}

// What a lost link or a server that stopped answering leaves is said as true of the action that
// met it: a trial leaves nothing, a comparison that writes nothing has nothing to leave, an
// import leaves what the journal lists; and what to run again is the door's.
TEST(ErrorKinds, WhatStaysWrittenIsTrueOfTheAction) {
    using Kind = db::Activity::Kind;
    // The connection is only used to describe hand-made errors; it is never connected.
    auto connection = testenv::mirova(QStringLiteral("beleza"));
    const char* const kStays = "o que o diário dá como gravado fica gravado";
    const char* const kNothing = "como é uma simulação, nada dela fica gravado";
    // For each action the flags of its Activity and what its sentence must say: an import and the
    // stock comparison leave written what the journal lists, the price comparison writes nothing,
    // and a trial leaves nothing.
    const struct {
        const char* what;
        db::Activity activity;
        const char* says;   // what stays written, or nullptr when nothing is said of it
        const char* never;  // what would not be true of it
        const char* again;
    } cases[] = {
        {"an import", {Kind::Import, true, false}, kStays, "simulação", "repita a importação"},
        {"an import's trial", {Kind::Import, true, true}, kNothing, kStays, "repita a simulação"},
        {"the price comparison",
         {Kind::Comparison, false, false},
         "a comparação não grava nada",
         "importação",
         "repita a comparação"},
        {"the stock comparison",
         {Kind::Comparison, true, false},
         kStays,
         "importação",
         "repita a comparação"},
        {"the stock comparison's trial",
         {Kind::Comparison, true, true},
         kNothing,
         kStays,
         "repita a simulação"},
        {"a login", {}, nullptr, "gravad", "repita a ação"},
    };
    for (const auto& c : cases) {
        // Each action is checked for both a lost link and a server that stopped answering.
        for (const ErrorKind kind : {ErrorKind::Lost, ErrorKind::TimedOut}) {
            SCOPED_TRACE(std::string(c.what) + " " + kindName(kind));
            // Built by hand with code 2013 and a library text, then described by the connection
            // and given the action before the sentences are made.
            db::DbError e(kind, QStringLiteral("Lost connection to server during query"));
            e.setCode(2013);
            connection->describe(e);
            e.setActivity(c.activity);
            const QString window = db::sentence(e, Door::Window);
            const QString line = db::sentence(e, Door::CommandLine);
            for (const QString& s : {window, line}) {
                // A login has no phrase to hold; it is only checked for saying nothing of what was
                // written, "gravad" matching both gravado and gravada.
                if (c.says) {
                    EXPECT_TRUE(s.contains(QString::fromUtf8(c.says))) << s.toStdString();
                }
                EXPECT_FALSE(s.contains(QString::fromUtf8(c.never))) << s.toStdString();
            }
            // The window names the action to repeat, while the command line always says to run the
            // command again.
            EXPECT_TRUE(window.contains(QString::fromUtf8(c.again))) << window.toStdString();
            EXPECT_TRUE(line.contains(QStringLiteral("rode o comando de novo")))
                << line.toStdString();
            expectFitsItsDoor(e);
        }
    }
}

}  // namespace
