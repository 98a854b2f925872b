// What went wrong is told by kind, from the client libraries' codes, for each way a connection
// fails against real servers. Faults no test may cause on the shared servers (a stopped, killed or
// paused server) happen on servers of the test's own.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/connections.h"
#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "platform/db/firebird.h"
#include "platform/db/mysql.h"
#include "platform/db/query.h"
#include "platform/db/rowwriter.h"
#include "platform/db/settings.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/servers.h"

namespace {

using db::ErrorKind;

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
    return std::make_unique<db::MysqlConnection>(QStringLiteral("Mirova"), p, password);
}

std::unique_ptr<db::Connection> zelvanWith(const QString& database, const QString& password) {
    const db::SiteSettings s = db::zelvanSettings();
    db::Profile p =
        db::profileFrom(s, QStringLiteral("InterBase"), QStringLiteral("localhost"), database);
    return std::make_unique<db::FirebirdConnection>(QStringLiteral("Zelvan"), p, password,
                                                    s.codepage);
}

void run(db::Connection& c, const QString& sql, const QVariantList& params = {}) {
    db::Statement st{sql, {}};
    for (const QVariant& v : params) st.params << v;
    c.execute(st);
}

struct Case {
    const char* what;
    std::function<void()> action;  // throws the DbError
    ErrorKind kind;
    bool lost;              // the link is marked as gone
    const char* says;       // a part of the sentence the operator reads
    const char* statement;  // the start of the statement the details name, or nullptr
};

void check(const Case& c) {
    SCOPED_TRACE(c.what);
    try {
        c.action();
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_STREQ(kindName(e.kind()), kindName(c.kind)) << e.message().toStdString();
        EXPECT_EQ(e.connectionLost(), c.lost) << e.message().toStdString();
        EXPECT_FALSE(e.message().isEmpty());
        // The operator's sentence, in the operator's language, naming the connection.
        const QString sentence = db::sentence(e);
        EXPECT_TRUE(sentence.contains(QString::fromUtf8(c.says))) << sentence.toStdString();
        EXPECT_TRUE(sentence.contains(e.origin())) << sentence.toStdString();
        // The details: the connection, the server's own text and the statement.
        const QString details = db::details(e);
        EXPECT_TRUE(details.contains(QStringLiteral("Conexão: ") + e.origin()))
            << details.toStdString();
        EXPECT_TRUE(details.contains(e.message())) << details.toStdString();
        if (c.statement) {
            EXPECT_TRUE(e.statement().startsWith(QLatin1String(c.statement)))
                << e.statement().toStdString();
            EXPECT_TRUE(details.contains(QStringLiteral("Instrução: ") + e.statement()))
                << details.toStdString();
        }
    }
}

const char* const kLogin = "recusou o usuário";
const char* const kNoServer = "Nenhum servidor respondeu para";
const char* const kValue = "não aceitou um valor";
const char* const kBadSetting = "não pode ser usada";

TEST(ErrorKinds, OnTheSharedServers) {
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("kinds"));
    const QString source = testenv::freshSourceDatabase(QStringLiteral("kinds"));
    auto mirova = testenv::mirova(destination);
    auto zelvan = testenv::zelvan(source);
    const Case cases[] = {
        {"MariaDB: wrong password",
         [&] { mirovaWith(destination, QStringLiteral("wrong-secret-123"))->connect(); },
         ErrorKind::LoginRefused, false, kLogin, nullptr},
        {"Firebird: wrong password",
         [&] { zelvanWith(source, QStringLiteral("wrong-secret-123"))->connect(); },
         ErrorKind::LoginRefused, false, kLogin, nullptr},
        {"MariaDB: missing database",
         [&] {
             mirovaWith(QStringLiteral("nao_existe_xyz"), db::mirovaSettings().password)->connect();
         },
         ErrorKind::NotFound, false, "O banco de dados não existe no servidor de Mirova", nullptr},
        {"Firebird: missing file",
         [&] {
             zelvanWith(QStringLiteral("/tmp/importacaldrin/fb/nao_existe.fdb"),
                        db::zelvanSettings().password)
                 ->connect();
         },
         ErrorKind::NotFound, false, "não encontrou esse arquivo de banco de dados", nullptr},
        {"MariaDB: missing table",
         [&] { run(*mirova, QStringLiteral("select * from nao_existe")); }, ErrorKind::NotFound,
         false, "Uma tabela ou coluna que a instrução usa não existe em Mirova",
         "select * from nao_existe"},
        {"Firebird: nothing listens",
         [&] {
             auto c = testenv::zelvan(source);
             c->setPort(testbed::closedPort());
             c->connect();
         },
         ErrorKind::Unreachable, false, kNoServer, nullptr},
        {"MariaDB: unknown host",
         [&] {
             auto c = testenv::mirova(destination);
             c->setServer(QStringLiteral("no-such-host.invalid"));
             c->connect();
         },
         ErrorKind::Unreachable, false,
         "Nenhum servidor respondeu para Mirova (servidor "
         "no-such-host.invalid",
         nullptr},
        {"MariaDB: text too long on the strict session",
         [&] {
             run(*mirova, QStringLiteral("insert into cadsecao (codsecao, secao) values (?, ?)"),
                 {1, QString(61, u'ç')});
         },
         ErrorKind::ValueRefused, false, kValue, "insert into cadsecao"},
        {"MariaDB: not a number",
         [&] {
             run(*mirova, QStringLiteral("insert into cadprod (codprod, codsecao) values (?, ?)"),
                 {2, QStringLiteral("abc")});
         },
         ErrorKind::ValueRefused, false, kValue, "insert into cadprod"},
        {"MariaDB: null where none is taken",
         [&] {
             run(*mirova, QStringLiteral("insert into cadsecao (codsecao, secao) values (?, ?)"),
                 {QVariant(), QStringLiteral("x")});
         },
         ErrorKind::ValueRefused, false, kValue, "insert into cadsecao"},
        {"Firebird: text too long",
         [&] {
             run(*zelvan, QStringLiteral("insert into grupos (codigo, descricao) values (?, ?)"),
                 {77, QString(200, u'x')});
         },
         ErrorKind::ValueRefused, false, kValue, "insert into grupos"},
        {"Firebird: a key that meets more than one row",
         [&] {
             run(*zelvan,
                 QStringLiteral("insert into grupos (codigo, descricao) values (1, 'dup')"));
             run(*zelvan, QStringLiteral("update grupos set descricao = 'x' where codigo = 1 "
                                         "returning codigo"));
         },
         ErrorKind::RowGone, false, "A linha a alterar", "update grupos"},
        {"Firebird: a row deleted meanwhile",
         [&] {
             run(*zelvan,
                 QStringLiteral("insert into grupos (codigo, descricao) values (88, 'Lida')"));
             db::Query read(
                 QStringLiteral("qrySecao"), *zelvan,
                 QStringLiteral("select codigo, descricao from grupos where codigo = 88"));
             read.Open();
             QVector<QVariant> original, values(2);
             for (int c = 0; c < 2; ++c) original << read.storedValueAt(0, c);
             values[1] = QStringLiteral("Alterada");
             run(*testenv::zelvan(source), QStringLiteral("delete from grupos where codigo = 88"));
             db::RowWriter(*zelvan, QStringLiteral("grupos"), {QStringLiteral("codigo")},
                           QStringLiteral("qrySecao"))
                 .update(read.columns(), original, values, {false, true});
         },
         ErrorKind::RowGone, false,
         "qrySecao: Não foi possível alterar: a linha não está mais em grupos. Veja as linhas "
         "como estão agora",
         "UPDATE"},
        {"MariaDB: a port that is not a port",
         [&] {
             testbed::ScopedEnv port("MIROVA_PORT", "porta");
             db::makeMirova()->connect();
         },
         ErrorKind::BadSetting, false,
         "Uma configuração de Mirova não pode ser usada (A configuração MIROVA_PORT (variável "
         "de ambiente) é 'porta'",
         nullptr},
        {"Firebird: a code page that does not exist",
         [&] {
             testbed::ScopedEnv page("ZELVAN_CODEPAGE", "KLINGON");
             db::makeZelvan()->connect();
         },
         ErrorKind::BadSetting, false, kBadSetting, nullptr},
    };
    for (const Case& c : cases) check(c);
}

TEST(ErrorKinds, OnServersOfTheTestsOwn) {
    testbed::ScopedEnv read("MIROVA_READ_TIMEOUT", "2");
    testbed::ScopedEnv write("MIROVA_WRITE_TIMEOUT", "2");
    testbed::PrivateMariadb server;
    const QString database = server.createDestination(QStringLiteral("kinds"));
    auto paused = server.mirova(database);
    auto killed = server.mirova(database);
    // The restart may take longer than a link's idle check waits: checked, the link would be made
    // anew without a word, and this case is about the statement meeting the dead link.
    killed->setIdleCheckAfter(3600 * 1000);
    const Case cases[] = {
        {"MariaDB: a stalled server, a short timeout",
         [&] {
             paused->connect();
             server.pause();
             struct Resume {
                 testbed::PrivateMariadb& s;
                 ~Resume() { s.resume(); }
             } resume{server};
             run(*paused, QStringLiteral("select count(*) from cadsecao"));
         },
         ErrorKind::TimedOut, true,
         "não respondeu no tempo permitido (2 s para ler, 2 s para gravar)",
         "select count(*) from cadsecao"},
        {"MariaDB: the server killed under a connection",
         [&] {
             killed->connect();
             server.kill();
             server.start();
             run(*killed, QStringLiteral("select count(*) from cadsecao"));
         },
         ErrorKind::Lost, true, "A ligação com Mirova", nullptr},
        {"MariaDB: a stopped server",
         [&] {
             server.kill();
             auto c = server.mirova(database);
             struct Restart {
                 testbed::PrivateMariadb& s;
                 ~Restart() { s.start(); }
             } restart{server};
             c->connect();
         },
         ErrorKind::Unreachable, false, kNoServer, nullptr},
    };
    for (const Case& c : cases) check(c);
}

TEST(ErrorKinds, AHostThatAcceptsAndNeverAnswersTimesOutAtConnect) {
    testbed::ScopedEnv z("ZELVAN_CONNECT_TIMEOUT", "2");
    testbed::ScopedEnv m("MIROVA_CONNECT_TIMEOUT", "2");
    testbed::SilentPort silent;
    const QString source = testenv::freshSourceDatabase(QStringLiteral("kinds_silent"));
    std::unique_ptr<db::Connection> conns[] = {testenv::zelvan(source), testenv::mirova(QString())};
    for (auto& c : conns) {
        c->setPort(silent.port());
        check({c->name() == QLatin1String("Zelvan") ? "Firebird: a silent host"
                                                    : "MariaDB: a silent host",
               [&] { c->connect(); }, ErrorKind::TimedOut, false,
               "não respondeu em 2 s ao pedido de conexão", nullptr});
    }
}

TEST(ErrorKinds, AFirebirdServerThatStopsAnsweringTimesOut) {
    testbed::ScopedEnv read("ZELVAN_READ_TIMEOUT", "2");
    const QString source = testenv::freshSourceDatabase(QStringLiteral("kinds_stalled"));
    testbed::StallingProxy proxy(db::zelvanSettings().port);
    auto zelvan = testenv::zelvan(source);
    zelvan->setPort(proxy.port());
    zelvan->connect();
    proxy.stall();
    check({"Firebird: a stalled server, a short timeout",
           [&] {
               zelvan->openCursor({QStringLiteral("select count(*) from grupos"), {}});
           },
           ErrorKind::TimedOut, true, "não respondeu no tempo permitido (2 s para ler",
           "select count(*) from grupos"});
}

}  // namespace
