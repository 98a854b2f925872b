// The import runs against bare loops doing the same statements:
//   sections   imp::importSections (Limpar Banco ticked), headless and on a window's controls
//   plans      imp::importPaymentPlans
//   products   imp::importProducts, one prepared INSERT per row; peak memory at two sizes
//   clients    imp::importClients, then imp::normalisePhones
//   suppliers  imp::importSuppliers, then imp::fillSupplierCities
// The baselines are the bare loops of bareloops.h. Both sides empty the table and count the source
// rows as ours does. These runs are headless (the section run also on a window's counter and gauge,
// offscreen); window_bench runs them through the real window on an X server.
// Usage: import_bench [sections] [plans] [products] [clients] [suppliers]   (all when none named)

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "app/runviews.h"
#include "bareloops.h"
#include "benchprogram.h"
#include "benchutil.h"
#include "import/clientimport.h"
#include "import/phonepass.h"
#include "import/productimport.h"
#include "import/simpleimports.h"
#include "import/supplierimport.h"
#include "platform/db/query.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"

namespace {

using bench::ChildRun;
using bench::fail;
using bench::sourceSql;

// ------------------------------------------------------------------ our side

// The window's scratch queries and a source query on fresh connections.
struct Ours {
    // Members are initialised in declaration order, and the queries below dereference these two
    // pointers, so the connections must stay declared ahead of every query.
    std::unique_ptr<db::Connection> zelvan = bench::zelvan();
    std::unique_ptr<db::Connection> mirova = bench::mirova();
    // Given only a name and a connection, unlike destinationLookup, which also gets its statement
    // text here.
    db::Query sourceCount{
        QStringLiteral("qryConta"),
        *zelvan,
    };
    db::Query destinationLookup{QStringLiteral("qryTeste"), *mirova,
                                QStringLiteral("select * from cadformapagamento")};
    // Declared after both queries so that they are already constructed when scratch receives them.
    imp::Scratch scratch{sourceCount, destinationLookup};

    // The connections open only here, after every member, the queries included, has been built.
    Ours() {
        zelvan->connect();
        mirova->connect();
    }
};

// The controls one run uses on the window, on real widgets: "Limpar Banco" ticked, the counter
// label and the gauge, shown (offscreen) so that repaints really paint.
struct WindowControls {
    // The three controls are created without a parent; the layout built on this window reparents
    // them on addWidget, so the window deletes them when it goes.
    QWidget window;
    QCheckBox* clearBox = new QCheckBox(QStringLiteral("Limpar Banco"));
    QLabel* counter = new QLabel(QStringLiteral("0/0"));
    ui::Gauge* gauge = new ui::Gauge;

    WindowControls() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(clearBox);
        layout->addWidget(counter);
        layout->addWidget(gauge);
        clearBox->setChecked(true);
        window.resize(640, 200);
        window.show();
        // Several event passes let the show, layout and first paint settle before anything is
        // timed.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // Confirmations are answered Yes without a modal box. Otherwise importSections would wait
        // on a dialog, or come back unconfirmed and fail the run.
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
    }
};

// Each child reports the destination table's checksum, so the parent can tell whether ours and
// bare left the same rows.
QString checksum(const QString& table) {
    return bench::tableChecksum(table);
}

void sectionsOurs(int rows, bool onWindow) {
    Ours o;
    db::Query source(QStringLiteral("qrySecao"), *o.zelvan, sourceSql("grupos", "codigo", rows));
    // The unique_ptrs are destroyed in reverse order: progress and choices go first, then w. The
    // window-backed objects that point at its widgets never outlive them.
    std::unique_ptr<WindowControls> w;
    std::unique_ptr<imp::Choices> choices;
    std::unique_ptr<run::Progress> progress;
    if (onWindow) {
        w = std::make_unique<WindowControls>();
        choices = std::make_unique<WindowChoices>(&w->window, w->clearBox);
        progress = std::make_unique<WindowProgress>(w->counter, w->gauge);
    } else {
        choices = std::make_unique<bench::HeadlessChoices>();
        progress = std::make_unique<bench::HeadlessProgress>();
    }
    // The clock starts only after connections, queries and widgets exist, so setup is not in the
    // timing.
    ChildRun t;
    t.start();
    // A false return is treated as the import not having gone ahead. The run is failed rather than
    // reporting a time for no work.
    if (!imp::importSections(source, o.scratch, *choices, *progress))
        fail(QStringLiteral("not confirmed"));
    t.stop();
    // The checksum is taken after stop, so reading the table back is not timed.
    t.report(checksum(QStringLiteral("cadsecao")));
}

void plansOurs(int rows) {
    Ours o;
    db::Query source(QStringLiteral("qryPlano"), *o.zelvan, sourceSql("planopag", "PLACOD", rows));
    bench::HeadlessChoices choices;
    bench::HeadlessProgress view;
    ChildRun t;
    t.start();
    imp::importPaymentPlans(source, o.scratch, choices, view);
    t.stop();
    t.report(checksum(QStringLiteral("cadformapagamento")));
}

void productsOurs(int rows) {
    Ours o;
    db::Query source(QStringLiteral("qryProd"), *o.zelvan, sourceSql("produtoS", "procod", rows));
    db::Query productWriter(QStringLiteral("tblProd"), *o.mirova,
                            QStringLiteral("select * from cadprod"));
    bench::HeadlessChoices choices;
    bench::HeadlessProgress view;
    // Every failure-log line is collected. One or more entries fail the run, so a reported time
    // always covers every product row being accepted.
    QStringList log;
    ChildRun t;
    t.start();
    imp::importProducts(source, productWriter, o.scratch, choices, view,
                        [&log](const QString& s) { log << s; });
    t.stop();
    if (!log.isEmpty()) fail(QStringLiteral("%1 products went to the failure log").arg(log.size()));
    t.report(checksum(QStringLiteral("cadprod")));
}

void clientsOurs(int rows) {
    Ours o;
    db::Query source(QStringLiteral("qryCliente"), *o.zelvan,
                     sourceSql("clientes", "CODIGO", rows));
    db::Query phoneList(QStringLiteral("qryLista"), *o.mirova,
                        QStringLiteral("select * from cadformapagamento"));
    db::Query phoneFix(QStringLiteral("qryCorrige"), *o.mirova,
                       QStringLiteral("select * from cadformapagamento"));
    bench::HeadlessChoices choices;
    bench::HeadlessProgress view;
    bench::HeadlessProgress phones;
    ChildRun t;
    t.start();
    // Phone normalisation runs only when the client import returns true. Both steps fall inside
    // the same timing.
    if (imp::importClients(source, o.scratch, choices, view))
        imp::normalisePhones(phoneList, phoneFix, phones);
    t.stop();
    t.report(checksum(QStringLiteral("cadcliente")));
}

void suppliersOurs(int rows) {
    Ours o;
    db::Query source(QStringLiteral("qryFornec"), *o.zelvan,
                     sourceSql("fornecedores", "codigo", rows));
    bench::HeadlessChoices choices;
    bench::HeadlessProgress view;
    // The callback only keeps the last pair, which holds its per-row cost to two assignments.
    QString lastCep, lastTax;  // what the window's two masked boxes would show
    ChildRun t;
    t.start();
    imp::importSuppliers(source, o.scratch, choices, view,
                         [&](const QString& cep, const QString& tax) {
                             lastCep = cep;
                             lastTax = tax;
                         });
    // The city fill runs on the scratch lookup query and is part of the timed work.
    imp::fillSupplierCities(o.destinationLookup);
    t.stop();
    t.report(checksum(QStringLiteral("cadfornec")));
}

// Arguments are case, variant and row count. For example, {"sections", "window", "5000"} gives
// sectionsOurs(5000, true). Any variant other than "bare" runs ours, and only sections looks at
// "window".
void child(const QStringList& args) {
    const QString name = args.value(0), variant = args.value(1);
    const int rows = args.value(2).toInt();
    const bool bare = variant == QLatin1String("bare");
    if (name == QLatin1String("sections")) {
        if (bare)
            bench::sectionsBare(rows, bench::Start::Empty);
        else
            sectionsOurs(rows, variant == QLatin1String("window"));
    } else if (name == QLatin1String("plans")) {
        if (bare)
            bench::plansBare(rows, bench::Start::Empty);
        else
            plansOurs(rows);
    } else if (name == QLatin1String("products")) {
        bare ? bench::productsBare(rows) : productsOurs(rows);
    } else if (name == QLatin1String("clients")) {
        bare ? bench::clientsBare(rows, bench::Start::Empty, true) : clientsOurs(rows);
    } else if (name == QLatin1String("suppliers")) {
        bare ? bench::suppliersBare(rows) : suppliersOurs(rows);
    } else {
        fail(QStringLiteral("unknown case ") + name);
    }
}

// ------------------------------------------------------------------ the parent

bench::Variant variant(const QString& name, const QString& bcase, const QString& which, int rows) {
    // The argument order matches what child reads: case, variant, rows. freshDestination is passed
    // with each variant.
    return {name, {bcase, which, QString::number(rows)}, bench::freshDestination};
}

bench::Row row(const QString& bcase, int rows, int runs, const QVector<QVector<bench::Sample>>& s,
               double target) {
    // The note adds whether the runs' table checksums agree, as reported by sameChecks.
    bench::Row r = bench::summarize(bcase, rows, runs, s, target);
    r.note = QStringLiteral("tables %1").arg(bench::sameChecks(s));
    return r;
}

QVector<bench::Row> sections(int runs) {
    const int rows = bench::scaled(bench::kSectionRows);
    bench::progress(QStringLiteral("sections: %1 rows, %2 alternations").arg(rows).arg(runs));
    const QString c = QStringLiteral("sections");
    const auto s = bench::alternate(
        {variant(QStringLiteral("ours"), c, QStringLiteral("ours"), rows),
         variant(QStringLiteral("bare"), c, QStringLiteral("bare"), rows),
         variant(QStringLiteral("ours-window"), c, QStringLiteral("window"), rows)},
        runs);
    const bench::Row headless = row(c, rows, runs, s, 1.2);
    // The window run is set as "ours" against the headless run as "base", with no target. The
    // difference is therefore the window's own cost.
    bench::Row onWindow = row(QStringLiteral("  window/hdless"), rows, runs, {s[2], s[0]}, 0);
    // Medians are in ms, so (ours − base) × 1000 / rows gives µs per row. For example, 5200 ms
    // against 4800 ms over 50,000 rows is 400 × 1000 / 50,000 = 8.0 µs/row.
    onWindow.note = QStringLiteral(
                        "ours on the window vs ours headless: the window costs %1 us/row wall, %2 "
                        "us/row client CPU; window vs bare %3")
                        .arg((onWindow.ours - onWindow.base) * 1000.0 / rows, 0, 'f', 1)
                        .arg((onWindow.oursCpu - onWindow.baseCpu) * 1000.0 / rows, 0, 'f', 1)
                        .arg(bench::medianRatio(s[2], s[1]), 0, 'f', 2);
    return {headless, onWindow};
}

bench::Row simple(const QString& bcase, int tableRows, int runs, double target) {
    // Each table size is passed through the bench scale before the ours-against-bare alternation.
    const int rows = bench::scaled(tableRows);
    return row(bcase, rows, runs,
               bench::oursAgainstBare(bcase, rows, runs, bench::freshDestination), target);
}

bench::Row products(int runs) {
    const QString c = QStringLiteral("products");
    // Products alone also records peak memory. The row's memory column is filled from that peak
    // growth.
    const bench::WithPeak p = bench::oursAgainstBareWithPeak(c, bench::scaled(bench::kProductRows),
                                                             runs, bench::freshDestination);
    bench::Row r = row(c, p.rows, runs, p.whole, 1.2);
    r.memory = p.peakGrowth();
    return r;
}

int parentMain(const QStringList& args) {
    const QStringList cases = bench::namedCases(
        args, {QStringLiteral("sections"), QStringLiteral("plans"), QStringLiteral("products"),
               QStringLiteral("clients"), QStringLiteral("suppliers")});
    // Each run is tens of thousands of autocommitted writes (~15 s per 50,000 rows at best on
    // these machines), so the import cases alternate twice by default.
    const int runs = bench::runsFor(2);
    bench::ensureSourceData();
    const bench::Table t =
        bench::measureEach(cases, [runs](const QString& c) -> QVector<bench::Row> {
            // Each case yields one or more table rows. Sections gives two: headless and window
            // over headless.
            if (c == QLatin1String("sections")) return sections(runs);
            if (c == QLatin1String("plans")) return {simple(c, bench::kPlanRows, runs, 1.2)};
            if (c == QLatin1String("products")) return {products(runs)};
            if (c == QLatin1String("clients")) return {simple(c, bench::kClientRows, runs, 1.2)};
            // Any case not matched above is run as suppliers.
            return {simple(c, bench::kSupplierRows, runs, 1.2)};
        });
    return bench::finish(
        QStringLiteral("import_bench (scale %1; %2 alternations per case, as each run is tens of "
                       "thousands of autocommitted writes; each run a fresh process on a fresh "
                       "ic_bench; ours/base ms: medians; ratio: median of the rounds' ours/base; "
                       "baselines read Firebird through bare libfbclient)")
            .arg(bench::scale())
            .arg(runs),
        t);
}

}  // namespace

// The fourth field decides whether a child needs widgets. Here only children whose variant is
// "window" get them.
int main(int argc, char** argv) {
    // Only the section run on the window's controls needs widgets.
    return bench::runProgram(
        argc, argv,
        {"import_bench", child, parentMain, bench::childVariantIn({QStringLiteral("window")})});
}
