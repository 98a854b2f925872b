// The pieces that fit the window and the preview to small screens, each on its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

#include "platform/ui/flowlayout.h"
#include "platform/ui/tabfit.h"

namespace {

TEST(FlowLayout, WrapsItsItemsIntoAsManyRowsAsTheWidthNeedsAndCutsNone) {
    QWidget bar;
    auto* flow = new ui::FlowLayout(&bar, 10);
    QList<QWidget*> items;
    for (int i = 0; i < 4; ++i) {
        auto* w = new QWidget;
        w->setFixedSize(100, 20 + i);  // rows as tall as their tallest item
        flow->addWidget(w);
        items << w;
    }
    const struct {
        int width, rows, height;
    } cases[] = {
        {430, 1, 23},            // 4 x 100 + 3 x 10
        {429, 2, 22 + 10 + 23},  // the last one goes down
        {210, 2, 21 + 10 + 23},  // two and two
        {209, 4, 20 + 21 + 22 + 23 + 30},
        {50, 4, 20 + 21 + 22 + 23 + 30},  // narrower than an item: one a row, still whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(flow->heightForWidth(c.width), c.height);
        flow->setGeometry(QRect(0, 0, c.width, c.height));
        EXPECT_EQ(flow->rows(), c.rows);
        for (QWidget* w : items) {
            EXPECT_EQ(w->size(), w->minimumSize());
            EXPECT_LE(w->geometry().bottom(), c.height - 1);
            if (c.width >= 100) {
                EXPECT_LE(w->geometry().right(), c.width - 1);
            }
        }
    }
    EXPECT_EQ(flow->minimumSize(), QSize(100, 23));
}

TEST(TabCaptions, ShowWholeAtAnyWidthTheyCanAndFollowTheWidth) {
    QTabWidget tabs;
    QFont font = tabs.font();
    font.setPointSize(8);
    tabs.setFont(font);
    for (const char* caption :
         {"CONFIGURAÇÕES", "PRODUTOS", "CLIENTES", "FORNECEDOR", "SEÇÃO", "PLANO PAGAMENTO",
          "BANDEIRA", "CONTAS RECEBER", "CONTAS PAGAR", "COMPARAR PREÇOS", "COMPARAR ESTOQUE"})
        tabs.addTab(new QWidget, QString::fromUtf8(caption));
    tabs.resize(2000, 300);
    EXPECT_TRUE(ui::fitTabCaptions(&tabs));
    tabs.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs.tabBar()->font().pointSizeF(), 8.0) << "room enough: the font stays";
    EXPECT_TRUE(ui::allTabCaptionsShow(&tabs));

    const int needed = tabs.tabBar()->sizeHint().width();
    tabs.resize(needed - 60, 300);  // a width given later, as a layout gives it
    QCoreApplication::processEvents();
    EXPECT_LT(tabs.tabBar()->font().pointSizeF(), 8.0);
    EXPECT_GE(tabs.tabBar()->font().pointSizeF(), 6.5);
    EXPECT_TRUE(ui::allTabCaptionsShow(&tabs));

    tabs.resize(300, 300);  // no font small enough: the scroll arrows are the last resort
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs.tabBar()->font().pointSizeF(), 6.5);
    EXPECT_FALSE(ui::allTabCaptionsShow(&tabs));

    tabs.resize(2000, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs.tabBar()->font().pointSizeF(), 8.0) << "back to the font it had";
    EXPECT_TRUE(ui::allTabCaptionsShow(&tabs));
}

}  // namespace
