// The touch filter by swallowStep, inside and outside its rectangle; the spotlight's dark bands
// around the hole at any size and scale, its inverted rims (circle, a sprite's shape, none for a
// rectangle) and its hole letting a tap through to the button beneath while taps beside it are
// caught.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RectTransformUtility.h"
#include "gameui/guides/GameForceGuideClick.h"
#include "gameui/guides/GuideSpotlight.h"
#include "gameui/guides/GuideTestSupport.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;

// Fixture for the filter and the spotlight. Both are laid out on the canvas in units measured from
// its centre, while taps and measured rectangles are in screen coordinates, so a node at (-200,
// 300) is met at (540 - 200, 960 + 300) = (340, 1260) on the 1080 x 1920 screen.
class SpotlightTest : public GuideTest {
protected:
    // Takes position first and then size, while RectNode wants size first. Both are Vector2, so a
    // swapped pair would compile and quietly put the rectangle elsewhere.
    GameForceGuideClick* Filter(Vector2 position, Vector2 size) {
        engine::RectTransform* rt = RectNode("Filter", canvasRect, size, position);
        return rt->gameObject()->AddComponent<GameForceGuideClick>();
    }
    // The cast is unchecked: pass a component whose node has a RectTransform, as the spotlight and
    // its bands do.
    static engine::Rect ScreenRect(const engine::Component* c) {
        return engine::RectTransformUtility::ScreenRect(static_cast<const engine::RectTransform*>(c->transform()),
                                                        nullptr);
    }
};

TEST_F(SpotlightTest, TheFilterCatchesByItsSwallowStep) {
    // A 200 x 100 rectangle at the screen's centre (540, 960).
    GameForceGuideClick* filter = Filter({0, 0}, {200, 100});
    struct Case {
        int step;
        Vector2 point;
        bool caught;
    };
    // The rectangle covers x 440 to 640 and y 910 to 1010. The point edgeInside is 5 in from the
    // lower left corner, and outside is 90 above the top edge at the same x as the centre.
    const Vector2 inside{560, 990}, edgeInside{445, 915}, outside{540, 1100}, far{20, 20};
    // Step 0 catches around the rectangle and lets the inside through, step 1 catches nowhere and
    // step 2 catches everywhere. The last two rows hold values beyond these: 7 still catches
    // inside and -1 still catches outside.
    const std::vector<Case> cases{
        {0, inside, false}, {0, edgeInside, false}, {0, outside, true}, {0, far, true},
        {1, inside, false}, {1, outside, false},    {1, far, false},    {2, inside, true},
        {2, outside, true}, {2, far, true},         {7, inside, true},  {-1, outside, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " at " + std::to_string(int(c.point.x)) + "," +
                     std::to_string(int(c.point.y)));
        filter->swallowStep = c.step;
        EXPECT_EQ(filter->Catches(c.point, nullptr), c.caught);
        // What the touch system asks: far outside the rectangle too.
        EXPECT_EQ(filter->Raycast(c.point, nullptr), c.caught);
    }
    // The loop leaves the step at -1, for which no row tries the inside point. Setting it anew
    // keeps the answer below from resting on that leftover value.
    filter->swallowStep = GameForceGuideClick::kSwallowAll;
    filter->SetEnabled(false);
    EXPECT_FALSE(filter->Raycast(inside, nullptr)) << "a switched-off filter catches nothing";
}

TEST_F(SpotlightTest, ATapInsideTheHoleReachesTheButtonBeneathAndOneBesideItIsCaught) {
    int clicks = 0;
    CountingButton("Target", {-200, 300}, {160, 160}, clicks);
    struct Case {
        GuideSpotlight::Shape shape;
        Vector2 tap;  // screen
        int clicks;
    };
    // Sums are written from the button's screen centre (340, 1260). The first tap is 10 off centre
    // on both axes; the second is 150 to the right, more than the 90 that is half the hole's side.
    const Vector2 onButton{340 + 10, 1260 - 10}, besideIt{340 + 150, 1260}, farAway{900, 200};
    const std::vector<Case> cases{
        {GuideSpotlight::Shape::Rectangle, onButton, 1}, {GuideSpotlight::Shape::Rectangle, besideIt, 0},
        {GuideSpotlight::Shape::Rectangle, farAway, 0},  {GuideSpotlight::Shape::Circle, onButton, 1},
        {GuideSpotlight::Shape::Circle, besideIt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.shape));
        // One button serves all the rows, so its count starts again from zero for each.
        clicks = 0;
        GuideSpotlight* light = GuideSpotlight::Build("Light", canvasRect, kGuideDark);
        // Build gives a rectangle, so a circle row alone needs a further call.
        if (c.shape == GuideSpotlight::Shape::Circle) light->SetCircle();
        light->rect()->SetAnchoredPosition({-200, 300});
        // The hole shares the button's position and is 180 wide against the button's 160, so the
        // button fits within the rectangle with a little to spare.
        light->rect()->SetSizeDelta({180, 180});
        Step();
        Tap(c.tap);
        EXPECT_EQ(clicks, c.clicks);
        // The light goes at once rather than at a later frame, so the next row's tap doesn't meet
        // two lights stacked over the button.
        engine::DestroyImmediate(light->gameObject());
    }
}

TEST_F(SpotlightTest, TheBandsDarkenEverythingAroundTheHoleAtAnySizeAndScale) {
    GuideSpotlight* light = GuideSpotlight::Build("Light", canvasRect, kGuideDark);
    struct Case {
        Vector2 position, size;
        float scale;
    };
    // The second hole measures 268 x 1.05 = 281.4 by 197.4. The third grows to 1500 x 1400, wider
    // than the screen, and the fourth is larger than the screen both ways, so bands must hold
    // their place even when the hole runs past an edge.
    const std::vector<Case> cases{{{0, 0}, {100, 100}, 1}, {{-300, 500}, {268, 188}, 1.05f},
                                  {{200, -700}, {150, 140}, 10}, {{0, 0}, {2203, 2203}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + " at scale " + std::to_string(c.scale));
        light->rect()->SetAnchoredPosition(c.position);
        light->rect()->SetSizeDelta(c.size);
        light->transform()->SetLocalScale({c.scale, c.scale, 1});
        // No frame is stepped between the setters and this reading, so hole and bands must already
        // agree as soon as position, size or scale changes.
        const engine::Rect hole = ScreenRect(light);
        EXPECT_NEAR(hole.width, c.size.x * c.scale, 0.5f);
        // Bands are told apart by index alone: 0 top, 1 bottom, 2 left, 3 right. Reordering them
        // in the spotlight breaks these checks.
        const engine::Rect top = ScreenRect(light->band(0)), bottom = ScreenRect(light->band(1));
        const engine::Rect left = ScreenRect(light->band(2)), right = ScreenRect(light->band(3));
        // Edge to edge with the hole, nothing between.
        EXPECT_NEAR(top.yMin(), hole.yMax(), 0.5f);
        EXPECT_NEAR(bottom.yMax(), hole.yMin(), 0.5f);
        EXPECT_NEAR(left.xMax(), hole.xMin(), 0.5f);
        EXPECT_NEAR(right.xMin(), hole.xMax(), 0.5f);
        // The left band is as tall as the hole and no taller; the corner above it belongs to the
        // top band, which is checked for the full screen width below.
        EXPECT_NEAR(left.yMin(), hole.yMin(), 0.5f);
        EXPECT_NEAR(left.yMax(), hole.yMax(), 0.5f);
        // And past every edge of the screen.
        EXPECT_LE(top.xMin(), 0);
        EXPECT_GE(top.xMax(), 1080);
        EXPECT_GE(top.yMax(), 1920);
        EXPECT_LE(bottom.yMin(), 0);
        EXPECT_LE(left.xMin(), 0);
        EXPECT_GE(right.xMax(), 1080);
    }
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(light->band(i)->color().a, kGuideDark.a);
    light->SetDarkAlpha(0);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(light->band(i)->color().a, 0.0f);
}

TEST_F(SpotlightTest, TheRimIsTheHoleShapeWithItsAlphaInverted) {
    GuideSpotlight* light = GuideSpotlight::Build("Light", canvasRect, kGuideDark);
    // A fresh light is a rectangle: the rim object exists, so rim() can be followed, but it is
    // inactive and has no texture.
    EXPECT_EQ(light->rimTexture(), nullptr) << "a rectangle has no rim";
    EXPECT_FALSE(light->rim()->gameObject()->activeSelf());

    light->SetCircle();
    const engine::PixelTexture* circle = light->rimTexture();
    ASSERT_TRUE(circle);
    const int n = GuideSpotlight::kCircleSide;
    EXPECT_EQ(circle->GetPixel(n / 2, n / 2).a, 0) << "clear in the middle";
    // Row 3 in the middle column is close to the texture's border, so the circle must nearly fill
    // its square; a smaller one would be dark here.
    EXPECT_EQ(circle->GetPixel(n / 2, 3).a, 0) << "clear just inside the edge";
    EXPECT_EQ(circle->GetPixel(0, 0).a, 255) << "dark in the corners";
    EXPECT_EQ(circle->GetPixel(n - 1, n - 1).a, 255);
    EXPECT_TRUE(light->rim()->gameObject()->activeSelf());

    // A sprite cut from the middle of a texture: its rect counts rows from the bottom.
    auto texture = std::make_shared<engine::PixelTexture>(4, 4, engine::Color32(0, 0, 0, 0));
    texture->SetPixel(1, 2, engine::Color32(255, 255, 255, 255));  // row 2 from the top: rect row 0
    texture->SetPixel(2, 1, engine::Color32(255, 255, 255, 100));  // row 1 from the top: rect row 1
    auto sprite = engine::Sprite::Create(texture, engine::Rect(1, 1, 2, 2));
    ASSERT_TRUE(light->SetHoleSprite(sprite.get()));
    const engine::PixelTexture* rim = light->rimTexture();
    ASSERT_TRUE(rim);
    // The rim has the size of the sprite's rect, 2 x 2, and not that of the 4 x 4 texture it was
    // cut from.
    ASSERT_EQ(rim->width(), 2);
    ASSERT_EQ(rim->height(), 2);
    // Pixels are read with rows from the top, so the rect's row 0 is row 1 of the two-row copy.
    EXPECT_EQ(rim->GetPixel(0, 1).a, 0);    // the opaque pixel, bottom left of the rect
    // Inverting is 255 minus the alpha: 255 - 100 = 155. The two pixels left clear in the texture
    // become 255 below.
    EXPECT_EQ(rim->GetPixel(1, 0).a, 155);  // the part-clear one, top right
    EXPECT_EQ(rim->GetPixel(0, 0).a, 255);
    EXPECT_EQ(rim->GetPixel(1, 1).a, 255);
    EXPECT_EQ(light->shape(), GuideSpotlight::Shape::Sprite);

    // No picture to read: the shape stays.
    EXPECT_FALSE(light->SetHoleSprite(nullptr));
    EXPECT_EQ(light->shape(), GuideSpotlight::Shape::Sprite);
    // The same pointer, not just an equal picture: a refused sprite must leave the existing rim
    // texture in place.
    EXPECT_EQ(light->rimTexture(), rim);
}

TEST_F(SpotlightTest, TheGeneratedMasksAreButtonAndBoardShapes) {
    struct Case {
        std::string_view atlas, sprite;
    };
    for (const Case& c : {Case{guides::kCommonAtlas, guides::kHomeButtonMask},
                          Case{guides::kStageAtlas, guides::kStageFrameMask}}) {
        SCOPED_TRACE(std::string(c.sprite));
        engine::Sprite* sprite = SpriteAtlasDataManager::Instance().GetSprite(c.atlas, c.sprite);
        ASSERT_TRUE(sprite);
        // The copy is made straight from the sprite, with no light built, so this checks the masks
        // themselves and not how a spotlight shows them.
        const auto rim = GuideSpotlight::InvertedCopy(*sprite);
        ASSERT_TRUE(rim);
        const int w = rim->width(), h = rim->height();
        EXPECT_EQ(rim->GetPixel(w / 2, h / 2).a, 0) << "the shape is clear";
        EXPECT_EQ(rim->GetPixel(0, 0).a, 255) << "its rounded corner is dark";
        EXPECT_EQ(rim->GetPixel(w - 1, h - 1).a, 255);
    }
}

}  // namespace
}  // namespace tessavel::testing
