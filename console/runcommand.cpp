#include "console/runcommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "actions/perform.h"
#include "actions/programend.h"
#include "actions/stopsignals.h"
#include "actions/workbench.h"
#include "console/listfile.h"
#include "console/placedfile.h"
#include "console/summaryjson.h"
#include "console/terminalprogress.h"
#include "console/waitline.h"
#include "platform/db/connections.h"
#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "run/journal.h"
#include "run/runstop.h"
#include "run/trialcopies.h"
#include "translations/catalogue.h"

namespace console {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(console::RunCommand)
};

const QString kFile = QStringLiteral("file");
const QString kLists = QStringLiteral("lists");
const QString kPdf = QStringLiteral("pdf");
const QString kJson = QStringLiteral("json");
const QString kTrial = QStringLiteral("trial");
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");

QString refusedLine(const QString& sentence) {
    //: ImportaCaldrin run: %1 (veja ImportaCaldrin --help)
    return Text::tr("ImportaCaldrin run: %1 (see ImportaCaldrin --help)").arg(sentence) + u'\n';
}

// The options that take no value; every other one takes one.
const QStringList& flags() {
    static const QStringList names{kPdf, kJson, kTrial, kHelp, kVersion};
    return names;
}

// An option the parser did not know, as the command line wrote it: "--bogus", or the whole word
// a single hyphen began ("-platform", which the parser reads as -p -l -a ...).
QString written(const QString& name, const QStringList& args) {
    if (name.size() > 1) return QStringLiteral("--") + name;
    for (const QString& a : args)
        if (a.startsWith(u'-') && !a.startsWith(QLatin1String("--")) && a.contains(name)) return a;
    return QStringLiteral("-") + name;
}

// Why QCommandLineParser refused the arguments, in our own words: an option not known (one that
// names a password gets the sentence that says where a password goes), a flag given a value, or
// a value missing at the end.
QString parseRefusal(const QCommandLineParser& parser, const QStringList& args) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& name = unknown.first();
        if (name.contains(QLatin1String("password"))) {
            try {
                actions::Migration ignored;
                actions::setSetting(ignored, name, {});
            } catch (const actions::MigrationError& e) {
                return e.message();
            }
        }
        //: opção não reconhecida: %1
        return Text::tr("option not recognised: %1").arg(written(name, args));
    }
    for (const QString& a : args) {
        if (!a.startsWith(QLatin1String("--")) || !a.contains(u'=')) continue;
        const QString name = a.mid(2).section(u'=', 0, 0);
        if (flags().contains(name))
            //: --%1 não leva valor
            return Text::tr("--%1 takes no value").arg(name);
    }
    if (!args.isEmpty() && args.last().startsWith(u'-'))
        //: falta o valor de %1
        return Text::tr("the value of %1 is missing").arg(args.last());
    return parser.errorText();
}

// The databases must be named: the window's start values are a demo's, not a shop's.
QString missingDatabases(const actions::Migration& m) {
    const bool source = m.source.database.trimmed().isEmpty();
    const bool destination = m.destination.database.trimmed().isEmpty();
    if (source && destination)
        //: nenhum dos dois bancos foi nomeado: dê --zelvan-database e --mirova-database (ou zelvan-database e mirova-database no arquivo de migração)
        return Text::tr(
            "neither database is named: give --zelvan-database and --mirova-database "
            "(or zelvan-database and mirova-database in the migration file)");
    if (source)
        //: o banco do Zelvan não foi nomeado: dê --zelvan-database (ou zelvan-database no arquivo de migração)
        return Text::tr(
            "the Zelvan database is not named: give --zelvan-database (or "
            "zelvan-database in the migration file)");
    if (destination)
        //: o banco do Mirova não foi nomeado: dê --mirova-database (ou mirova-database no arquivo de migração)
        return Text::tr(
            "the Mirova database is not named: give --mirova-database (or "
            "mirova-database in the migration file)");
    return {};
}

QString listPath(const QString& folder, actions::Step step, const char* suffix) {
    return QDir(folder).filePath(actions::stepName(step) + QLatin1String(suffix));
}

// The lists' folder takes files (checked by making one, before anything runs: a read-only file
// system is met here, not after the imports before a comparison have written), and no list would
// be written through a link or over something that is not a file.
QString listsRefusal(const Plan& plan) {
    if (plan.lists.isEmpty()) return {};
    QString refusal = folderRefusal(plan.lists);
    for (const actions::Step step : plan.migration.runs) {
        if (!refusal.isEmpty()) break;
        if (actions::isImport(step)) continue;
        refusal = placeRefusal(listPath(plan.lists, step, ".tsv"));
        if (refusal.isEmpty() && plan.pdf)
            refusal = placeRefusal(listPath(plan.lists, step, ".pdf"));
    }
    return refusal.isEmpty() ? QString() : QStringLiteral("--lists: ") + refusal;
}

}  // namespace

Parsed parseRun(const QStringList& args) {
    Parsed p;
    // Help asked for anywhere is given, whatever else the line holds.
    for (const QString& a : args) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            p.ask = Ask::Help;
            return p;
        }
    }
    QCommandLineParser parser;
    for (const QString& name : flags())
        parser.addOption(name == kHelp ? QCommandLineOption(QStringList{QStringLiteral("h"), kHelp})
                                       : QCommandLineOption(name));
    for (const QString& name : QStringList{kFile, kLists} + actions::settingNames())
        if (!flags().contains(name)) parser.addOption(QCommandLineOption(name, {}, name));
    // The first argument is the program's name for the parser.
    if (!parser.parse(QStringList{QStringLiteral("run")} + args)) {
        p.refusal = parseRefusal(parser, args);
        return p;
    }
    if (!parser.positionalArguments().isEmpty()) {
        //: argumento não reconhecido: %1
        p.refusal =
            Text::tr("argument not recognised: %1").arg(parser.positionalArguments().first());
        return p;
    }
    if (parser.isSet(kVersion)) {
        p.ask = Ask::Version;
        return p;
    }
    for (const QString& name : parser.optionNames()) {
        if (!flags().contains(name) && parser.values(name).size() > 1) {
            //: --%1 aparece mais de uma vez; dê cada opção uma vez só
            p.refusal = Text::tr("--%1 is given more than once; give each option once").arg(name);
            return p;
        }
    }
    try {
        // The file first, so the command line's options are laid over it.
        if (parser.isSet(kFile)) p.plan.migration = actions::readMigration(parser.value(kFile));
        for (const QString& name : actions::settingNames()) {
            if (!parser.isSet(name)) continue;
            if (name == kTrial)
                p.plan.migration.trial = true;
            else
                actions::setSetting(p.plan.migration, name, parser.value(name));
        }
        actions::check(p.plan.migration);
    } catch (const actions::MigrationError& e) {
        p.refusal = e.message();
        return p;
    }
    p.plan.lists = parser.value(kLists);
    p.plan.pdf = parser.isSet(kPdf);
    p.plan.json = parser.isSet(kJson);
    if (p.refusal = missingDatabases(p.plan.migration); !p.refusal.isEmpty()) return p;
    if (p.plan.pdf && p.plan.lists.isEmpty()) {
        //: --pdf grava as listagens ao lado das listas: diga a pasta com --lists
        p.refusal = Text::tr(
            "--pdf writes the listings beside the lists: name the folder with "
            "--lists");
        return p;
    }
    p.refusal = listsRefusal(p.plan);
    return p;
}

namespace {

// The choices of a scripted run: its tables emptied as the plan says, nothing asked (the
// command is the answer).
class PlannedChoices : public imp::Choices {
  public:
    PlannedChoices(bool clear, bool trial) : clear_(clear), trial_(trial) {}
    bool confirm(const imp::Question&) override { return true; }
    bool clearTicked() const override { return clear_; }
    void untickClear() override {}
    bool trial() const override { return trial_; }

  private:
    bool clear_;
    bool trial_;
};

void say(std::FILE* f, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), f);
    std::fflush(f);
}

// Standard output, where the summaries go: whether everything written there arrived (a full disk
// or /dev/full takes the bytes into the buffer and fails as they are flushed).
class Summaries {
  public:
    explicit Summaries(std::FILE* out) : out_(out) {}
    void write(const QByteArray& bytes) {
        if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out_) != size_t(bytes.size()) ||
            std::fflush(out_) != 0)
            fail(errno);
    }
    void write(const QString& text) { write(text.toLocal8Bit()); }
    // The first failure's reason; empty when all arrived.
    QString problem() {
        if (problem_.isEmpty() && std::ferror(out_)) fail(EIO);
        return problem_;
    }

  private:
    void fail(int error) {
        if (problem_.isEmpty()) problem_ = QString::fromLocal8Bit(std::strerror(error));
    }
    std::FILE* out_;
    QString problem_;
};

// "ImportaCaldrin: IMPORTAR CLIENTES: <the error's sentence, with its row and key>".
QString errorLine(const QString& action, const QString& message) {
    return QStringLiteral("ImportaCaldrin: ") +
           (action.isEmpty() ? QString() : action + QStringLiteral(": ")) + message + u'\n';
}

// A run's summary under its caption; where the journal is, is said once at the end.
QString summaryText(run::Summary s) {
    s.journalPath.clear();
    return s.info.action + QStringLiteral(": ") + s.text() + u'\n';
}

SidePlace place(const db::Connection& c) {
    return {c.profile().server, c.profile().port, c.profile().database};
}

// The first line: which program, from where to where (never a password), and a trial said so.
QString startLine(const SidePlace& zelvan, const SidePlace& mirova, bool trial) {
    //: ImportaCaldrin %1: de Zelvan (servidor %2, porta %3, banco %4) para Mirova (servidor %5, porta %6, banco %7)
    QString line =
        Text::tr(
            "ImportaCaldrin %1: from Zelvan (server %2, port %3, database %4) to "
            "Mirova (server %5, port %6, database %7)")
            .arg(QStringLiteral(IC_VERSION), zelvan.server, QString::number(zelvan.port),
                 zelvan.database, mirova.server, QString::number(mirova.port), mirova.database);
    if (trial)
        //: ; simulação: em cópias das tabelas, descartadas no fim
        line += Text::tr("; a trial: on copies of the tables, dropped at the end");
    return line + u'\n';
}

// "Zelvan (servidor caixa, porta 3050)", for a wait told in a log.
QString serverOf(const actions::Workbench& bench, const QString& connection) {
    const db::Connection* c = bench.findConnection(connection);
    if (!c) return connection;
    //: %1 (servidor %2, porta %3)
    return Text::tr("%1 (server %2, port %3)")
        .arg(connection, c->profile().server, QString::number(c->profile().port));
}

// The products' order names a column of the source table: looked up before the first run, so a
// typing error is refused before anything is written instead of stopping the product run.
QString productOrderRefusal(const actions::Workbench& bench, const QString& order) {
    const QString table = actions::Workbench::sourceTable(actions::Source::Products);
    db::Query columns(QStringLiteral("qryProd"), bench.source(),
                      QStringLiteral("select * from %1 where 1 = 0").arg(table));
    columns.Open();
    const QString column = order.section(u' ', 0, 0);
    if (columns.findColumn(column) >= 0) return {};
    QStringList names;
    for (const db::Column& c : columns.columns()) names << c.name;
    //: product-order: a tabela de produtos (%1) não tem a coluna "%2"; as colunas dela são %3
    return Text::tr(
               "product-order: the products' table (%1) has no column \"%2\"; its columns "
               "are %3")
        .arg(table, column, names.join(QStringLiteral(", ")));
}

}  // namespace

int execute(const Plan& plan, std::FILE* out, std::FILE* err) {
    const QDateTime started = QDateTime::currentDateTime();
    // Every sentence points at what this door has: its options, the settings file, the
    // environment.
    const db::DoorScope door(db::Door::CommandLine);
    const actions::Migration& m = plan.migration;
    // The batch size given here takes precedence over MIROVA_BATCH_SIZE and the settings file.
    if (m.batchSize > 0)
        db::setCommandLineValue(db::Side::Mirova, QStringLiteral("batch_size"),
                                QString::number(m.batchSize));
    const QString notice = db::settingsFileNoticeOnce();
    if (!notice.isEmpty()) say(err, errorLine({}, notice));
    for (const db::SiteSettings& s : {db::zelvanSettings(), db::mirovaSettings()}) {
        if (!s.problem.isEmpty()) {
            say(err, refusedLine(s.problem));
            return kRefused;
        }
    }
    StopSignals stopSignals;
    actions::Workbench bench(db::makeZelvan(), db::makeMirova());
    const auto placeSide = [](db::Connection& c, const actions::Migration::Side& side) {
        if (!side.server.isEmpty()) c.setServer(side.server);
        if (!side.database.isEmpty()) c.setDatabase(side.database);
        // The Firebird client library puts handlers of its own in place as it attaches.
        c.afterConnect = [] { StopSignals::install(); };
    };
    placeSide(bench.source(), m.source);
    placeSide(bench.destination(), m.destination);
    if (!m.productOrder.isEmpty()) bench.setProductOrder(m.productOrder);
    CommandFacts facts{.version = QStringLiteral(IC_VERSION),
                       .startedAt = started,
                       .endedAt = {},
                       .zelvan = place(bench.source()),
                       .mirova = place(bench.destination())};
    say(err, startLine(facts.zelvan, facts.mirova, m.trial));

    const bool terminal = ::isatty(::fileno(err)) == 1;
    WaitLine waitLine(err, terminal,
                      [&bench](const QString& connection) { return serverOf(bench, connection); });
    Summaries summaries(out);
    QVector<RunOutcome> outcomes;
    int status = kEnded;
    bool runStopped = false;
    db::Activity stopped;
    try {
        bench.source().connect();
        bench.destination().connect();
        if (!m.productOrder.isEmpty()) {
            if (const QString refusal = productOrderRefusal(bench, m.productOrder);
                !refusal.isEmpty()) {
                say(err, refusedLine(refusal));
                status = kRefused;
            }
        }
        // A trial of the whole sequence: one set of copies of the tables, each action seeing what
        // those before it wrote, all of it dropped at the end.
        std::optional<run::TrialCopies> trial;
        if (status == kEnded && m.trial) trial.emplace(bench.destination());
        for (const actions::Step step : m.runs) {
            if (status != kEnded || runstop::requested()) break;
            const QString caption = actions::caption(step);
            PlannedChoices choices(m.empties(step), m.trial);
            TerminalProgress progress(caption, err, terminal);
            //: %1: telefones
            TerminalProgress phones(Text::tr("%1: phones").arg(caption), err, terminal);
            ListFile list;
            actions::Views views{.choices = &choices, .progress = &progress};
            if (trial) views.trialCopies = &*trial;
            if (step == actions::Step::Clients) views.phones = &phones;
            if (!actions::isImport(step)) views.list = &list;
            views.ended = [&](const run::Summary& s) {
                outcomes.append({step, s});
                if (!plan.json) summaries.write(summaryText(s));
            };
            try {
                actions::perform(bench, step, m.trial, views);
                if (views.list && !plan.lists.isEmpty()) {
                    list.writeTsv(listPath(plan.lists, step, ".tsv"));
                    if (plan.pdf) list.writePdf(listPath(plan.lists, step, ".pdf"));
                }
            } catch (const runstop::Stopped&) {
                runStopped = true;
                stopped = actions::activityOf(step, m.trial);
                break;
            } catch (const db::DbError& e) {
                say(err, errorLine(caption, db::sentence(e)));
                status = kFailed;
                break;
            } catch (const std::exception& e) {
                say(err, errorLine(caption, QString::fromUtf8(e.what())));
                status = kFailed;
                break;
            }
        }
    } catch (const runstop::Stopped&) {
        // A stop signal while a login (or the trial's copies) kept the command waiting.
    } catch (const db::DbError& e) {
        // Connecting, looking up the products' order, or making the trial's copies of the tables.
        // A setting the server cannot meet (a link it cannot encrypt) is refused as
        // the settings file's own are.
        say(err, errorLine({}, db::sentence(e)));
        status = e.kind() == db::ErrorKind::BadSetting ? kRefused : kFailed;
    }
    if (runstop::requested() && runstop::signal()) {
        status = 128 + runstop::signal();
        say(err, stoppedLine(runstop::signal(), runStopped, stopped));
    }
    bench.source().disconnect();
    bench.destination().disconnect();
    run::Journal* journal = run::Journal::session();
    if (journal) {
        journal->flush();
        if (journal->problemToSay()) say(err, errorLine({}, journal->problem()));
    }
    if (journal && !plan.json && !outcomes.isEmpty() && journal->problem().isEmpty())
        //: Diário: %1
        summaries.write(Text::tr("Journal: %1").arg(QDir::toNativeSeparators(journal->textPath())) +
                        u'\n');
    if (plan.json) {
        facts.endedAt = QDateTime::currentDateTime();
        summaries.write(summariesJson(facts, outcomes, status, m.trial,
                                      journal ? journal->textPath() : QString(),
                                      journal ? journal->tablePath() : QString()));
    }
    if (const QString problem = summaries.problem(); !problem.isEmpty()) {
        const QString sentence =
            //: o resumo não pôde ser gravado na saída padrão: %1
            Text::tr("the summary could not be written to standard output: %1").arg(problem);
        say(err, errorLine({}, sentence));
        if (status == kEnded) status = kFailed;
    }
    return status;
}

namespace {

// Qt looks for the user's runtime folder as a window-system platform starts (the offscreen one,
// for a PDF), and says on stderr that it made one of its own when the environment names none or
// one it cannot use. The command gives it a private folder instead, removed at the end.
class RuntimeFolder {
  public:
    RuntimeFolder() {
        const QByteArray named = qgetenv("XDG_RUNTIME_DIR");
        struct stat st {};
        if (!named.isEmpty() && ::stat(named.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
            st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700)
            return;
        folder_.emplace(QDir::tempPath() + QStringLiteral("/importacaldrin-runtime-XXXXXX"));
        if (folder_->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder_->path()));
    }
    void remove() {
        if (folder_) folder_->remove();
    }

  private:
    std::optional<QTemporaryDir> folder_;
};

}  // namespace

int runCommand(int argc, char** argv, const std::function<QString()>& help) {
    // A PDF is drawn with fonts, which take a window-system platform: the offscreen one, only then.
    bool pdf = false;
    for (int i = 2; i < argc; ++i) pdf = pdf || qstrcmp(argv[i], "--pdf") == 0;
    RuntimeFolder runtime;
    std::unique_ptr<QCoreApplication> app;
    if (pdf) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("ImportaCaldrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(IC_VERSION));
    // Numbers and dates travel as text in the operator's regional format, as in the window.
    QLocale::setDefault(QLocale::system());
    i18n::installCatalogues(*app);

    // Qt has taken its own options (-platform, ...) out of the arguments.
    const QStringList args = QCoreApplication::arguments().mid(2);
    const Parsed parsed = parseRun(args);
    if (!parsed.refusal.isEmpty()) {
        say(stderr, refusedLine(parsed.refusal));
        runtime.remove();
        return kRefused;
    }
    if (parsed.ask != Ask::Run) {
        Summaries text(stdout);
        text.write(parsed.ask == Ask::Help ? help()
                                           : QStringLiteral("ImportaCaldrin " IC_VERSION "\n"));
        runtime.remove();
        if (const QString problem = text.problem(); !problem.isEmpty()) {
            say(stderr, errorLine({}, problem));
            return kFailed;
        }
        return kEnded;
    }
    const int status = execute(parsed.plan, stdout, stderr);
    runtime.remove();
    return actions::endProgram(status);
}

}  // namespace console
