#include "platform/ui/gauge.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "support/printers.h"

namespace {

struct GaugeCase {
    const char* what;
    std::function<void(ui::Gauge&)> steps;
    int min, max, progress;
    const char* text;
};

// A case prints as what it shows, so test names and failures name it.
void PrintTo(const GaugeCase& c, std::ostream* os) {
    *os << c.what;
}

class GaugeRule : public ::testing::TestWithParam<GaugeCase> {};

const GaugeCase kCases[] = {
    {"start", [](ui::Gauge&) {}, 0, 100, 0, "0%"},
    {"empty range shows 0", [](ui::Gauge& g) { g.setMaxValue(0); }, 0, 0, 0, "0%"},
    {"empty range ignores progress",
     [](ui::Gauge& g) {
         g.setMaxValue(0);
         g.setProgress(7);
     },
     0, 0, 0, "0%"},
    {"whole part, not rounded",
     [](ui::Gauge& g) {
         g.setMaxValue(3);
         g.setProgress(2);
     },
     0, 3, 2, "66%"},
    {"one of three",
     [](ui::Gauge& g) {
         g.setMaxValue(3);
         g.setProgress(1);
     },
     0, 3, 1, "33%"},
    {"full",
     [](ui::Gauge& g) {
         g.setMaxValue(250);
         g.setProgress(250);
     },
     0, 250, 250, "100%"},
    {"progress above the maximum is clamped",
     [](ui::Gauge& g) {
         g.setMaxValue(10);
         g.setProgress(11);
     },
     0, 10, 10, "100%"},
    {"progress below the minimum is clamped", [](ui::Gauge& g) { g.setProgress(-5); }, 0, 100, 0,
     "0%"},
    {"counted from the minimum",
     [](ui::Gauge& g) {
         g.setMaxValue(20);
         g.setMinValue(10);
         g.setProgress(15);
     },
     10, 20, 15, "50%"},
    {"lowering the maximum below the progress lowers the progress",
     [](ui::Gauge& g) {
         g.setMaxValue(10);
         g.setProgress(8);
         g.setMaxValue(5);
     },
     0, 5, 5, "100%"},
    {"maximum to 0 after a run",
     [](ui::Gauge& g) {
         g.setProgress(100);
         g.setMaxValue(0);
     },
     0, 0, 0, "0%"},
    {"raising the maximum keeps the progress",
     [](ui::Gauge& g) {
         g.setMaxValue(4);
         g.setProgress(4);
         g.setMaxValue(8);
     },
     0, 8, 4, "50%"},
    {"a large range does not overflow",
     [](ui::Gauge& g) {
         g.setMaxValue(2000000000);
         g.setProgress(1999999999);
     },
     0, 2000000000, 1999999999, "99%"},
};

TEST_P(GaugeRule, ShowsTheWholePercentage) {
    const GaugeCase& c = GetParam();
    ui::Gauge g;
    c.steps(g);
    EXPECT_EQ(g.minValue(), c.min) << c.what;
    EXPECT_EQ(g.maxValue(), c.max) << c.what;
    EXPECT_EQ(g.progress(), c.progress) << c.what;
    EXPECT_EQ(g.text(), QString::fromUtf8(c.text)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, GaugeRule, ::testing::ValuesIn(kCases));

// A run that never lets the event loop run must still show its progress: the gauge paints at
// once, but only when what it shows changes (here with no interval between redraws).
TEST(GaugeRedraw, PaintsAtOnceOnlyWhenTheShownPercentageOrRangeChanges) {
    ui::Gauge g;
    g.setRedrawInterval(0);
    g.resize(488, 20);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.repaint();
    const int start = g.paintCount();
    ASSERT_GT(start, 0) << "the gauge cannot paint here";

    struct Step {
        const char* what;
        std::function<void()> act;
        int paints;
    };
    const Step steps[] = {
        {"maximum changes", [&] { g.setMaxValue(1000); }, 1},
        {"same maximum again", [&] { g.setMaxValue(1000); }, 0},
        {"minimum unchanged", [&] { g.setMinValue(0); }, 0},
        {"progress 1 of 1000 is still 0 %", [&] { g.setProgress(1); }, 0},
        {"progress 9 of 1000 is still 0 %", [&] { g.setProgress(9); }, 0},
        {"progress 10 of 1000 is 1 %", [&] { g.setProgress(10); }, 1},
        {"progress 11 of 1000 is still 1 %", [&] { g.setProgress(11); }, 0},
        {"same progress", [&] { g.setProgress(11); }, 0},
        {"progress 500 is 50 %", [&] { g.setProgress(500); }, 1},
        {"minimum changes", [&] { g.setMinValue(100); }, 1},
        {"maximum below the progress", [&] { g.setMaxValue(200); }, 1},
    };
    int before = g.paintCount();
    for (const Step& s : steps) {
        s.act();  // no event processing in between: any paint counted here was immediate
        EXPECT_EQ(g.paintCount() - before, s.paints) << s.what;
        before = g.paintCount();
    }
    EXPECT_EQ(g.text(), QStringLiteral("100%"));
}

// Redraws come at most once an interval: a change within it is drawn when the interval is over
// or on flush(), and whatever draws the gauge draws the percentage it holds then.
TEST(GaugeRedraw, HoldsBackRedrawsWithinItsInterval) {
    ui::Gauge g;
    g.setRedrawInterval(3600 * 1000);
    g.resize(488, 20);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const int start = g.paintCount();

    g.setMaxValue(1000);  // the first change since the gauge was made: drawn at once
    EXPECT_EQ(g.paintCount(), start + 1);
    for (int i = 1; i <= 1000; ++i) g.setProgress(i);
    EXPECT_EQ(g.redrawRequests(), 101);
    EXPECT_EQ(g.paintCount(), start + 1) << "no redraw within the interval";
    EXPECT_EQ(g.paintedPercent(), 0);

    g.update();  // an expose, say: draws what the gauge holds now
    QCoreApplication::processEvents();
    EXPECT_EQ(g.paintedPercent(), 100);

    g.setProgress(500);
    const int before = g.paintCount();
    g.flush();
    EXPECT_EQ(g.paintCount(), before + 1);
    EXPECT_EQ(g.paintedPercent(), 50);
    g.flush();  // nothing held back any more
    EXPECT_EQ(g.paintCount(), before + 1);
}

// A change held back is drawn once the interval is over, without a further change.
TEST(GaugeRedraw, DrawsAHeldBackChangeWhenTheIntervalIsOver) {
    ui::Gauge g;
    g.setRedrawInterval(30);
    g.resize(488, 20);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.setMaxValue(10);
    g.setProgress(3);
    g.setProgress(7);
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.paintedPercent() == 70; }, 5000))
        << "painted " << g.paintedPercent() << "%";
}

}  // namespace
