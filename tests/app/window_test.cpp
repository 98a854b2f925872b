/*
 * Checks the main window as first built, before any connection exists. It covers each named
 * control's class, caption, holder and geometry, the captions' right edges, the tab order, the
 * window's fixed size, title and tabs, its starting state, which connection and statement each
 * query has and which grid shows it, and that three buttons do nothing. The Window fixture creates
 * a fresh MainWindow per test with message boxes in test mode. TearDown fails any test during
 * which a box appeared, so every test here also checks that no box was raised.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/dbgrid.h"
#include "app/mainwindow.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/stringgrid.h"
#include "support/printers.h"

namespace {

// Each test gets its own window, so state left by one test cannot reach the next.
class Window : public ::testing::Test {
  protected:
    // Test mode is set and the box record emptied before the window is built. That way TearDown
    // sees only boxes raised during this test, including any raised by construction.
    void SetUp() override {
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
        form = std::make_unique<MainWindow>();
        form->show();
        // Lets the pending show and layout events run so that geometry read later is settled.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        EXPECT_TRUE(ui::MsgBox::shown().isEmpty()) << "no box may appear here";
        ui::MsgBox::reset();
    }
    // findChild searches the whole subtree by object name and gives nullptr when nothing matches;
    // callers assert on that.
    QWidget* child(const char* name) const {
        return form->findChild<QWidget*>(QLatin1String(name));
    }
    std::unique_ptr<MainWindow> form;
};

// Reads whatever text each kind of control displays. QAbstractButton covers both push buttons and
// check boxes, and group boxes give their title. Any other class yields "<no text>", so a wrong
// class shows up in the failed comparison instead of as an empty string.
QString textOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->toPlainText();
    return QStringLiteral("<no text>");
}

// True when `w` lies inside the widget named `ancestor`.
bool inside(const QWidget* w, const char* ancestor) {
    // The walk starts at the parent, so a widget never counts as inside itself; it returns false
    // once the top-level window is passed.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p->objectName() == QLatin1String(ancestor)) return true;
    return false;
}

// One expected control: what the table-driven test checks for each named widget.
struct Control {
    const char* name;
    // Matched with QObject::inherits, so a subclass of the named class also passes.
    const char* type;  // class the control must inherit
    // nullptr skips the caption check, used for gauges, grids and the page control.
    const char* text;
    // "Form1" means the window itself must be the direct parent. Any other name only has to appear
    // somewhere up the parent chain.
    const char* in;  // the tab page, group box or window holding it
    // Each side is checked on its own, so a control can fix its position and leave its size to the
    // layout, as the edit boxes' captions do with y alone.
    int x, y, w, h;  // -1: not fixed by the layout
};

// Label10 to Label13 fix no geometry here because CaptionsEndAtTheirRightEdges checks them by
// their right edge.
const Control kControls[] = {
    // Upper strip.
    {"gProd", "ui::Gauge", nullptr, "Form1", 344, 8, 488, 20},
    {"gCliente", "ui::Gauge", nullptr, "Form1", 344, 43, 488, 20},
    {"gFornec", "ui::Gauge", nullptr, "Form1", 344, 79, 488, 20},
    {"gSecao", "ui::Gauge", nullptr, "Form1", 344, 116, 488, 20},
    {"gPlano", "ui::Gauge", nullptr, "Form1", 344, 151, 488, 20},
    {"Label5", "QLabel", "PRODUTOS", "Form1", 344, 27, -1, -1},
    {"Label6", "QLabel", "CLIENTES", "Form1", 344, 62, -1, -1},
    {"Label7", "QLabel", "FORNECEDORES", "Form1", 344, 98, -1, -1},
    {"Label12", "QLabel", "SEÇÃO", "Form1", 344, 137, -1, -1},
    {"Label14", "QLabel", "PLANO DE PAGAMENTO", "Form1", 344, 171, -1, -1},
    {"Label10", "QLabel", "PRODUTOS", "Form1", -1, -1, -1, -1},
    {"Label9", "QLabel", "CLIENTES", "Form1", -1, -1, -1, -1},
    {"Label8", "QLabel", "FORNECEDORES", "Form1", -1, -1, -1, -1},
    {"Label11", "QLabel", "SEÇÃO", "Form1", -1, -1, -1, -1},
    {"Label13", "QLabel", "PLANO DE PAGAMENTO", "Form1", -1, -1, -1, -1},
    {"Memo1", "QPlainTextEdit", "Memo1", "Form1", 8, 80, 185, 89},
    {"PageControl1", "QTabWidget", nullptr, "Form1", 0, 191, 840, 478},
    // CONFIGURAÇÕES.
    {"GroupBox1", "QGroupBox", "Dados Zelvan", "TabSheet8", 0, 0, 832, 66},
    {"GroupBox2", "QGroupBox", "Dados Mirova", "TabSheet8", 0, 66, 832, 66},
    {"Button1", "QPushButton", "CONECTAR CALDRIN", "GroupBox1", 3, 24, 153, 25},
    {"Button2", "QPushButton", "CONECTAR AO MIROVA", "GroupBox2", 3, 24, 153, 25},
    {"Button3", "QPushButton", "X", "GroupBox1", 162, 24, 25, 25},
    {"Button4", "QPushButton", "X", "GroupBox2", 162, 24, 25, 25},
    {"lblSys", "QLabel", "DESCONECTADO", "GroupBox1", 3, 49, -1, -1},
    {"lblWay", "QLabel", "DESCONECTADO", "GroupBox2", 3, 49, -1, -1},
    {"Label2", "QLabel", "BANCO DE DADOS", "GroupBox1", -1, 16, -1, -1},
    {"Label4", "QLabel", "BANCO DE DADOS", "GroupBox2", -1, 16, -1, -1},
    {"Label1", "QLabel", "ENDEREÇO SERVIDOR", "GroupBox1", -1, 40, -1, -1},
    {"Label3", "QLabel", "ENDEREÇO SERVIDOR", "GroupBox2", -1, 40, -1, -1},
    {"edtDataBase", "QLineEdit", "C:\\bkp\\caldrin\\CAIXA.fdb", "GroupBox1", 376, 13, 385, 21},
    {"edtBanco", "QLineEdit", "padrão", "GroupBox2", 376, 13, 385, 21},
    {"edtServer", "QLineEdit", "localhost", "GroupBox1", 376, 37, 385, 21},
    {"edtServidor", "QLineEdit", "localhost", "GroupBox2", 376, 37, 385, 21},
    // Import tabs.
    {"Button5", "QPushButton", "IMPORTAR PRODUTOS", "TabSheet1", 4, 10, 137, 25},
    {"cbProd", "QCheckBox", "Limpar Banco", "TabSheet1", 160, 14, 97, 17},
    {"DBGrid1", "DbGrid", nullptr, "TabSheet1", 0, 41, -1, -1},
    {"Button6", "QPushButton", "IMPORTAR CLIENTES", "TabSheet2", 0, 10, 137, 25},
    {"cCliente", "QCheckBox", "Limpar Banco", "TabSheet2", 160, 16, 97, 17},
    {"DBGrid2", "DbGrid", nullptr, "TabSheet2", 0, 41, -1, -1},
    {"Button7", "QPushButton", "IMPORTAR FORNECEDORES", "TabSheet3", 4, 10, 150, 25},
    {"cFornec", "QCheckBox", "Limpar Banco", "TabSheet3", 160, 16, 97, 17},
    {"MaskEdit2", "QLineEdit", "MaskEdit1", "TabSheet3", 488, 14, 121, 21},
    {"MaskEdit1", "QLineEdit", "MaskEdit1", "TabSheet3", 632, 14, 121, 21},
    {"DBGrid3", "DbGrid", nullptr, "TabSheet3", 0, 41, -1, -1},
    {"Button8", "QPushButton", "IMPORTAR SEÇÃO", "TabSheet4", 0, 10, 137, 25},
    {"cSessao", "QCheckBox", "Limpar Banco", "TabSheet4", 160, 16, 97, 17},
    {"DBGrid4", "DbGrid", nullptr, "TabSheet4", 0, 41, -1, -1},
    {"Button12", "QPushButton", "IMPORTAR PLANO DE PAGAMENTO", "TabSheet9", 4, 10, 189, 25},
    {"cPlano", "QCheckBox", "Limpar Banco", "TabSheet9", 216, 14, 97, 17},
    {"DBGrid8", "DbGrid", nullptr, "TabSheet9", 0, 41, -1, -1},
    {"Button9", "QPushButton", "IMPORTAR BANDEIRAS", "TabSheet5", 4, 10, 137, 25},
    {"CheckBox4", "QCheckBox", "Limpar Banco", "TabSheet5", 160, 16, 97, 17},
    {"DBGrid5", "DbGrid", nullptr, "TabSheet5", 0, 41, -1, -1},
    {"Button10", "QPushButton", "IMPORTAR CONTAS RECEBER", "TabSheet6", 4, 10, 157, 25},
    {"CheckBox5", "QCheckBox", "Limpar Banco", "TabSheet6", 170, 14, 97, 17},
    {"DBGrid6", "DbGrid", nullptr, "TabSheet6", 0, 41, -1, -1},
    {"Button11", "QPushButton", "IMPORTAR CONTAS PAGAR", "TabSheet7", 4, 10, 157, 25},
    {"CheckBox6", "QCheckBox", "Limpar Banco", "TabSheet7", 177, 16, 97, 17},
    {"DBGrid7", "DbGrid", nullptr, "TabSheet7", 0, 41, -1, -1},
    // Comparison tabs.
    {"Button13", "QPushButton", "COMPARAR PREÇOS", "TabSheet10", 4, 10, 157, 25},
    {"Button16", "QPushButton", "IMPRIMIR", "TabSheet10", 167, 10, 75, 25},
    {"StringGridSessao", "ui::StringGrid", nullptr, "TabSheet10", 0, 41, -1, -1},
    {"Button15", "QPushButton", "COMPARAR ESTOQUE", "TabSheet11", 4, 10, 157, 25},
    {"Button14", "QPushButton", "IMPRIMIR", "TabSheet11", 167, 10, 75, 25},
    {"StringGrid1", "ui::StringGrid", nullptr, "TabSheet11", 0, 41, -1, -1},
};

TEST_F(Window, EveryControlHasItsNameCaptionPlaceAndSize) {
    // Activating each page's layout places the children of pages never shown, whose geometry would
    // otherwise not reflect the layout yet.
    for (int i = 0; i < form->part<QTabWidget>("PageControl1")->count(); ++i)
        if (QLayout* l = form->part<QTabWidget>("PageControl1")->widget(i)->layout()) l->activate();

    for (const Control& c : kControls) {
        SCOPED_TRACE(c.name);
        QWidget* w = child(c.name);
        ASSERT_NE(w, nullptr);
        // The actual class name is printed so a wrong type can be read off the failure.
        EXPECT_TRUE(w->inherits(c.type)) << w->metaObject()->className();
        if (c.text) {
            EXPECT_EQ(textOf(w), QString::fromUtf8(c.text));
        }
        if (qstrcmp(c.in, "Form1") == 0) {
            EXPECT_EQ(w->parentWidget(), form.get());
        } else {
            EXPECT_TRUE(inside(w, c.in));
        }
        const QRect g = w->geometry();
        const std::pair<int, int> sides[] = {
            {c.x, g.x()}, {c.y, g.y()}, {c.w, g.width()}, {c.h, g.height()}};
        // A negative expected value skips that side. For example, Label2 checks only y = 16 within
        // GroupBox1.
        for (const auto& [wanted, actual] : sides) {
            if (wanted >= 0) {
                EXPECT_EQ(actual, wanted);
            }
        }
        // isHidden rather than isVisible, because controls on tabs that are not current are not
        // visible without having been hidden.
        EXPECT_FALSE(w->isHidden());
    }
}

// Checks that right-aligned captions end at a fixed x, whatever their text width.
TEST_F(Window, CaptionsEndAtTheirRightEdges) {
    const struct {
        const char* name;
        int right;
    } labels[] = {{"Label10", 338}, {"Label9", 338},  {"Label8", 338},
                  {"Label11", 338}, {"Label13", 338}, {"Label1", 368},
                  {"Label2", 368},  {"Label3", 368},  {"Label4", 368}};
    for (const auto& l : labels) {
        auto* label = qobject_cast<QLabel*>(child(l.name));
        ASSERT_NE(label, nullptr) << l.name;
        // QRect::right() is x + width − 1, so adding 1 gives the first column past the label.
        // Label10 ending at 338 leaves 6 pixels before the gauges at x 344.
        EXPECT_EQ(label->geometry().right() + 1, l.right) << l.name;
        // The caption's text must fit its width, so the right alignment does not clip it.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << l.name;
    }
    // The fixed captions sit beside their gauges.
    const std::pair<QLabel*, ui::Gauge*> pairs[] = {
        {form->part<QLabel>("Label10"), form->part<ui::Gauge>("gProd")},
        {form->part<QLabel>("Label9"), form->part<ui::Gauge>("gCliente")},
        {form->part<QLabel>("Label8"), form->part<ui::Gauge>("gFornec")},
        {form->part<QLabel>("Label11"), form->part<ui::Gauge>("gSecao")},
        {form->part<QLabel>("Label13"), form->part<ui::Gauge>("gPlano")}};
    for (const auto& [label, gauge] : pairs) {
        EXPECT_GE(label->y(), gauge->y()) << label->objectName().toStdString();
        // One pixel of slack lets a label one pixel taller than its gauge still count as beside
        // it.
        EXPECT_LE(label->y() + label->height(), gauge->y() + gauge->height() + 1)
            << label->objectName().toStdString();
        EXPECT_TRUE(label->font().bold());
    }
}

TEST_F(Window, TheTabKeyGoesThroughTheControlsInTheirOrder) {
    // The memo, the page control, then tab by tab: each group box's buttons and edit boxes, each
    // import or comparison tab's grid and then what its panel holds.
    const QStringList order = {
        "Memo1",     "PageControl1",     "Button1",   "Button3",  "edtDataBase",
        "edtServer", "Button2",          "Button4",   "edtBanco", "edtServidor",
        "DBGrid1",   "Button5",          "cbProd",    "DBGrid2",  "Button6",
        "cCliente",  "DBGrid3",          "Button7",   "cFornec",  "MaskEdit2",
        "MaskEdit1", "DBGrid4",          "Button8",   "cSessao",  "DBGrid8",
        "Button12",  "cPlano",           "DBGrid5",   "Button9",  "CheckBox4",
        "DBGrid6",   "Button10",         "CheckBox5", "DBGrid7",  "Button11",
        "CheckBox6", "StringGridSessao", "Button13",  "Button16", "StringGrid1",
        "Button15",  "Button14"};
    QStringList seen;
    // Follows the focus chain from the window until it comes back around. Only names in the list
    // with tab focus are kept, so tab bars, viewports and other inner widgets are skipped. The
    // list must appear in exactly this relative order.
    for (QWidget* w = form->nextInFocusChain(); w && w != form.get(); w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && order.contains(w->objectName()))
            seen << w->objectName();
    EXPECT_EQ(seen, order);
}

TEST_F(Window, WindowIsFixedTitledAndOpensOnTheSettingsTab) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("IMPORTAR ZELVAN"));
    EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
    // Setting minimum and maximum equal to the size makes the window impossible to resize.
    EXPECT_EQ(form->size(), QSize(840, 669));
    EXPECT_EQ(form->minimumSize(), QSize(840, 669));
    EXPECT_EQ(form->maximumSize(), QSize(840, 669));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->font().pointSize(), 8);

    const char* tabs[][2] = {
        {"TabSheet8", "CONFIGURAÇÕES"},
        {"TabSheet1", "PRODUTOS"},
        {"TabSheet2", "CLIENTES"},
        {"TabSheet3", "FORNECEDOR"},
        {"TabSheet4", "SEÇÃO"},
        {"TabSheet9", "PLANO PAGAMENTO"},
        {"TabSheet5", "BANDEIRA"},
        {"TabSheet6", "CONTAS RECEBER"},
        {"TabSheet7", "CONTAS PAGAR"},
        {"TabSheet10", "COMPARAR PREÇOS"},
        {"TabSheet11", "COMPARAR ESTOQUE"},
    };
    // Asserting the count keeps the loop's eleven indexes within the tab widget.
    ASSERT_EQ(form->part<QTabWidget>("PageControl1")->count(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(form->part<QTabWidget>("PageControl1")->widget(i)->objectName(),
                  QLatin1String(tabs[i][0]));
        EXPECT_EQ(form->part<QTabWidget>("PageControl1")->tabText(i),
                  QString::fromUtf8(tabs[i][1]));
    }
    // The settings tab is the current page on opening.
    EXPECT_EQ(form->part<QTabWidget>("PageControl1")->currentWidget(),
              form->part<QWidget>("TabSheet8"));
}

TEST_F(Window, StartsDisconnectedAtZeroWithOnlyTheProductBoxTicked) {
    EXPECT_EQ(form->part<QLabel>("lblSys")->text(), QStringLiteral("DESCONECTADO"));
    EXPECT_EQ(form->part<QLabel>("lblWay")->text(), QStringLiteral("DESCONECTADO"));
    EXPECT_TRUE(form->part<QLabel>("lblSys")->font().bold());
    EXPECT_FALSE(form->connection("Zelvan").connected());
    EXPECT_FALSE(form->connection("Mirova").connected());
    for (ui::Gauge* g : {form->part<ui::Gauge>("gProd"), form->part<ui::Gauge>("gCliente"),
                         form->part<ui::Gauge>("gFornec"), form->part<ui::Gauge>("gSecao"),
                         form->part<ui::Gauge>("gPlano")}) {
        // Every gauge starts at 0% on a 0 to 100 scale. The stock comparison later resets gProd's
        // maximum to the row count.
        EXPECT_EQ(g->text(), QStringLiteral("0%"));
        EXPECT_EQ(g->minValue(), 0);
        EXPECT_EQ(g->maxValue(), 100);
    }
    const std::pair<QCheckBox*, bool> boxes[] = {
        {form->part<QCheckBox>("cbProd"), true},     {form->part<QCheckBox>("cCliente"), false},
        {form->part<QCheckBox>("cFornec"), false},   {form->part<QCheckBox>("cSessao"), false},
        {form->part<QCheckBox>("cPlano"), false},    {form->part<QCheckBox>("CheckBox4"), false},
        {form->part<QCheckBox>("CheckBox5"), false}, {form->part<QCheckBox>("CheckBox6"), false},
    };
    // Only cbProd starts ticked.
    for (const auto& [box, ticked] : boxes) EXPECT_EQ(box->isChecked(), ticked);

    for (DbGrid* g : {form->part<DbGrid>("DBGrid1"), form->part<DbGrid>("DBGrid2"),
                      form->part<DbGrid>("DBGrid3"), form->part<DbGrid>("DBGrid4"),
                      form->part<DbGrid>("DBGrid5"), form->part<DbGrid>("DBGrid6"),
                      form->part<DbGrid>("DBGrid7"), form->part<DbGrid>("DBGrid8")}) {
        // Database grids have no columns until their query is opened.
        EXPECT_EQ(g->model()->rowCount(), 0) << g->objectName().toStdString();
        EXPECT_EQ(g->model()->columnCount(), 0) << g->objectName().toStdString();
    }
    for (ui::StringGrid* g : {form->part<ui::StringGrid>("StringGridSessao"),
                              form->part<ui::StringGrid>("StringGrid1")}) {
        // Seven columns and the single header row match what the stock comparison writes; its last
        // two header cells are empty.
        EXPECT_EQ(g->columnCount(), 7);
        EXPECT_EQ(g->rowCount(), 1);
        EXPECT_EQ(g->rowHeight(0), 18);
        EXPECT_TRUE(g->horizontalHeader()->isHidden());
        EXPECT_TRUE(g->verticalHeader()->isHidden());
        EXPECT_EQ(g->cell(0, 0), QString());
    }
}

// Queries are looked up by name through the window and must not be active before any button is
// pressed.
TEST_F(Window, QueriesHaveTheirConnectionsStatementsAndCaching) {
    const struct {
        db::Query* q;
        const char* name;
        db::Connection* conn;
        const char* sql;
    } queries[] = {
        {&form->query("qryProd"), "qryProd", &form->connection("Zelvan"), "select * from produtoS"},
        {&form->query("qryCliente"), "qryCliente", &form->connection("Zelvan"),
         "select * from clientes "},
        {&form->query("qryFornec"), "qryFornec", &form->connection("Zelvan"),
         "select * from fornecedores"},
        {&form->query("qrySecao"), "qrySecao", &form->connection("Zelvan"), "select * from grupos"},
        {&form->query("qryPlano"), "qryPlano", &form->connection("Zelvan"),
         "select * from planopag"},
        {&form->query("qryBandeira"), "qryBandeira", &form->connection("Zelvan"),
         "select * from bandeira"},
        {&form->query("qryReceber"), "qryReceber", &form->connection("Zelvan"),
         "select * from contareceber"},
        {&form->query("qryPagar"), "qryPagar", &form->connection("Zelvan"),
         "select * from contapagar"},
        {&form->query("qryConta"), "qryConta", &form->connection("Zelvan"), ""},
        {&form->query("qryEstoque"), "qryEstoque", &form->connection("Zelvan"),
         "select produto.procod,produto.prodes,estoque.datultsai \n,estoque.estatu\n"
         "from produto,estoque\nwhere produto.procod=estoque.procod\norder by produto.prodes"},
        {&form->query("tblProd"), "tblProd", &form->connection("Mirova"), "select * from cadprod"},
        {&form->query("qryTeste"), "qryTeste", &form->connection("Mirova"), ""},
        {&form->query("qryLista"), "qryLista", &form->connection("Mirova"), ""},
        {&form->query("qryCorrige"), "qryCorrige", &form->connection("Mirova"), ""},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q.name);
        ASSERT_NE(q.q, nullptr);
        EXPECT_EQ(q.q->name(), QLatin1String(q.name));
        EXPECT_EQ(&q.q->connection(), q.conn);
        // The statement text is compared exactly, so case, trailing spaces and line breaks in it
        // all count.
        EXPECT_EQ(q.q->SQL().Text(), QLatin1String(q.sql));
        EXPECT_FALSE(q.q->Active());
    }
    // The stock query's text holds four line breaks, so its statement spans five lines.
    EXPECT_EQ(form->query("qryEstoque").SQL().lines().size(), 5);
    EXPECT_EQ(form->connection("Zelvan").name(), QStringLiteral("Zelvan"));
    EXPECT_EQ(form->connection("Mirova").name(), QStringLiteral("Mirova"));

    const std::pair<DbGrid*, db::Query*> grids[] = {
        {form->part<DbGrid>("DBGrid1"), &form->query("qryProd")},
        {form->part<DbGrid>("DBGrid2"), &form->query("qryCliente")},
        {form->part<DbGrid>("DBGrid3"), &form->query("qryFornec")},
        {form->part<DbGrid>("DBGrid4"), &form->query("qrySecao")},
        {form->part<DbGrid>("DBGrid5"), &form->query("qryBandeira")},
        {form->part<DbGrid>("DBGrid6"), &form->query("qryReceber")},
        {form->part<DbGrid>("DBGrid7"), &form->query("qryPagar")},
        {form->part<DbGrid>("DBGrid8"), &form->query("qryPlano")},
    };
    // Each database grid's model reads from its own query. DBGrid5 goes with qryBandeira and
    // DBGrid8, on the payment plan tab, with qryPlano.
    for (const auto& [grid, query] : grids)
        EXPECT_EQ(grid->gridModel()->query(), query) << grid->objectName().toStdString();
}

TEST_F(Window, ButtonsWithoutBehaviourDoNothing) {
    // CheckBox4 is ticked first so the test can show that the clicks leave it as it was.
    form->part<QCheckBox>("CheckBox4")->setChecked(true);
    for (QPushButton* b : {form->part<QPushButton>("Button9"), form->part<QPushButton>("Button10"),
                           form->part<QPushButton>("Button11")})
        b->click();
    // Runs any events the clicks queued before the state is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->part<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_FALSE(form->connection("Zelvan").connected());
    EXPECT_FALSE(form->connection("Mirova").connected());
    // No run started, and TearDown's check confirms no box appeared.
    EXPECT_FALSE(form->busy());
}

}  // namespace
