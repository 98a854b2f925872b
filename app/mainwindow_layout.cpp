// Builds the controls of the window: names, captions, positions and start values.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dbgrid.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/summaryview.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/screenfit.h"
#include "platform/ui/stringgrid.h"
#include "platform/ui/tabfit.h"

namespace {

// The window's fixed client size, set in buildWindow; the page control fills the rest of it below
// the upper strip, from y 191 with height 478 (191 + 478 = 669).
constexpr int kClientWidth = 840;
constexpr int kClientHeight = 669;
// Height of the silver strip above each page's grid; buttons placed at y 10 with height 25 end at
// 35, inside its 41 pixels.
constexpr int kPanelHeight = 41;
const QColor kSilver(0xC0, 0xC0, 0xC0);

// The operator's screens use Tahoma; elsewhere the closest sans serif of similar width.
QFont windowFont() {
    // Takes the first of the candidates, in the listed order, that the font database knows
    // (case-insensitively); when none is installed, "Sans Serif" stays. The size is 8 points
    // whichever family wins.
    const QStringList families = QFontDatabase::families();
    QString family = QStringLiteral("Sans Serif");
    for (const char* candidate : {"Tahoma", "Liberation Sans", "Arial", "DejaVu Sans"}) {
        if (families.contains(QLatin1String(candidate), Qt::CaseInsensitive)) {
            family = QLatin1String(candidate);
            break;
        }
    }
    QFont f(family);
    f.setPointSize(8);
    return f;
}

// Takes the font by value, so the caller's font is left as it was.
QFont bold(QFont f) {
    f.setBold(true);
    return f;
}

// Sets the object name and hands back the same pointer, so a widget is created, named and stored
// in one expression; the names are what QObject::findChild looks up.
template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// With autoDefault off, the button does not become the default button on focus.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setGeometry(geometry);
    b->setAutoDefault(false);
    // The sizes were chosen for a narrow font; where the caption does not fit the button in this
    // one, the caption gets a little smaller rather than the button wider.
    QFont f = b->font();
    // The caption gets the button's width less 8 pixels of margin: a 137-wide button leaves 129.
    const int room = geometry.width() - 8;
    // Shrinks in half-point steps and stops at 6.5 points, so from the window's 8 points there are
    // at most three steps (7.5, 7, 6.5); a caption still too wide at 6.5 is left to overflow.
    while (QFontMetrics(f).horizontalAdvance(caption) > room && f.pointSizeF() > 6.5) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        b->setFont(f);
    }
    return b;
}

// The button that runs its page's action as a trial, right of the page's documented controls.
QPushButton* trialButton(QWidget* parent, const char* name, int x) {
    //: SIMULAR
    QPushButton* b = button(parent, name, QCoreApplication::translate("MainWindow", "TRIAL RUN"),
                            {x, 10, 90, 25});
    //: Faz tudo o que o botão ao lado faria, numa transação desfeita no fim: o resumo e o diário mostram o que seria gravado, e o destino fica como estava.
    b->setToolTip(QCoreApplication::translate(
        "MainWindow",
        "Does everything the button beside it would do, inside a transaction rolled back at "
        "the end: the summary and the journal show what would be written, and the destination "
        "is left as it was."));
    return b;
}

// Every box gets the same caption and a 97 by 17 size; only the position and the start state
// differ.
QCheckBox* checkBox(QWidget* parent, const char* name, int x, int y, bool checked) {
    auto* c = named(new QCheckBox(QStringLiteral("Limpar Banco"), parent), name);
    c->setGeometry(x, y, 97, 17);
    c->setChecked(checked);
    return c;
}

// A label sized to its text with its left edge at x.
QLabel* label(QWidget* parent, const char* name, const QString& caption, int x, int y,
              bool isBold) {
    auto* l = named(new QLabel(caption, parent), name);
    // Bold is derived from the parent's font, so the label keeps the window's family and size.
    if (isBold) l->setFont(bold(parent->font()));
    // Sized to the caption first, then moved, so only the position comes from the arguments.
    l->adjustSize();
    l->move(x, y);
    // Clicks pass through the label to whatever lies beneath it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// A label whose right edge stays at `right` whatever text it is given later, across `width`.
QLabel* rightLabel(QWidget* parent, const char* name, const QString& caption, int right, int y,
                   int width, bool isBold) {
    // label() is called only to get a text-fitted height; the geometry then puts the left edge at
    // right minus width, e.g. 368 - 176 = 192, so the box spans 192 to 368.
    auto* l = label(parent, name, caption, 0, y, isBold);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->setGeometry(right - width, y, width, l->height());
    return l;
}

// Cursor at 0 shows the start of a text longer than the box, such as a full database path.
QLineEdit* edit(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* e = named(new QLineEdit(text, parent), name);
    e->setGeometry(geometry);
    e->setCursorPosition(0);
    return e;
}

// Tabs only a little wider than their captions, so that the eleven show at once (the tab bar's
// font gets smaller where they still do not, ui::fitTabCaptions).
class CompactTabStyle : public QProxyStyle {
  public:
    // Only the horizontal padding of tabs is changed, to 8 pixels; every other metric comes from
    // the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A plain QWidget paints no background of its own; autoFillBackground makes it fill with the
// palette's Window colour, here silver.
QWidget* silverPanel(QWidget* page) {
    auto* panel = new QWidget(page);
    panel->setFixedHeight(kPanelHeight);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, kSilver);
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
    return panel;
}

// The panel on top, the grid filling the rest of the page.
void stack(QWidget* page, QWidget* panel, QWidget* grid) {
    // No margins and no spacing, so panel and grid touch each other and the page edges; stretch 1
    // gives the grid all height beyond the panel's fixed 41.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(grid, 1);
}

}  // namespace

// The font is set before any child is built, so every control inherits it and button() measures
// captions in it.
void MainWindow::buildWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ui::kAppTitle);
    setWindowIcon(programIcon());
    setFont(windowFont());
    // No maximize button is offered, matching the fixed size set next.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    buildUpperStrip();
    buildPages();
    ui::fitOnScreen(this);
}

// One table row per gauge line: each row holds the addresses of the members it fills, so one loop
// creates, names and stores all five lines.
void MainWindow::buildUpperStrip() {
    struct Row {
        ui::Gauge** gauge;
        const char* gaugeName;
        int top;
        QLabel** caption;
        const char* captionName;
        QLabel** counter;
        const char* counterName;
        int counterTop;
        QString text;
    };
    const Row rows[] = {
        {&productGauge, "gProd", 8, &productCaption, "Label10", &productCounter, "Label5", 27,
         QStringLiteral("PRODUTOS")},
        {&clientGauge, "gCliente", 43, &clientCaption, "Label9", &clientCounter, "Label6", 62,
         QStringLiteral("CLIENTES")},
        {&supplierGauge, "gFornec", 79, &supplierCaption, "Label8", &supplierCounter, "Label7", 98,
         QStringLiteral("FORNECEDORES")},
        {&sectionGauge, "gSecao", 116, &sectionCaption, "Label11", &sectionCounter, "Label12", 137,
         QStringLiteral("SEÇÃO")},
        {&paymentPlanGauge, "gPlano", 151, &paymentPlanCaption, "Label13", &paymentPlanCounter,
         "Label14", 171, QStringLiteral("PLANO DE PAGAMENTO")},
    };
    // Gauges run from x 344 for 488 pixels, ending at 832, 8 pixels inside the 840-wide client
    // area.
    for (const Row& r : rows) {
        *r.gauge = named(new ui::Gauge(this), r.gaugeName);
        (*r.gauge)->setGeometry(344, r.top, 488, 20);
        // The caption sits level with the middle of its gauge, ending just left of it.
        QLabel* caption = label(this, r.captionName, r.text, 0, r.top, true);
        // The right edge lands at 338, 6 pixels left of the gauge; vertically, a 14-pixel-high
        // caption sits 3 pixels below the gauge's top ((20 - 14) / 2).
        caption->move(338 - caption->width(), r.top + (20 - caption->height()) / 2);
        *r.caption = caption;
        // Counters are written with longer texts later ("1234/5678"): give them the gauge's width.
        QLabel* counter = label(this, r.counterName, r.text, 344, r.counterTop, true);
        // Same width as the gauge above it, 488 pixels.
        counter->resize(488, counter->height());
        *r.counter = counter;
    }

    // Below the summary view (y 2 to 78), from y 80 to 169, in the same 185-pixel column.
    failureLog = named(new QPlainTextEdit(QStringLiteral("Memo1"), this), "Memo1");
    failureLog->setGeometry(8, 80, 185, 89);

    runSummary = new SummaryView(this);
    runSummary->setGeometry(8, 2, 185, 76);
}

// The tab widget spans the full width and, from y 191 with 478 pixels, reaches exactly the client
// height of 669.
void MainWindow::buildPages() {
    pages = named(new QTabWidget(this), "PageControl1");
    pages->setGeometry(0, 191, kClientWidth, 478);
    // QWidget::setStyle does not take ownership of the style; parenting it to the page control
    // deletes it together with that control.
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(pages);
    pages->tabBar()->setStyle(tabStyle);
    // Captions are never elided; tabs that still do not fit are reached with the scroll arrows.
    pages->setUsesScrollButtons(true);
    pages->setElideMode(Qt::ElideNone);

    struct Tab {
        QWidget** page;
        const char* name;
        QString caption;
    };
    const Tab tabs[] = {
        {&settingsPage, "TabSheet8", QStringLiteral("CONFIGURAÇÕES")},
        {&productPage, "TabSheet1", QStringLiteral("PRODUTOS")},
        {&clientPage, "TabSheet2", QStringLiteral("CLIENTES")},
        {&supplierPage, "TabSheet3", QStringLiteral("FORNECEDOR")},
        {&sectionPage, "TabSheet4", QStringLiteral("SEÇÃO")},
        {&paymentPlanPage, "TabSheet9", QStringLiteral("PLANO PAGAMENTO")},
        {&cardBrandPage, "TabSheet5", QStringLiteral("BANDEIRA")},
        {&receivablesPage, "TabSheet6", QStringLiteral("CONTAS RECEBER")},
        {&payablesPage, "TabSheet7", QStringLiteral("CONTAS PAGAR")},
        {&priceComparisonPage, "TabSheet10", QStringLiteral("COMPARAR PREÇOS")},
        {&stockComparisonPage, "TabSheet11", QStringLiteral("COMPARAR ESTOQUE")},
    };
    // Tabs appear in table order, so the settings tab comes first even though its object name is
    // TabSheet8.
    for (const Tab& t : tabs) {
        *t.page = named(new QWidget, t.name);
        pages->addTab(*t.page, t.caption);
    }
    // Called once all eleven tabs exist, so it sees every caption.
    ui::fitTabCaptions(pages);

    buildSettingsPage();

    // buildImportPage returns the silver panel; the page's buttons, boxes and edits are placed on
    // it, not on the page.
    QWidget* p = buildImportPage(productPage, &productGrid, "DBGrid1", *sourceProducts);
    productImportButton =
        button(p, "Button5", QStringLiteral("IMPORTAR PRODUTOS"), {4, 10, 137, 25});
    // The products box is the only one that starts ticked.
    productClearBox = checkBox(p, "cbProd", 160, 14, true);
    productTrialButton = trialButton(p, "productTrial", 264);

    p = buildImportPage(clientPage, &clientGrid, "DBGrid2", *sourceClients);
    clientImportButton =
        button(p, "Button6", QStringLiteral("IMPORTAR CLIENTES"), {0, 10, 137, 25});
    clientClearBox = checkBox(p, "cCliente", 160, 16, false);
    clientTrialButton = trialButton(p, "clientTrial", 264);

    p = buildImportPage(supplierPage, &supplierGrid, "DBGrid3", *sourceSuppliers);
    supplierImportButton =
        button(p, "Button7", QStringLiteral("IMPORTAR FORNECEDORES"), {4, 10, 150, 25});
    supplierClearBox = checkBox(p, "cFornec", 160, 16, false);
    supplierTrialButton = trialButton(p, "supplierTrial", 264);
    supplierTaxNumberEdit = edit(p, "MaskEdit2", QStringLiteral("MaskEdit1"), {488, 14, 121, 21});
    supplierPostalCodeEdit = edit(p, "MaskEdit1", QStringLiteral("MaskEdit1"), {632, 14, 121, 21});

    p = buildImportPage(sectionPage, &sectionGrid, "DBGrid4", *sourceSections);
    sectionImportButton = button(p, "Button8", QStringLiteral("IMPORTAR SEÇÃO"), {0, 10, 137, 25});
    sectionClearBox = checkBox(p, "cSessao", 160, 16, false);
    sectionTrialButton = trialButton(p, "sectionTrial", 264);

    p = buildImportPage(paymentPlanPage, &paymentPlanGrid, "DBGrid8", *sourcePaymentPlans);
    paymentPlanImportButton =
        button(p, "Button12", QStringLiteral("IMPORTAR PLANO DE PAGAMENTO"), {4, 10, 189, 25});
    // This button is wider (189), so the box and the trial button sit further right than on the
    // other pages.
    paymentPlanClearBox = checkBox(p, "cPlano", 216, 14, false);
    paymentPlanTrialButton = trialButton(p, "paymentPlanTrial", 320);

    // The card brand, receivables and payables pages get no trial button.
    p = buildImportPage(cardBrandPage, &cardBrandGrid, "DBGrid5", *sourceCardBrands);
    cardBrandImportButton =
        button(p, "Button9", QStringLiteral("IMPORTAR BANDEIRAS"), {4, 10, 137, 25});
    cardBrandClearBox = checkBox(p, "CheckBox4", 160, 16, false);

    p = buildImportPage(receivablesPage, &receivablesGrid, "DBGrid6", *sourceReceivables);
    receivablesImportButton =
        button(p, "Button10", QStringLiteral("IMPORTAR CONTAS RECEBER"), {4, 10, 157, 25});
    receivablesClearBox = checkBox(p, "CheckBox5", 170, 14, false);

    p = buildImportPage(payablesPage, &payablesGrid, "DBGrid7", *sourcePayables);
    payablesImportButton =
        button(p, "Button11", QStringLiteral("IMPORTAR CONTAS PAGAR"), {4, 10, 157, 25});
    payablesClearBox = checkBox(p, "CheckBox6", 177, 16, false);

    // Same table pattern as the upper strip, for the two comparison pages, whose grids are string
    // grids rather than query grids.
    struct Comparison {
        QWidget* page;
        ui::StringGrid** grid;
        const char* gridName;
        QPushButton** run;
        const char* runName;
        QString runCaption;
        QPushButton** print;
        const char* printName;
    };
    const Comparison comparisons[] = {
        {priceComparisonPage, &priceGrid, "StringGridSessao", &priceCompareButton, "Button13",
         QStringLiteral("COMPARAR PREÇOS"), &pricePrintButton, "Button16"},
        {stockComparisonPage, &stockGrid, "StringGrid1", &stockCompareButton, "Button15",
         QStringLiteral("COMPARAR ESTOQUE"), &stockPrintButton, "Button14"},
    };
    for (const Comparison& c : comparisons) {
        QWidget* panel = silverPanel(c.page);
        *c.grid = named(new ui::StringGrid(7, 1, c.page), c.gridName);
        stack(c.page, panel, *c.grid);
        *c.run = button(panel, c.runName, c.runCaption, {4, 10, 157, 25});
        *c.print = button(panel, c.printName, QStringLiteral("IMPRIMIR"), {167, 10, 75, 25});
        // Only the stock page gets a trial button, picked by comparing member addresses; it sits
        // at 252, right of the print button (167 + 75 = 242).
        if (c.run == &stockCompareButton) stockTrialButton = trialButton(panel, "stockTrial", 252);
    }
    // The page control's own start page; onCreated turns to the settings page.
    pages->setCurrentWidget(productPage);
}

// The grid is stored through the out-parameter and bound to its source query before the page is
// laid out with the panel on top.
QWidget* MainWindow::buildImportPage(QWidget* page, DbGrid** grid, const char* gridName,
                                     db::Query& query) {
    QWidget* panel = silverPanel(page);
    *grid = named(new DbGrid(page), gridName);
    (*grid)->setQuery(query);
    stack(page, panel, *grid);
    return panel;
}

// Builds two group boxes, source and destination, with the same set of controls, driven by one
// table.
void MainWindow::buildSettingsPage() {
    struct Group {
        QGroupBox** box;
        const char* boxName;
        QString title;
        int top;
        QPushButton** connect;
        const char* connectName;
        QString connectCaption;
        QPushButton** disconnect;
        const char* disconnectName;
        QLabel** status;
        const char* statusName;
        QLabel** dbCaption;
        const char* dbCaptionName;
        QLineEdit** db;
        const char* dbName;
        QString dbText;
        QLabel** serverCaption;
        const char* serverCaptionName;
        QLineEdit** server;
        const char* serverName;
    };
    const Group groups[] = {
        {&sourceGroup,
         "GroupBox1",
         QStringLiteral("Dados Zelvan"),
         0,
         &sourceConnectButton,
         "Button1",
         QStringLiteral("CONECTAR CALDRIN"),
         &sourceDisconnectButton,
         "Button3",
         &sourceStatus,
         "lblSys",
         &sourceDatabaseCaption,
         "Label2",
         &sourceDatabaseEdit,
         "edtDataBase",
         QStringLiteral("C:\\bkp\\caldrin\\CAIXA.fdb"),
         &sourceServerCaption,
         "Label1",
         &sourceServerEdit,
         "edtServer"},
        {&destinationGroup,
         "GroupBox2",
         QStringLiteral("Dados Mirova"),
         66,
         &destinationConnectButton,
         "Button2",
         QStringLiteral("CONECTAR AO MIROVA"),
         &destinationDisconnectButton,
         "Button4",
         &destinationStatus,
         "lblWay",
         &destinationDatabaseCaption,
         "Label4",
         &destinationDatabaseEdit,
         "edtBanco",
         QStringLiteral("padrão"),
         &destinationServerCaption,
         "Label3",
         &destinationServerEdit,
         "edtServidor"},
    };
    // The boxes are 66 high and placed at y 0 and 66, so they stack with no gap.
    for (const Group& g : groups) {
        auto* box = named(new QGroupBox(g.title, settingsPage), g.boxName);
        box->setGeometry(0, g.top, 832, 66);
        *g.box = box;
        *g.connect = button(box, g.connectName, g.connectCaption, {3, 24, 153, 25});
        // A 25-pixel square disconnect button beside the connect button, with a bold X.
        QPushButton* x = button(box, g.disconnectName, QStringLiteral("X"), {162, 24, 25, 25});
        x->setFont(bold(box->font()));
        *g.disconnect = x;
        QLabel* status = label(box, g.statusName, QStringLiteral("DESCONECTADO"), 3, 49, true);
        // Centred under the two buttons, so "CONECTADO" and "DESCONECTADO" share a middle.
        status->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Width 184 spans from x 3 to 187, covering the connect button (3 to 156) and the X (162
        // to 187).
        status->resize(184, status->height());
        *g.status = status;
        // The captions end at x 368 whatever they are given later (phone numbers, for some).
        *g.dbCaption =
            rightLabel(box, g.dbCaptionName, QStringLiteral("BANCO DE DADOS"), 368, 16, 176, false);
        *g.db = edit(box, g.dbName, g.dbText, {376, 13, 385, 21});
        *g.serverCaption = rightLabel(box, g.serverCaptionName, QStringLiteral("ENDEREÇO SERVIDOR"),
                                      368, 40, 176, false);
        *g.server = edit(box, g.serverName, QStringLiteral("localhost"), {376, 37, 385, 21});
    }
}
