#include <gtest/gtest.h>

#include "runtime/Ref.h"
#include "screens/ReviewCurveView.h"

namespace {

std::vector<CurvePoint> arrived(int count) {
    std::vector<CurvePoint> points;
    for (int ply = 0; ply < count; ++ply) points.push_back({ply, 0.0f, std::nullopt});
    return points;
}

// 5 positions across 400 points: one every 100.
TEST(ReviewCurveView, TapsChooseTheNearestArrivedPosition) {
    rt::RefPtr<ReviewCurveView> view(ReviewCurveView::create({400, 100}));
    EXPECT_EQ(view->plyAt({200, 50}), -1) << "nothing drawn yet";
    view->setCurve(arrived(3), 5);
    struct Case {
        rt::Vec2 at;
        int ply;
    };
    const Case cases[] = {
        {{0, 50}, 0},    {{149, 10}, 1},   {{151, 90}, 2},
        {{-10, 50}, 0},  {{390, 50}, 2},  // past the last arrived position
        {{-40, 50}, -1}, {{200, 140}, -1}, {{200, -40}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(view->plyAt(c.at), c.ply) << c.at.x << "x" << c.at.y;
}

TEST(ReviewCurveView, RedAdvantageIsAboveTheMiddle) {
    rt::RefPtr<ReviewCurveView> view(ReviewCurveView::create({400, 100}));
    view->setCurve(arrived(5), 5);
    EXPECT_FLOAT_EQ(view->pointOf(4, 0).x, 400);
    EXPECT_FLOAT_EQ(view->pointOf(2, 0).y, 50);
    EXPECT_GT(view->pointOf(1, 0.5f).y, 50);
    EXPECT_LT(view->pointOf(1, -0.5f).y, 50);
    EXPECT_LT(view->pointOf(1, 1).y, 100) << "a decided game stays inside the frame";
}

}  // namespace
