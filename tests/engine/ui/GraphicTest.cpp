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
    EXPECT_EQ(list.vertices()[1].position, Vector2(110, 1920 - 100));  // y flipped to the top
    tri->broken = true;
    tri->SetVerticesDirty();
    auto old = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    ui.frames.Step();
    engine::Debug::SetSink(old);
    EXPECT_TRUE(engine::UISystem::Instance().lastDrawList().indices().empty());
}

TEST(Image, TiledRepeatsTheSpriteAndClipsTheLastTiles) {
    uitest::UIFixture ui;
    auto sprite = engine::Sprite::Create(std::make_shared<engine::PixelTexture>(40, 40));
    auto* img = ui.MakeImage("Tiles", nullptr, {0, 0}, {100, 60});
    img->SetSprite(sprite.get());
    img->SetType(Image::Type::Tiled);
    const auto& v = img->GetMesh().vertices();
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
        EXPECT_NEAR(area(), c.share * 10000, 1.0f) << int(c.method) << " origin " << c.origin;
    }
}

}  // namespace
