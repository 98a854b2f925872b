// `ImportaCaldrin run` as a process of its own: what it refuses before it reads, connects or
// writes anything (a migration file that is no ordinary text file or gives a setting twice, a
// plan without both databases, an option given twice, a lists folder it cannot write or a link
// where a list goes, a products' order naming no column), and its own help. A summary that
// cannot be written ends the command with an error.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "console/placedfile.h"
#include "support/testenv.h"

namespace {

struct Ran {
    int code = -1;
    QString out;
    QString err;
    qint64 ms = 0;
};

// The program with `args`, its address space bounded (a file read without end fails at once
// instead of filling the machine), killed after `timeoutMs`; stdout to `outFile` when given.
Ran run(const QString& program, const QStringList& args, const QString& outFile = {},
        int timeoutMs = 60000) {
    QProcess p;
    p.setChildProcessModifier([] {
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    if (!outFile.isEmpty()) p.setStandardOutputFile(outFile);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    EXPECT_TRUE(p.waitForStarted(10000));
    const bool ended = p.waitForFinished(timeoutMs);
    EXPECT_TRUE(ended) << "still running after " << timeoutMs << " ms";
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError()), t.elapsed()};
}

Ran runCommand(const QStringList& args, const QString& outFile = {}) {
    return run(QStringLiteral(IC_PROGRAM), QStringList{QStringLiteral("run")} + args, outFile);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 count(const QString& database, const char* table) {
    return testenv::destRows(database, QStringLiteral("select count(*) from %1").arg(table))
        .value(0)
        .value(0)
        .toLongLong();
}

QStringList sides(const QString& source, const QString& destination) {
    return {QStringLiteral("--zelvan-database"), source, QStringLiteral("--mirova-database"),
            destination};
}

struct FileCase {
    const char* name;
    // Makes the file in `folder` and returns its path.
    std::function<QString(const QString& folder)> make;
    const char* says;
};

QString withText(const QString& folder, const QByteArray& text) {
    const QString path = folder + QStringLiteral("/migracao.txt");
    writeFile(path, text);
    return path;
}

// A migration file is read only when it is an ordinary UTF-8 text file of a migration file's
// size giving each setting once; otherwise the command ends with 2 and the reason, before
// reading anything from a device or waiting for a pipe's writer.
TEST(RunGuards, AMigrationFileIsAnOrdinaryTextFileGivingEachSettingOnce) {
    const FileCase cases[] = {
        {"a device", [](const QString&) { return QStringLiteral("/dev/zero"); },
         "/dev/zero é um dispositivo, não um arquivo de migração; nada foi lido dele"},
        {"a link to a device",
         [](const QString& folder) {
             const QString link = folder + QStringLiteral("/zero");
             QFile::link(QStringLiteral("/dev/zero"), link);
             return link;
         },
         "é um dispositivo, não um arquivo de migração"},
        {"a pipe",
         [](const QString& folder) {
             const QString fifo = folder + QStringLiteral("/fifo");
             ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
             return fifo;
         },
         "é um pipe (FIFO), não um arquivo de migração; nada foi lido dele"},
        {"a folder", [](const QString& folder) { return folder; },
         "é uma pasta, não um arquivo de migração"},
        {"100 MB",
         [](const QString& folder) {
             const QString big = folder + QStringLiteral("/grande.txt");
             QFile f(big);
             if (f.open(QIODevice::WriteOnly)) f.resize(qint64(100) << 20);
             return big;
         },
         "tem mais de 64 KB"},
        {"a NUL in a value",
         [](const QString& folder) {
             return withText(folder, QByteArray("runs = sections\nmirova-database = lo\0ja\n", 40));
         },
         "migracao.txt, linha 2: a linha tem o byte 0x00 (na posição 21), que um texto não pode "
         "ter"},
        {"Latin-1 text",
         [](const QString& folder) {
             return withText(folder, "runs = sections\nmirova-database = caf\xe9\n");
         },
         "migracao.txt, linha 2: a linha não é texto UTF-8"},
        {"runs twice",
         [](const QString& folder) {
             return withText(folder,
                             "runs = sections\nzelvan-database = a\nmirova-database = b\n"
                             "# the end\nruns = products\n");
         },
         "migracao.txt, linha 5: runs aparece de novo (a linha 1 já o dá)"},
        {"a database twice",
         [](const QString& folder) {
             return withText(folder,
                             "mirova-database = beleza\nruns = sections\nmirova-database = "
                             "outra\n");
         },
         "migracao.txt, linha 3: mirova-database aparece de novo (a linha 1 já o dá)"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const Ran r = runCommand({QStringLiteral("--file"), c.make(folder.path())});
        EXPECT_EQ(r.code, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_LT(r.ms, 10000);
    }
}

struct LineCase {
    QStringList args;
    const char* says;
};

// Refused before anything runs, each with its sentence: a plan that names a database by the
// window's start values only, an option given twice, a products' order as long as an argument
// can be.
TEST(RunGuards, BothDatabasesNamedAndEachOptionOnce) {
    QTemporaryDir folder;
    const QString onlyMirova = folder.filePath(QStringLiteral("m.txt"));
    writeFile(onlyMirova, "runs = sections\nzelvan-database =\nmirova-database = beleza\n");
    const LineCase cases[] = {
        {{"--runs", "sections"},
         "nenhum dos dois bancos foi nomeado: dê --zelvan-database e --mirova-database"},
        {{"--runs", "sections", "--zelvan-database", "x"}, "o banco do Mirova não foi nomeado"},
        {{"--runs", "sections", "--mirova-database", "y"}, "o banco do Zelvan não foi nomeado"},
        {{"--file", onlyMirova}, "o banco do Zelvan não foi nomeado"},
        {{"--runs", "all", "--runs", "sections", "--zelvan-database", "x", "--mirova-database",
          "y"},
         "--runs aparece mais de uma vez"},
        {{"--runs", "sections", "--mirova-database=x", "--mirova-database", "y"},
         "--mirova-database aparece mais de uma vez"},
        {{"--runs", "all", "--trial=yes"}, "--trial não leva valor"},
        {{"--runs", "all", "-x"}, "opção não reconhecida: -x"},
        {{"--runs", "all", "-platform", "offscreen"}, "opção não reconhecida: -platform"},
        // As long as one argument can be (a file of a megabyte is refused by its size).
        {{"--runs", "all", "--product-order", QString(100000, u'a')},
         "product-order: a ordem tem 100000 caracteres"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').left(80).toStdString());
        const Ran r = runCommand(c.args);
        EXPECT_EQ(r.code, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.left(400).toStdString();
        // One sentence, never the value of a megabyte.
        EXPECT_LT(r.err.size(), 1000);
    }
}

// `run --help` is the scripted migration's own help; the program's help names run in its usage.
TEST(RunGuards, RunHasItsOwnHelp) {
    for (const QStringList& args :
         {QStringList{"--help"}, QStringList{"-h"}, QStringList{"--runs", "sections", "--help"}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Ran r = runCommand(args);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("ImportaCaldrin run - ")))
            << r.out.toStdString();
        EXPECT_TRUE(
            r.out.contains(QStringLiteral("\nUso: ImportaCaldrin run --zelvan-database BANCO "
                                          "--mirova-database BANCO\n                        "
                                          "--runs AÇÕES [opções]\n")))
            << r.out.toStdString();
        for (const char* option : {"--runs", "--empty", "--trial", "--batch-size", "--file",
                                   "--lists", "--pdf", "--json", "--product-order", "Saída:"})
            EXPECT_TRUE(r.out.contains(QString::fromUtf8(option))) << option;
        EXPECT_FALSE(r.out.contains(QStringLiteral("Todo o trabalho é feito na janela")));
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    const Ran help = run(QStringLiteral(IC_PROGRAM), {QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    const QStringList lines = help.out.split(u'\n');
    ASSERT_GT(lines.size(), 4);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Uso: ImportaCaldrin [--help | --version]")));
    EXPECT_TRUE(
        lines[3].trimmed().startsWith(QStringLiteral("ImportaCaldrin run --zelvan-database")))
        << lines[3].toStdString();
}

// The lists' folder is checked before anything runs: a read-only file system, and a link where a
// list goes, are refused with nothing written anywhere; a list replaces an ordinary file whole.
TEST(RunGuards, TheListsFolderIsCheckedBeforeAnythingRuns) {
    const QString source = testenv::freshSourceDatabase(QStringLiteral("lists"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("lists"));
    const QStringList sectionsThenPrices =
        QStringList{QStringLiteral("--runs"), QStringLiteral("sections,prices")} +
        sides(source, destination);

    // A folder mounted read-only, in a mount namespace of the program's own.
    QTemporaryDir readOnly;
    const Ran ro = run(
        QStringLiteral("unshare"),
        QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" "
                                   "\"$0\" && exec \"$@\""),
                    readOnly.path(), QStringLiteral(IC_PROGRAM), QStringLiteral("run"),
                    QStringLiteral("--lists"), readOnly.path()} +
            sectionsThenPrices);
    EXPECT_EQ(ro.code, 2) << ro.err.toStdString();
    EXPECT_TRUE(ro.err.contains(QStringLiteral("--lists: não é possível gravar na pasta ") +
                                readOnly.path()))
        << ro.err.toStdString();
    EXPECT_TRUE(ro.err.contains(QString::fromLocal8Bit(std::strerror(EROFS))))
        << ro.err.toStdString();
    EXPECT_EQ(count(destination, "cadsecao"), 0);

    // prices.tsv a link to a file elsewhere: refused, the file it points to untouched.
    QTemporaryDir lists, elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("alvo.txt"));
    writeFile(target, "intacto\n");
    ASSERT_TRUE(QFile::link(target, lists.filePath(QStringLiteral("prices.tsv"))));
    const Ran linked =
        runCommand(QStringList{QStringLiteral("--lists"), lists.path()} + sectionsThenPrices);
    EXPECT_EQ(linked.code, 2) << linked.err.toStdString();
    EXPECT_TRUE(linked.err.contains(lists.filePath(QStringLiteral("prices.tsv")) +
                                    QStringLiteral(" é um link simbólico")))
        << linked.err.toStdString();
    EXPECT_EQ(readFile(target), QByteArray("intacto\n"));
    EXPECT_EQ(count(destination, "cadsecao"), 0);

    // An ordinary prices.tsv is replaced whole, and nothing else is left in the folder.
    QTemporaryDir plain;
    writeFile(plain.filePath(QStringLiteral("prices.tsv")), "antiga\n");
    const Ran written =
        runCommand(QStringList{QStringLiteral("--lists"), plain.path()} + sectionsThenPrices);
    ASSERT_EQ(written.code, 0) << written.err.toStdString();
    EXPECT_TRUE(readFile(plain.filePath(QStringLiteral("prices.tsv"))).startsWith("CÓDIGO\t"));
    EXPECT_EQ(QDir(plain.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("prices.tsv")});
    EXPECT_GT(count(destination, "cadsecao"), 0);
}

// A products' order naming no column of the source table is refused once both sides are
// connected, before the first run writes; the sentence lists the table's columns.
TEST(RunGuards, TheProductsOrderIsCheckedBeforeTheFirstRun) {
    const QString source = testenv::freshSourceDatabase(QStringLiteral("order"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("order"));
    const Ran r = runCommand(
        QStringList{QStringLiteral("--runs"), QStringLiteral("sections,products"),
                    QStringLiteral("--product-order"), QStringLiteral("nao_existe DESC")} +
        sides(source, destination));
    EXPECT_EQ(r.code, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("product-order: a tabela de produtos (produtoS) não tem a coluna "
                       "\"nao_existe\"; as colunas dela são ")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("DESCRICAO"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("not found"))) << r.err.toStdString();
    EXPECT_EQ(count(destination, "cadsecao"), 0);
    EXPECT_EQ(count(destination, "cadprod"), 0);
}

// Summaries that cannot be written (stdout on a full device) end a run that went well with 1,
// said on stderr; the runs themselves are done.
TEST(RunGuards, ASummaryThatCannotBeWrittenIsAnError) {
    const QString source = testenv::freshSourceDatabase(QStringLiteral("full"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("full"));
    for (const QStringList& format : {QStringList{QStringLiteral("--json")}, QStringList{}}) {
        SCOPED_TRACE(format.isEmpty() ? "text" : "json");
        const Ran r = runCommand(QStringList{QStringLiteral("--runs"), QStringLiteral("sections")} +
                                     format + sides(source, destination),
                                 QStringLiteral("/dev/full"));
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(
            QStringLiteral("ImportaCaldrin: o resumo não pôde ser gravado na saída padrão: ")))
            << r.err.toStdString();
    }
    EXPECT_GT(count(destination, "cadsecao"), 0);
}

// A list is written new beside its place and renamed into it: a link that appears there while
// it is written is refused, never followed, and the new file goes; an ordinary file is replaced
// whole and keeps its permissions, and a new one gets those the umask leaves.
TEST(RunGuards, AListIsNeverWrittenThroughALink) {
    QTemporaryDir lists, elsewhere;
    const QString place = lists.filePath(QStringLiteral("stock.tsv"));
    const QString target = elsewhere.filePath(QStringLiteral("alvo.txt"));
    writeFile(target, "intacto\n");
    const auto fill = [](const QString& newPath) {
        QFile f(newPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("nova\n") != 5)
            throw std::runtime_error("cannot write");
    };
    try {
        console::writePlaced(place, [&](const QString& newPath) {
            fill(newPath);
            QFile::link(target, place);
        });
        ADD_FAILURE() << "written through a link";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).contains(place + QStringLiteral(" é um link simbólico")))
            << e.what();
    }
    EXPECT_EQ(readFile(target), QByteArray("intacto\n"));
    EXPECT_EQ(QDir(lists.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("stock.tsv")});

    const auto mode = [&place] {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(place).constData(), &st), 0);
        return st.st_mode & 07777;
    };
    QFile::remove(place);
    console::writePlaced(place, fill);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(mode(), 0666 & ~mask);
    writeFile(place, "antiga, mais longa\n");
    ::chmod(QFile::encodeName(place).constData(), 0600);
    console::writePlaced(place, fill);
    EXPECT_EQ(readFile(place), QByteArray("nova\n"));
    EXPECT_EQ(mode(), mode_t(0600));
    EXPECT_EQ(QDir(lists.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("stock.tsv")});
}

}  // namespace
