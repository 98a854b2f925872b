#include "platform/ui/tabfit.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace ui {

namespace {

const char* const kFitterName = "tabCaptionFitter";

// Fits the captions again whenever the tab widget's width changes (a layout may give it its
// width only after the tabs are made), each time from the font the tab bar had at first.
class TabCaptionFitter : public QObject {
  public:
    TabCaptionFitter(QTabWidget* tabs, double smallestPoints)
        : QObject(tabs), tabs_(tabs), font_(tabs->tabBar()->font()), smallest_(smallestPoints) {
        setObjectName(QLatin1String(kFitterName));
        tabs->installEventFilter(this);
    }

    void setSmallest(double points) { smallest_ = points; }

    bool fit() {
        QTabBar* bar = tabs_->tabBar();
        bar->setElideMode(Qt::ElideNone);
        const int room = tabs_->width();
        QFont font = font_;
        bar->setFont(font);
        if (font.pointSizeF() <= 0) return needed(bar) <= room;
        while (needed(bar) > room && font.pointSizeF() - 0.5 >= smallest_) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            bar->setFont(font);
        }
        return needed(bar) <= room;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == tabs_ && event->type() == QEvent::Resize) fit();
        return false;
    }

  private:
    // The width the tabs need side by side, in the tab bar's present font.
    static int needed(const QTabBar* bar) { return bar->sizeHint().width(); }

    QTabWidget* tabs_;
    QFont font_;
    double smallest_;
};

}  // namespace

bool fitTabCaptions(QTabWidget* tabs, double smallestPoints) {
    auto* fitter = static_cast<TabCaptionFitter*>(
        tabs->findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly));
    if (fitter)
        fitter->setSmallest(smallestPoints);
    else
        fitter = new TabCaptionFitter(tabs, smallestPoints);
    return fitter->fit();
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
