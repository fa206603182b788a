/*
 * Checks where layout groups put their children and how sizes travel between children and parents.
 * The line and grid tests are table-driven: a case configures a group, a stepped frame runs the
 * layout, Boxes converts the children to rectangles measured from the group's top left, and
 * ExpectBoxes compares them with the table. The remaining tests cover a list that grows with its
 * children and an image that reports its sprite's size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Child rectangles in the group's space, as (left, top, width, height) with top measured down
// from the group's top edge.
struct Box {
    float left, top, width, height;
};

// Goes through world corners, so the result does not depend on a child's own anchors or pivot.
// Ignored and inactive children are included too, since the loop runs over the whole child list,
// and the cast requires that each child has a RectTransform.
std::vector<Box> Boxes(RectTransform* group) {
    std::vector<Box> out;
    Rect g = group->rect();
    for (int i = 0; i < group->childCount(); ++i) {
        auto* c = static_cast<RectTransform*>(group->GetChild(i));
        auto corners = c->GetWorldCorners();
        // Corner 0 is the bottom left and corner 2 the top right, which together fix the box.
        engine::Vector3 bl = group->InverseTransformPoint(corners[0]);
        engine::Vector3 tr = group->InverseTransformPoint(corners[2]);
        // Local y points up, so top is the distance from yMax: in a group 200 high, a child
        // reaching from 75 to 125 has top 200 - 125 = 75.
        out.push_back({bl.x - g.xMin(), g.yMax() - tr.y, tr.x - bl.x, tr.y - bl.y});
    }
    return out;
}

void ExpectBoxes(const std::vector<Box>& got, const std::vector<Box>& want) {
    // Stops before the loop could index past the shorter list. ASSERT leaves just this helper; the
    // calling test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // The tables hold rounded values such as 126.667 for 380 / 3, hence the tolerance.
        EXPECT_NEAR(got[i].left, want[i].left, 0.01f) << "child " << i;
        EXPECT_NEAR(got[i].top, want[i].top, 0.01f) << "child " << i;
        EXPECT_NEAR(got[i].width, want[i].width, 0.01f) << "child " << i;
        EXPECT_NEAR(got[i].height, want[i].height, 0.01f) << "child " << i;
    }
}

struct LineCase {
    const char* name;
    bool vertical;
    // Both flags are applied to width and height alike.
    bool control, expand;
    float spacing;
    // The order is left, right, top, bottom.
    engine::RectOffset padding;
    engine::TextAnchor align;
    std::vector<Box> expected;  // three children of preferred 100x50 (the last flexible 1 when marked)
    bool lastFlexible;
};

// The group is 400 by 200. Expanding row: (400 - 2 * 10) / 3 = 126.667 per child. Centred row: the
// children and gaps take 320, leaving (400 - 320) / 2 = 40 on the left and (200 - 50) / 2 = 75
// above. Lower right: 400 - 15 - 300 = 85 and 200 - 20 - 50 = 130. Padded column: (200 - 20 - 2 *
// 5) / 3 = 56.667 high, so the second child starts at 10 + 56.667 + 5 = 71.667.
const LineCase kLineCases[] = {
    {"row_controlled_expanding",
     false,
     true,
     true,
     10,
     {0, 0, 0, 0},
     engine::TextAnchor::UpperLeft,
     {{0, 0, 126.667f, 200}, {136.667f, 0, 126.667f, 200}, {273.333f, 0, 126.667f, 200}},
     false},
    {"row_preferred_centred",
     false,
     true,
     false,
     10,
     {0, 0, 0, 0},
     engine::TextAnchor::MiddleCenter,
     {{40, 75, 100, 50}, {150, 75, 100, 50}, {260, 75, 100, 50}},
     false},
    {"row_padding_lower_right_fixed_sizes",
     false,
     false,
     false,
     0,
     {5, 15, 10, 20},
     engine::TextAnchor::LowerRight,
     {{85, 130, 100, 50}, {185, 130, 100, 50}, {285, 130, 100, 50}},
     false},
    {"row_flexible_last_takes_the_rest",
     false,
     true,
     false,
     0,
     {0, 0, 0, 0},
     engine::TextAnchor::UpperLeft,
     {{0, 0, 100, 50}, {100, 0, 100, 50}, {200, 0, 200, 50}},
     true},
    {"column_controlled_expanding_with_padding",
     true,
     true,
     true,
     5,
     {10, 10, 10, 10},
     engine::TextAnchor::UpperLeft,
     {{10, 10, 380, 56.667f}, {10, 71.667f, 380, 56.667f}, {10, 133.333f, 380, 56.667f}},
     false},
    {"column_preferred_upper_center",
     true,
     true,
     false,
     0,
     {0, 0, 0, 0},
     engine::TextAnchor::UpperCenter,
     {{150, 0, 100, 50}, {150, 50, 100, 50}, {150, 100, 100, 50}},
     false},
};

class LineLayout : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineLayout, PlacesChildren) {
    const LineCase& c = GetParam();
    uitest::UIFixture ui;
    auto* group = ui.MakeRect("Group", nullptr, {0, 0}, {400, 200});
    engine::HorizontalOrVerticalLayoutGroup* g;
    if (c.vertical)
        g = group->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    else
        g = group->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    g->SetChildControlWidth(c.control);
    g->SetChildControlHeight(c.control);
    g->SetChildForceExpandWidth(c.expand);
    g->SetChildForceExpandHeight(c.expand);
    g->SetSpacing(c.spacing);
    g->SetPadding(c.padding);
    g->SetChildAlignment(c.align);
    for (int i = 0; i < 3; ++i) {
        // The child's own size equals the preferred size set below, so cases where the group does
        // not control sizes still work with 100 by 50.
        auto* child = ui.MakeRect("C" + std::to_string(i), group, {0, 0}, {100, 50});
        auto* le = child->gameObject()->AddComponent<engine::LayoutElement>();
        le->SetPreferredWidth(100);
        le->SetPreferredHeight(50);
        // The third child alone is flexible, so it takes all the spare width: 400 - 300 = 100 on
        // top of its own 100.
        if (c.lastFlexible && i == 2) le->SetFlexibleWidth(1);
    }
    ui.frames.Step();
    ExpectBoxes(Boxes(group), c.expected);
}

// The case name becomes part of the gtest name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LineLayout, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct GridCase {
    const char* name;
    engine::GridLayoutGroup::Constraint constraint;
    int count;
    engine::GridLayoutGroup::Corner corner;
    engine::GridLayoutGroup::Axis axis;
    std::vector<Box> expected;  // five children, cells 100x50, spacing (10, 5), padding left 20 top 10
};

using Grid = engine::GridLayoutGroup;
// The group is 380 wide with 20 of left padding, so 360 remain: three cells and two gaps take 320,
// a fourth would need 430. The second row starts at 10 + 50 + 5 = 65. From the upper right, the
// first cell lies at 20 + 100 + 10 = 130, the right end of the two-column block and not of the
// group; the fill then runs leftwards.
const GridCase kGridCases[] = {
    {"flexible_rows_of_three",
     Grid::Constraint::Flexible,
     0,
     Grid::Corner::UpperLeft,
     Grid::Axis::Horizontal,
     {{20, 10, 100, 50}, {130, 10, 100, 50}, {240, 10, 100, 50}, {20, 65, 100, 50}, {130, 65, 100, 50}}},
    {"two_fixed_columns",
     Grid::Constraint::FixedColumnCount,
     2,
     Grid::Corner::UpperLeft,
     Grid::Axis::Horizontal,
     {{20, 10, 100, 50}, {130, 10, 100, 50}, {20, 65, 100, 50}, {130, 65, 100, 50}, {20, 120, 100, 50}}},
    {"two_fixed_rows_column_first",
     Grid::Constraint::FixedRowCount,
     2,
     Grid::Corner::UpperLeft,
     Grid::Axis::Vertical,
     {{20, 10, 100, 50}, {20, 65, 100, 50}, {130, 10, 100, 50}, {130, 65, 100, 50}, {240, 10, 100, 50}}},
    {"from_the_upper_right",
     Grid::Constraint::FixedColumnCount,
     2,
     Grid::Corner::UpperRight,
     Grid::Axis::Horizontal,
     {{130, 10, 100, 50}, {20, 10, 100, 50}, {130, 65, 100, 50}, {20, 65, 100, 50}, {130, 120, 100, 50}}},
};

class GridLayout : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLayout, PlacesCells) {
    const GridCase& c = GetParam();
    uitest::UIFixture ui;
    auto* group = ui.MakeRect("Grid", nullptr, {0, 0}, {380, 400});
    auto* g = group->gameObject()->AddComponent<Grid>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 5});
    g->SetPadding({20, 0, 10, 0});
    g->SetConstraint(c.constraint);
    // A count of 0 marks a case without a fixed count, and the setter is skipped.
    if (c.count) g->SetConstraintCount(c.count);
    g->SetStartCorner(c.corner);
    g->SetStartAxis(c.axis);
    // Made 10 by 10 on purpose: the expected 100 by 50 can then come from the cell size alone.
    for (int i = 0; i < 5; ++i) ui.MakeRect("C" + std::to_string(i), group, {0, 0}, {10, 10});
    ui.frames.Step();
    ExpectBoxes(Boxes(group), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridLayout, ::testing::ValuesIn(kGridCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, ContentSizeFitterFollowsChildrenAddedLaterAndIgnoredChildrenStayPut) {
    uitest::UIFixture ui;
    auto* list = ui.MakeRect("List", nullptr, {0, 0}, {300, 10});
    auto* g = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    g->SetChildForceExpandHeight(false);
    g->SetSpacing(10);
    auto* fitter = list->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
        ui.MakeRect("Item", list, {0, 0}, {300, 40})
            ->gameObject()
            ->AddComponent<engine::LayoutElement>()
            ->SetPreferredHeight(40);
    ui.frames.Step();
    // Three items and two gaps: 3 * 40 + 2 * 10 = 140, replacing the initial height of 10.
    EXPECT_FLOAT_EQ(list->rect().height, 140);

    auto* free = ui.MakeRect("Badge", list, {7, 7}, {20, 20});
    free->gameObject()->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    ui.MakeRect("Item", list, {0, 0}, {300, 40})
        ->gameObject()
        ->AddComponent<engine::LayoutElement>()
        ->SetPreferredHeight(40);
    ui.frames.Step();
    // The fourth item adds 40 and a gap of 10. The badge adds neither its height nor a gap, and
    // keeps its position.
    EXPECT_FLOAT_EQ(list->rect().height, 190);
    EXPECT_EQ(free->anchoredPosition(), Vector2(7, 7));

    // Child 0 is one of the items; without it three remain, and the height returns to 140.
    static_cast<RectTransform*>(list->GetChild(0))->gameObject()->SetActive(false);
    ui.frames.Step();
    EXPECT_FLOAT_EQ(list->rect().height, 140);
}

TEST(Layout, ImageOffersItsSpriteSizeAsPreferred) {
    uitest::UIFixture ui;
    auto* row = ui.MakeRect("Row", nullptr, {0, 0}, {1000, 100});
    auto* g = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // With expansion on, the single child would be stretched over the row's 1000 units and hide
    // its preferred width.
    g->SetChildForceExpandWidth(false);
    auto sprite = engine::Sprite::Create(std::make_shared<engine::PixelTexture>(64, 32));
    auto* img = ui.MakeImage("Icon", row, {0, 0}, {1, 1});
    img->SetSprite(sprite.get());
    // Lays the row out at once, with no frame stepped. The image was made 1 by 1, so a width of 64
    // must come from the sprite.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(img->rectTransform()->rect().width, 64);
}

}  // namespace
