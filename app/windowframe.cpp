/*
 * Gives the main window a fixed 840×669 client area and places the page control below the
 * 191-pixel upper strip, filling the rest: 669 − 191 = 478 pixels high. The tab bar uses a proxy
 * style that narrows the padding around captions. It has scroll buttons and no elision for when
 * the captions still overflow.
 */
#include "app/windowframe.h"

#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>

#include "app/controls.h"
#include "app/startup.h"
#include "platform/ui/msgbox.h"

namespace {

constexpr int kClientWidth = 840;
constexpr int kClientHeight = 669;
constexpr int kStripHeight = 191;

// Tabs only a little wider than their captions, so that the eleven show at once (the tab bar's
// font gets smaller where they still do not, ui::fitTabCaptions).
class CompactTabStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // Only the horizontal space around a tab's caption changes; every other metric comes from
        // the underlying style.
        if (metric == PM_TabBarTabHSpace) return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

void frameWindow(QWidget& window) {
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(ui::kAppTitle);
    window.setWindowIcon(programIcon());
    window.setFont(controls::windowFont());
    // The flags offer no maximise button, which together with the fixed size keeps the window at
    // its client size.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.setFixedSize(kClientWidth, kClientHeight);
}

QTabWidget* makePageControl(QWidget& window) {
    auto* pages = controls::named(new QTabWidget(&window), "PageControl1");
    pages->setGeometry(0, kStripHeight, kClientWidth, kClientHeight - kStripHeight);
    auto* tabStyle = new CompactTabStyle;
    // The style is parented to the page control so it is deleted with it, since QWidget::setStyle
    // does not take ownership of the style.
    tabStyle->setParent(pages);
    pages->tabBar()->setStyle(tabStyle);
    pages->setUsesScrollButtons(true);
    pages->setElideMode(Qt::ElideNone);
    return pages;
}
