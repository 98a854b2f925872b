// The runs through the real window, the way an operator lives them: the window on an X server
// (Xvfb at 1280x1024, started here unless IC_BENCH_DISPLAY names a running one), connected to the
// bench databases with its own connect buttons, the run's tab showing (its grid following the run)
// or the "CONFIGURAÇÕES" tab, then a click on the run's button; alternated with the bare loops of
// bareloops.h doing the same look-up and autocommitted write per row.
//   sections          "IMPORTAR SEÇÃO", "Limpar Banco" ticked: every row inserted
//   sections-updated  unticked, on a table that holds every row: every row updated
//   clients           "IMPORTAR CLIENTES" and its phone pass, ticked
//   clients-updated   the same, unticked, on a table that holds every client
//   phones            the phone pass alone (the window's labels and gauge), on imported clients
//   products          "IMPORTAR PRODUTOS", ticked
// Unlike import_bench's offscreen figures, every paint here goes to a real display server, each
// scroll bar move of a grid may ask it where the pointer is, and the grids are part of the run.
// Rows per run: IC_BENCH_ROWS (default 5000; the bench database holds 50,000 sections and
// clients, 100,000 products); alternations: IC_BENCH_RUNS (default 5).
// With IC_BENCH_JOURNAL=1 each case runs instead with the session's journal kept (as the
// operator runs it) against the same run with IMPORTACALDRIN_JOURNAL=off, grid showing, and its
// peak memory at a tenth of the rows and at all of them.
// Usage: window_bench [case ...]   (all when none named)

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include "app/mainwindow.h"
#include "app/runviews.h"
#include "bareloops.h"
#include "benchprogram.h"
#include "benchutil.h"
#include "import/phonepass.h"
#include "platform/db/query.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"
#include "testbed/mariadb.h"
#include "testbed/xserver.h"

namespace {

using bench::fail;

constexpr int kDefaultRows = 5000;
const char* const kSeed = "ic_bench_seed";

// The products reach 100,000 rows, the other cases 50,000.
int rowsPerRun(const QString& caseName) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("IC_BENCH_ROWS", &ok);
    const int most =
        caseName == QLatin1String("products") ? bench::kProductRows : bench::kSectionRows;
    return ok && n > 0 ? std::min(n, most) : kDefaultRows;
}

// What each case runs and where its window shows it.
struct Case {
    const char* name;
    const char* table;     // the destination table it writes
    bool clear;            // "Limpar Banco" ticked
    const char* seedFrom;  // the bare child whose result every run starts from; null: empty
};

const Case kCases[] = {
    {"sections", "cadsecao", true, nullptr},
    {"sections-updated", "cadsecao", false, "sections"},
    {"clients", "cadcliente", true, nullptr},
    {"clients-updated", "cadcliente", false, "clients"},
    {"phones", "cadcliente", false, "clients-without-phones"},
    {"products", "cadprod", true, nullptr},
};

const Case& findCase(const QString& name) {
    for (const Case& c : kCases)
        if (name == QLatin1String(c.name)) return c;
    fail(QStringLiteral("unknown case ") + name);
}

// ------------------------------------------------------------------ the window's side

void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

QStringList shownErrors() {
    QStringList out;
    for (const ui::ShownBox& b : ui::MsgBox::shown())
        if (b.kind == ui::BoxKind::Error || b.kind == ui::BoxKind::Warning) out << b.text;
    return out;
}

QString checksum(const char* table) {
    return bench::tableChecksum(QLatin1String(table));
}

void windowChild(const Case& c, bool gridShowing, int rows) {
    // The question boxes are answered Yes without being shown, as the operator would answer.
    ui::MsgBox::setTestMode(true);
    MainWindow form(bench::zelvan(), bench::mirova());
    form.query("qrySecao").SQL().SetText(bench::sourceSql("grupos", "codigo", rows));
    form.query("qryCliente").SQL().SetText(bench::sourceSql("clientes", "CODIGO", rows));
    form.query("qryProd").SQL().SetText(bench::sourceSql("produtoS", "procod", rows));
    form.part<QLineEdit>("edtServer")->setText(QStringLiteral("localhost"));
    form.part<QLineEdit>("edtDataBase")->setText(bench::sourcePath());
    form.part<QLineEdit>("edtServidor")->setText(QStringLiteral("localhost"));
    form.part<QLineEdit>("edtBanco")->setText(QLatin1String(bench::kDestination));
    form.show();
    QElapsedTimer waited;
    waited.start();
    while (!(form.windowHandle() && form.windowHandle()->isExposed())) {
        if (waited.elapsed() > 10000) fail(QStringLiteral("the window was never shown"));
        settle(20);
    }
    form.part<QPushButton>("Button1")->click();
    form.part<QPushButton>("Button2")->click();
    if (!shownErrors().isEmpty()) fail(shownErrors().join(u'|'));

    const QString name = QLatin1String(c.name);
    QWidget* tab = form.part<QWidget>("TabSheet8");
    QPushButton* button = nullptr;
    QCheckBox* clearBox = nullptr;
    if (name.startsWith(QLatin1String("sections"))) {
        tab = form.part<QWidget>("TabSheet4");
        button = form.part<QPushButton>("Button8");
        clearBox = form.part<QCheckBox>("cSessao");
    } else if (name.startsWith(QLatin1String("clients")) || name == QLatin1String("phones")) {
        tab = form.part<QWidget>("TabSheet2");
        button = form.part<QPushButton>("Button6");
        clearBox = form.part<QCheckBox>("cCliente");
    } else {
        tab = form.part<QWidget>("TabSheet1");
        button = form.part<QPushButton>("Button5");
        clearBox = form.part<QCheckBox>("cbProd");
    }
    // The phone pass follows a client run, whose grid then shows the clients.
    if (name == QLatin1String("phones")) form.query("qryCliente").Open();
    form.part<QTabWidget>("PageControl1")
        ->setCurrentWidget(gridShowing ? tab : form.part<QWidget>("TabSheet8"));
    if (clearBox) clearBox->setChecked(c.clear);
    settle(300);

    ui::MsgBox::setNextAnswer(ui::Answer::Yes);
    const QString memo = form.part<QPlainTextEdit>("Memo1")->toPlainText();
    bench::ChildRun t;
    if (name == QLatin1String("phones")) {
        WindowProgress phones(nullptr, form.part<ui::Gauge>("gCliente"), nullptr,
                              {form.part<QLabel>("Label1"), form.part<QLabel>("Label2"),
                               form.part<QLabel>("Label3")});
        t.start();
        form.guard([&] {
            imp::normalisePhones(form.query("qryLista"), form.query("qryCorrige"), phones);
        });
        t.stop();
    } else {
        t.start();
        button->click();
        t.stop();
    }
    if (!shownErrors().isEmpty()) fail(shownErrors().join(u'|'));
    if (form.part<QPlainTextEdit>("Memo1")->toPlainText() != memo)
        fail(QStringLiteral("products went to the failure log: ") +
             form.part<QPlainTextEdit>("Memo1")->toPlainText());
    t.report(checksum(c.table));
}

void bareChild(const QString& name, int rows) {
    using bench::Start;
    if (name == QLatin1String("sections")) bench::sectionsBare(rows, Start::Empty);
    if (name == QLatin1String("sections-updated")) bench::sectionsBare(rows, Start::Keep);
    if (name == QLatin1String("clients")) bench::clientsBare(rows, Start::Empty, true);
    if (name == QLatin1String("clients-updated")) bench::clientsBare(rows, Start::Keep, true);
    if (name == QLatin1String("clients-without-phones"))
        bench::clientsBare(rows, Start::Empty, false);
    if (name == QLatin1String("phones")) bench::phonesBare();
    if (name == QLatin1String("products")) bench::productsBare(rows);
}

void child(const QStringList& args) {
    const QString name = args.value(0), variant = args.value(1);
    const int rows = args.value(2).toInt();
    if (variant == QLatin1String("bare")) {
        bareChild(name, rows);
    } else if (variant == QLatin1String("grid-nojournal")) {
        qputenv("IMPORTACALDRIN_JOURNAL", "off");
        windowChild(findCase(name), true, rows);
    } else {
        windowChild(findCase(name), variant == QLatin1String("grid"), rows);
    }
}

// ------------------------------------------------------------------ the parent

void runSql(const QStringList& statements) {
    testbed::MariadbClient c{QLatin1String(bench::kDestination)};
    for (const QString& s : statements) c.exec(s);
}

// Every run of a case starts from a fresh ic_bench, holding the seed's rows when it has one.
std::function<void()> resetFor(const Case& c) {
    if (!c.seedFrom) return bench::freshDestination;
    const QString table = QLatin1String(c.table);
    return [table] {
        bench::freshDestination();
        runSql({QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %3.%2")
                    .arg(QLatin1String(bench::kDestination), table, QLatin1String(kSeed))});
    };
}

// Fills the seed of a case once: the bare child's result, kept in its own database.
void makeSeed(const Case& c, int rows) {
    bench::progress(
        QStringLiteral("%1: seeding %2 from a bare %3 run")
            .arg(QLatin1String(c.name), QLatin1String(c.table), QLatin1String(c.seedFrom)));
    bench::freshDestination();
    bench::runChild({QLatin1String(c.seedFrom), QStringLiteral("bare"), QString::number(rows)});
    const QString table = QLatin1String(c.table);
    runSql({QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(QLatin1String(kSeed)),
            QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(QLatin1String(kSeed), table),
            QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%2")
                .arg(QLatin1String(kSeed), table, QLatin1String(bench::kDestination)),
            QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %3.%2")
                .arg(QLatin1String(kSeed), table, QLatin1String(bench::kDestination))});
}

QString perRow(double ms, int rows) {
    return QString::number(ms * 1000.0 / rows, 'f', 0);
}

QVector<bench::Row> measure(const Case& c, int rows, int runs) {
    if (c.seedFrom) makeSeed(c, rows);
    const QString name = QLatin1String(c.name), n = QString::number(rows);
    bench::progress(QStringLiteral("%1: %2 rows, %3 alternations").arg(name).arg(rows).arg(runs));
    const auto reset = resetFor(c);
    const auto s = bench::alternate(
        {{QStringLiteral("grid"), {name, QStringLiteral("grid"), n}, reset},
         {QStringLiteral("settings"), {name, QStringLiteral("settings"), n}, reset},
         {QStringLiteral("bare"), {name, QStringLiteral("bare"), n}, reset}},
        runs);
    bench::Row grid =
        bench::summarize(name + QStringLiteral(" grid"), rows, runs, {s[0], s[2]}, 1.2);
    bench::Row settings =
        bench::summarize(name + QStringLiteral(" config"), rows, runs, {s[1], s[2]}, 1.2);
    // User time is the program's own work; the rest is the kernel's, mostly the round trips.
    grid.note =
        QStringLiteral("client CPU us/row: window %1 (user %2), bare %3 (user %4); tables %5")
            .arg(perRow(grid.oursCpu, rows), perRow(bench::medianUserMs(s[0]), rows),
                 perRow(grid.baseCpu, rows), perRow(bench::medianUserMs(s[2]), rows),
                 bench::sameChecks(s));
    settings.note =
        QStringLiteral(
            "client CPU us/row: window %1 (user %2); rows/s: grid %3, config %4, "
            "bare %5")
            .arg(perRow(settings.oursCpu, rows), perRow(bench::medianUserMs(s[1]), rows))
            .arg(rows * 1000.0 / grid.ours, 0, 'f', 0)
            .arg(rows * 1000.0 / settings.ours, 0, 'f', 0)
            .arg(rows * 1000.0 / grid.base, 0, 'f', 0);
    return {grid, settings};
}

// The journal's cost: the same window run with the journal kept and without it, alternated; and
// how its peak memory grows from a tenth of the rows to all of them.
QVector<bench::Row> measureJournal(const Case& c, int rows, int runs) {
    if (c.seedFrom) makeSeed(c, rows);
    const QString name = QLatin1String(c.name), n = QString::number(rows);
    const int tenth = std::max(rows / 10, 1);
    bench::progress(QStringLiteral("%1: journal on/off, %2 rows, %3 alternations")
                        .arg(name)
                        .arg(rows)
                        .arg(runs));
    const auto reset = resetFor(c);
    const auto s = bench::alternate(
        {{QStringLiteral("journal"), {name, QStringLiteral("grid"), n}, reset},
         {QStringLiteral("no journal"), {name, QStringLiteral("grid-nojournal"), n}, reset}},
        runs);
    const auto small = bench::alternate(
        {{QStringLiteral("journal"), {name, QStringLiteral("grid"), QString::number(tenth)}, reset},
         {QStringLiteral("no journal"),
          {name, QStringLiteral("grid-nojournal"), QString::number(tenth)},
          reset}},
        1);
    bench::Row r = bench::summarize(name + QStringLiteral(" journal"), rows, runs, s, 1.05);
    r.memory = QStringLiteral("peak growth with journal +%1 @%2, +%3 @%4; without +%5, +%6")
                   .arg(bench::mb(small[0][0].growthKb))
                   .arg(tenth)
                   .arg(bench::mb(bench::medianGrowthKb(s[0])))
                   .arg(rows)
                   .arg(bench::mb(small[1][0].growthKb), bench::mb(bench::medianGrowthKb(s[1])));
    r.note = QStringLiteral("journal on / off; tables %1").arg(bench::sameChecks(s));
    return {r};
}

QString machineLoad() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

int parentMain(const QStringList& args) {
    QStringList all;
    for (const Case& c : kCases) all << QLatin1String(c.name);
    const QStringList names = bench::namedCases(args, all);
    const int runs = bench::runsFor(5);
    bench::ensureSourceData();
    // The X server the window runs on: a private Xvfb unless IC_BENCH_DISPLAY names one.
    std::unique_ptr<testbed::PrivateXServer> x;
    QString display = qEnvironmentVariable("IC_BENCH_DISPLAY");
    if (display.isEmpty()) {
        x = std::make_unique<testbed::PrivateXServer>(QSize(1280, 1024));
        display = x->display();
    }
    qputenv("DISPLAY", display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The window's journals go to a folder of the benchmark's own.
    QTemporaryDir journals;
    qputenv("IMPORTACALDRIN_JOURNAL_DIR", QFile::encodeName(journals.path()));
    const bool journal = !qEnvironmentVariableIsEmpty("IC_BENCH_JOURNAL");
    const QString loadBefore = machineLoad();
    const bench::Table t = bench::measureEach(names, [&](const QString& n) {
        return journal ? measureJournal(findCase(n), rowsPerRun(n), runs)
                       : measure(findCase(n), rowsPerRun(n), runs);
    });
    return bench::finish(
        QStringLiteral("window_bench (rows per run as in each row, %1 alternations; the real "
                       "window on X display %2 at 1280x1024, %3; ratio: median of the rounds' "
                       "ratios; load average %4 before, %5 after)")
            .arg(runs)
            .arg(display, journal
                              ? QStringLiteral("its run's tab showing, journal on against off")
                              : QStringLiteral("its run's tab showing (grid) or the CONFIGURAÇÕES "
                                               "tab (config), against the bare loop"))
            .arg(loadBefore, machineLoad()),
        t);
}

}  // namespace

int main(int argc, char** argv) {
    // Every child but the bare loop runs the window.
    return bench::runProgram(
        argc, argv,
        {"window_bench", child, parentMain,
         bench::childVariantIn({QStringLiteral("grid"), QStringLiteral("grid-nojournal"),
                                QStringLiteral("settings")})});
}
