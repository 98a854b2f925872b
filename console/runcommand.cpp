#include "console/runcommand.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <memory>

#include "actions/perform.h"
#include "actions/programend.h"
#include "actions/stopsignals.h"
#include "actions/workbench.h"
#include "console/listfile.h"
#include "console/summaryjson.h"
#include "console/terminalprogress.h"
#include "console/waitline.h"
#include "platform/db/connections.h"
#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "platform/db/settings.h"
#include "run/journal.h"
#include "run/runstop.h"
#include "run/trial.h"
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

QString refusedLine(const QString& sentence) {
    //: ImportaCaldrin run: %1 (veja ImportaCaldrin --help)
    return Text::tr("ImportaCaldrin run: %1 (see ImportaCaldrin --help)").arg(sentence) + u'\n';
}

// An option as it was written: "--runs=all" or "--runs" followed by "all".
struct Option {
    QString name;
    QString value;
    bool hasValue = false;
};

// The options in their order; an argument that is no option is refused.
QList<Option> options(const QStringList& args, QString& refusal) {
    QList<Option> out;
    static const QStringList flags{kPdf, kJson, kTrial};
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!a.startsWith(QLatin1String("--")) || a.size() < 3) {
            //: argumento não reconhecido: %1
            refusal = Text::tr("argument not recognised: %1").arg(a);
            return {};
        }
        Option o;
        o.name = a.mid(2).section(u'=', 0, 0);
        const bool known = flags.contains(o.name) || o.name == kFile || o.name == kLists ||
                           actions::settingNames().contains(o.name) ||
                           o.name.contains(QLatin1String("password"));
        if (!known) {
            //: opção não reconhecida: --%1
            refusal = Text::tr("option not recognised: --%1").arg(o.name);
            return {};
        }
        if (a.contains(u'=')) {
            o.value = a.section(u'=', 1);
            o.hasValue = true;
        } else if (!flags.contains(o.name)) {
            if (i + 1 >= args.size()) {
                //: falta o valor de %1
                refusal = Text::tr("the value of %1 is missing").arg(a);
                return {};
            }
            o.value = args[++i];
            o.hasValue = true;
        }
        out << o;
    }
    return out;
}

}  // namespace

Parsed parseRun(const QStringList& args) {
    Parsed p;
    const QList<Option> opts = options(args, p.refusal);
    if (!p.refusal.isEmpty()) return p;
    try {
        // The file first, so the command line's options are laid over it.
        for (const Option& o : opts)
            if (o.name == kFile) p.plan.migration = actions::readMigration(o.value);
        for (const Option& o : opts) {
            if (o.name == kFile) continue;
            if (o.name == kLists) {
                p.plan.lists = o.value;
            } else if (o.name == kPdf || o.name == kJson || (o.name == kTrial && !o.hasValue)) {
                if (o.hasValue) {
                    //: --%1 não leva valor
                    p.refusal = Text::tr("--%1 takes no value").arg(o.name);
                    return p;
                }
                if (o.name == kPdf) p.plan.pdf = true;
                if (o.name == kJson) p.plan.json = true;
                if (o.name == kTrial) p.plan.migration.trial = true;
            } else {
                actions::setSetting(p.plan.migration, o.name, o.value);
            }
        }
        actions::check(p.plan.migration);
    } catch (const actions::MigrationError& e) {
        p.refusal = e.message();
        return p;
    }
    if (!p.plan.lists.isEmpty() && !QFileInfo(p.plan.lists).isDir()) {
        //: --lists: a pasta %1 não existe
        p.refusal = Text::tr("--lists: the folder %1 does not exist").arg(p.plan.lists);
    } else if (p.plan.pdf && p.plan.lists.isEmpty()) {
        //: --pdf grava as listagens ao lado das listas: diga a pasta com --lists
        p.refusal = Text::tr(
            "--pdf writes the listings beside the lists: name the folder with "
            "--lists");
    }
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

QString listPath(const QString& folder, actions::Step step, const char* suffix) {
    return QDir(folder).filePath(actions::stepName(step) + QLatin1String(suffix));
}

}  // namespace

int execute(const Plan& plan, std::FILE* out, std::FILE* err) {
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
    const auto place = [](db::Connection& c, const actions::Migration::Side& side) {
        if (!side.server.isEmpty()) c.setServer(side.server);
        if (!side.database.isEmpty()) c.setDatabase(side.database);
        // The Firebird client library puts handlers of its own in place as it attaches.
        c.afterConnect = [] { StopSignals::install(); };
    };
    place(bench.source(), m.source);
    place(bench.destination(), m.destination);
    if (!m.productOrder.isEmpty()) bench.setProductOrder(m.productOrder);

    const bool terminal = ::isatty(::fileno(err)) == 1;
    WaitLine waitLine(err, terminal);
    QVector<RunOutcome> outcomes;
    int status = kEnded;
    bool runStopped = false;
    db::Activity stopped;
    try {
        bench.source().connect();
        bench.destination().connect();
        // A trial of the whole sequence: one transaction, each action seeing what those before it
        // wrote, all of it rolled back at the end.
        run::TrialTransaction trial(bench.destination(), m.trial);
        for (const actions::Step step : m.runs) {
            if (runstop::requested()) break;
            const QString caption = actions::caption(step);
            PlannedChoices choices(m.empties(step), m.trial);
            TerminalProgress progress(caption, err, terminal);
            //: %1: telefones
            TerminalProgress phones(Text::tr("%1: phones").arg(caption), err, terminal);
            ListFile list;
            actions::Views views{.choices = &choices, .progress = &progress};
            if (step == actions::Step::Clients) views.phones = &phones;
            if (!actions::isImport(step)) views.list = &list;
            views.ended = [&](const run::Summary& s) {
                outcomes.append({step, s});
                if (!plan.json) say(out, summaryText(s));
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
        // A stop signal while a login (or the trial's transaction) kept the command waiting.
    } catch (const db::DbError& e) {
        // Connecting, or opening or ending the trial's transaction. A setting the server cannot
        // meet (a link it cannot encrypt) is refused as the settings file's own are.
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
        say(out,
            Text::tr("Journal: %1").arg(QDir::toNativeSeparators(journal->textPath())) + u'\n');
    if (plan.json) {
        const QByteArray doc =
            summariesJson(outcomes, status, m.trial, journal ? journal->textPath() : QString(),
                          journal ? journal->tablePath() : QString());
        std::fwrite(doc.constData(), 1, size_t(doc.size()), out);
        std::fflush(out);
    }
    return status;
}

int runCommand(int argc, char** argv) {
    // A PDF is drawn with fonts, which take a window-system platform: the offscreen one, only then.
    bool pdf = false;
    for (int i = 2; i < argc; ++i) pdf = pdf || qstrcmp(argv[i], "--pdf") == 0;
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

    QStringList args;
    for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const Parsed parsed = parseRun(args);
    if (!parsed.refusal.isEmpty()) {
        say(stderr, refusedLine(parsed.refusal));
        return kRefused;
    }
    return actions::endProgram(execute(parsed.plan, stdout, stderr));
}

}  // namespace console
