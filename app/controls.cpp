/*
 * Creates the window's widgets by name at fixed positions and sizes. It also picks the window font
 * and shrinks a button's caption until it fits. Import and comparison pages are stacked from a
 * silver top panel and a grid.
 */
#include "app/controls.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace controls {

namespace {
constexpr int kPanelHeight = 41;
const QColor kSilver(0xC0, 0xC0, 0xC0);
}  // namespace

// Takes the first installed family in the list's order, matched case-insensitively, and falls back
// to "Sans Serif"; every result is 8 points.
QFont windowFont() {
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

QFont bold(QFont f) {
    f.setBold(true);
    return f;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setGeometry(geometry);
    // Keeps the button from becoming the default button when it has focus in a dialog.
    b->setAutoDefault(false);
    // The sizes were chosen for a narrow font; where the caption does not fit the button in this
    // one, the caption gets a little smaller rather than the button wider.
    QFont f = b->font();
    // The caption keeps 4 pixels each side. A 157-wide button leaves 149 pixels. Starting at 8
    // points, the loop steps 7.5, 7, 6.5 and stops there even if the caption still overflows.
    const int room = geometry.width() - 8;
    while (QFontMetrics(f).horizontalAdvance(caption) > room && f.pointSizeF() > 6.5) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        b->setFont(f);
    }
    return b;
}

QCheckBox* clearBox(QWidget* parent, const char* name, QPoint at, bool ticked) {
    auto* c = named(new QCheckBox(QStringLiteral("Limpar Banco"), parent), name);
    c->setGeometry(at.x(), at.y(), 97, 17);
    c->setChecked(ticked);
    return c;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QPoint at, bool isBold) {
    auto* l = named(new QLabel(caption, parent), name);
    // Bold is taken from the parent's font, so the label follows the window font.
    if (isBold) l->setFont(bold(parent->font()));
    // Sized to the caption before moving, so `at` sets only the left-top corner.
    l->adjustSize();
    l->move(at);
    // Clicks on the label reach whatever lies beneath it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QLabel* rightLabel(QWidget* parent, const char* name, const QString& caption, int right, int y,
                   int width) {
    auto* l = label(parent, name, caption, {0, y}, false);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The label spans right - width to right, and its right alignment keeps later, longer or
    // shorter texts flush against `right`.
    l->setGeometry(right - width, y, width, l->height());
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* e = named(new QLineEdit(text, parent), name);
    e->setGeometry(geometry);
    // Shows the start of a long text rather than its end.
    e->setCursorPosition(0);
    return e;
}

QPushButton* trialButton(QWidget* panel, const char* name, int x) {
    //: SIMULAR
    QPushButton* b = button(panel, name, QCoreApplication::translate("MainWindow", "TRIAL RUN"),
                            {x, 10, 90, 25});
    //: Faz tudo o que o botão ao lado faria, em cópias temporárias das tabelas, descartadas no fim: o resumo e o diário mostram o que seria gravado, e o destino fica como estava.
    b->setToolTip(QCoreApplication::translate(
        "MainWindow",
        "Does everything the button beside it would do, on temporary copies of the tables "
        "dropped at the end: the summary and the journal show what would be written, and the "
        "destination is left as it was."));
    return b;
}

QWidget* topPanel(QWidget* page) {
    auto* panel = new QWidget(page);
    // At 41 pixels high, the panel leaves 6 pixels below buttons placed at y 10 with height 25.
    panel->setFixedHeight(kPanelHeight);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, kSilver);
    panel->setPalette(pal);
    // Without auto-fill, a plain QWidget does not paint its palette's Window colour, and the panel
    // would not show silver.
    panel->setAutoFillBackground(true);
    return panel;
}

void stack(QWidget* page, QWidget* panel, QWidget* grid) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    // Stretch 1 gives the grid all height below the fixed panel; zero margins and spacing make
    // them touch.
    layout->addWidget(grid, 1);
}

}  // namespace controls
