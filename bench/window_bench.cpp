// The runs through the real window, the way an operator lives them: the window on an X server
// (Xvfb at 1280x1024, started here unless IC_BENCH_DISPLAY names a running one), connected to the
// bench databases with its own connect buttons, the run's tab showing (its grid following the run)
// or the "CONFIGURAÇÕES" tab, then a click on the run's button; alternated with the bare loops of
// bareloops.h doing the same look-up and write per row, in transactions of the same batch size
// (MIROVA_BATCH_SIZE, default 1000); and, for the gain, with the grid showing and the batch size
// set to 1 (every row committed on its own, as before batches: "byrow").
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
// With IC_BENCH_BATCH_SIZES=100,1000,5000 each case runs instead with its grid showing at each of
// those batch sizes, alternated, each size's time against the first size's: the default batch
// size is chosen from these.
//   shop              only when named: a whole large shop from its own source database (1,000
//                     sections, 20 payment plans, 10,000 suppliers, 100,000 clients with the phone
//                     pass, 100,000 products; IC_BENCH_SCALE shrinks it), every import in the
//                     documented order by the window's own buttons, each table emptied first,
//                     its tab showing; the default batch size against row by row (batch size 1),
//                     or the sizes of IC_BENCH_BATCH_SIZES; totals, ratio and peak memory.
// Usage: window_bench [case ...]   (all but shop when none named)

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
#include "platform/db/settings.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"
#include "testbed/mariadb.h"
#include "testbed/xserver.h"

namespace {

using bench::fail;

constexpr int kDefaultRows = 5000;

// The seed a case's runs start from, beside the destination.
QString seedDatabase() {
    return bench::destination() + QStringLiteral("_seed");
}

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

// Shows the window and connects both sides with its buttons, as the operator does.
void connectWindow(MainWindow& form, const QString& source, const QString& destination) {
    form.part<QLineEdit>("edtServer")->setText(QStringLiteral("localhost"));
    form.part<QLineEdit>("edtDataBase")->setText(source);
    form.part<QLineEdit>("edtServidor")->setText(QStringLiteral("localhost"));
    form.part<QLineEdit>("edtBanco")->setText(destination);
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
}

void windowChild(const Case& c, bool gridShowing, int rows, bool byRow) {
    if (byRow) qputenv("MIROVA_BATCH_SIZE", "1");
    // The question boxes are answered Yes without being shown, as the operator would answer.
    ui::MsgBox::setTestMode(true);
    MainWindow form(bench::zelvan(), bench::mirova());
    form.query("qrySecao").SQL().SetText(bench::sourceSql("grupos", "codigo", rows));
    form.query("qryCliente").SQL().SetText(bench::sourceSql("clientes", "CODIGO", rows));
    form.query("qryProd").SQL().SetText(bench::sourceSql("produtoS", "procod", rows));
    connectWindow(form, bench::sourcePath(), bench::destination());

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

// ------------------------------------------------------------------ the whole shop

bench::SourceSizes shopSizes() {
    bench::SourceSizes s;
    s.sections = bench::scaled(1000);
    s.plans = 20;
    s.suppliers = bench::scaled(10000);
    s.clients = bench::scaled(100000);
    s.products = bench::scaled(100000);
    return s;
}

int shopRows(const bench::SourceSizes& s) {
    return s.sections + s.plans + s.suppliers + s.clients + s.products;
}

QString shopSource() {
    return bench::firebirdFolder() + QStringLiteral("/shop.fdb");
}

QString shopDatabase() {
    return bench::destination() + QStringLiteral("_shop");
}

// The imports in the documented order: the run's tab, its button, its "Limpar Banco" box.
struct ShopStep {
    const char* tab;
    const char* button;
    const char* clearBox;
    const char* table;
};
const ShopStep kShopSteps[] = {
    {"TabSheet4", "Button8", "cSessao", "cadsecao"},
    {"TabSheet9", "Button12", "cPlano", "cadformapagamento"},
    {"TabSheet3", "Button7", "cFornec", "cadfornec"},
    {"TabSheet2", "Button6", "cCliente", "cadcliente"},
    {"TabSheet1", "Button5", "cbProd", "cadprod"},
};

// A first move into an empty Mirova: every table emptied first, every question answered Yes, the
// clients' button running the phone pass after them and the suppliers' the city fill. The clock
// runs from the first click to the end of the last run.
void shopChild() {
    ui::MsgBox::setTestMode(true);
    MainWindow form(bench::zelvan(shopSource()), bench::mirova(shopDatabase()));
    connectWindow(form, shopSource(), shopDatabase());
    auto* pages = form.part<QTabWidget>("PageControl1");
    const QString memo = form.part<QPlainTextEdit>("Memo1")->toPlainText();
    settle(300);
    bench::ChildRun t;
    t.start();
    for (const ShopStep& step : kShopSteps) {
        pages->setCurrentWidget(form.part<QWidget>(step.tab));
        form.part<QCheckBox>(step.clearBox)->setChecked(true);
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
        form.part<QPushButton>(step.button)->click();
        if (!shownErrors().isEmpty()) fail(shownErrors().join(u'|'));
    }
    t.stop();
    if (form.part<QPlainTextEdit>("Memo1")->toPlainText() != memo)
        fail(QStringLiteral("products went to the failure log: ") +
             form.part<QPlainTextEdit>("Memo1")->toPlainText());
    QStringList sums;
    for (const ShopStep& step : kShopSteps)
        sums << bench::tableChecksum(QLatin1String(step.table), shopDatabase());
    t.report(sums.join(u','));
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
    // A batch size of its own, when the sizes are compared.
    if (!args.value(3).isEmpty()) qputenv("MIROVA_BATCH_SIZE", args.value(3).toLatin1());
    if (variant == QLatin1String("shop")) {
        shopChild();
    } else if (variant == QLatin1String("bare")) {
        bareChild(name, rows);
    } else if (variant == QLatin1String("grid-nojournal")) {
        qputenv("IMPORTACALDRIN_JOURNAL", "off");
        windowChild(findCase(name), true, rows, false);
    } else {
        windowChild(findCase(name), variant != QLatin1String("settings"), rows,
                    variant == QLatin1String("byrow"));
    }
}

// ------------------------------------------------------------------ the parent

void runSql(const QStringList& statements) {
    testbed::MariadbClient c{bench::destination()};
    for (const QString& s : statements) c.exec(s);
}

// Every run of a case starts from a fresh ic_bench, holding the seed's rows when it has one.
std::function<void()> resetFor(const Case& c) {
    if (!c.seedFrom) return bench::freshDestination;
    const QString table = QLatin1String(c.table);
    return [table] {
        bench::freshDestination();
        runSql({QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %3.%2")
                    .arg(bench::destination(), table, seedDatabase())});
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
    runSql({QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(seedDatabase()),
            QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(seedDatabase(), table),
            QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%2")
                .arg(seedDatabase(), table, bench::destination()),
            QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %3.%2")
                .arg(seedDatabase(), table, bench::destination())});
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
         {QStringLiteral("bare"), {name, QStringLiteral("bare"), n}, reset},
         {QStringLiteral("byrow"), {name, QStringLiteral("byrow"), n}, reset}},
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
    // The gain: the same run written row by row, against batches (a ratio above 1 is faster).
    bench::Row gain =
        bench::summarize(name + QStringLiteral(" row by row/batched"), rows, runs, {s[3], s[0]}, 0);
    gain.note = QStringLiteral("rows/s: row by row %1, batched %2")
                    .arg(rows * 1000.0 / gain.ours, 0, 'f', 0)
                    .arg(rows * 1000.0 / gain.base, 0, 'f', 0);
    return {grid, settings, gain};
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

// IC_BENCH_BATCH_SIZES, "100,1000,5000": the sizes to compare, the first the reference; empty
// when not set.
QVector<int> batchSizes() {
    QVector<int> sizes;
    const QString text = qEnvironmentVariable("IC_BENCH_BATCH_SIZES");
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > db::kMaxBatchSize)
            fail(QStringLiteral("IC_BENCH_BATCH_SIZES: %1 is not a batch size").arg(part));
        sizes << n;
    }
    return sizes;
}

// Each size alternated with the others in fresh processes; each row gives a size's median time
// (ours) against the first size's (base), the ratio being the median of the rounds' ratios.
QVector<bench::Row> compareSizes(const QString& name, int rows, int runs, const QVector<int>& sizes,
                                 const QStringList& childArgs, const std::function<void()>& reset) {
    QVector<bench::Variant> variants;
    for (const int size : sizes)
        variants.append({QStringLiteral("batch %1").arg(size),
                         childArgs + QStringList{QString::number(size)}, reset});
    const auto s = bench::alternate(variants, runs);
    QVector<bench::Row> out;
    for (int i = 0; i < sizes.size(); ++i) {
        bench::Row r = bench::summarize(QStringLiteral("%1 batch %2").arg(name).arg(sizes[i]), rows,
                                        runs, {s[i], s[0]}, 0);
        r.memory =
            QStringLiteral("peak %1 (growth %2)")
                .arg(bench::mb(bench::maxHwmKb(s[i])), bench::mb(bench::medianGrowthKb(s[i])));
        r.note = QStringLiteral("rows/s %1; against batch %2; tables %3")
                     .arg(rows * 1000.0 / r.ours, 0, 'f', 0)
                     .arg(sizes[0])
                     .arg(bench::sameChecks(s));
        out << r;
    }
    return out;
}

QVector<bench::Row> measureSizes(const Case& c, int rows, int runs, const QVector<int>& sizes) {
    if (c.seedFrom) makeSeed(c, rows);
    const QString name = QLatin1String(c.name);
    bench::progress(QStringLiteral("%1: %2 rows, batch sizes %3, %4 alternations")
                        .arg(name)
                        .arg(rows)
                        .arg(qEnvironmentVariable("IC_BENCH_BATCH_SIZES"))
                        .arg(runs));
    return compareSizes(name, rows, runs, sizes,
                        {name, QStringLiteral("grid"), QString::number(rows)}, resetFor(c));
}

// The whole shop at the default batch size against row by row, or at the sizes asked for.
QVector<bench::Row> measureShop(int runs, QVector<int> sizes) {
    const bench::SourceSizes shop = shopSizes();
    bench::ensureSourceData(shopSource(), shop);
    if (sizes.isEmpty()) sizes = {db::mirovaSettings().batchSize, 1};
    bench::progress(QStringLiteral("shop: %1 rows (%2 sections, %3 payment plans, %4 suppliers, "
                                   "%5 clients and their phones, %6 products), %7 alternations")
                        .arg(shopRows(shop))
                        .arg(shop.sections)
                        .arg(shop.plans)
                        .arg(shop.suppliers)
                        .arg(shop.clients)
                        .arg(shop.products)
                        .arg(runs));
    const QString database = shopDatabase();
    return compareSizes(QStringLiteral("shop"), shopRows(shop), runs, sizes,
                        {QStringLiteral("shop"), QStringLiteral("shop"), QStringLiteral("0")},
                        [database] { bench::recreateDestination(database, {}); });
}

QString machineLoad() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

int parentMain(const QStringList& args) {
    QStringList all;
    for (const Case& c : kCases) all << QLatin1String(c.name);
    // The shop takes long: measured only when named.
    const QStringList names =
        args.contains(QStringLiteral("shop"))
            ? bench::namedCases(args, all + QStringList{QStringLiteral("shop")})
            : bench::namedCases(args, all);
    const QVector<int> sizes = batchSizes();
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
        if (n == QLatin1String("shop")) return measureShop(runs, sizes);
        if (!sizes.isEmpty()) return measureSizes(findCase(n), rowsPerRun(n), runs, sizes);
        return journal ? measureJournal(findCase(n), rowsPerRun(n), runs)
                       : measure(findCase(n), rowsPerRun(n), runs);
    });
    return bench::finish(
        QStringLiteral("window_bench (rows per run as in each row, %1 alternations; the real "
                       "window on X display %2 at 1280x1024, %3; ratio: median of the rounds' "
                       "ratios; load average %4 before, %5 after)")
            .arg(runs)
            .arg(display,
                 !sizes.isEmpty()
                     ? QStringLiteral("its run's tab showing, each batch size against the first")
                 : journal ? QStringLiteral("its run's tab showing, journal on against off")
                           : QStringLiteral("its run's tab showing (grid) or the CONFIGURAÇÕES "
                                            "tab (config), against the bare loop; shop: each "
                                            "batch size against the first"))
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
                                QStringLiteral("settings"), QStringLiteral("byrow"),
                                QStringLiteral("shop")})});
}
