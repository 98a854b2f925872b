// Each kind of error as the operator meets it at either door: the window's box, and the command
// line's stderr line and its --json summary, both from real failures on real servers. The
// sentence is Portuguese, names what failed, points at what its own door has (the window's
// controls, the command line's options), and no text of a client library reaches it.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

#include "actions/stopsignals.h"
#include "app/mainwindow.h"
#include "platform/db/settings.h"
#include "platform/ui/msgbox.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/mariadb.h"
#include "testbed/servers.h"

namespace {

// Which control the window case presses: Button1 for the source, Button2 for the destination, and
// the default Button8 for the sections import.
enum class Action { ConnectSource, ConnectDestination, ImportSections };

// Where a case runs: its fresh databases, what the operator gives for each side, and the
// environment both doors see.
struct Place {
    // Name of the fresh source database.
    QString source;
    QString destination;
    QString sourceName;       // typed or given for the source; the fresh database when empty
    QString destinationName;  // the same for the destination
    // Given as --mirova-server and typed into edtServidor. One fault replaces it with a host that
    // cannot resolve.
    QString destinationServer = QStringLiteral("localhost");
    // Environment variables for the case. The window gets them through ScopedEnv for the duration
    // of its run, and the command line puts them into the child process's environment.
    std::map<QByteArray, QByteArray> env;
    bool empty = false;  // "Limpar Banco" ticked, --empty sections
};

// One error case: how to cause it, which action meets it, and what each door's sentence must and
// must not hold.
struct Fault {
    const char* what;
    Action action;
    // Builds the fault on the place's fresh databases (or on the case's own server).
    std::function<void(Place&)> make;
    QStringList says;     // in the sentence at both doors
    QStringList window;   // in the window's only
    QStringList line;     // in the command line's only
    const char* library;  // the start of the library's own text, which stays out of it
};

// Words of the client libraries' English that no sentence of ours holds; quoted names (a host,
// a value, a trigger's words) are left out of the look.
const QRegularExpression kEnglish(
    QStringLiteral("\\b(the|to|of|for|is|can't|cannot|doesn't|error|connection|lost|duplicate|"
                   "entry|denied|unavailable|unable|failed|column|table|value|too|long|access|"
                   "host|found|exist|incorrect|truncated|violation|operation|exception|refused|"
                   "during|query|while|trying|file|packet|bigger|than|constraint|fails|cannot)"
                   "\\b"),
    QRegularExpression::CaseInsensitiveOption);
// Quoted pieces, single or double, are removed before the English check. A host name, a value or a
// trigger's message can then hold English words without failing the case.
const QRegularExpression kQuoted(QStringLiteral("'[^']*'|\"[^\"]*\""));

// Checks one door's sentence for the common parts, the parts only that door gives, the absence of
// the library's own text, and the absence of English outside quotes. It also checks that the
// sentence names nothing belonging to the other door.
void expectSentence(const Fault& f, const QString& sentence, bool window) {
    SCOPED_TRACE(window ? "the window" : "the command line");
    ASSERT_FALSE(sentence.isEmpty());
    for (const QString& part : f.says)
        EXPECT_TRUE(sentence.contains(part))
            << part.toStdString() << " not in: " << sentence.toStdString();
    for (const QString& part : window ? f.window : f.line)
        EXPECT_TRUE(sentence.contains(part))
            << part.toStdString() << " not in: " << sentence.toStdString();
    EXPECT_FALSE(sentence.contains(QString::fromUtf8(f.library))) << sentence.toStdString();
    // QString::remove changes its string, so a copy is stripped of quotes and the sentence itself
    // is left intact for the messages.
    const QRegularExpressionMatch english = kEnglish.match(QString(sentence).remove(kQuoted));
    EXPECT_FALSE(english.hasMatch())
        << "English '" << english.captured().toStdString() << "' in: " << sentence.toStdString();
    if (window) {
        // A window sentence must not point at command-line options, nor at "migração".
        for (const char* option : {"--zelvan", "--mirova", "--empty", "migração"})
            EXPECT_FALSE(sentence.contains(QString::fromUtf8(option))) << sentence.toStdString();
    } else {
        // A command-line sentence must not name any of the window's controls.
        for (const char* control : {"OPÇÕES", "CONFIGURAÇÕES", "BANCO DE DADOS",
                                    "ENDEREÇO SERVIDOR", "Limpar Banco", "botão"})
            EXPECT_FALSE(sentence.contains(QString::fromUtf8(control)))
                << control << " on the command line: " << sentence.toStdString();
    }
}

// The window on the place: the case's button pressed, its box's sentence (and its details, which
// keep the library's text).
void throughTheWindow(const Fault& f, const Place& p) {
    // The ScopedEnv objects live until the function returns, so the window sees the variables
    // while it connects and imports.
    std::vector<std::unique_ptr<testbed::ScopedEnv>> env;
    for (const auto& [name, value] : p.env)
        env.push_back(std::make_unique<testbed::ScopedEnv>(name.constData(), value));
    ui::MsgBox::setTestMode(true);
    // Clears the boxes recorded earlier, so shown().last() below is this case's box.
    ui::MsgBox::reset();
    MainWindow form(
        testenv::zelvan(p.sourceName.isEmpty() ? p.source : p.sourceName),
        testenv::mirova(p.destinationName.isEmpty() ? p.destination : p.destinationName));
    form.show();
    // The import case keeps this default button.
    const char* button = "Button8";
    switch (f.action) {
        case Action::ConnectSource:
            form.part<QLineEdit>("edtDataBase")
                ->setText(p.sourceName.isEmpty() ? p.source : p.sourceName);
            button = "Button1";
            break;
        case Action::ConnectDestination:
            form.part<QLineEdit>("edtBanco")
                ->setText(p.destinationName.isEmpty() ? p.destination : p.destinationName);
            form.part<QLineEdit>("edtServidor")->setText(p.destinationServer);
            button = "Button2";
            break;
        case Action::ImportSections:
            // cSessao is the window's "Limpar Banco" box, which the case ticks only when it
            // empties the table.
            form.part<QCheckBox>("cSessao")->setChecked(p.empty);
            // Answers Yes to the box the import raises next, so the import goes ahead.
            ui::MsgBox::setNextAnswer(ui::Answer::Yes);
            break;
    }
    QTest::mouseClick(form.part<QPushButton>(button), Qt::LeftButton);
    // Lets queued events run, so the box from the click is recorded before it is read.
    QCoreApplication::processEvents();
    const QVector<ui::ShownBox>& shown = ui::MsgBox::shown();
    ASSERT_FALSE(shown.isEmpty());
    const ui::ShownBox& box = shown.last();
    QString sentence;
    switch (f.action) {
        case Action::ConnectSource: {
            // The source connect box has this fixed text, a carriage return, and then the
            // sentence. mid cuts the fixed part off.
            const QString fixed = QStringLiteral("Não foi possível conectar ao banco de dados\r");
            EXPECT_TRUE(box.text.startsWith(fixed)) << box.text.toStdString();
            sentence = box.text.mid(fixed.size());
            break;
        }
        case Action::ConnectDestination:
            EXPECT_EQ(box.text,
                      QStringLiteral("Não foi possível conectar ao banco de dados Mirova"));
            // The destination connect box keeps fixed text in its text and puts the sentence in
            // informative.
            sentence = box.informative;
            break;
        case Action::ImportSections:
            EXPECT_EQ(box.kind, ui::BoxKind::Error);
            sentence = box.text;
            break;
    }
    expectSentence(f, sentence, true);
    // The library's text, kept out of the sentence, must still be in the box's details.
    EXPECT_TRUE(box.details.contains(QString::fromUtf8(f.library))) << box.details.toStdString();
    ui::MsgBox::reset();
}

// The command line on the place: its stderr line, its exit status and its JSON summary.
void throughTheCommandLine(const Fault& f, const Place& p) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : p.env)
        env.insert(QString::fromLatin1(name), QString::fromUtf8(value));
    process.setProcessEnvironment(env);
    // The same places as the window, given as options. --json makes the program write its summary
    // on stdout.
    QStringList args{QStringLiteral("run"),
                     QStringLiteral("--zelvan-database"),
                     p.sourceName.isEmpty() ? p.source : p.sourceName,
                     QStringLiteral("--mirova-database"),
                     p.destinationName.isEmpty() ? p.destination : p.destinationName,
                     QStringLiteral("--mirova-server"),
                     p.destinationServer,
                     QStringLiteral("--runs"),
                     QStringLiteral("sections"),
                     QStringLiteral("--json")};
    // The command line's counterpart of ticking "Limpar Banco".
    if (p.empty) args << QStringLiteral("--empty") << QStringLiteral("sections");
    process.start(QStringLiteral(IC_PROGRAM), args);
    ASSERT_TRUE(process.waitForFinished(120000));
    // A failure must give exit status 1, both as the process's exit code and in the JSON summary.
    EXPECT_EQ(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    const QJsonObject summary = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    EXPECT_EQ(summary.value(QStringLiteral("exit_status")).toInt(), 1);
    const QJsonArray runs = summary.value(QStringLiteral("runs")).toArray();
    QString prefix = QStringLiteral("ImportaCaldrin: ");
    // A failed import is one run in the summary, and its stderr line carries the "IMPORTAR SEÇÃO:
    // " prefix. A failed connection runs nothing, so the runs list is empty.
    if (f.action == Action::ImportSections) {
        prefix += QStringLiteral("IMPORTAR SEÇÃO: ");
        ASSERT_EQ(runs.size(), 1);
    } else {
        EXPECT_TRUE(runs.isEmpty());
    }
    QString sentence;
    // The last line with the prefix wins. The settings-file notice, which also starts with
    // "ImportaCaldrin: O arquivo", is skipped.
    for (const QString& l : err.split(u'\n'))
        if (l.startsWith(prefix) && !l.startsWith(QStringLiteral("ImportaCaldrin: O arquivo")))
            sentence = l.mid(prefix.size());
    expectSentence(f, sentence, false);
    // The summary's error is the same sentence, as the journal's is.
    if (f.action == Action::ImportSections) {
        // The run's error in the summary must be the same sentence stderr gave.
        EXPECT_EQ(runs[0].toObject().value(QStringLiteral("error")).toString(), sentence);
    }
}

class ErrorDoors : public ::testing::Test {
  protected:
    // Each door meets the fault on databases of its own, made the same way.
    void check(const Fault& f, const std::function<Place()>& fresh) {
        SCOPED_TRACE(f.what);
        {
            Place p = fresh();
            f.make(p);
            throughTheWindow(f, p);
        }
        {
            Place p = fresh();
            f.make(p);
            throughTheCommandLine(f, p);
        }
    }
};

// Fresh source and destination databases on the shared servers, both named after the case.
Place shared(const char* name) {
    Place p;
    p.source = testenv::freshSourceDatabase(QString::fromLatin1(name));
    p.destination = testenv::freshDestinationDatabase(QString::fromLatin1(name));
    return p;
}

// Runs one statement on the place's destination database.
void destination(Place& p, const QString& sql) {
    testbed::MariadbClient(p.destination).exec(sql);
}

TEST_F(ErrorDoors, OnTheSharedServers) {
    // Builds a fault that runs each statement in turn. Statements are split on ";;" because the
    // trigger case's body holds single semicolons of its own.
    const auto mariadb = [](const QString& sql) {
        return [sql](Place& p) {
            for (const QString& statement : sql.split(QStringLiteral(";;")))
                destination(p, statement);
        };
    };
    const Fault faults[] = {
        {"a Firebird path the server cannot open",
         Action::ConnectSource,
         [](Place& p) { p.sourceName = QStringLiteral("C:\\bkp\\caldrin\\CAIXA2.fdb"); },
         {QStringLiteral("O servidor de Zelvan (servidor localhost, porta "),
          QStringLiteral("não conseguiu abrir o banco de dados C:\\bkp\\caldrin\\CAIXA2.fdb"),
          QStringLiteral("apelido")},
         {QStringLiteral("BANCO DE DADOS em Dados Zelvan")},
         {QStringLiteral("--zelvan-database")},
         "unavailable database"},
        {"a Firebird password refused",
         Action::ConnectSource,
         [](Place& p) { p.env["ZELVAN_PASSWORD"] = "errada"; },
         {QStringLiteral("recusou o usuário 'SYSDBA' ou a senha"),
          QStringLiteral("a variável de ambiente ZELVAN_PASSWORD")},
         {},
         {},
         "Your user name and password are not defined"},
        {"no MariaDB server on the port",
         Action::ConnectDestination,
         [](Place& p) { p.env["MIROVA_PORT"] = QByteArray::number(testbed::closedPort()); },
         {QStringLiteral("Nenhum servidor respondeu para Mirova"),
          QStringLiteral("porta: da variável de ambiente MIROVA_PORT")},
         {QStringLiteral("ENDEREÇO SERVIDOR em Dados Mirova")},
         {QStringLiteral("--mirova-server")},
         "Can't connect to server"},
        {"a MariaDB database that is not there",
         Action::ConnectDestination,
         [](Place& p) { p.destinationName = QStringLiteral("nao_existe_xyz"); },
         {QStringLiteral("O banco de dados nao_existe_xyz não existe no servidor de Mirova")},
         {QStringLiteral("BANCO DE DADOS em Dados Mirova")},
         {QStringLiteral("--mirova-database")},
         "Unknown database"},
        {"an unknown MariaDB host",
         Action::ConnectDestination,
         [](Place& p) { p.destinationServer = QStringLiteral("no-such-host.invalid"); },
         {QStringLiteral("O nome de servidor 'no-such-host.invalid' de Mirova não é conhecido")},
         {QStringLiteral("ENDEREÇO SERVIDOR em Dados Mirova")},
         {QStringLiteral("--mirova-server")},
         "Unknown server host"},
        {"a text too long",
         Action::ImportSections,
         mariadb(QStringLiteral("alter table cadsecao modify secao varchar(5)")),
         {QStringLiteral("A coluna 'secao' de Mirova"),
          QStringLiteral("não aceita um texto tão longo, na linha 1/9, chave '1'"),
          QStringLiteral("corrija-o no Zelvan")},
         {QStringLiteral("repita a importação")},
         {QStringLiteral("rode o comando de novo")},
         "Data too long"},
        {"a number too large",
         Action::ImportSections,
         mariadb(QStringLiteral("alter table cadsecao modify codsecao decimal(1,0)")),
         {QStringLiteral("A coluna 'codsecao' de Mirova"), QStringLiteral("tão grande"),
          QStringLiteral("na linha 9/9, chave '10'")},
         {},
         {},
         "Out of range value"},
        {"characters the column cannot keep",
         Action::ImportSections,
         mariadb(QStringLiteral("alter table cadsecao modify secao varchar(60) character set "
                                "ascii")),
         {QStringLiteral("A coluna 'secao' da tabela cadsecao de Mirova"),
          QStringLiteral("não guarda alguns caracteres do texto, na linha 2/9, chave '2'")},
         {},
         {},
         "Incorrect string value"},
        {"a column that needs a value",
         Action::ImportSections,
         mariadb(QStringLiteral("alter table cadsecao add obrigatoria int not null")),
         {QStringLiteral("A coluna 'obrigatoria' de Mirova"),
          QStringLiteral("precisa de um valor e não recebeu nenhum")},
         {},
         {},
         "doesn't have a default value"},
        {"a key already taken",
         Action::ImportSections,
         mariadb(QStringLiteral("create unique index u_secao on cadsecao (secao);;"
                                "insert into cadsecao (codsecao, secao) values (99, 'Bebidas')")),
         {QStringLiteral("já tem uma linha com o valor 'Bebidas' na chave u_secao, na linha 3/9, "
                         "chave '3'")},
         {QStringLiteral("repita a importação")},
         {},
         "Duplicate entry"},
        {"a foreign key that points at no row",
         Action::ImportSections,
         mariadb(QStringLiteral(
             "create table pai (id int primary key) engine=InnoDB;;"
             "insert into pai values (1), (2), (3), (4), (5);;"
             "alter table cadsecao add constraint fk_pai foreign key (codsecao) references pai "
             "(id)")),
         {QStringLiteral("recusou a linha, na linha 6/9, chave '6': a coluna 'codsecao' aponta "
                         "para uma linha de pai que não existe (restrição fk_pai)"),
          QStringLiteral("importe antes as linhas de pai")},
         {},
         {},
         "foreign key constraint fails"},
        {"a table others point at, emptied",
         Action::ImportSections,
         [](Place& p) {
             // filho points at cadsecao through a foreign key, so emptying cadsecao before the
             // import is refused.
             destination(
                 p, QStringLiteral("create table filho (id int primary key, sec int, constraint "
                                   "fk_filho foreign key (sec) references cadsecao (codsecao)) "
                                   "engine=InnoDB"));
             // Ticks "Limpar Banco" in the window and adds --empty sections on the command line.
             p.empty = true;
         },
         {QStringLiteral("não deixa esvaziar a tabela cadsecao"),
          QStringLiteral("linhas de filho apontam para ela (restrição fk_filho)")},
         {QStringLiteral("desmarque Limpar Banco")},
         {QStringLiteral("tire essa importação de --empty")},
         "Cannot truncate"},
        {"a check constraint",
         Action::ImportSections,
         mariadb(QStringLiteral(
             "alter table cadsecao add constraint ck_secao check (secao <> 'Bebidas')")),
         {QStringLiteral("recusou um valor, na linha 3/9, chave '3': a restrição ck_secao da "
                         "tabela cadsecao não o aceita")},
         {},
         {},
         "CONSTRAINT `ck_secao` failed"},
        {"a trigger that refuses a row",
         Action::ImportSections,
         mariadb(QStringLiteral(
             "create trigger t_secao before insert on cadsecao for each row begin if "
             "new.codsecao = 4 then signal sqlstate '45000' set message_text = 'Seção 4 "
             "recusada'; end if; end")),
         {QStringLiteral("Um gatilho (trigger) de Mirova"),
          QStringLiteral("na linha 4/9, chave '4' com a mensagem \"Seção 4 recusada\"")},
         {},
         {},
         // The server's text is the trigger's own; the details name its number.
         "(1644)"},
        {"a table that is full",
         Action::ImportSections,
         [](Place& p) {
             // Both statements must run on one client. The small heap limit is a session setting,
             // and it has to be in force when the ALTER turns the table into a MEMORY table.
             testbed::MariadbClient c(p.destination);
             c.exec(QStringLiteral("set session max_heap_table_size = 16384"));
             // Two wide char columns make each row large, so the small MEMORY table fills during
             // the import.
             c.exec(
                 QStringLiteral("alter table cadsecao engine=MEMORY, add largo1 char(255) "
                                "default '', add largo2 char(255) default ''"));
         },
         {QStringLiteral("A tabela cadsecao de Mirova"), QStringLiteral("está cheia"),
          QStringLiteral("libere espaço no servidor")},
         {},
         {},
         "is full"},
    };
    // Each case gets its own database name, doors0, doors1 and so on. The lambda is only called
    // inside check, while name still lives.
    int n = 0;
    for (const Fault& f : faults) {
        const QByteArray name = "doors" + QByteArray::number(n++);
        check(f, [&] { return shared(name.constData()); });
    }
}

// The faults no test may cause on the shared servers, on a MariaDB server of the test's own: a
// read-only server, a user without the permission, and rows another session holds past the
// server's time to wait for them.
TEST_F(ErrorDoors, OnAServerOfTheTestsOwn) {
    // A server of the test's own, started read-only, with a one-second lock wait so that the
    // held-rows case fails quickly.
    testbed::PrivateMariadb server(
        {QStringLiteral("--read-only"), QStringLiteral("--innodb-lock-wait-timeout=1")});
    // The session holding rows must stay open while a door runs. It is ended before the next place
    // is made and after the last case.
    std::unique_ptr<testbed::MariadbClient> holder;
    const auto as = [&](const char* user) {
        // Points the destination at the private server as the given user. That user's password is
        // the user name itself.
        return [&server, user](Place& p) {
            p.env["MIROVA_PORT"] = QByteArray::number(server.port());
            p.env["MIROVA_USER"] = user;
            p.env["MIROVA_PASSWORD"] = user;
        };
    };
    const Fault faults[] = {
        {"a read-only server",
         Action::ImportSections,
         as("escritor"),
         {QStringLiteral("está só para leitura, na linha 1/9, chave '1'")},
         {},
         {},
         "--read-only option"},
        {"a user without the permission",
         Action::ImportSections,
         as("leitor"),
         {QStringLiteral("O usuário 'leitor' de Mirova"),
          QStringLiteral("não tem permissão de INSERT na tabela cadsecao")},
         {QStringLiteral("use outro usuário na variável de ambiente MIROVA_USER")},
         {},
         "command denied"},
        {"rows another session holds",
         Action::ImportSections,
         [&](Place& p) {
             // Root, with an empty password, connects to the private server like the other cases.
             // The holder then inserts key 3 in a transaction it never ends, so the import's
             // insert of key 3 waits past the one-second timeout.
             as("root")(p);
             p.env["MIROVA_PASSWORD"] = "";
             holder = std::make_unique<testbed::MariadbClient>(p.destination, server.server());
             holder->exec(QStringLiteral("start transaction"));
             holder->exec(
                 QStringLiteral("insert into cadsecao (codsecao, secao) values (3, "
                                "'presa')"));
         },
         {QStringLiteral("Outra sessão prende estas linhas de Mirova"),
          QStringLiteral("espere ela terminar ou encerre-a")},
         {},
         {},
         "Lock wait timeout"},
    };
    int n = 0;
    for (const Fault& f : faults) {
        check(f, [&] {
            // fresh is called once per door, so the counter gives each door its own database name,
            // doors_own0, doors_own1 and so on.
            const QString name = QStringLiteral("doors_own%1").arg(n++);
            // Ends the previous place's holding session, so its open transaction does not reach
            // the new databases.
            holder.reset();
            Place p;
            p.source = testenv::freshSourceDatabase(name);
            p.destination = server.createDestination(name);
            p.destinationServer = QStringLiteral("127.0.0.1");
            // leitor may only select on this database, which gives the missing-permission case.
            // escritor has every permission, so the read-only server is what refuses its insert.
            server.sql(p.destination,
                       "create user if not exists 'leitor'@'%' identified by 'leitor';"
                       "grant select on " +
                           p.destination +
                           ".* to 'leitor'@'%';"
                           "create user if not exists 'escritor'@'%' identified by 'escritor';"
                           "grant all on " +
                           p.destination + ".* to 'escritor'@'%'");
            return p;
        });
    }
    holder.reset();
}

// A settings file with lines this program does not use is said once, naming the file and the
// lines, and the rest of it is used.
TEST(SettingsFileNotice, SaidOnceAtEitherDoorAndTheRestIsUsed) {
    QTemporaryDir home;
    // The configuration home is moved to a temporary folder, and the program's folder is created
    // there for the settings file.
    testbed::ScopedEnv config{"XDG_CONFIG_HOME", QFile::encodeName(home.path())};
    QDir().mkpath(home.filePath(QStringLiteral("ImportaCaldrin")));
    {
        QFile file(db::settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // File lines: 1 [Zelvan], 2 an unknown key, 3 not key=value, 4 [Mirova], 5 the password, 6
        // the unknown section [Outra], 7 its key. These line numbers are the ones the notice must
        // name.
        file.write(
            "[Zelvan]\nporta = 3050\nisto não é uma configuração\n[Mirova]\n"
            "password = " +
            db::mirovaSettings().password.toUtf8() + "\n[Outra]\nx = 1\n");
    }
    const QString source = testenv::freshSourceDatabase(QStringLiteral("notice"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("notice"));
    const QStringList says{db::settingsFilePath(),
                           QStringLiteral("linha 2 (a chave porta não existe em [Zelvan]"),
                           QStringLiteral("linha 3 (não é uma linha chave=valor)"),
                           QStringLiteral("linha 6 (a seção [Outra] não existe")};

    // The password only the file gives: the run logs in only when the lines after those not
    // used were read.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the variable removed, the destination password can only come from the file.
    env.remove(QStringLiteral("MIROVA_PASSWORD"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(IC_PROGRAM),
                  {QStringLiteral("run"), QStringLiteral("--zelvan-database"), source,
                   QStringLiteral("--mirova-database"), destination, QStringLiteral("--runs"),
                   QStringLiteral("sections")});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
    // The notice must appear exactly once on stderr, even though the file has three lines the
    // program does not use.
    EXPECT_EQ(err.count(QStringLiteral("ImportaCaldrin: O arquivo de configurações")), 1)
        << err.toStdString();
    for (const QString& part : says)
        EXPECT_TRUE(err.contains(part)) << part.toStdString() << " not in: " << err.toStdString();
    // All 9 source sections imported, which proves the password after the unused lines was read.
    EXPECT_EQ(testenv::destRows(destination, "select count(*) from cadsecao")[0][0],
              QStringLiteral("9"));

    ui::MsgBox::setTestMode(true);
    ui::MsgBox::reset();
    MainWindow form(testenv::zelvan(source), testenv::mirova(destination));
    form.show();
    // No notice before the first connect. Clicking Button1 makes it appear as a label rather than
    // as a box.
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("settingsNotice")), nullptr);
    form.part<QLineEdit>("edtDataBase")->setText(source);
    QTest::mouseClick(form.part<QPushButton>("Button1"), Qt::LeftButton);
    auto* notice = form.findChild<QLabel*>(QStringLiteral("settingsNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    for (const QString& part : says)
        EXPECT_TRUE(notice->text().contains(part)) << notice->text().toStdString();
    // No box in the connect's way.
    EXPECT_TRUE(ui::MsgBox::shown().isEmpty());
    ui::MsgBox::reset();
}

// The line either door writes as a signal ends the program says what is true of the action it
// stopped: an import's rows stay, a trial's do not, a comparison is no import.
TEST(StopLines, EachSaysWhatIsTrueOfItsAction) {
    using Kind = db::Activity::Kind;
    // Each activity with the stop line it must give. In these cases the second field false yields
    // "it writes nothing", and the third true yields the undone simulation line, for either kind.
    const struct {
        db::Activity activity;
        const char* says;
    } cases[] = {
        {{Kind::Import, true, false},
         "ImportaCaldrin: encerrado por SIGTERM; a importação em andamento parou entre duas linhas "
         "(as já gravadas ficam gravadas); conexões fechadas.\n"},
        {{Kind::Import, true, true},
         "ImportaCaldrin: encerrado por SIGTERM; a simulação em andamento parou entre duas linhas "
         "e "
         "foi desfeita (nada dela fica gravado); conexões fechadas.\n"},
        {{Kind::Comparison, false, false},
         "ImportaCaldrin: encerrado por SIGTERM; a comparação em andamento parou entre duas linhas "
         "(ela não grava nada); conexões fechadas.\n"},
        {{Kind::Comparison, true, false},
         "ImportaCaldrin: encerrado por SIGTERM; a comparação em andamento parou entre duas linhas "
         "(o que ela já gravou fica gravado); conexões fechadas.\n"},
        {{Kind::Comparison, true, true},
         "ImportaCaldrin: encerrado por SIGTERM; a simulação em andamento parou entre duas linhas "
         "e "
         "foi desfeita (nada dela fica gravado); conexões fechadas.\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stoppedLine(SIGTERM, true, c.activity), QString::fromUtf8(c.says));
    // With false and no activity given, the line names only the signal and the closed connections.
    EXPECT_EQ(stoppedLine(SIGINT, false),
              QStringLiteral("ImportaCaldrin: encerrado por SIGINT; conexões fechadas.\n"));
}

}  // namespace
