#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The window's controls as its parts make them: each named as the operator's documentation names
// it, at the place and size it gives.
namespace controls {

// The operator's screens use Tahoma; elsewhere the closest sans serif of similar width.
QFont windowFont();
QFont bold(QFont f);

template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry);
// A "Limpar Banco" box.
QCheckBox* clearBox(QWidget* parent, const char* name, QPoint at, bool ticked);
// A label sized to its text with its left edge at `at`.
QLabel* label(QWidget* parent, const char* name, const QString& caption, QPoint at, bool isBold);
// A label whose right edge stays at `right` whatever text it is given later, across `width`.
QLabel* rightLabel(QWidget* parent, const char* name, const QString& caption, int right, int y,
                   int width);
QLineEdit* edit(QWidget* parent, const char* name, const QString& text, QRect geometry);
// The button that runs its page's action as a trial, at `x` on the page's panel, right of the
// page's documented controls.
QPushButton* trialButton(QWidget* panel, const char* name, int x);

// An import or comparison tab: the silver panel on top holding the tab's buttons, and the tab's
// grid filling the rest.
QWidget* topPanel(QWidget* page);
void stack(QWidget* page, QWidget* panel, QWidget* grid);

}  // namespace controls
