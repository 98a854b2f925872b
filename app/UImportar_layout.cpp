// Builds the controls of the window: names, captions, positions and start values.
#include <QCheckBox>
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

#include "app/UImportar.h"
#include "app/dbgrid.h"
#include "app/startup.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/stringgrid.h"

namespace {

// Fixed client size of the window. buildPages fills its height exactly: the page control runs from
// y 191 to 669.
constexpr int kClientWidth = 840;
constexpr int kClientHeight = 669;
// Height of the grey strip holding each page's buttons above its grid.
constexpr int kPanelHeight = 41;
const QColor kSilver(0xC0, 0xC0, 0xC0);

// The operator's screens use Tahoma; elsewhere the closest sans serif of similar width.
QFont windowFont() {
    // The first candidate installed wins. With none of them, the generic "Sans Serif" family is
    // used.
    const QStringList families = QFontDatabase::families();
    QString family = QStringLiteral("Sans Serif");
    for (const char* candidate : {"Tahoma", "Liberation Sans", "Arial", "DejaVu Sans"}) {
        if (families.contains(QLatin1String(candidate), Qt::CaseInsensitive)) {
            family = QLatin1String(candidate);
            break;
        }
    }
    QFont f(family);
    // Every control inherits this 8-point size, since the window's font is set before its children
    // are created.
    f.setPointSize(8);
    return f;
}

// Takes the font by value, so the caller's font stays unchanged.
QFont bold(QFont f) {
    f.setBold(true);
    return f;
}

template <typename W>
W* named(W* w, const char* name) {
    // Gives each control the name it is known by, so it can be looked up by that name.
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setGeometry(geometry);
    // Keeps the button from becoming a default button that Enter would press.
    b->setAutoDefault(false);
    // The sizes were chosen for a narrow font; where the caption does not fit the button in this
    // one, the caption gets a little smaller rather than the button wider.
    QFont f = b->font();
    // Leaves 8 px of the width for the button's frame.
    const int room = geometry.width() - 8;
    // Shrinks in half-point steps down to 6.5 pt at most. From 8 pt that is three steps (7.5, 7,
    // 6.5), and a caption still too wide stays so. A caption that fits leaves the inherited font
    // untouched.
    while (QFontMetrics(f).horizontalAdvance(caption) > room && f.pointSizeF() > 6.5) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        b->setFont(f);
    }
    return b;
}

// Every check box has the same caption and a fixed 97 by 17 size; only its position and start
// state differ.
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
    // Bold is derived from the parent's font, so the family and size stay those of the window.
    if (isBold) l->setFont(bold(parent->font()));
    // Sizes the label to its text before it is placed.
    l->adjustSize();
    l->move(x, y);
    // Clicks pass through the label to whatever lies beneath it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// A label whose right edge stays at `right` whatever text it is given later, across `width`.
QLabel* rightLabel(QWidget* parent, const char* name, const QString& caption, int right, int y,
                   int width, bool isBold) {
    // Placed at x 0 first only to get its text height, then moved. For right 368 and width 176 the
    // label spans x 192 to 368.
    auto* l = label(parent, name, caption, 0, y, isBold);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->setGeometry(right - width, y, width, l->height());
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* e = named(new QLineEdit(text, parent), name);
    e->setGeometry(geometry);
    // Shows the start of a long text, such as a database path, rather than its end.
    e->setCursorPosition(0);
    return e;
}

// Tabs only a little wider than their captions, so that most of the eleven show at once; the
// rest are reached with the tab bar's scroll arrows.
class CompactTabStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // Horizontal padding of each tab, in pixels; every other metric is the base style's.
        if (metric == PM_TabBarTabHSpace) return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QWidget* silverPanel(QWidget* page) {
    auto* panel = new QWidget(page);
    panel->setFixedHeight(kPanelHeight);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, kSilver);
    panel->setPalette(pal);
    // Without auto-fill the silver window colour would not be painted.
    panel->setAutoFillBackground(true);
    return panel;
}

// The panel on top, the grid filling the rest of the page.
void stack(QWidget* page, QWidget* panel, QWidget* grid) {
    auto* layout = new QVBoxLayout(page);
    // No margins or spacing, so panel and grid meet the page edges. The grid's stretch of 1 gives
    // it all the height left below the fixed-height panel.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(grid, 1);
}

}  // namespace

void TForm1::buildWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ui::kAppTitle);
    setWindowIcon(programIcon());
    setFont(windowFont());
    // Title bar with system menu, minimize and close, and no maximize button, matching the fixed
    // size below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    buildUpperStrip();
    buildPages();
    // Centred last, once the size is fixed.
    centreOnScreen();
}

void TForm1::centreOnScreen() {
    // With no screen the window keeps its default position. Otherwise, on a 1920 by 1040 area at
    // the origin, the centre (959, 519) minus (420, 334) puts it at (539, 185).
    if (const QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        move(avail.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
}

void TForm1::buildUpperStrip() {
    // One row of the upper strip: a gauge, its caption on the left, and a counter label under the
    // gauge.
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
        {&gProd, "gProd", 8, &Label10, "Label10", &Label5, "Label5", 27,
         QStringLiteral("PRODUTOS")},
        {&gCliente, "gCliente", 43, &Label9, "Label9", &Label6, "Label6", 62,
         QStringLiteral("CLIENTES")},
        {&gFornec, "gFornec", 79, &Label8, "Label8", &Label7, "Label7", 98,
         QStringLiteral("FORNECEDORES")},
        {&gSecao, "gSecao", 116, &Label11, "Label11", &Label12, "Label12", 137,
         QStringLiteral("SEÇÃO")},
        {&gPlano, "gPlano", 151, &Label13, "Label13", &Label14, "Label14", 171,
         QStringLiteral("PLANO DE PAGAMENTO")},
    };
    // All five gauges sit at x 344 and are 488 wide and 20 tall; only their top differs.
    for (const Row& r : rows) {
        *r.gauge = named(new ui::Gauge(this), r.gaugeName);
        (*r.gauge)->setGeometry(344, r.top, 488, 20);
        // The caption sits level with the middle of its gauge, ending just left of it.
        QLabel* caption = label(this, r.captionName, r.text, 0, r.top, true);
        // The right edge ends at 338, 6 px left of the gauge. A 14 px tall caption on a 20 px
        // gauge gets top + 3.
        caption->move(338 - caption->width(), r.top + (20 - caption->height()) / 2);
        *r.caption = caption;
        // Counters are written with longer texts later ("1234/5678"): give them the gauge's width.
        QLabel* counter = label(this, r.counterName, r.text, 344, r.counterTop, true);
        // Counters start out showing the caption text until a run writes its counts.
        counter->resize(488, counter->height());
        *r.counter = counter;
    }

    // Starts with its own name as its text.
    Memo1 = named(new QPlainTextEdit(QStringLiteral("Memo1"), this), "Memo1");
    Memo1->setGeometry(8, 80, 185, 89);
}

void TForm1::buildPages() {
    // Fills the window below the upper strip to its bottom edge.
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->setGeometry(0, 191, kClientWidth, 478);
    // Parented to the page control so it is freed with it, and applied to the tab bar only.
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(PageControl1);
    PageControl1->tabBar()->setStyle(tabStyle);
    PageControl1->setUsesScrollButtons(true);
    // No eliding, so every caption shows whole and overflow goes to the scroll arrows instead.
    PageControl1->setElideMode(Qt::ElideNone);

    struct Tab {
        QWidget** page;
        const char* name;
        QString caption;
    };
    // The order here is the order of the tabs.
    const Tab tabs[] = {
        {&TabSheet8, "TabSheet8", QStringLiteral("CONFIGURAÇÕES")},
        {&TabSheet1, "TabSheet1", QStringLiteral("PRODUTOS")},
        {&TabSheet2, "TabSheet2", QStringLiteral("CLIENTES")},
        {&TabSheet3, "TabSheet3", QStringLiteral("FORNECEDOR")},
        {&TabSheet4, "TabSheet4", QStringLiteral("SEÇÃO")},
        {&TabSheet9, "TabSheet9", QStringLiteral("PLANO PAGAMENTO")},
        {&TabSheet5, "TabSheet5", QStringLiteral("BANDEIRA")},
        {&TabSheet6, "TabSheet6", QStringLiteral("CONTAS RECEBER")},
        {&TabSheet7, "TabSheet7", QStringLiteral("CONTAS PAGAR")},
        {&TabSheet10, "TabSheet10", QStringLiteral("COMPARAR PREÇOS")},
        {&TabSheet11, "TabSheet11", QStringLiteral("COMPARAR ESTOQUE")},
    };
    for (const Tab& t : tabs) {
        *t.page = named(new QWidget, t.name);
        PageControl1->addTab(*t.page, t.caption);
    }

    buildSettingsPage();

    // Each import page gets its button and check box on the panel above its grid. Only the
    // products check box starts checked.
    QWidget* p = buildImportPage(TabSheet1, &DBGrid1, "DBGrid1", *qryProd);
    Button5 = button(p, "Button5", QStringLiteral("IMPORTAR PRODUTOS"), {4, 10, 137, 25});
    cbProd = checkBox(p, "cbProd", 160, 14, true);

    p = buildImportPage(TabSheet2, &DBGrid2, "DBGrid2", *qryCliente);
    Button6 = button(p, "Button6", QStringLiteral("IMPORTAR CLIENTES"), {0, 10, 137, 25});
    cCliente = checkBox(p, "cCliente", 160, 16, false);

    p = buildImportPage(TabSheet3, &DBGrid3, "DBGrid3", *qryFornec);
    Button7 = button(p, "Button7", QStringLiteral("IMPORTAR FORNECEDORES"), {4, 10, 150, 25});
    cFornec = checkBox(p, "cFornec", 160, 16, false);
    // MaskEdit2 is placed left of MaskEdit1, and both start with the same text.
    MaskEdit2 = edit(p, "MaskEdit2", QStringLiteral("MaskEdit1"), {488, 14, 121, 21});
    MaskEdit1 = edit(p, "MaskEdit1", QStringLiteral("MaskEdit1"), {632, 14, 121, 21});

    p = buildImportPage(TabSheet4, &DBGrid4, "DBGrid4", *qrySecao);
    Button8 = button(p, "Button8", QStringLiteral("IMPORTAR SEÇÃO"), {0, 10, 137, 25});
    cSessao = checkBox(p, "cSessao", 160, 16, false);

    p = buildImportPage(TabSheet9, &DBGrid8, "DBGrid8", *qryPlano);
    Button12 =
        button(p, "Button12", QStringLiteral("IMPORTAR PLANO DE PAGAMENTO"), {4, 10, 189, 25});
    cPlano = checkBox(p, "cPlano", 216, 14, false);

    p = buildImportPage(TabSheet5, &DBGrid5, "DBGrid5", *qryBandeira);
    Button9 = button(p, "Button9", QStringLiteral("IMPORTAR BANDEIRAS"), {4, 10, 137, 25});
    CheckBox4 = checkBox(p, "CheckBox4", 160, 16, false);

    p = buildImportPage(TabSheet6, &DBGrid6, "DBGrid6", *qryReceber);
    Button10 = button(p, "Button10", QStringLiteral("IMPORTAR CONTAS RECEBER"), {4, 10, 157, 25});
    CheckBox5 = checkBox(p, "CheckBox5", 170, 14, false);

    p = buildImportPage(TabSheet7, &DBGrid7, "DBGrid7", *qryPagar);
    Button11 = button(p, "Button11", QStringLiteral("IMPORTAR CONTAS PAGAR"), {4, 10, 157, 25});
    CheckBox6 = checkBox(p, "CheckBox6", 177, 16, false);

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
    // The two comparison pages share one layout: a run button and a print button side by side on
    // the panel.
    const Comparison comparisons[] = {
        {TabSheet10, &StringGridSessao, "StringGridSessao", &Button13, "Button13",
         QStringLiteral("COMPARAR PREÇOS"), &Button16, "Button16"},
        {TabSheet11, &StringGrid1, "StringGrid1", &Button15, "Button15",
         QStringLiteral("COMPARAR ESTOQUE"), &Button14, "Button14"},
    };
    for (const Comparison& c : comparisons) {
        QWidget* panel = silverPanel(c.page);
        *c.grid = named(new ui::StringGrid(7, 1, c.page), c.gridName);
        stack(c.page, panel, *c.grid);
        *c.run = button(panel, c.runName, c.runCaption, {4, 10, 157, 25});
        *c.print = button(panel, c.printName, QStringLiteral("IMPRIMIR"), {167, 10, 75, 25});
    }
    // The page control's own start page; FormCreate turns to the settings page.
    PageControl1->setCurrentWidget(TabSheet1);
}

// Returns the panel so the caller places its controls on it. The grid stays bound to the query
// until the window's destructor detaches it.
QWidget* TForm1::buildImportPage(QWidget* page, DbGrid** grid, const char* gridName,
                                 db::Query& query) {
    QWidget* panel = silverPanel(page);
    *grid = named(new DbGrid(page), gridName);
    (*grid)->setQuery(query);
    stack(page, panel, *grid);
    return panel;
}

// One connection box of the settings page: its two buttons, status label, and the database and
// server fields with their captions.
void TForm1::buildSettingsPage() {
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
        {&GroupBox1,
         "GroupBox1",
         QStringLiteral("Dados Zelvan"),
         0,
         &Button1,
         "Button1",
         QStringLiteral("CONECTAR CALDRIN"),
         &Button3,
         "Button3",
         &lblSys,
         "lblSys",
         &Label2,
         "Label2",
         &edtDataBase,
         "edtDataBase",
         QStringLiteral("C:\\bkp\\caldrin\\CAIXA.fdb"),
         &Label1,
         "Label1",
         &edtServer,
         "edtServer"},
        {&GroupBox2,
         "GroupBox2",
         QStringLiteral("Dados Mirova"),
         66,
         &Button2,
         "Button2",
         QStringLiteral("CONECTAR AO MIROVA"),
         &Button4,
         "Button4",
         &lblWay,
         "lblWay",
         &Label4,
         "Label4",
         &edtBanco,
         "edtBanco",
         QStringLiteral("padrão"),
         &Label3,
         "Label3",
         &edtServidor,
         "edtServidor"},
    };
    // The two boxes stack at top 0 and 66, each 66 tall and nearly the window's width.
    for (const Group& g : groups) {
        auto* box = named(new QGroupBox(g.title, TabSheet8), g.boxName);
        box->setGeometry(0, g.top, 832, 66);
        *g.box = box;
        *g.connect = button(box, g.connectName, g.connectCaption, {3, 24, 153, 25});
        // The disconnect button sits just right of the connect button, 25 px square, with a bold
        // caption.
        QPushButton* x = button(box, g.disconnectName, QStringLiteral("X"), {162, 24, 25, 25});
        x->setFont(bold(box->font()));
        *g.disconnect = x;
        // Every connection starts disconnected; the connection callbacks change the text
        // afterwards.
        QLabel* status = label(box, g.statusName, QStringLiteral("DESCONECTADO"), 3, 49, true);
        // Centred under the two buttons, so "CONECTADO" and "DESCONECTADO" share a middle.
        status->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // 184 px from x 3 reaches x 187, spanning the connect button (3 to 156) and the disconnect
        // button (162 to 187).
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
