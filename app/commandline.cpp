#include "app/commandline.h"

#include <QCoreApplication>
#include <QStringList>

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

// One sentence a line, each whole for the translator.
QString encryptionHelp() {
    const QString lines[] = {
        //: Conexões cifradas: MIROVA_TLS=required exige TLS no MariaDB e verifica o certificado
        //: do servidor (MIROVA_TLS_CA indica o arquivo PEM da autoridade certificadora).
        QCoreApplication::translate(
            "CommandLine",
            "Encrypted links: MIROVA_TLS=required requires TLS to MariaDB and verifies the "
            "server's certificate (MIROVA_TLS_CA names the certificate authority's PEM file)."),
        //: MIROVA_TLS=enabled, o padrão, cifra quando o servidor oferece; disabled nunca cifra.
        QCoreApplication::translate(
            "CommandLine",
            "MIROVA_TLS=enabled, the default, encrypts when the server offers it; disabled never "
            "does."),
        //: ZELVAN_WIRE_CRYPT=required|enabled|disabled faz o mesmo com a criptografia de rede do
        //: Firebird.
        QCoreApplication::translate(
            "CommandLine",
            "ZELVAN_WIRE_CRYPT=required|enabled|disabled does the same with "
            "Firebird's wire encryption."),
    };
    QString text;
    for (const QString& line : lines) text += line + u'\n';
    return text;
}

QString helpText() {
    return QStringLiteral(
               "Uso: ImportaCaldrin [--help | --version] [opções do Qt, por exemplo -platform "
               "vnc:addr=127.0.0.1:port=5900]\n"
               "\n"
               "Leva produtos, clientes, fornecedores, seções e planos de pagamento de um banco "
               "Firebird\n"
               "(Zelvan) para um banco MySQL/MariaDB (Mirova). Todo o trabalho é feito na janela.\n"
               "\n"
               "  --help      mostra esta ajuda e sai\n"
               "  --version   mostra a versão e sai\n"
               "\n"
               "Usuários, senhas, portas e a página de código do texto antigo vêm de\n"
               "~/.config/ImportaCaldrin/ImportaCaldrin.ini ou das variáveis ZELVAN_USER, "
               "ZELVAN_PASSWORD,\n"
               "ZELVAN_PORT, ZELVAN_CODEPAGE, MIROVA_USER, MIROVA_PASSWORD e MIROVA_PORT.\n"
               "Ctrl+C ou SIGTERM param a importação em andamento entre duas linhas e encerram o "
               "programa.\n") +
           QStringLiteral("\n") + encryptionHelp();
}

}  // namespace

Outcome parse(int argc, const char* const* argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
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
