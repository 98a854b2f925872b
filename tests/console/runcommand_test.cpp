// `ImportaCaldrin run`: a migration from the command line leaves the destination and the journal
// as the same sequence driven through the window; refused options and files, a signal in the
// middle of a run, and the JSON summaries.
#include "console/runcommand.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>

#include "app/mainwindow.h"
#include "platform/db/settings.h"
#include "platform/ui/msgbox.h"
#include "run/journal.h"
#include "support/testenv.h"

namespace {

// The destination tables that the first test compares row by row between the two runs, and that
// the JSON test checks are still empty after a trial, including tables whose actions that trial
// did not run.
const char* const kTables[] = {"cadsecao", "cadformapagamento", "cadfornec", "cadcliente",
                               "cadprod"};

// Holds the outcome of one process. The code stays -1 when the process did not end with a normal
// exit, so a crash can never match an expected status such as 0, 1, 2 or 128 plus a signal.
struct Ran {
    int code = -1;
    QString out;
    QString err;
};

// The program in a process of its own; its journal goes to `journals`.
class Program {
  public:
    // Starts the process at once with "run" placed before the given arguments. The journal
    // variable is set only when a folder is given, and `adjust` runs after that, so a test can
    // override or remove any variable, including that one.
    explicit Program(const QStringList& args, const QString& journals = {},
                     const std::function<void(QProcessEnvironment&)>& adjust = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!journals.isEmpty()) env.insert(QStringLiteral("IMPORTACALDRIN_JOURNAL_DIR"), journals);
        if (adjust) adjust(env);
        // Not a terminal: plain progress lines.
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(IC_PROGRAM));
        process.setArguments(QStringList{QStringLiteral("run")} + args);
        process.start();
        EXPECT_TRUE(process.waitForStarted(10000));
    }
    // Both outputs are read only once the process has ended. If the two-minute limit passes, the
    // expectation fails but the call still returns, with the code taken from whatever state the
    // process is in.
    Ran wait() {
        EXPECT_TRUE(process.waitForFinished(120000)) << "the program did not end";
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // Public so a test can poll the state and take the process id while a run is still going.
    QProcess process;
};

// Starts the program, waits for it, and returns what it left. The temporary Program is destroyed
// only after wait has read both outputs.
Ran run(const QStringList& args, const QString& journals = {},
        const std::function<void(QProcessEnvironment&)>& adjust = {}) {
    return Program(args, journals, adjust).wait();
}

// The four arguments that name the source and destination databases. Tests append them after their
// own options.
QStringList sides(const QString& source, const QString& destination) {
    return {QStringLiteral("--zelvan-database"), source, QStringLiteral("--mirova-database"),
            destination};
}

// If the file cannot be opened, this records a failure naming the path but still returns. A later
// comparison then fails instead of the test stopping here.
QString readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// A journal with what differs between two sessions on copies of the same databases made equal:
// the databases' names, the times, the runs' numbers.
QString comparable(QString text, const QStringList& names) {
    // Database names are replaced first, before the patterns run. Then a timestamp of the form
    // dd/mm/yyyy hh:mm becomes "<time>", and "Tempo: 1,25 s" becomes "Tempo: <t>". The regular
    // expressions are static, so each is compiled once for all calls.
    for (const QString& n : names) text.replace(n, QStringLiteral("<db>"));
    static const QRegularExpression when(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"));
    static const QRegularExpression took(QStringLiteral("Tempo: [\\d.,]+ s"));
    static const QRegularExpression runNo(QStringLiteral("(?m)^(=== Execução )\\d+"));
    static const QRegularExpression rowRun(QStringLiteral("(?m)^\\d+\\t"));
    text.replace(when, QStringLiteral("<time>"));
    text.replace(took, QStringLiteral("Tempo: <t>"));
    // The back-reference keeps the header's prefix, so "=== Execução 7" becomes "=== Execução
    // <n>". With multi-line mode on, each table line that starts with digits and a tab, such as
    // "3\t…", becomes "<n>\t…".
    text.replace(runNo, QStringLiteral("\\1<n>"));
    text.replace(rowRun, QStringLiteral("<n>\\t"));
    return text;
}

TEST(ScriptedRun, TheSameSequenceFromTheCommandLineLeavesWhatTheWindowLeaves) {
    // Two pairs of fresh databases give the window and the command line separate copies, so
    // neither run sees the other's writes.
    const QString windowSource = testenv::freshSourceDatabase(QStringLiteral("doorw"));
    const QString windowDestination = testenv::freshDestinationDatabase(QStringLiteral("doorw"));
    const QString lineSource = testenv::freshSourceDatabase(QStringLiteral("doorc"));
    const QString lineDestination = testenv::freshDestinationDatabase(QStringLiteral("doorc"));
    QTemporaryDir folder;
    const QString migration = folder.filePath(QStringLiteral("migracao.txt"));

    // The window: the products sorted by a title click, then every button in the safe order of
    // work, each question answered Sim; its choices saved as a migration file.
    run::Journal& windowJournal = *run::Journal::session();
    windowJournal.flush();
    const qint64 journalStart = QFileInfo(windowJournal.textPath()).size();
    const qint64 tableStart = QFileInfo(windowJournal.tablePath()).size();
    {
        // In test mode, message boxes are recorded and answered from a queue instead of waiting
        // for a person. reset() clears both the queue and the record before the window opens.
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
        // The block ends the window's life before the journal is flushed again, so anything it
        // writes on closing is in the file before the file is read.
        MainWindow form(testenv::zelvan(windowSource), testenv::mirova(windowDestination));
        form.show();
        // Before any run, every action in the safe order of work, "Limpar Banco" as ticked.
        const actions::Migration before = form.migration();
        // By default a migration has one run per step in kSteps, and only the products step is
        // emptied.
        EXPECT_EQ(before.runs.size(), int(std::size(actions::kSteps)));
        EXPECT_EQ(before.emptied, QVector<actions::Step>{actions::Step::Products});
        // The settings page's context menu saves it.
        EXPECT_NE(form.findChild<QAction*>(QStringLiteral("saveMigration")), nullptr);
        // Button1 is clicked only after the database and server fields are filled. processEvents
        // lets the click take effect before the sort and the other buttons.
        form.part<QLineEdit>("edtDataBase")->setText(windowSource);
        form.part<QLineEdit>("edtServer")->setText(QStringLiteral("localhost"));
        QTest::mouseClick(form.part<QPushButton>("Button1"), Qt::LeftButton);
        QCoreApplication::processEvents();
        // A click on the title of the products' description.
        form.sortProducts(QStringLiteral("DESCRICAO"));
        // The seven buttons are clicked in this order. Each click is preceded by a queued Yes
        // answer, so any question it asks is answered without blocking. The saved file is later
        // checked for seven runs.
        for (const char* button :
             {"Button8", "Button12", "Button7", "Button6", "Button5", "Button13", "Button15"}) {
            ui::MsgBox::setNextAnswer(ui::Answer::Yes);
            QTest::mouseClick(form.part<QPushButton>(button), Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        // Every box shown during the clicks is checked. An error box fails the test and prints its
        // text.
        for (const ui::ShownBox& b : ui::MsgBox::shown())
            EXPECT_NE(b.kind, ui::BoxKind::Error) << b.text.toStdString();
        form.saveMigration(migration);
        ui::MsgBox::reset();
    }
    windowJournal.flush();

    // The command line repeats the saved migration on the other copies.
    QTemporaryDir journals;
    const Ran r =
        run(QStringList{QStringLiteral("--file"), migration} + sides(lineSource, lineDestination),
            journals.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString saved = readAll(migration);
    EXPECT_TRUE(
        saved.contains(QStringLiteral("runs = sections, payment-plans, suppliers, "
                                      "clients, products, prices, stock")))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("empty = products"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("product-order = DESCRICAO ASC")))
        << saved.toStdString();
    EXPECT_FALSE(saved.contains(QStringLiteral("password")));

    // Each table is read in order of its first column, so rows inserted in a different order still
    // compare equal.
    for (const char* table : kTables) {
        const QString all = QStringLiteral("select * from %1 order by 1").arg(table);
        EXPECT_EQ(testenv::destRows(windowDestination, all),
                  testenv::destRows(lineDestination, all))
            << table;
    }
    const QStringList names{windowSource, windowDestination, lineSource, lineDestination};
    const QStringList files = QDir(journals.path()).entryList({QStringLiteral("*.txt")});
    ASSERT_EQ(files.size(), 1);
    const QString lineText = readAll(journals.filePath(files[0]));
    // The table journal has the same base name as the text journal, with .tsv in place of .txt.
    const QString lineTable = readAll(
        journals.filePath(files[0]).replace(QStringLiteral(".txt"), QStringLiteral(".tsv")));
    const QString windowText = readAll(windowJournal.textPath()).mid(int(journalStart));
    QString windowTable = readAll(windowJournal.tablePath()).mid(int(tableStart));
    // The table's header line heads each file once.
    if (tableStart > 0) windowTable.prepend(lineTable.section(u'\n', 0, 0) + u'\n');
    // More than six "=== " markers ensures that the two journals compared are not both nearly
    // empty.
    EXPECT_GT(lineText.count(QStringLiteral("=== ")), 6);
    EXPECT_EQ(comparable(windowText, names), comparable(lineText, names));
    EXPECT_EQ(comparable(windowTable, names), comparable(lineTable, names));
}

// A set of arguments and a UTF-8 fragment that the refusal text must contain.
struct Refusal {
    QStringList args;
    const char* says;
};

// Every option the command refuses, refused before anything runs, with a sentence that says why.
TEST(ScriptedRun, RefusedOptionsSayWhy) {
    // Cases of note: the batch size must be a whole number from 1 to 100000, so 0, 100001, "mil"
    // and "1e3" are refused even though 1e3 means 1000. The "=" form lets "-5" reach the value
    // check instead of being read as an option. --empty is refused for an action that is not an
    // import, and for an import that is not among the runs.
    const Refusal cases[] = {
        {{}, "Nenhuma ação a executar"},
        {{"--runs", "sections,imports"}, "\"imports\" não é uma ação"},
        {{"--runs", "all", "--bogus"}, "opção não reconhecida: --bogus"},
        {{"--runs", "all", "beleza"}, "argumento não reconhecido: beleza"},
        {{"--runs"}, "falta o valor de --runs"},
        {{"--runs", "all", "--mirova-password", "x"}, "uma senha nunca vai na linha de comando"},
        {{"--runs", "prices", "--empty", "prices"}, "prices não é uma importação"},
        {{"--runs", "sections", "--empty", "clients"}, "clients não é uma importação"},
        {{"--runs", "all", "--product-order", "descricao; drop"}, "não é uma ordem"},
        {{"--runs", "all", "--json=yes"}, "--json não leva valor"},
        {{"--runs", "all", "--lists", "/nonexistent/folder", "--zelvan-database", "z",
          "--mirova-database", "m"},
         "--lists: a pasta /nonexistent/folder não existe"},
        {{"--runs", "all", "--pdf", "--zelvan-database", "z", "--mirova-database", "m"},
         "diga a pasta com --lists"},
        {{"--file", "/nonexistent/migracao.txt"}, "Não foi possível ler o arquivo de migração"},
        {{"--runs", "all", "--batch-size", "0"}, "\"0\" não é um número de linhas de 1 a 100000"},
        {{"--runs", "all", "--batch-size", "100001"}, "\"100001\" não é um número de linhas"},
        {{"--runs", "all", "--batch-size", "mil"}, "\"mil\" não é um número de linhas"},
        {{"--runs", "all", "--batch-size=-5"}, "\"-5\" não é um número de linhas"},
        {{"--runs", "all", "--batch-size", "1e3"}, "\"1e3\" não é um número de linhas"},
    };
    // Only the parser is exercised here, with no process started. SCOPED_TRACE labels each failure
    // with the arguments that caused it.
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const console::Parsed p = console::parseRun(c.args);
        EXPECT_TRUE(p.refusal.contains(QString::fromUtf8(c.says))) << p.refusal.toStdString();
    }
    // Mixes the "--option=value" and "--option value" forms, and gives the product order in lower
    // case with DESC. With no --batch-size given, the plan keeps 0.
    const console::Parsed good = console::parseRun(
        {"--runs=clients,products", "--empty", "products", "--trial", "--product-order",
         "descricao DESC", "--zelvan-database=z", "--mirova-database", "m"});
    EXPECT_TRUE(good.refusal.isEmpty()) << good.refusal.toStdString();
    EXPECT_EQ(good.plan.migration.runs,
              QVector<actions::Step>({actions::Step::Clients, actions::Step::Products}));
    EXPECT_TRUE(good.plan.migration.empties(actions::Step::Products));
    EXPECT_TRUE(good.plan.migration.trial);
    EXPECT_EQ(good.plan.migration.batchSize, 0);
    // 1, the lowest accepted batch size, is taken as given.
    EXPECT_EQ(console::parseRun({"--runs=all", "--batch-size", "1", "--zelvan-database", "z",
                                 "--mirova-database", "m"})
                  .plan.migration.batchSize,
              1);
    // --help is recognised even after otherwise valid options, and --version is accepted on its
    // own.
    EXPECT_EQ(console::parseRun({"--runs", "all", "--help"}).ask, console::Ask::Help);
    EXPECT_EQ(console::parseRun({"--version"}).ask, console::Ask::Version);
}

// A migration file's line that cannot be taken names the file and the line.
TEST(ScriptedRun, AMigrationFileIsReadOverAndTheCommandLineOverIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("m.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file has a comment line, a blank line and a CRLF line ending on the batch size, all of
    // which the reader accepts. The command line's database "outra" wins over the file's "loja",
    // even though it comes before --file.
    f.write(
        "# ensaio\nruns = sections, clients\n\nempty = clients\nmirova-database = loja\n"
        "batch-size = 250\r\nzelvan-database = caixa\n");
    f.close();
    console::Parsed p = console::parseRun({"--mirova-database", "outra", "--file", path});
    ASSERT_TRUE(p.refusal.isEmpty()) << p.refusal.toStdString();
    EXPECT_EQ(p.plan.migration.destination.database, QStringLiteral("outra"));
    EXPECT_TRUE(p.plan.migration.empties(actions::Step::Clients));
    EXPECT_EQ(p.plan.migration.batchSize, 250);
    // Likewise, a batch size of 40 on the command line wins over the file's 250.
    EXPECT_EQ(console::parseRun({"--batch-size", "40", "--file", path}).plan.migration.batchSize,
              40);
    // Written and read back, it is the same migration.
    actions::writeMigration(path, p.plan.migration);
    const actions::Migration again = actions::readMigration(path);
    EXPECT_EQ(again.runs, p.plan.migration.runs);
    EXPECT_EQ(again.emptied, p.plan.migration.emptied);
    EXPECT_EQ(again.destination.database, QStringLiteral("outra"));
    EXPECT_EQ(again.batchSize, 250);
    // Not given, it stays the settings' when read back.
    p.plan.migration.batchSize = 0;
    actions::writeMigration(path, p.plan.migration);
    EXPECT_EQ(actions::readMigration(path).batchSize, 0);

    // Line numbers count every line of the file, so the password on the second line is reported as
    // "linha 2", together with the file's path.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("runs = all\npassword = segredo\n");
    f.close();
    p = console::parseRun({"--file", path});
    EXPECT_TRUE(p.refusal.contains(path + QStringLiteral(", linha 2: password: uma senha nunca")))
        << p.refusal.toStdString();

    // A setting given twice names both lines; the same setting on the command line is no second.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\xEF\xBB\xBFruns = all\nempty = products\n\nempty = clients\n");
    f.close();
    p = console::parseRun({"--file", path});
    EXPECT_TRUE(p.refusal.contains(
        path + QStringLiteral(", linha 4: empty aparece de novo (a linha 2 já o dá)")))
        << p.refusal.toStdString();
    p = console::parseRun(
        {"--file", path, "--empty", "clients", "--zelvan-database", "z", "--mirova-database", "m"});
    EXPECT_TRUE(p.refusal.contains(QStringLiteral("linha 4"))) << p.refusal.toStdString();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\xEF\xBB\xBFruns = all\nempty = products\n");
    f.close();
    // With only one "empty" line in the file, the command line's value replaces the file's value
    // instead of adding to it, so only clients remain.
    p = console::parseRun(
        {"--file", path, "--empty", "clients", "--zelvan-database", "z", "--mirova-database", "m"});
    EXPECT_TRUE(p.refusal.isEmpty()) << p.refusal.toStdString();
    EXPECT_EQ(p.plan.migration.emptied, QVector<actions::Step>{actions::Step::Clients});
}

// The exit statuses of a refused option, a missing file, a refused setting and a failure.
TEST(ScriptedRun, EachRefusalAndFailureHasItsExitStatusAndSentence) {
    // A refused option and an unreadable migration file both exit with status 2, and the missing
    // file prints nothing on stdout.
    Ran r = run({QStringLiteral("--runs"), QStringLiteral("everything")});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("\"everything\" não é uma ação")))
        << r.err.toStdString();
    r = run({QStringLiteral("--file"), QStringLiteral("/nonexistent/migracao.txt")});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("/nonexistent/migracao.txt"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    // A plain QProcess is used so that a non-numeric MIROVA_PORT can be set. The run must exit
    // with status 2 and name the variable on stderr.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIROVA_PORT"), QStringLiteral("porta"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(IC_PROGRAM), QStringList{QStringLiteral("run"), QStringLiteral("--runs"),
                                                    QStringLiteral("sections")} +
                                            sides(QStringLiteral("caixa"), QStringLiteral("loja")));
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(
        QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("MIROVA_PORT")));

    // A destination database that does not exist is a failure rather than a refusal, so the status
    // is 1, and the database's name is reported.
    const QString source = testenv::freshSourceDatabase(QStringLiteral("exits"));
    r = run(QStringList{QStringLiteral("--runs"), QStringLiteral("sections")} +
            sides(source, QStringLiteral("t_no_such_database")));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("t_no_such_database"))) << r.err.toStdString();

    // A row the destination refuses: the run, the row and the key with the server's reason; the
    // runs after it do not start.
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("exits"));
    // Narrowing the column to two characters makes the destination refuse a source section that is
    // longer. The expected text places this at row 1 of 9, key '1'.
    testenv::destExec(destination, QStringLiteral("alter table cadsecao modify secao varchar(2)"));
    r = run(QStringList{QStringLiteral("--runs"), QStringLiteral("sections,clients")} +
            sides(source, destination));
    EXPECT_EQ(r.code, 1);
    // The error's sentence: the column and the connection, the row and key, what to do; the
    // server's own text stays out of it.
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("ImportaCaldrin: IMPORTAR SEÇÃO: A coluna 'secao' de Mirova (")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("na linha 1/9, chave '1'")) &&
                !r.err.contains(QStringLiteral("Data too long")))
        << r.err.toStdString();
    // stdout reports the stop, and the clients' import that follows never prints its header.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Parou com erro"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("IMPORTAR CLIENTES"))) << r.out.toStdString();
}

// The command line's batch size takes precedence over MIROVA_BATCH_SIZE (here one that would be
// refused) and the migration file's: another session sees the rows arrive a whole batch at a time.
TEST(ScriptedRun, TheCommandLinesBatchSizeWinsOverTheEnvironmentAndTheFile) {
    // The block inserts ids from 1000 while i is below 1000 + 40000, which is 40000 rows. SET TERM
    // switches the statement terminator so the block's own semicolons do not end it.
    constexpr int kRows = 40000, kBatch = 10000;
    const QString source = testenv::freshSourceDatabase(QStringLiteral("batchsize"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("batchsize"));
    testenv::sourceExec(source, QStringLiteral("SET TERM ^ ;\n"
                                               "EXECUTE BLOCK AS DECLARE i INTEGER = 1000; "
                                               "BEGIN WHILE (i < %1) DO BEGIN "
                                               "INSERT INTO grupos VALUES (:i, 'Linha ' || :i); "
                                               "i = i + 1; END END^\n"
                                               "SET TERM ; ^\n")
                                    .arg(1000 + kRows));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("m.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file asks for batches of 3 and the environment asks for 0. Either one taking effect
    // would show up as refused options or as counts that are not multiples of 10000. "empty =
    // sections" makes the count start from zero.
    f.write("runs = sections\nempty = sections\nbatch-size = 3\n");
    f.close();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIROVA_BATCH_SIZE"), QStringLiteral("0"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(IC_PROGRAM),
            QStringList{QStringLiteral("run"), QStringLiteral("--file"), path,
                        QStringLiteral("--batch-size"), QString::number(kBatch)} +
                sides(source, destination));
    ASSERT_TRUE(p.waitForStarted(10000));
    const QString count = QStringLiteral("select count(*) from cadsecao");
    QList<int> seen;
    while (!p.waitForFinished(10)) seen << testenv::destRows(destination, count)[0][0].toInt();
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const int all = testenv::destRows(destination, count)[0][0].toInt();
    EXPECT_GT(all, kRows);
    bool between = false;
    // Every count seen must be a whole number of batches or the final total, as in 0, 10000,
    // 20000. A count such as 30003 would fail. `between` requires at least one partial count, so
    // the check cannot pass without any partial count having been seen.
    for (const int n : seen) {
        EXPECT_TRUE(n % kBatch == 0 || n == all) << n;
        between = between || (n > 0 && n < all);
    }
    EXPECT_TRUE(between) << "the run ended before another session saw part of it";
}

// A signal's number and its name. The name appears in the expected message and in the names of the
// databases.
struct Stop {
    int signo;
    const char* name;
};

// Lets gtest print a parameter by its name instead of by its bytes.
void PrintTo(const Stop& s, std::ostream* os) {
    *os << s.name;
}

class ScriptedStop : public ::testing::TestWithParam<Stop> {};

// SIGTERM (or Ctrl+C) in the middle of an import: the run stops between two rows, the program
// exits 143 (130) with its line on stderr, and every row written is whole.
TEST_P(ScriptedStop, StopsBetweenTwoRowsWithTheSignalsStatus) {
    // 20000 added rows, so the import is still under way when the signal arrives.
    const Stop& stop = GetParam();
    constexpr int kRows = 20000;
    const QString source = testenv::freshSourceDatabase(QLatin1String(stop.name));
    const QString destination = testenv::freshDestinationDatabase(QLatin1String(stop.name));
    testenv::sourceExec(source, QStringLiteral("SET TERM ^ ;\n"
                                               "EXECUTE BLOCK AS DECLARE i INTEGER = 1000; "
                                               "BEGIN WHILE (i < %1) DO BEGIN "
                                               "INSERT INTO grupos VALUES (:i, 'Linha ' || :i); "
                                               "i = i + 1; END END^\n"
                                               "SET TERM ; ^\n")
                                    .arg(1000 + kRows));
    const QString written = QStringLiteral("select codsecao, secao from cadsecao order by 1");
    Program program(QStringList{QStringLiteral("--runs"), QStringLiteral("sections,clients")} +
                    sides(source, destination));
    QElapsedTimer t;
    t.start();
    // Waits until at least 100 sections are written, 60 seconds pass, or the process ends. The
    // next assertion requires that it is still running, because a signal after the end would test
    // nothing.
    while (testenv::destRows(destination, written).size() < 100 && t.elapsed() < 60000 &&
           program.process.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_EQ(program.process.state(), QProcess::Running);
    // The expected status is 128 plus the signal: SIGTERM (15) gives 143 and SIGINT (2) gives 130.
    // This requires the program to handle the signal and then exit normally.
    ASSERT_EQ(::kill(pid_t(program.process.processId()), stop.signo), 0);
    const Ran r = program.wait();
    EXPECT_EQ(r.code, 128 + stop.signo) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("encerrado por %1; a importação em andamento "
                                              "parou entre duas linhas")
                                   .arg(QLatin1String(stop.name))))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Interrompida entre duas linhas")))
        << r.out.toStdString();
    const QList<QStringList> rows = testenv::destRows(destination, written);
    // Fewer rows than were added shows that the signal cut the import short.
    EXPECT_LT(rows.size(), kRows) << "the run ended before the signal";
    for (const QStringList& row : rows) {
        // Only the codes added by the block, 1000 and above, have a known text, "Linha " followed
        // by the code. A partly written row would fail this check.
        if (row[0].toInt() >= 1000) {
            EXPECT_EQ(row[1], QStringLiteral("Linha ") + row[0]);
        }
    }
    // The clients' run never started.
    EXPECT_TRUE(
        testenv::destRows(destination, QStringLiteral("select * from cadcliente")).isEmpty());
}

// Runs the test once per signal, and uses the signal's name as the test's suffix.
INSTANTIATE_TEST_SUITE_P(Signals, ScriptedStop,
                         ::testing::Values(Stop{SIGTERM, "SIGTERM"}, Stop{SIGINT, "SIGINT"}),
                         [](const auto& info) { return std::string(info.param.name); });

// value(0) on an empty result gives an empty default instead of indexing out of range, so a query
// with no rows yields 0.
qint64 count(const QString& database, const char* table) {
    return testenv::destRows(database, QStringLiteral("select count(*) from %1").arg(table))
        .value(0)
        .value(0)
        .toLongLong();
}

// Returns the first object in "runs" whose "action" equals the name. An empty object is returned
// when none matches, so later value() calls give 0 or undefined and the expectations fail instead
// of crashing.
QJsonObject runNamed(const QJsonDocument& doc, const char* name) {
    for (const QJsonValue& v : doc.object().value(QStringLiteral("runs")).toArray())
        if (v.toObject().value(QStringLiteral("action")).toString() == QLatin1String(name))
            return v.toObject();
    return {};
}

// --json prints one document whose counts are what the destination gained; a trial's document
// counts the same while the destination keeps its rows.
TEST(ScriptedRun, JsonCountsAreTheDestinationsChangesAndATrialWritesNothing) {
    const QString source = testenv::freshSourceDatabase(QStringLiteral("json"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("json"));
    const QStringList args =
        QStringList{QStringLiteral("--runs"), QStringLiteral("sections,suppliers,products,stock"),
                    QStringLiteral("--json")} +
        sides(source, destination);

    // The trial runs first, while the destination is still empty. Each table must stay at zero
    // rows.
    Ran r = run(args + QStringList{QStringLiteral("--trial")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonDocument trial = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    EXPECT_TRUE(trial.object().value(QStringLiteral("trial")).toBool());
    for (const char* table : kTables) EXPECT_EQ(count(destination, table), 0) << table;

    // Without a runtime folder named, and with a PDF drawn on Qt's offscreen platform: nothing
    // of Qt's on stderr, and the private folder it was given is gone at the end.
    QTemporaryDir lists, temporary;
    // One second earlier than now, so a start time truncated to whole seconds still counts as not
    // before the run.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    r = run(args + QStringList{QStringLiteral("--lists"), lists.path(), QStringLiteral("--pdf")},
            {}, [&temporary](QProcessEnvironment& env) {
                // With XDG_RUNTIME_DIR removed and TMPDIR pointed at an empty folder, the folder
                // must be empty again when the program ends, and stderr must carry no
                // QStandardPaths warning.
                env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
                env.insert(QStringLiteral("TMPDIR"), temporary.path());
            });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("QStandardPaths"))) << r.err.toStdString();
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
    // The first line says the version and where each side is, never a password.
    const QString startLine = r.err.section(u'\n', 0, 0);
    EXPECT_EQ(
        startLine,
        QStringLiteral("ImportaCaldrin %1: de Zelvan (servidor localhost, porta %2, banco %3) "
                       "para Mirova (servidor localhost, porta %4, banco %5)")
            .arg(QStringLiteral(IC_VERSION))
            .arg(db::zelvanSettings().port)
            .arg(source)
            .arg(db::mirovaSettings().port)
            .arg(destination));
    EXPECT_FALSE(r.err.contains(db::zelvanSettings().password));
    const QJsonDocument real = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    EXPECT_EQ(real.object().value(QStringLiteral("exit_status")).toInt(), 0);
    EXPECT_EQ(real.object().value(QStringLiteral("version")).toString(),
              QStringLiteral(IC_VERSION));
    EXPECT_EQ(real.object().value(QStringLiteral("zelvan")).toObject(),
              (QJsonObject{{QStringLiteral("server"), QStringLiteral("localhost")},
                           {QStringLiteral("port"), db::zelvanSettings().port},
                           {QStringLiteral("database"), source}}));
    EXPECT_EQ(real.object().value(QStringLiteral("mirova")).toObject(),
              (QJsonObject{{QStringLiteral("server"), QStringLiteral("localhost")},
                           {QStringLiteral("port"), db::mirovaSettings().port},
                           {QStringLiteral("database"), destination}}));
    EXPECT_FALSE(r.out.contains(db::zelvanSettings().password));
    // The times in ISO 8601 with the offset, in order, around the run.
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"));
    const QString started = real.object().value(QStringLiteral("started_at")).toString();
    const QString ended = real.object().value(QStringLiteral("ended_at")).toString();
    EXPECT_TRUE(iso.match(started).hasMatch()) << started.toStdString();
    EXPECT_TRUE(iso.match(ended).hasMatch()) << ended.toStdString();
    const QDateTime startedAt = QDateTime::fromString(started, Qt::ISODate);
    const QDateTime endedAt = QDateTime::fromString(ended, Qt::ISODate);
    // Checks that the times are in order: before the run, the start, the end, then now plus a
    // second of slack.
    EXPECT_LE(before, startedAt);
    EXPECT_LE(startedAt, endedAt);
    EXPECT_LE(endedAt, QDateTime::currentDateTime().addSecs(1));
    EXPECT_EQ(real.object().value(QStringLiteral("runs")).toArray().size(), 4);
    const std::pair<const char*, const char*> imports[] = {
        {"sections", "cadsecao"}, {"suppliers", "cadfornec"}, {"products", "cadprod"}};
    for (const auto& [action, table] : imports) {
        const QJsonObject o = runNamed(real, action);
        SCOPED_TRACE(action);
        EXPECT_TRUE(o.value(QStringLiteral("ended")).toBool());
        // The destination was empty before this run, so the rows inserted plus those stored again
        // must equal the table's count.
        EXPECT_EQ(o.value(QStringLiteral("inserted")).toInteger() +
                      o.value(QStringLiteral("stored_again")).toInteger(),
                  count(destination, table));
        EXPECT_GT(o.value(QStringLiteral("read")).toInteger(), 0);
        // The trial counted what the real run then did.
        const QJsonObject t = runNamed(trial, action);
        // QJsonValue comparison means a field missing from both documents still compares equal.
        for (const char* n : {"read", "inserted", "updated", "stored_again", "cities_filled"})
            EXPECT_EQ(t.value(QLatin1String(n)), o.value(QLatin1String(n))) << n;
    }
    // The suppliers' filled cities must equal the supplier rows whose city is neither null nor
    // empty.
    EXPECT_EQ(runNamed(real, "suppliers").value(QStringLiteral("cities_filled")).toInteger(),
              count(destination, "cadfornec") -
                  testenv::destRows(destination,
                                    QStringLiteral("select count(*) from cadfornec where cidade "
                                                   "is null or cidade = ''"))
                      .value(0)
                      .value(0)
                      .toLongLong());
    // The stock comparison's list: its header and one line per difference listed, and its
    // listing as a PDF.
    const QStringList list =
        readAll(lists.filePath(QStringLiteral("stock.tsv"))).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(list.isEmpty());
    EXPECT_TRUE(list[0].startsWith(QStringLiteral("CÓDIGO\tDESCRIÇÃO\t"))) << list[0].toStdString();
    EXPECT_EQ(list.size() - 1, runNamed(real, "stock").value(QStringLiteral("listed")).toInteger());
    // A PDF file begins with the "%PDF" marker.
    EXPECT_TRUE(readAll(lists.filePath(QStringLiteral("stock.pdf"))).startsWith(u"%PDF"));
    // The number of dates filled must equal the products that have a last-sale date.
    EXPECT_EQ(runNamed(real, "stock").value(QStringLiteral("dates_filled")).toInteger(),
              testenv::destRows(destination, QStringLiteral("select count(*) from cadprod where "
                                                            "dtultvenda is not null"))
                  .value(0)
                  .value(0)
                  .toLongLong());
}

}  // namespace
