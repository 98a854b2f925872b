#include "platform/ui/tabfit.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace ui {

namespace {

// The width the tabs need side by side, in the tab bar's present font.
int neededWidth(const QTabBar* bar) {
    return bar->sizeHint().width();
}

}  // namespace

bool fitTabCaptions(QTabWidget* tabs, double smallestPoints) {
    QTabBar* bar = tabs->tabBar();
    bar->setElideMode(Qt::ElideNone);
    const int room = tabs->width();
    QFont font = bar->font();
    if (font.pointSizeF() <= 0) return neededWidth(bar) <= room;
    while (neededWidth(bar) > room && font.pointSizeF() - 0.5 >= smallestPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        bar->setFont(font);
    }
    return neededWidth(bar) <= room;
}

bool allTabCaptionsShow(const QTabWidget* tabs) {
    const QTabBar* bar = tabs->tabBar();
    // Scroll arrows on show mean some tab is out of sight, or under them.
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
        if (arrow->isVisible()) return false;
    const QRect visible = bar->rect().intersected(tabs->rect().translated(-bar->pos()));
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        if (tab.isEmpty() || !visible.contains(tab)) return false;
        // The caption itself, not only its tab: no tab narrower than its text.
        if (bar->fontMetrics().horizontalAdvance(bar->tabText(i)) > tab.width()) return false;
    }
    return true;
}

}  // namespace ui
