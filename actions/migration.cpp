#include "actions/migration.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

#include "platform/db/settings.h"
#include "platform/report/regularfile.h"

namespace actions {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(actions::Migration)
};

const QString kZelvanServer = QStringLiteral("zelvan-server");
const QString kZelvanDatabase = QStringLiteral("zelvan-database");
const QString kMirovaServer = QStringLiteral("mirova-server");
const QString kMirovaDatabase = QStringLiteral("mirova-database");
const QString kRuns = QStringLiteral("runs");
const QString kEmpty = QStringLiteral("empty");
const QString kProductOrder = QStringLiteral("product-order");
const QString kTrial = QStringLiteral("trial");
const QString kBatchSize = QStringLiteral("batch-size");

// A value as an error sentence quotes it: whole when short, else its start (a value of a megabyte
// would bury the sentence).
QString quoted(const QString& value) {
    constexpr int kShown = 40;
    return value.size() <= kShown ? value : value.left(kShown) + QStringLiteral("…");
}

// Digits only, as the settings file's batch_size takes them; empty gives 0 (not given).
int batchSize(const QString& name, const QString& value) {
    const QString v = value.trimmed();
    if (v.isEmpty()) return 0;
    bool ok = false;
    const int n = v.toInt(&ok);
    const bool digits =
        std::all_of(v.begin(), v.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ok || !digits || n < 1 || n > db::kMaxBatchSize) {
        //: %1: "%2" não é um número de linhas de 1 a %3 (1 grava linha a linha, cada uma efetivada sozinha).
        throw MigrationError(Text::tr("%1: \"%2\" is not a number of rows from 1 to %3 (1 writes "
                                      "row by row, each row committed on its own).")
                                 .arg(name, quoted(value))
                                 .arg(db::kMaxBatchSize));
    }
    return n;
}

QVector<Step> stepList(const QString& name, const QString& value) {
    QVector<Step> steps;
    const QStringList names =
        value.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    for (const QString& n : names) {
        if (n == QLatin1String("all")) {
            for (Step s : kSteps) steps << s;
            continue;
        }
        const std::optional<Step> s = stepNamed(n);
        if (!s) {
            QStringList known;
            for (Step k : kSteps) known << stepName(k);
            //: %1: "%2" não é uma ação; as ações são %3, ou all para todas na ordem segura de trabalho.
            throw MigrationError(Text::tr("%1: \"%2\" is not an action; the actions are %3, or "
                                          "all for every one in the safe order of work.")
                                     .arg(name, quoted(n), known.join(QStringLiteral(", "))));
        }
        steps << *s;
    }
    return steps;
}

QString stepNames(const QVector<Step>& steps) {
    QStringList names;
    for (Step s : steps) names << stepName(s);
    return names.join(QStringLiteral(", "));
}

}  // namespace

const QStringList& settingNames() {
    static const QStringList names{kZelvanServer,   kZelvanDatabase, kMirovaServer,
                                   kMirovaDatabase, kRuns,           kEmpty,
                                   kProductOrder,   kTrial,          kBatchSize};
    return names;
}

void setSetting(Migration& m, const QString& name, const QString& value) {
    if (name.contains(QLatin1String("password"))) {
        //: %1: uma senha nunca vai na linha de comando nem num arquivo de migração; ponha-a no arquivo de configurações ou em ZELVAN_PASSWORD e MIROVA_PASSWORD.
        throw MigrationError(
            Text::tr("%1: a password never goes on the command line or into a migration file; "
                     "put it in the settings file or in ZELVAN_PASSWORD and MIROVA_PASSWORD.")
                .arg(name));
    }
    if (name == kZelvanServer) {
        m.source.server = value;
    } else if (name == kZelvanDatabase) {
        m.source.database = value;
    } else if (name == kMirovaServer) {
        m.destination.server = value;
    } else if (name == kMirovaDatabase) {
        m.destination.database = value;
    } else if (name == kRuns) {
        m.runs = stepList(name, value);
    } else if (name == kEmpty) {
        m.emptied = stepList(name, value);
    } else if (name == kProductOrder) {
        // What a title click gives: one column, ascending or descending.
        static const QRegularExpression order(
            QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*( (ASC|DESC))?$"),
            QRegularExpression::CaseInsensitiveOption);
        const QString v = value.simplified();
        if (v.size() > kMaxProductOrderLength) {
            //: %1: a ordem tem %2 caracteres; uma coluna da tabela de produtos e ASC ou DESC cabem em %3.
            throw MigrationError(Text::tr("%1: the order is %2 characters long; a column of the "
                                          "products' table and ASC or DESC fit in %3.")
                                     .arg(name)
                                     .arg(v.size())
                                     .arg(kMaxProductOrderLength));
        }
        if (!v.isEmpty() && !order.match(v).hasMatch()) {
            //: %1: "%2" não é uma ordem; escreva uma coluna da tabela de produtos e, se quiser, ASC ou DESC (por exemplo "descricao DESC").
            throw MigrationError(Text::tr("%1: \"%2\" is not an order; write a column of the "
                                          "products' table and, if you like, ASC or DESC (for "
                                          "example \"descricao DESC\").")
                                     .arg(name, quoted(value)));
        }
        m.productOrder = v;
    } else if (name == kTrial) {
        const QString v = value.trimmed().toLower();
        if (v == QLatin1String("yes") || v == QLatin1String("sim")) {
            m.trial = true;
        } else if (v == QLatin1String("no") || v == QLatin1String("não") ||
                   v == QLatin1String("nao")) {
            m.trial = false;
        } else {
            //: %1: "%2" não é yes nem no.
            throw MigrationError(
                Text::tr("%1: \"%2\" is neither yes nor no.").arg(name, quoted(value)));
        }
    } else if (name == kBatchSize) {
        m.batchSize = batchSize(name, value);
    } else {
        //: "%1" não é uma configuração de migração; as configurações são %2.
        throw MigrationError(Text::tr("\"%1\" is not a migration setting; the settings are %2.")
                                 .arg(quoted(name), settingNames().join(QStringLiteral(", "))));
    }
}

void check(const Migration& m) {
    if (m.runs.isEmpty()) {
        //: Nenhuma ação a executar: diga quais com runs (por exemplo --runs all).
        throw MigrationError(
            Text::tr("No action to run: say which with runs (for example --runs all)."));
    }
    for (Step s : m.emptied) {
        if (!isImport(s) || !m.runs.contains(s)) {
            //: empty: %1 não é uma importação entre as ações a executar (%2); só a tabela de uma importação que vai ser executada pode ser esvaziada antes.
            throw MigrationError(Text::tr("empty: %1 is not an import among the actions to run "
                                          "(%2); only the table of an import that runs can be "
                                          "emptied first.")
                                     .arg(stepName(s), stepNames(m.runs)));
        }
    }
}

namespace {

// The file's bytes, or the sentence that says why they were not read. Only an ordinary file of a
// migration file's size is read: a device would be read without end and a pipe would keep the
// command waiting for a writer, so both are refused before anything is read from them.
QByteArray migrationBytes(const QString& path) {
    const report::FileRead read = report::readOrdinaryFile(path, kMaxMigrationFileBytes);
    switch (read.refusal) {
        case report::FileRefusal::None:
            return read.bytes;
        case report::FileRefusal::Unreadable:
            //: Não foi possível ler o arquivo de migração %1: %2
            throw MigrationError(Text::tr("The migration file %1 could not be read: %2")
                                     .arg(path, QString::fromLocal8Bit(std::strerror(read.error))));
        case report::FileRefusal::Folder:
            //: %1 é uma pasta, não um arquivo de migração
            throw MigrationError(Text::tr("%1 is a folder, not a migration file").arg(path));
        case report::FileRefusal::Device:
            //: %1 é um dispositivo, não um arquivo de migração; nada foi lido dele
            throw MigrationError(
                Text::tr("%1 is a device, not a migration file; nothing was read from it")
                    .arg(path));
        case report::FileRefusal::Pipe:
            //: %1 é um pipe (FIFO), não um arquivo de migração; nada foi lido dele
            throw MigrationError(
                Text::tr("%1 is a pipe (FIFO), not a migration file; nothing was read from it")
                    .arg(path));
        case report::FileRefusal::TooLarge:
            //: O arquivo de migração %1 tem mais de %2 KB; um arquivo de migração tem poucas linhas curtas, e este não foi lido
            throw MigrationError(Text::tr("The migration file %1 has more than %2 KB; a migration "
                                          "file is a few short lines, and this one was not read")
                                     .arg(path)
                                     .arg(kMaxMigrationFileBytes / 1024));
        case report::FileRefusal::NotOrdinary:
            break;
    }
    //: %1 não é um arquivo comum, e por isso não pode ser um arquivo de migração
    throw MigrationError(
        Text::tr("%1 is not an ordinary file, so it cannot be a migration file").arg(path));
}

// A line's text; throws the sentence for a byte no text holds (a NUL would cut every sentence
// that quotes the value short) or bytes that are not UTF-8.
QString lineText(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f) {
            //: a linha tem o byte 0x%1 (na posição %2), que um texto não pode ter
            throw MigrationError(
                Text::tr("the line holds the byte 0x%1 (at position %2), which text cannot hold")
                    .arg(c, 2, 16, QLatin1Char('0'))
                    .arg(i + 1));
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        //: a linha não é texto UTF-8 (salve o arquivo como UTF-8)
        throw MigrationError(Text::tr("the line is not UTF-8 text (save the file as UTF-8)"));
    }
    return text;
}

}  // namespace

Migration readMigration(const QString& path, Migration base) {
    QByteArray bytes = migrationBytes(path);
    // A mark some editors put at the start of a UTF-8 file.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QList<QByteArray> lines = bytes.split('\n');
    // Each setting's line, to refuse a second one: taking the last silently would run what the
    // technician did not read first (a second runs line, another database further down).
    QHash<QString, int> given;
    for (int i = 0; i < lines.size(); ++i) {
        try {
            const QString line = lineText(lines[i]).trimmed();
            if (line.isEmpty() || line.startsWith(u'#')) continue;
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0) {
                //: a linha não é "nome = valor"
                throw MigrationError(Text::tr("the line is not \"name = value\""));
            }
            const QString name = line.left(eq).trimmed();
            if (const auto first = given.constFind(name); first != given.constEnd()) {
                //: %1 aparece de novo (a linha %2 já o dá); cada configuração vai uma vez só
                throw MigrationError(
                    Text::tr("%1 is given again (line %2 gives it already); each setting goes "
                             "in once")
                        .arg(quoted(name))
                        .arg(*first));
            }
            given.insert(name, i + 1);
            setSetting(base, name, line.mid(eq + 1).trimmed());
        } catch (const MigrationError& e) {
            //: %1, linha %2: %3
            throw MigrationError(Text::tr("%1, line %2: %3").arg(path).arg(i + 1).arg(e.message()));
        }
    }
    return base;
}

QString migrationText(const Migration& m) {
    QString out;
    //: # Uma migração do ImportaCaldrin: ImportaCaldrin run --file ESTE_ARQUIVO a repete.
    out +=
        Text::tr("# An ImportaCaldrin migration: ImportaCaldrin run --file THIS_FILE repeats it.") +
        u'\n';
    //: # As senhas ficam no arquivo de configurações ou no ambiente, nunca aqui.
    out += Text::tr("# The passwords stay in the settings file or the environment, never here.") +
           u'\n';
    const auto line = [&out](const QString& name, const QString& value) {
        out += name + QStringLiteral(" = ") + value + u'\n';
    };
    line(kZelvanServer, m.source.server);
    line(kZelvanDatabase, m.source.database);
    line(kMirovaServer, m.destination.server);
    line(kMirovaDatabase, m.destination.database);
    line(kRuns, stepNames(m.runs));
    line(kEmpty, stepNames(m.emptied));
    line(kProductOrder, m.productOrder);
    line(kTrial, m.trial ? QStringLiteral("yes") : QStringLiteral("no"));
    if (m.batchSize == 0)
        //: # batch-size vazio: o do arquivo de configurações ou de MIROVA_BATCH_SIZE.
        out += Text::tr("# batch-size empty: the settings file's or MIROVA_BATCH_SIZE's.") + u'\n';
    line(kBatchSize, m.batchSize > 0 ? QString::number(m.batchSize) : QString());
    return out;
}

void writeMigration(const QString& path, const Migration& m) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) ||
        file.write(migrationText(m).toUtf8()) < 0 || !file.commit()) {
        //: Não foi possível gravar o arquivo de migração %1: %2
        throw MigrationError(Text::tr("The migration file %1 could not be written: %2")
                                 .arg(path, file.errorString()));
    }
}

}  // namespace actions
