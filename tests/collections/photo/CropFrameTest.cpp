// The frame's corner drag in screen pixels: a corner dragged onto its opposite stops at a tenth and
// zooms the picture by ten, a release without a move zooms by one, steps beyond the anchor and
// drags while locked change nothing.
#include <gtest/gtest.h>

#include "collections/photo/CropFrame.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;
using photo::CropDragCornerType;
using C = CropDragCornerType;

class CropFrameTest : public ::testing::Test {
protected:
    void SetUp() override { frame_.SetScreenCorners({100, 200}, {900, 1000}); }
    photo::CropFrame frame_;
};

TEST_F(CropFrameTest, ACornerDraggedOntoItsOppositeShrinksToATenthAndZoomsByTen) {
    struct Case {
        C corner;
        Vector2 start, opposite;
    };
    const Case cases[] = {
        {C::LeftTop, {100, 1000}, {900, 200}},
        {C::RightTop, {900, 1000}, {100, 200}},
        {C::RightBottom, {900, 200}, {100, 1000}},
        {C::LeftBottom, {100, 200}, {900, 1000}},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.corner);
        ASSERT_TRUE(frame_.Begin(c.corner, {1024, 1024})) << n;
        EXPECT_FLOAT_EQ(frame_.Drag(c.start).value_or(-1), 1.0f) << n;
        const Vector2 half{(c.start.x + c.opposite.x) / 2, (c.start.y + c.opposite.y) / 2};
        EXPECT_NEAR(frame_.Drag(half).value_or(-1), 0.5f, 1e-5f) << n;
        EXPECT_FLOAT_EQ(frame_.Drag(c.opposite).value_or(-1), 0.1f) << n;
        const auto end = frame_.End({1, 2, 3});
        ASSERT_TRUE(end) << n;
        EXPECT_EQ(end->cropDragCornerType, c.corner) << n;
        EXPECT_EQ(end->ScreenPosition, c.opposite) << n;
        EXPECT_FLOAT_EQ(end->WorldPosition.z, 3.0f) << n;
        EXPECT_FLOAT_EQ(end->Scale, 10.0f) << n;
        EXPECT_FALSE(frame_.dragging()) << n;
        EXPECT_FLOAT_EQ(frame_.scale(), 1.0f) << n;
    }
}

TEST_F(CropFrameTest, AReleaseWithoutAMoveKeepsThePictureSize) {
    ASSERT_TRUE(frame_.Begin(C::RightBottom, {1024, 1024}));
    const auto end = frame_.End({});
    ASSERT_TRUE(end);
    EXPECT_FLOAT_EQ(end->Scale, 1.0f);
}

TEST_F(CropFrameTest, StepsBeyondTheAnchorAndLockedDragsChangeNothing) {
    ASSERT_TRUE(frame_.Begin(C::LeftTop, {1024, 1024}));
    ASSERT_TRUE(frame_.Drag({500, 600}));
    const float kept = frame_.scale();
    EXPECT_FALSE(frame_.Drag({950, 150}));  // beyond the right-bottom anchor on both axes
    EXPECT_FLOAT_EQ(frame_.scale(), kept);
    frame_.End({});

    EXPECT_FALSE(frame_.Drag({500, 600})) << "no drag";
    EXPECT_FALSE(frame_.End({})) << "no drag";
    frame_.SetLocked(true);
    EXPECT_FALSE(frame_.Begin(C::LeftTop, {1024, 1024}));
    EXPECT_FALSE(frame_.dragging());
}

}  // namespace
}  // namespace tessavel::testing
