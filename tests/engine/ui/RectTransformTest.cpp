/*
 * Checks rectangle layout in two ways: a table of pure placement sums through ComputePlacement,
 * then live rectangles under the fixture's 1080x1920 canvas. The table feeds one parameterised
 * test, which compares the computed rectangle and local position with worked results. The live
 * tests change anchors, offsets, parents or the screen size and read back sizes, corners and
 * positions. They share no state, since each builds its own UIFixture. Y grows upwards throughout,
 * so a top edge has the larger y.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/core/Behaviour.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

namespace {

// One row of inputs and results. Along each axis the size is the parent's size times the anchor
// span, plus the size delta: in the full stretch row, 1000 * 1 - 40 = 960.
struct PlacementCase {
    const char* name;
    Rect parent;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Measured from the rectangle's own pivot, so x is minus pivot times width: a width of 960
    // with pivot 0.5 starts at -480.
    Rect expectedRect;
    // The pivot's place in the parent's space: the point that lies at the pivot's fraction between
    // the anchors, plus the anchored position. Along the top that is (500, 2000) + (0, -5) = (500,
    // 1995).
    Vector2 expectedLocalPosition;
};

const PlacementCase kPlacementCases[] = {
    {"centred point anchors",
     {-500, -1000, 1000, 2000},
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {100, 50},
     {-50, -25, 100, 50},
     {0, 0}},
    {"bottom-left anchor, bottom-left pivot",
     {-500, -1000, 1000, 2000},
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {0, 0, 100, 50},
     {-490, -980}},
    {"top-right anchor, top-right pivot",
     {-500, -1000, 1000, 2000},
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     {-100, -50, 100, 50},
     {490, 980}},
    {"full stretch with insets",
     {-500, -1000, 1000, 2000},
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-40, -60},
     {-480, -970, 960, 1940},
     {0, 0}},
    {"horizontal stretch along the top",
     {0, 0, 1000, 2000},
     {0, 1},
     {1, 1},
     {.5f, 1},
     {0, -5},
     {0, 100},
     {-500, -100, 1000, 100},
     {500, 1995}},
    {"stretch with a corner pivot",
     {0, 0, 400, 200},
     {.25f, 0},
     {.75f, 1},
     {0, 0},
     {0, 0},
     {0, 0},
     {0, 0, 200, 200},
     {100, 0}},
    {"pivot off centre on point anchors",
     {-100, -100, 200, 200},
     {.5f, .5f},
     {.5f, .5f},
     {.25f, .75f},
     {5, 5},
     {40, 80},
     {-10, -60, 40, 80},
     {5, 5}},
    {"negative size delta larger than the stretch",
     {0, 0, 100, 100},
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-150, 0},
     {25, -50, -50, 100},
     {50, 50}},
};

class PlacementTable : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTable, ComputesRectAndPosition) {
    const PlacementCase& c = GetParam();
    auto p = RectTransform::ComputePlacement(c.parent, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition,
                                             c.sizeDelta);
    EXPECT_FLOAT_EQ(p.rect.x, c.expectedRect.x);
    EXPECT_FLOAT_EQ(p.rect.y, c.expectedRect.y);
    EXPECT_FLOAT_EQ(p.rect.width, c.expectedRect.width);
    EXPECT_FLOAT_EQ(p.rect.height, c.expectedRect.height);
    EXPECT_FLOAT_EQ(p.localPosition.x, c.expectedLocalPosition.x);
    EXPECT_FLOAT_EQ(p.localPosition.y, c.expectedLocalPosition.y);
}

// Test names may hold only letters, digits and underscores, and must differ within the suite. Thus
// "centred point anchors" becomes "centred_point_anchors", and a new row needs a name that stays
// distinct after this change.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementTable, ::testing::ValuesIn(kPlacementCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Counts the dimension callbacks sent to its own game object, so a test can tell a resize from a
// mere move.
class DimensionCounter : public engine::Behaviour {
public:
    int calls = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++calls; }
};

TEST(RectTransform, RootCanvasFillsTheScreenAndChildrenFollowItsSize) {
    uitest::UIFixture ui;
    auto* panel = ui.MakeRect("Panel", nullptr, {0, 0}, {0, 0});
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetSizeDelta({-20, -20});
    EXPECT_FLOAT_EQ(panel->rect().width, 1060);
    EXPECT_FLOAT_EQ(panel->rect().height, 1900);
    // Added after the anchors and size delta are set, so the count starts from 0 with the setup's
    // own changes left out.
    auto* counter = panel->gameObject()->AddComponent<DimensionCounter>();

    engine::Screen::SetSize(720, 1280);
    ui.frames.Step();
    EXPECT_FLOAT_EQ(panel->rect().width, 700);
    // Width and height both changed, yet the resize is reported once.
    EXPECT_EQ(counter->calls, 1);
    // A move is not a dimension change. The pivot is the bottom left, so the size delta all goes
    // to the top and right.
    panel->SetAnchoredPosition({30, 0});
    EXPECT_EQ(counter->calls, 1);
    auto corners = panel->GetWorldCorners();
    // Moved 30 to the right, the 700 wide panel spans 30 to 730; its height is 1280 - 20 = 1260.
    EXPECT_FLOAT_EQ(corners[0].x, 30);
    EXPECT_FLOAT_EQ(corners[2].x, 730);
    EXPECT_FLOAT_EQ(corners[2].y, 1260);
}

TEST(RectTransform, OffsetsAndEdgeInsetsMatchTheirDefinitions) {
    uitest::UIFixture ui;
    auto* rt = ui.MakeRect("R", nullptr, {0, 0}, {100, 100});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    // The insets add up: 10 on the left and 30 on the right leave 1040, 20 below and 40 above
    // leave 1860.
    EXPECT_FLOAT_EQ(rt->rect().width, 1080 - 40);
    EXPECT_FLOAT_EQ(rt->rect().height, 1920 - 60);

    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 50, 200);
    auto c = rt->GetWorldCorners();
    // Corner 0 is the bottom left and corner 1 the top left. The top lies 50 below the canvas's
    // edge and the bottom a further 200 down.
    EXPECT_FLOAT_EQ(c[1].y, 1920 - 50);
    EXPECT_FLOAT_EQ(c[0].y, 1920 - 250);
    // The call takes the final width, not a size delta: with anchors stretched over 1080, a width
    // of 300 means a delta of -780.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(rt->rect().width, 300);
}

TEST(RectTransform, LocalPositionAndAnchoredPositionStayConsistent) {
    uitest::UIFixture ui;
    auto* rt = ui.MakeRect("R", nullptr, {100, 200}, {50, 50});
    // Anchored at the canvas's bottom left; the canvas pivot is its centre.
    EXPECT_FLOAT_EQ(rt->localPosition().x, 100 - 540);
    rt->SetLocalPosition({0, 0, 0});
    // The canvas's centre lies (540, 960) from its bottom-left corner, where the anchors are, so
    // setting the local position must rewrite the anchored one.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(540, 960));
    // Reparenting keeps the world place.
    auto* other = ui.MakeRect("Other", nullptr, {300, 300}, {10, 10});
    engine::Vector3 before = rt->position();
    rt->SetParent(other, true);
    EXPECT_EQ(rt->position(), before);
    // The new parent's bottom-left corner is at (300, 300), so the same world place is now (540 -
    // 300, 960 - 300) from it.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(240, 660));
}

}  // namespace
