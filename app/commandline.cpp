#include "app/commandline.h"

#include <QCoreApplication>
#include <QStringList>
#include <initializer_list>

#ifndef IC_VERSION
#define IC_VERSION "0"
#endif

namespace cli {

namespace {

// Qt's own command-line options (QGuiApplication and QApplication), and whether each takes the
// next argument as its value.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"qmljsdebugger", false},
};

const QtOption* qtOption(const QString& arg) {
    // Qt takes -name, --name and -name=value alike.
    QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
    name = name.section(u'=', 0, 0);
    for (const QtOption& o : kQtOptions)
        if (name == QLatin1String(o.name)) return &o;
    return nullptr;
}

// The texts of this file, in the catalogue under one context.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// The words of `text` in lines of at most `width` characters (a longer word has a line of its
// own).
QStringList wrapped(const QString& text, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return lines << line;
}

constexpr int kWidth = 79;

QString paragraph(const QString& text) {
    return wrapped(text, kWidth).join(u'\n') + u'\n';
}

// A list entry: the term, then its text from column `column` on; a term too long for its column
// puts the text on the next line.
QString entry(const QString& term, const QString& text, int column) {
    const QString indent(column, u' ');
    QString out = QStringLiteral("  ") + term;
    out += out.size() + 2 > column ? u'\n' + indent : QString(column - out.size(), u' ');
    return out + wrapped(text, kWidth - column).join(u'\n' + indent) + u'\n';
}

// The scripted migration's usage, after "Usage: ".
QString runUsage() {
    //: ImportaCaldrin run --zelvan-database BANCO --mirova-database BANCO --runs AÇÕES [opções]
    return Text::tr(
        "ImportaCaldrin run --zelvan-database DB --mirova-database DB --runs ACTIONS [options]");
}

// The scripted migration's usage after `lead` (or as many blanks as `column`), wrapped to the
// terminal's width: its further lines under its first option, so the manual page can join them.
QString runUsageLines(int column, const QString& lead) {
    const QString command = QStringLiteral("ImportaCaldrin run ");
    const QString first = lead.isEmpty() ? QString(column, u' ') : lead;
    const QString under(column + command.size(), u' ');
    // An option and its value stay on one line.
    QStringList groups;
    for (const QString& word : runUsage().mid(command.size()).split(u' ', Qt::SkipEmptyParts)) {
        if (groups.isEmpty() || word.startsWith(u'-') || word.startsWith(u'['))
            groups << word;
        else
            groups.last() += QChar(0xA0) + word;
    }
    const QStringList lines = wrapped(groups.join(u' '), kWidth - int(column + command.size()));
    QString out = first + command + lines.join(u'\n' + under) + u'\n';
    return out.replace(QChar(0xA0), u' ');
}

struct Item {
    QString term;
    QString text;
};

// An option and the name of its value, the name in the reader's language ("--runs AÇÕES").
QString valued(const char* option, const QString& value) {
    return QLatin1String(option) + u' ' + value;
}

// The names of option values.
QString actionsValue() {
    //: AÇÕES
    return Text::tr("ACTIONS");
}
QString databaseValue() {
    //: BANCO
    return Text::tr("DB");
}
QString hostValue() {
    //: SERVIDOR
    return Text::tr("HOST");
}
QString rowsValue() {
    //: LINHAS
    return Text::tr("ROWS");
}
QString orderValue() {
    //: ORDEM
    return Text::tr("ORDER");
}
QString folderValue() {
    //: PASTA
    return Text::tr("FOLDER");
}
QString fileValue() {
    //: ARQUIVO
    return Text::tr("FILE");
}
QString nameValue() {
    //: NOME
    return Text::tr("NAME");
}

QString entries(std::initializer_list<Item> items, int column) {
    QString out;
    for (const Item& i : items) out += entry(i.term, i.text, column);
    return out;
}

// Both usage lines: the window's and the scripted migration's, under it.
QString usage() {
    //: Uso: ImportaCaldrin [--help | --version] [opções do Qt]
    const QString window = Text::tr("Usage: ImportaCaldrin [--help | --version] [Qt options]");
    return window + u'\n' +
           runUsageLines(int(window.indexOf(QLatin1String("ImportaCaldrin"))), QString());
}

QString runParagraph() {
    //: ImportaCaldrin run executa as ações pedidas, na ordem dada, como os botões da janela as executam (o mesmo motor, o mesmo diário), sem tela e sem perguntar nada. Os dois bancos precisam ser nomeados, nas opções ou no arquivo de migração. O progresso vai para a saída de erros (uma linha que se renova num terminal, linhas simples num log); o resumo de cada execução, para a saída padrão. Usuários, senhas, portas, tempos de espera e página de código vêm do mesmo arquivo de configurações e das mesmas variáveis que a janela usa; uma senha nunca vai na linha de comando.
    return paragraph(Text::tr(
        "ImportaCaldrin run runs the actions asked for, in the order given, as the window's "
        "buttons run them (the same engine, the same journal), with no display and without "
        "asking anything. Both databases must be named, by the options or the migration file. "
        "Progress goes to standard error (a line renewed in place on a terminal, plain lines in "
        "a log); each run's summary to standard output. Users, passwords, ports, timeouts and "
        "the code page come from the same settings file and variables the window uses; a "
        "password never goes on the command line."));
}

QString runOptions() {
    return entries(
        {
            //: as ações, separadas por vírgulas, na ordem em que rodam: sections (seções), payment-plans (planos de pagamento), suppliers (fornecedores, com o preenchimento das cidades), clients (clientes, com a reescrita dos telefones), products (produtos), prices (comparar preços), stock (comparar estoque); all: todas, nessa ordem segura de trabalho
            {valued("--runs", actionsValue()),
             Text::tr("the actions, separated by commas, in the order they run: sections, "
                      "payment-plans, suppliers (with the city fill), clients (with the phone "
                      "rewrite), products, prices (the price comparison), stock (the stock "
                      "comparison); all: every one, in that safe order of work")},
            //: o banco do Firebird (um caminho ou um apelido que o servidor conhece); obrigatório, aqui ou no arquivo de migração
            {valued("--zelvan-database", databaseValue()),
             Text::tr("the Firebird database (a path or an alias the server knows); required, "
                      "here or in the migration file")},
            //: o servidor do Firebird (padrão localhost)
            {valued("--zelvan-server", hostValue()),
             Text::tr("the Firebird server (default localhost)")},
            //: o banco do MySQL/MariaDB; obrigatório, aqui ou no arquivo de migração
            {valued("--mirova-database", databaseValue()),
             Text::tr("the MySQL/MariaDB database; required, here or in the migration file")},
            //: o servidor do MySQL/MariaDB (padrão localhost)
            {valued("--mirova-server", hostValue()),
             Text::tr("the MySQL/MariaDB server (default localhost)")},
            //: as importações cuja tabela é esvaziada antes, como com "Limpar Banco" marcado
            {valued("--empty", actionsValue()),
             Text::tr("the imports whose table is emptied first, as with \"Limpar Banco\" ticked")},
            //: simulação: as mesmas instruções, em cópias temporárias das tabelas, só desta sessão, descartadas no fim; o resumo e o diário mostram o que seria gravado, e as tabelas ficam como estavam
            {QStringLiteral("--trial"),
             Text::tr("a trial: the same statements, on temporary copies of the tables private to "
                      "this session and dropped at the end; the summaries and the journal show "
                      "what would be written, and the tables are left as they were")},
            //: linhas gravadas por transação no MySQL/MariaDB, de 1 a 100000 (1: linha a linha, cada uma efetivada sozinha); vale mais que MIROVA_BATCH_SIZE e o arquivo de configurações
            {valued("--batch-size", rowsValue()),
             Text::tr("rows written per transaction on MySQL/MariaDB, from 1 to 100000 (1: row "
                      "by row, each row committed on its own); takes precedence over "
                      "MIROVA_BATCH_SIZE and the settings file")},
            //: a ordem dos produtos, como um clique no título da grade de produtos a dá, por exemplo "descricao DESC"; a coluna é conferida na tabela de produtos antes da primeira execução
            {valued("--product-order", orderValue()),
             Text::tr("the products' order, as a click on a title of the product grid gives it, "
                      "for example \"descricao DESC\"; the column is checked against the "
                      "products' table before the first run")},
            //: grava as listas das comparações nessa pasta, separadas por tabulações (prices.tsv, stock.tsv); a pasta precisa aceitar gravação, e um link com um desses nomes é recusado
            {valued("--lists", folderValue()),
             Text::tr("writes the comparisons' lists into that folder, tab-separated "
                      "(prices.tsv, stock.tsv); the folder must be writable, and a link by one "
                      "of those names is refused")},
            //: também a listagem de cada lista em PDF (prices.pdf, stock.pdf)
            {QStringLiteral("--pdf"),
             Text::tr("also each list's listing as a PDF (prices.pdf, stock.pdf)")},
            //: os resumos como um documento JSON na saída padrão
            {QStringLiteral("--json"),
             Text::tr("the summaries as one JSON document on standard output")},
            //: um arquivo de migração: as opções acima sem os dois hífens, uma por linha ("runs = all"), cada uma uma vez só; as opções da linha de comando valem mais; a janela grava um pelo menu de contexto da aba CONFIGURAÇÕES
            {valued("--file", fileValue()),
             Text::tr("a migration file: the options above without their two hyphens, one a "
                      "line (\"runs = all\"), each once; the command line's options take "
                      "precedence; the window saves one from the context menu of the "
                      "CONFIGURAÇÕES tab")},
        },
        26);
}

// What the scripted migration writes, and where.
QString output() {
    //: Saída:
    QString out = Text::tr("Output:") + u'\n';
    //: ImportaCaldrin run começa com uma linha na saída de erros com a versão do programa e, de cada lado, o servidor, a porta e o banco (nunca uma senha). O progresso e os erros vão para a saída de erros; o resumo de cada execução e, no fim, onde está o diário, para a saída padrão. Num log, uma espera longa por um servidor diz qual servidor e há quanto tempo.
    out += paragraph(Text::tr(
        "ImportaCaldrin run starts with a line on standard error giving the program's version "
        "and each side's server, port and database (never a password). Progress and errors go "
        "to standard error; each run's summary and, at the end, where the journal is, to "
        "standard output. In a log, a long wait for a server says which server and for how "
        "long."));
    out += u'\n';
    //: Com --json, a saída padrão tem um só documento JSON: version, started_at e ended_at (ISO 8601 com a diferença para o UTC), zelvan e mirova (server, port, database), exit_status, trial, journal (text, table) e runs, cada uma com action, caption, table, trial, read, inserted, updated, unchanged, stored_again, phones_rewritten, cities_filled, dates_filled, listed, emptied_rows, elapsed_ms, ended, stopped e error.
    out += paragraph(
        Text::tr("With --json, standard output holds one JSON document: version, started_at and "
                 "ended_at (ISO 8601 with the offset from UTC), zelvan and mirova (server, port, "
                 "database), exit_status, trial, journal (text, table) and runs, each with action, "
                 "caption, table, trial, read, inserted, updated, unchanged, stored_again, "
                 "phones_rewritten, cities_filled, dates_filled, listed, emptied_rows, elapsed_ms, "
                 "ended, stopped and error."));
    out += u'\n';
    //: Um resumo que não pode ser gravado (um disco cheio, /dev/full) é um erro, com o código de saída 1, dito na saída de erros.
    out +=
        paragraph(Text::tr("A summary that cannot be written (a full disk, /dev/full) is an "
                           "error, with exit status 1, said on standard error."));
    return out;
}

QString exitStatuses(bool window) {
    //: Código de saída:
    QString out = Text::tr("Exit status:") + u'\n';
    out += entries(
        {
            {QStringLiteral("0"),
             window ?
                    //: a janela foi fechada; ou, com run, todas as ações chegaram ao fim
                 Text::tr("the window was closed; or, with run, every action ran to its end")
                    :
                    //: todas as ações chegaram ao fim
                 Text::tr("every action ran to its end")},
            {QStringLiteral("1"),
             window
                 ?
                 //: com run: um erro parou uma ação (a frase do erro, com a execução, a linha e a chave, vai para a saída de erros), ou uma conexão falhou
                 Text::tr("with run: an error stopped an action (the error's sentence, with "
                          "the run, row and key, goes to standard error), or a connection "
                          "failed")
                 :
                 //: um erro parou uma ação (a frase do erro, com a execução, a linha e a chave, vai para a saída de erros), uma conexão falhou, ou um resumo não pôde ser gravado
                 Text::tr("an error stopped an action (the error's sentence, with the run, "
                          "row and key, goes to standard error), a connection failed, or a "
                          "summary could not be written")},
            //: um argumento, o arquivo de migração ou uma configuração foi recusado; nada foi executado
            {QStringLiteral("2"),
             Text::tr("an argument, the migration file or a setting was refused; nothing "
                      "ran")},
            //: parado por Ctrl+C (SIGINT): uma importação em andamento para entre duas linhas, qualquer janela aberta é fechada e as duas conexões são fechadas
            {QStringLiteral("130"),
             Text::tr("stopped by Ctrl+C (SIGINT): a running import stops between two "
                      "rows, any window open is closed and both connections are closed")},
            //: parado por SIGTERM, da mesma forma
            {QStringLiteral("143"), Text::tr("stopped by SIGTERM, in the same way")},
            //: parado por SIGHUP, da mesma forma
            {QStringLiteral("129"), Text::tr("stopped by SIGHUP, in the same way")},
        },
        8);
    return out;
}

}  // namespace

// The help, laid out so that the manual page can be made from it (cmake/manpage.sh): a first
// line "name - summary", the usage lines, paragraphs, then sections, each a title ending in ":"
// followed by indented entries ("  term   text") and paragraphs.
QString helpText() {
    QString out;
    //: leva os dados da loja do ponto de venda Zelvan para o Mirova
    out += QStringLiteral("ImportaCaldrin - ") +
           Text::tr("moves a shop's data from the Zelvan point of sale into Mirova") + u'\n';
    out += u'\n';
    out += usage();
    out += u'\n';
    //: Leva produtos, clientes, fornecedores, seções e planos de pagamento do banco Firebird do ponto de venda Zelvan (chamado Caldrin em algumas telas) para o banco MySQL/MariaDB do sistema de gestão Mirova, e compara os preços e os estoques dos dois. O trabalho é feito na janela, ou sem ela por ImportaCaldrin run (abaixo).
    out += paragraph(Text::tr(
        "Imports products, clients, suppliers, sections and payment plans from the Firebird "
        "database of the Zelvan point of sale (called Caldrin in some captions) into the "
        "MySQL/MariaDB database of the Mirova management system, and compares prices and stock "
        "between the two. The work is done in the window, or without one by ImportaCaldrin run "
        "(below)."));

    out += u'\n';
    //: Opções:
    out += Text::tr("Options:") + u'\n';
    out += entries(
        {
            //: mostra esta ajuda e sai
            {QStringLiteral("--help, -h"), Text::tr("show this help and exit")},
            //: mostra a versão e sai
            {QStringLiteral("--version"), Text::tr("show the version and exit")},
            //: o sistema de janelas do Qt, por exemplo xcb, offscreen ou vnc:addr=127.0.0.1:port=5900
            {valued("-platform", nameValue()),
             Text::tr("Qt's window system, for example xcb, offscreen or "
                      "vnc:addr=127.0.0.1:port=5900")},
            //: o estilo dos controles do Qt; as outras opções do Qt (-display, -geometry, -reverse...) também passam para o Qt
            {valued("-style", nameValue()),
             Text::tr("Qt's widget style; Qt's other options (-display, -geometry, "
                      "-reverse...) pass on to Qt as well")},
        },
        18);

    out += u'\n';
    //: Migração por script, sem janela:
    out += Text::tr("Scripted migration, without a window:") + u'\n';
    out += runParagraph();
    out += u'\n';
    out += runOptions();
    //: a ajuda de run só
    out += entry(QStringLiteral("run --help"), Text::tr("the help of run alone"), 26);

    out += u'\n';
    out += output();

    out += u'\n';
    //: Ambiente:
    out += Text::tr("Environment:") + u'\n';
    out += entries(
        {
            //: usuário do Firebird (padrão SYSDBA)
            {QStringLiteral("ZELVAN_USER"), Text::tr("Firebird user (default SYSDBA)")},
            //: senha do Firebird (padrão masterkey)
            {QStringLiteral("ZELVAN_PASSWORD"), Text::tr("Firebird password (default masterkey)")},
            //: porta do servidor Firebird (padrão 3050)
            {QStringLiteral("ZELVAN_PORT"), Text::tr("Firebird server port (default 3050)")},
            //: página de código do texto gravado sem conjunto de caracteres (padrão WIN1252)
            {QStringLiteral("ZELVAN_CODEPAGE"),
             Text::tr("code page of text stored without a character set (default WIN1252)")},
            //: segundos de espera para entrar no servidor Firebird (padrão 15)
            {QStringLiteral("ZELVAN_CONNECT_TIMEOUT"),
             Text::tr("seconds to wait to log in to the Firebird server (default 15)")},
            //: segundos de espera por cada resposta do servidor Firebird durante a leitura (padrão 120)
            {QStringLiteral("ZELVAN_READ_TIMEOUT"),
             Text::tr("seconds to wait for each answer from the Firebird server while "
                      "reading (default 120)")},
            //: segundos de espera por cada resposta do servidor Firebird durante a gravação (padrão 120)
            {QStringLiteral("ZELVAN_WRITE_TIMEOUT"),
             Text::tr("seconds to wait for each answer from the Firebird server "
                      "while writing (default 120)")},
            //: criptografia de rede do Firebird: required, enabled (padrão, cifra quando o servidor oferece) ou disabled
            {QStringLiteral("ZELVAN_WIRE_CRYPT"),
             Text::tr("Firebird's wire encryption: required, enabled (default, "
                      "encrypts when the server offers it) or disabled")},
            //: usuário do MySQL/MariaDB (padrão root)
            {QStringLiteral("MIROVA_USER"), Text::tr("MySQL/MariaDB user (default root)")},
            //: senha do MySQL/MariaDB (padrão vazia)
            {QStringLiteral("MIROVA_PASSWORD"), Text::tr("MySQL/MariaDB password (default empty)")},
            //: porta do servidor MySQL/MariaDB (padrão 3306)
            {QStringLiteral("MIROVA_PORT"), Text::tr("MySQL/MariaDB server port (default 3306)")},
            //: segundos de espera para entrar no servidor MySQL/MariaDB (padrão 15)
            {QStringLiteral("MIROVA_CONNECT_TIMEOUT"),
             Text::tr("seconds to wait to log in to the MySQL/MariaDB server (default 15)")},
            //: segundos de espera por cada resposta do servidor MySQL/MariaDB durante a leitura (padrão 120)
            {QStringLiteral("MIROVA_READ_TIMEOUT"),
             Text::tr("seconds to wait for each answer from the MySQL/MariaDB server "
                      "while reading (default 120)")},
            //: segundos de espera por cada resposta do servidor MySQL/MariaDB durante a gravação (padrão 120)
            {QStringLiteral("MIROVA_WRITE_TIMEOUT"),
             Text::tr("seconds to wait for each answer from the MySQL/MariaDB server "
                      "while writing (default 120)")},
            //: TLS com o MySQL/MariaDB: required (exige TLS e verifica o certificado do servidor), enabled (padrão, cifra quando o servidor oferece) ou disabled
            {QStringLiteral("MIROVA_TLS"),
             Text::tr("TLS to MySQL/MariaDB: required (requires TLS and verifies "
                      "the server's certificate), enabled (default, encrypts when "
                      "the server offers it) or disabled")},
            //: o arquivo PEM da autoridade certificadora que assina o certificado do servidor MySQL/MariaDB
            {QStringLiteral("MIROVA_TLS_CA"),
             Text::tr("the PEM file of the certificate authority that signs the "
                      "MySQL/MariaDB server's certificate")},
            //: linhas que uma importação grava por transação no MySQL/MariaDB, de 1 a 100000; 1 grava linha a linha, cada uma efetivada sozinha (padrão 1000)
            {QStringLiteral("MIROVA_BATCH_SIZE"),
             Text::tr("rows an import writes per transaction on MySQL/MariaDB, from 1 to "
                      "100000; 1 writes row by row, each row committed on its own (default "
                      "1000)")},
            //: a pasta do diário das execuções (padrão ~/.local/share/ImportaCaldrin/diario)
            {QStringLiteral("IMPORTACALDRIN_JOURNAL_DIR"),
             Text::tr("the folder of the runs' journal (default "
                      "~/.local/share/ImportaCaldrin/diario)")},
            //: "off" desliga o diário (para medições)
            {QStringLiteral("IMPORTACALDRIN_JOURNAL"),
             Text::tr("\"off\" turns the journal off (for measurements)")},
        },
        26);
    out += u'\n';
    //: As variáveis valem mais que o arquivo de configurações. Uma porta é um número de 1 a 65535; um tempo de espera, um número de segundos de 1 a 86400. Um valor fora disso é recusado ao conectar, com uma mensagem que diz qual configuração e de onde veio.
    out += paragraph(Text::tr(
        "The variables take precedence over the settings file. A port is a number from 1 to "
        "65535, a timeout a number of seconds from 1 to 86400; any other value is refused when "
        "connecting, with a message naming the setting and where it came from."));

    out += u'\n';
    //: Arquivos:
    out += Text::tr("Files:") + u'\n';
    out += entries(
        {
            //: as configurações: seções [Zelvan] e [Mirova], com as chaves user, password, port, codepage e wire_crypt (só Zelvan), tls, tls_ca e batch_size (só Mirova), connect_timeout, read_timeout e write_timeout
            {QStringLiteral("~/.config/ImportaCaldrin/ImportaCaldrin.ini"),
             Text::tr("the settings: sections [Zelvan] and [Mirova] with the keys user, "
                      "password, port, codepage and wire_crypt (Zelvan only), tls, tls_ca and "
                      "batch_size (Mirova only), connect_timeout, read_timeout and "
                      "write_timeout")},
            //: um exemplo comentado desse arquivo
            {QStringLiteral("/usr/share/doc/importacaldrin/examples/ImportaCaldrin.ini"),
             Text::tr("an example of that file, with comments")},
            //: o diário de cada sessão, em texto (.txt) e linha a linha separado por tabulações (.tsv)
            {QStringLiteral("~/.local/share/ImportaCaldrin/diario/"),
             Text::tr("each session's journal, as text (.txt) and row by row, tab-separated "
                      "(.tsv)")},
        },
        26);

    out += u'\n';
    out += exitStatuses(true);
    return out;
}

QString runHelpText() {
    QString out;
    //: uma migração por script, sem janela
    out += QStringLiteral("ImportaCaldrin run - ") +
           Text::tr("a scripted migration, without a window") + u'\n';
    out += u'\n';
    //: Uso:
    const QString lead = Text::tr("Usage:") + u' ';
    out += runUsageLines(int(lead.size()), lead);
    out += u'\n';
    out += runParagraph();
    out += u'\n';
    //: Opções:
    out += Text::tr("Options:") + u'\n';
    out += runOptions();
    out += entries(
        {
            //: mostra esta ajuda e sai
            {QStringLiteral("--help, -h"), Text::tr("show this help and exit")},
            //: mostra a versão e sai
            {QStringLiteral("--version"), Text::tr("show the version and exit")},
        },
        26);
    out += u'\n';
    out += output();
    out += u'\n';
    out += exitStatuses(false);
    out += u'\n';
    //: As variáveis de ambiente e o arquivo de configurações: ImportaCaldrin --help.
    out += paragraph(
        Text::tr("The environment variables and the settings file: ImportaCaldrin --help."));
    return out;
}

Outcome parse(int argc, const char* const* argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    // Everything after "run" is the scripted migration's, its own --help included.
    if (!args.isEmpty() && args.first() == QLatin1String("run")) return {Action::Script, {}, 0};
    for (const QString& a : args) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return {Action::Help, helpText(), 0};
        if (a == QLatin1String("--version"))
            return {Action::Version, QStringLiteral("ImportaCaldrin " IC_VERSION "\n"), 0};
    }
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const QtOption* o = a.startsWith(u'-') ? qtOption(a) : nullptr;
        if (!o) {
            return {Action::Refuse,
                    QStringLiteral("ImportaCaldrin: argumento não reconhecido: %1 (veja "
                                   "ImportaCaldrin --help)\n")
                        .arg(a),
                    2};
        }
        if (o->takesValue && !a.contains(u'=')) {
            if (i + 1 >= args.size()) {
                return {Action::Refuse,
                        QStringLiteral("ImportaCaldrin: falta o valor de %1\n").arg(a), 2};
            }
            ++i;
        }
    }
    return {};
}

}  // namespace cli
