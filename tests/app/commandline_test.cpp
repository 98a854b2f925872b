/*
 * Tests that cli::parse sorts a command line into an action, an exit code and a printed text: the
 * window runs when only Qt's own options are given, help and version print and exit with 0,
 * anything after "run" goes to the scripted migration untouched, and any other argument is refused
 * with exit code 2. The parse helper turns a list of QByteArrays into the argc/argv pair that
 * cli::parse takes. A second test checks the help text itself: every setting variable and option
 * it must name, its usage lines and its line widths.
 */
#include "app/commandline.h"

#include <gtest/gtest.h>

#include <QByteArrayList>

namespace {

// One command line and what parse must give for it; says is matched as a substring of the
// outcome's text, not the whole text.
struct Case {
    QByteArrayList args;
    cli::Action action;
    int exitCode;
    const char* says;  // part of the text printed
};

// Takes the list by value so the program name can be put in front without touching the caller's
// list; argv holds pointers into the QByteArrays of that local copy, which stay alive until
// cli::parse returns.
cli::Outcome parse(QByteArrayList args) {
    args.prepend("ImportaCaldrin");
    std::vector<const char*> argv;
    for (const QByteArray& a : args) argv.push_back(a.constData());
    return cli::parse(int(argv.size()), argv.data());
}

TEST(CommandLine, OnlyHelpVersionAndQtsOwnOptionsAreTaken) {
    const Case cases[] = {
        {{}, cli::Action::Run, 0, ""},
        {{"--version"}, cli::Action::Version, 0, "ImportaCaldrin 1."},
        {{"--help"}, cli::Action::Help, 0, "--version"},
        {{"-platform", "vnc:addr=127.0.0.1:port=5901"}, cli::Action::Run, 0, ""},
        {{"--platform=offscreen", "-style", "Fusion", "-reverse"}, cli::Action::Run, 0, ""},
        {{"-platform", "offscreen", "--help"}, cli::Action::Help, 0, "ImportaCaldrin [--help"},
        // Everything after run is the scripted migration's, its own help included.
        {{"run", "--help"}, cli::Action::Script, 0, ""},
        {{"run", "--version"}, cli::Action::Script, 0, ""},
        {{"--tour"}, cli::Action::Refuse, 2, "argumento não reconhecido: --tour"},
        {{"CAIXA.fdb"}, cli::Action::Refuse, 2, "argumento não reconhecido: CAIXA.fdb"},
        {{"-platform"}, cli::Action::Refuse, 2, "falta o valor de -platform"},
    };
    // SCOPED_TRACE prints the joined arguments with any failure, so a failing case shows which
    // command line it was.
    for (const Case& c : cases) {
        const cli::Outcome o = parse(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(o.action, c.action);
        EXPECT_EQ(o.exitCode, c.exitCode);
        EXPECT_TRUE(o.text.contains(QString::fromUtf8(c.says))) << o.text.toStdString();
    }
}

// The help lists every variable the settings are read from (the manual page is made from it).
TEST(CommandLine, HelpNamesEveryOptionAndVariable) {
    const QString help = parse({"--help"}).text;
    // Each side's six settings must appear as an indented entry with a trailing space, e.g. "
    // ZELVAN_PORT ", so a name merely inside a sentence does not count.
    for (const char* side : {"ZELVAN", "MIROVA"})
        for (const char* setting :
             {"USER", "PASSWORD", "PORT", "CONNECT_TIMEOUT", "READ_TIMEOUT", "WRITE_TIMEOUT"})
            EXPECT_TRUE(help.contains(QStringLiteral("  %1_%2 ").arg(side, setting)))
                << side << "_" << setting;
    for (const char* term :
         {"  ZELVAN_CODEPAGE ", "  --help, -h ", "  --version ", "  -platform NOME ",
          "ImportaCaldrin.ini", "  --runs AÇÕES ", "  --zelvan-database BANCO",
          "  --mirova-database BANCO", "  --file ARQUIVO ", "  --json ", "Saída:"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(term))) << term;
    // Both usages, the scripted migration's under the window's.
    const QStringList lines = help.split(u'\n');
    // Checked before lines[2] to lines[4] are read, so a short help fails here instead of indexing
    // past the list.
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines[2], QStringLiteral("Uso: ImportaCaldrin [--help | --version] [opções do Qt]"));
    EXPECT_EQ(
        lines[3],
        QStringLiteral("     ImportaCaldrin run --zelvan-database BANCO --mirova-database BANCO"));
    EXPECT_EQ(lines[4], QStringLiteral("                        --runs AÇÕES [opções]"));
    EXPECT_FALSE(help.contains(QStringLiteral("Todo o trabalho é feito na janela")));
    // Laid out for a terminal (and for the manual page made from it).
    for (const QString& line : help.split(u'\n')) {
        // A line holding a documentation path is exempt from the 79-character limit; every other
        // line must fit it.
        if (line.contains(QLatin1String("/usr/share/doc/"))) continue;  // a path is not cut
        EXPECT_LE(line.size(), 79) << line.toStdString();
    }
}

}  // namespace
