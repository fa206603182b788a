/*
 * Checks the geometry that graphics generate and that the UI system draws. Some tests read a
 * graphic's own mesh through GetMesh; others step a frame and read the last draw list, where y
 * counts down from the top of a canvas 1920 units high. Two small components feed these paths, one
 * recolouring vertices an image has produced, the other supplying its own triangle. Positions,
 * vertex counts and covered areas are then compared with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UITestSupport.h"
#include "engine/core/Debug.h"
#include "engine/ui/RawImage.h"

using engine::Color32;
using engine::Image;
using engine::Vector2;

namespace {

// Paints the top edge's vertices red, as a gradient effect would.
class TopRed : public engine::Behaviour, public engine::IMeshModifier {
public:
    void ModifyMesh(engine::VertexHelper& vh) override {
        float top = -1e30f;
        // Exact comparison works in the second loop because top is a copy of one of these same y
        // values.
        for (auto& v : vh.vertices()) top = std::max(top, v.position.y);
        for (auto& v : vh.vertices())
            if (v.position.y == top) v.color = Color32(255, 0, 0);
    }
};

// A custom-mesh graphic: one triangle, with a bad index on request.
class Triangle : public engine::Graphic {
public:
    bool broken = false;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override {
        vh.AddVert({0, 0, 0}, Color32(0, 255, 0), {0, 0});
        vh.AddVert({10, 0, 0}, Color32(0, 255, 0), {1, 0});
        vh.AddVert({0, 10, 0}, Color32(0, 255, 0), {0, 1});
        // The mesh has vertices 0 to 2, so index 7 points at nothing.
        vh.AddTriangle(0, 1, broken ? 7 : 2);
    }
};

TEST(Graphic, MeshModifiersEditTheVertexStreamAndDisabledOnesDoNot) {
    uitest::UIFixture ui;
    auto* img = ui.MakeImage("I", nullptr, {0, 0}, {100, 100});
    auto* mod = img->gameObject()->AddComponent<TopRed>();
    const auto& mesh = img->GetMesh();
    EXPECT_EQ(mesh.vertices()[1].color, Color32(255, 0, 0));  // top left
    EXPECT_EQ(mesh.vertices()[0].color, Color32(255, 255, 255));
    mod->SetEnabled(false);
    // Marks the mesh for regeneration, so that the next GetMesh builds it without the disabled
    // modifier.
    img->SetVerticesDirty();
    EXPECT_EQ(img->GetMesh().vertices()[1].color, Color32(255, 255, 255));
}

TEST(Graphic, CustomMeshesReachTheDrawListAndBadIndicesAreDropped) {
    uitest::UIFixture ui;
    auto* rt = ui.MakeRect("T", nullptr, {100, 100}, {10, 10});
    auto* tri = rt->gameObject()->AddComponent<Triangle>();
    ui.frames.Step();
    const auto& list = engine::UISystem::Instance().lastDrawList();
    ASSERT_EQ(list.indices().size(), 3u);
    // Local vertex (10, 0) of a rectangle at (100, 100) is (110, 100) on the canvas, and the flip
    // turns its y into 1820.
    EXPECT_EQ(list.vertices()[1].position, Vector2(110, 1920 - 100));  // y flipped to the top
    tri->broken = true;
    tri->SetVerticesDirty();
    // Swallows what is logged during the frame with the bad index; the old sink goes back right
    // after it, so later messages are not lost.
    auto old = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    ui.frames.Step();
    engine::Debug::SetSink(old);
    EXPECT_TRUE(engine::UISystem::Instance().lastDrawList().indices().empty());
}

// The mesh lies in the rectangle about the pivot. A pivot moved in place (the local position
// shifted to match, as effects turn a graphic about a corner) leaves the drawing where it was,
// the move back included; a pivot moved alone moves the drawing with the rectangle.
TEST(Graphic, TheDrawnMeshFollowsItsRectangleWhenThePivotMoves) {
    uitest::UIFixture ui;
    auto* img = ui.MakeImage("I", nullptr, {100, 200}, {80, 40});
    auto* rt = img->rectTransform();
    struct Bounds {
        float left, right, bottom, top;
    };
    // Steps a frame first, so the bounds show the current state. They start inverted so that the
    // first vertex replaces all four. Since y runs downwards here, the bottom field holds the
    // smallest y, which is the upper edge on screen. The vertex count uses EXPECT because gtest's
    // ASSERT macros do not compile in a lambda that returns a value.
    auto drawn = [&] {
        ui.frames.Step();
        const auto& v = engine::UISystem::Instance().lastDrawList().vertices();
        Bounds b{1e30f, -1e30f, 1e30f, -1e30f};
        for (const auto& x : v) {
            b.left = std::min(b.left, x.position.x), b.right = std::max(b.right, x.position.x);
            b.bottom = std::min(b.bottom, x.position.y), b.top = std::max(b.top, x.position.y);
        }
        EXPECT_EQ(v.size(), 4u);
        return b;
    };
    auto expectAt = [&](const Bounds& want, const char* what) {
        const Bounds got = drawn();
        EXPECT_NEAR(got.left, want.left, 1e-3f) << what;
        EXPECT_NEAR(got.right, want.right, 1e-3f) << what;
        EXPECT_NEAR(got.bottom, want.bottom, 1e-3f) << what;
        EXPECT_NEAR(got.top, want.top, 1e-3f) << what;
    };
    const Bounds home = drawn();
    ASSERT_NEAR(home.right - home.left, 80, 1e-3f);
    const struct {
        Vector2 pivot;
        const char* what;
    } moves[] = {{{1, 1}, "to the top right"},
                 {{0.5f, 0.5f}, "back to the centre"},
                 {{0.25f, 0.8f}, "off-centre"},
                 {{0, 0}, "back to the bottom left"}};
    for (const auto& m : moves) {
        const Vector2 old = rt->pivot();
        rt->SetPivot(m.pivot);
        // The local position is the pivot's place, so holding the rectangle still takes a shift of
        // pivot change times size: from (0, 0) to (1, 1) that is +80 and +40.
        const engine::Vector3 p = rt->localPosition();
        rt->SetLocalPosition({p.x + (m.pivot.x - old.x) * 80, p.y + (m.pivot.y - old.y) * 40, p.z});
        expectAt(home, m.what);
    }
    // Point anchors keep the pivot's place, so the rectangle moves down-left by half its size.
    rt->SetPivot({0.5f, 0.5f});
    // Half of 80 by 40 is 40 to the left and 20 down, and down is +20 in the draw list.
    expectAt({home.left - 40, home.right - 40, home.bottom + 20, home.top + 20}, "pivot alone");
}

TEST(Image, TiledRepeatsTheSpriteAndClipsTheLastTiles) {
    uitest::UIFixture ui;
    auto sprite = engine::Sprite::Create(std::make_shared<engine::PixelTexture>(40, 40));
    auto* img = ui.MakeImage("Tiles", nullptr, {0, 0}, {100, 60});
    img->SetSprite(sprite.get());
    img->SetType(Image::Type::Tiled);
    const auto& v = img->GetMesh().vertices();
    // 100 / 40 and 60 / 40 give 2.5 by 1.5 tiles, rounded up to 3 by 2, with four vertices for
    // each tile.
    ASSERT_EQ(v.size(), 3u * 2u * 4u);  // 3 columns by 2 rows
    // The last column is half a tile: half its UV range too.
    EXPECT_FLOAT_EQ(v.back().position.x, 100);
    EXPECT_FLOAT_EQ(v.back().uv0.x, 0.5f);
}

TEST(Image, RadialFillCoversTheRightShare) {
    uitest::UIFixture ui;
    auto* img = ui.MakeImage("Dial", nullptr, {0, 0}, {100, 100});
    img->SetType(Image::Type::Filled);
    auto area = [&]() {
        const auto& vh = img->GetMesh();
        float a = 0;
        // Sums triangle areas by cross product; fabs makes the winding irrelevant, but overlapping
        // triangles would count twice. Writing i + 2 on the left avoids subtracting from an
        // unsigned size that may be 0.
        for (size_t i = 0; i + 2 < vh.indices().size(); i += 3) {
            auto p = vh.vertices()[vh.indices()[i]].position, q = vh.vertices()[vh.indices()[i + 1]].position,
                 r = vh.vertices()[vh.indices()[i + 2]].position;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        }
        return a;
    };
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float share;  // of the full rect
    };
    // The radial amounts are ones where swept angle and covered area agree on a square: 45 degrees
    // from a corner halves it, while 22.5 degrees would cover tan(22.5) / 2, about 0.207 and not
    // 0.25.
    const Case cases[] = {
        {Image::FillMethod::Radial360, 0, true, 0.25f, 0.25f},
        {Image::FillMethod::Radial360, 2, false, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, 1, true, 1.0f, 1.0f},
        {Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f},
        {Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f},
        {Image::FillMethod::Radial90, 3, false, 1.0f, 1.0f},
        {Image::FillMethod::Horizontal, 1, true, 0.3f, 0.3f},
        {Image::FillMethod::Vertical, 0, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        // The rectangle is 100 by 100, so a share of 0.25 means an area of 2500. One image serves
        // all cases without being marked dirty here, so the setters must invalidate the mesh
        // themselves.
        EXPECT_NEAR(area(), c.share * 10000, 1.0f) << int(c.method) << " origin " << c.origin;
    }
}

}  // namespace
