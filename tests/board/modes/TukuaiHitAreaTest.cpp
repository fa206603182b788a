// The triangle hit test of each orientation code, with points just inside and just beside each
// edge and on the base; the turned rectangle of a special click area; the slot background's size
// and turn by shape and code.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TukuaiFixture.h"
#include "board/modes/TukuaiHitAreas.h"

namespace tessavel {
namespace {

using engine::Vector2;
using testing::TukuaiFixture;

class TukuaiHitAreaTest : public TukuaiFixture {};

// Points of each triangle: the triangle's own corners from the filter, so that each case names a
// point by its place (inside near an edge, outside beside it).
TEST_F(TukuaiHitAreaTest, ATriangleTileTakesTouchesOnlyInsideItsTriangle) {
    struct Case {
        std::string name;  // the template, its code first
        // Local points (from the touch area's centre) and whether they count.
        std::vector<std::pair<Vector2, bool>> points;
    };
    // W 168, H 146: half sizes 84 and 73.
    const std::vector<Case> cases = {
        {"1_168x146",  // apex up
         {{{0, 0}, true}, {{0, 70}, true}, {{0, 76}, false}, {{-80, -70}, true}, {{-80, -76}, false},
          {{-60, 40}, false}, {{60, 40}, false}, {{-30, 10}, true}, {{30, 10}, true}}},
        {"2_168x146",  // apex down
         {{{0, 0}, true}, {{0, -70}, true}, {{0, -76}, false}, {{-80, 70}, true}, {{-80, 76}, false},
          {{-60, -40}, false}, {{60, -40}, false}}},
        {"3_168x146",  // apex right
         {{{0, 0}, true}, {{80, 0}, true}, {{86, 0}, false}, {{-80, 60}, true}, {{-86, 0}, false},
          {{40, 60}, false}, {{40, -60}, false}}},
        {"4_168x146",  // apex left
         {{{0, 0}, true}, {{-80, 0}, true}, {{-86, 0}, false}, {{80, -60}, true}, {{86, 0}, false},
          {{-40, 60}, false}, {{-40, -60}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TukuaiDifficultyData row;
        row.TemplateName = {c.name};
        row.ImageSizeWidth = {168};
        row.ImageSizeHeight = {146};
        row.TouchSizeWidth = {168};
        row.TouchSizeHeight = {146};
        row.UseTemplatePieceCount = {2};
        row.TotalCount = 2;
        LevelGameData* lv = MakeLevel(TukuaiType::EquilateralTriangle, row, {1, 0});
        ASSERT_TRUE(lv);
        TukuaiPiece* tile = Tile(0);
        auto* filter = tile->TouchRect->gameObject()->GetComponent<TriangleRaycastFilter>();
        ASSERT_TRUE(filter);
        EXPECT_EQ(tile->TouchRect->localEulerAngles().z, 0.0f) << "a triangle's touch area is not turned";
        const Vector2 centre = Screen(tile->TouchRect.get());
        for (const auto& [local, inside] : c.points)
            EXPECT_EQ(filter->IsRaycastLocationValid(centre + local, nullptr), inside)
                << local.x << "," << local.y;
        Leave();
    }
}

TEST(TriangleSign, PointsOnAnEdgeCountByTheTrianglesWinding) {
    // The base of an apex-up triangle (counter-clockwise) counts; the base of an apex-down one
    // (clockwise) does not: the three tests then disagree.
    const Vector2 up[3] = {{-84, -73}, {84, -73}, {0, 73}};
    const Vector2 down[3] = {{-84, 73}, {84, 73}, {0, -73}};
    EXPECT_TRUE(TriangleRaycastFilter::IsPointInTriangle({0, -73}, up[0], up[1], up[2]));
    EXPECT_FALSE(TriangleRaycastFilter::IsPointInTriangle({0, 73}, down[0], down[1], down[2]));
    EXPECT_FALSE(TriangleRaycastFilter::IsPointInTriangle({0, -74}, up[0], up[1], up[2]));
    EXPECT_TRUE(TriangleRaycastFilter::IsPointInTriangle({0, 72}, down[0], down[1], down[2]));
    EXPECT_FLOAT_EQ(TriangleRaycastFilter::Sign({0, 0}, up[0], up[1]), 168.0f * 73.0f);
}

TEST_F(TukuaiHitAreaTest, ASpecialClickAreaTurnsByItsTemplateIndex) {
    struct Case {
        int templateIndex;
        float angle;  // the graphic's rotation afterwards
        bool centre;  // its centre takes a touch
        bool alongX;  // a point 80 to the right of the centre
    };
    // A 200 x 40 bar: turned 90 degrees it stands upright and 80 to the right lies outside it.
    const std::vector<Case> cases = {
        {1, 90, true, false}, {2, 0, true, true}, {3, 135, true, false}, {4, 45, true, false},
        {0, 0, false, false}, {5, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateIndex);
        engine::RectTransform* rect = RectNode("Area", board, {200, 40});
        auto* area = rect->gameObject()->AddComponent<SpecialClickArea>();
        area->TemplateIndex = c.templateIndex;
        frames_.Step();
        const Vector2 centre = Screen(rect);
        EXPECT_EQ(area->IsRaycastLocationValid(centre, nullptr), c.centre);
        EXPECT_NEAR(std::fmod(rect->localEulerAngles().z + 360.0f, 360.0f), c.angle, 0.01f);
        EXPECT_EQ(area->IsRaycastLocationValid(centre + Vector2(80, 0), nullptr), c.alongX);
        engine::DestroyImmediate(rect->gameObject());
    }
}

TEST_F(TukuaiHitAreaTest, ASlotBackgroundTakesItsTemplatesSizeAndTurn) {
    struct Case {
        TukuaiType shape;
        std::string name;
        float rotate;
        float itemAngle, bgAngle;
        Vector2 bgSize;
        bool picture;
    };
    // Touch size 120 x 100.
    const std::vector<Case> cases = {
        {TukuaiType::EquilateralTriangle, "1_130x110", 0, 0, 0, {120, 100}, true},
        {TukuaiType::EquilateralTriangle, "2_130x110", 0, 0, 180, {120, 100}, true},
        {TukuaiType::EquilateralTriangle, "3_130x110", 0, 0, 270, {100, 120}, true},
        {TukuaiType::EquilateralTriangle, "4_130x110", 0, 0, 90, {100, 120}, true},
        {TukuaiType::Rectangle, "2_130x110", 0, 0, 0, {120, 100}, false},
        {TukuaiType::Rectangle, "3_130x110", 0, 45, 0, {120, 100}, false},
        {TukuaiType::Rectangle, "4_130x110", 0, 135, 0, {120, 100}, false},
        {TukuaiType::Square, "square_130", 45, 45, 315, {120, 100}, false},
    };
    gdm().UserData->GameBgIndex = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " shape " + std::to_string(int(c.shape)));
        TukuaiDifficultyData row;
        row.Rotate = c.rotate;
        row.TemplateName = {c.name};
        row.ImageSizeWidth = {130};
        row.ImageSizeHeight = {110};
        row.TouchSizeWidth = {120};
        row.TouchSizeHeight = {100};
        row.UseTemplatePieceCount = {2};
        row.TotalCount = 2;
        LevelGameData* lv = MakeLevel(c.shape, row, {1, 0});
        ASSERT_TRUE(lv);
        TukuaiBgItem* item = lv->TukuaiBgMap->find(1)->get();
        ASSERT_TRUE(item);
        auto angle = [](const engine::Transform* t) { return std::fmod(t->localEulerAngles().z + 360.0f, 360.0f); };
        EXPECT_EQ(item->_rectTrans->sizeDelta(), Vector2(120, 100));
        EXPECT_NEAR(angle(item->transform()), c.itemAngle, 0.01f);
        EXPECT_NEAR(angle(item->_bgImage->transform()), c.bgAngle, 0.01f);
        EXPECT_EQ(item->_bgImage->rectTransform()->sizeDelta(), c.bgSize);
        EXPECT_EQ(item->_tukuaiImage->gameObject()->activeSelf(), c.picture);
        EXPECT_TRUE(Near({item->transform()->localPosition().x, item->transform()->localPosition().y},
                         Local(Tile(0))));
        EXPECT_EQ(item->SpriteName(), c.shape == TukuaiType::EquilateralTriangle ? "TriangleBg3" : "GameBg3");
        item->SetVisible(true);
        EXPECT_TRUE(item->gameObject()->activeSelf());
        ASSERT_TRUE(item->_bgImage->sprite()) << "the atlas has the sprite";
        EXPECT_EQ(item->_bgImage->sprite()->name(), item->SpriteName());
        Leave();
    }
}

}  // namespace
}  // namespace tessavel
