/*
 * Checks image components by the geometry and draw commands they produce rather than by rendered
 * pixels. Mirrored images are compared vertex by vertex with quads written out by hand, and the
 * raycast targets must take hits while drawing nothing. The grey image is followed from its
 * material file through the component to the material in the draw command, including the cases
 * where that file is absent or not needed. The last tests cover switching sprites from a list and
 * the named floats of a material, on which both the grey effect and the splitting of draw commands
 * rest.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/widgets/ImageWidgets.h"
#include "support/TempDir.h"

namespace {

using engine::Rect;
using engine::Vector2;
using namespace tessavel;
using widgettest::WidgetTest;

// One expected vertex: position in the rect's own space, then texture coordinates.
struct V {
    float x, y, u, v;
};

// One quad as the mirrored meshes build it: corners a, (a.x, b.y), b, (b.x, a.y).
std::vector<V> Quad(Vector2 a, Vector2 b, Vector2 uva, Vector2 uvb) {
    // The corners need not be ordered. If b lies left of a, or uvb below uva, the quad or its
    // picture is flipped, which is how the mirrored halves are written below.
    return {{a.x, a.y, uva.x, uva.y},
            {a.x, b.y, uva.x, uvb.y},
            {b.x, b.y, uvb.x, uvb.y},
            {b.x, a.y, uvb.x, uva.y}};
}

class ImageExTest : public WidgetTest {
protected:
    // The sprite covers 32 of the texture's 64 pixels in width and the full height, so u ends at
    // 0.5. A mirrored mesh that used the whole texture instead of the sprite's part would show at
    // once.
    ImageExTest() {
        canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        texture = std::make_shared<engine::PixelTexture>(64, 32);
        // The left half of the texture, with a left border of 8 pixels.
        sprite = engine::Sprite::Create(texture, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 100, {8, 0, 0, 0});
    }
    // The rect is 200 × 100 around its centre, so the mirror axes lie at x = 0 and y = 0.
    ImageEx* Make(ImageMirrorType mode, engine::Image::Type type = engine::Image::Type::Simple) {
        auto* rect = MakeRect("Image", canvas->transform(), {200, 100});
        auto* img = rect->gameObject()->AddComponent<ImageEx>();
        img->SetSprite(sprite.get());
        img->SetType(type);
        img->SetMirrorType(mode);
        return img;
    }
    void ExpectMesh(ImageEx* img, const std::vector<std::vector<V>>& quads) {
        const engine::VertexHelper& mesh = img->GetMesh();
        // The size is asserted before the loop because the loop indexes the mesh by the expected
        // count. The assertion leaves this helper only; the calling test goes on.
        ASSERT_EQ(mesh.vertices().size(), quads.size() * 4);
        size_t i = 0;
        for (const auto& q : quads)
            for (const V& v : q) {
                const engine::UIVertex& got = mesh.vertices()[i];
                EXPECT_NEAR(got.position.x, v.x, 1e-4f) << "vertex " << i;
                EXPECT_NEAR(got.position.y, v.y, 1e-4f) << "vertex " << i;
                EXPECT_EQ(got.position.z, 0.0f);
                EXPECT_NEAR(got.uv0.x, v.u, 1e-5f) << "vertex " << i;
                EXPECT_NEAR(got.uv0.y, v.v, 1e-5f) << "vertex " << i;
                EXPECT_EQ(got.color, engine::Color32(img->color()));
                ++i;
            }
        // Each quad is two triangles, 0 1 2 and 2 3 0, shifted by four for each quad before it:
        // the second one reads 4 5 6 6 7 4.
        std::vector<uint32_t> indices;
        for (uint32_t q = 0; q < quads.size(); ++q)
            for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(q * 4 + k);
        EXPECT_EQ(mesh.indices(), indices);
    }
    engine::GameObject* canvas = nullptr;
    std::shared_ptr<engine::PixelTexture> texture;
    std::unique_ptr<engine::Sprite> sprite;
};

// The rect runs from (-100, -50) to (100, 50); the sprite's u from 0 to 0.5, v from 0 to 1.
TEST_F(ImageExTest, HorizontalSimpleMirrorsTheRightHalf) {
    // In the right half u runs back from 0.5 to 0, so both halves meet at x = 0 with the same u
    // and no seam appears. The mixed colour checks that each vertex takes the image's tint.
    auto* img = Make(ImageMirrorType::Horizontal);
    img->SetColor(engine::Color(1, 0.5f, 0, 1));
    ExpectMesh(img,
               {Quad({-100, -50}, {0, 50}, {0, 0}, {0.5f, 1}), Quad({0, -50}, {100, 50}, {0.5f, 0}, {0, 1})});
}

TEST_F(ImageExTest, HorizontalSlicedDrawsTheLeftBorderMirroredAtTheRight) {
    // The sprite's right border R is 0, so the last quad goes from x = 100 back to 92. Its u of 0
    // lies at the outer edge, like that of the left border.
    auto* img = Make(ImageMirrorType::Horizontal, engine::Image::Type::Sliced);
    // L = 8: 8 / 64 of the texture; the middle from 0.5 × 8 / 32 to 0.5; the last quad from x1 − R to
    // x1 − L with the left border's coordinates.
    ExpectMesh(img, {Quad({-100, -50}, {-92, 50}, {0, 0}, {0.125f, 1}),
                     Quad({-92, -50}, {92, 50}, {0.125f, 0}, {0.5f, 1}),
                     Quad({100, -50}, {92, 50}, {0, 0}, {0.125f, 1})});
}

TEST_F(ImageExTest, VerticalAndQuarter) {
    // In the lower half v runs from 1 at the bottom to 0 at the middle, so the sprite's lower edge
    // lies on the axis from both sides. Quarter combines this with the horizontal mirror, in the
    // order lower left, lower right, upper left, upper right.
    ExpectMesh(Make(ImageMirrorType::Vertical), {Quad({-100, -50}, {100, 0}, {0, 1}, {0.5f, 0}),
                                                 Quad({-100, 0}, {100, 50}, {0, 0}, {0.5f, 1})});
    ExpectMesh(Make(ImageMirrorType::Quarter),
               {Quad({-100, -50}, {0, 0}, {0, 1}, {0.5f, 0}), Quad({0, -50}, {100, 0}, {0.5f, 1}, {0, 0}),
                Quad({-100, 0}, {0, 50}, {0, 0}, {0.5f, 1}), Quad({0, 0}, {100, 50}, {0.5f, 0}, {0, 1})});
}

TEST_F(ImageExTest, NoneOrNoSpriteDrawsAsAnImage) {
    auto* none = Make(ImageMirrorType::None);
    auto* rect = MakeRect("Plain", canvas->transform(), {200, 100});
    auto* plain = rect->gameObject()->AddComponent<engine::Image>();
    plain->SetSprite(sprite.get());
    EXPECT_EQ(none->GetMesh().vertices().size(), plain->GetMesh().vertices().size());
    EXPECT_EQ(none->GetMesh().indices(), plain->GetMesh().indices());
    // Without a sprite the mirror setting is ignored: one quad with 4 vertices, where a quartered
    // sprite would give 16.
    auto* bare = Make(ImageMirrorType::Quarter);
    bare->SetSprite(nullptr);
    EXPECT_EQ(bare->GetMesh().vertices().size(), 4u);
}

TEST_F(ImageExTest, EmptyGraphicsCatchHitsAndDrawNothing) {
    // The canvas centre falls on (500, 500). The first target covers x from 400 to 600 and the
    // second, moved by 300, from 750 to 850, so each probe below can hit just one of them.
    engine::Screen::SetSize(1000, 1000);
    auto* a = MakeRect("Catcher", canvas->transform(), {200, 200});
    a->gameObject()->AddComponent<Quillby::Empty4Raycast>();
    auto* b = MakeRect("Caster", canvas->transform(), {100, 100});
    b->SetAnchoredPosition({300, 0});
    auto* cast = b->gameObject()->AddComponent<Empty4Cast>();
    int clicks = 0;
    cast->RegisterOnClick([&] { clicks += 1; });
    cast->RegisterOnClick([&] { clicks += 10; });
    frames.Step();
    engine::UISystem::Instance().Render();
    // An empty command list proves that nothing is drawn, while the raycasts after it still find
    // both objects.
    EXPECT_TRUE(engine::UISystem::Instance().lastDrawList().commands().empty());
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAllAt({500, 500}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.get(), a->gameObject());
    hits.clear();
    engine::EventSystem::RaycastAllAt({800, 500}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.get(), b->gameObject());
    cast->onClick();
    EXPECT_EQ(clicks, 10);  // the second action replaced the first
}

class QVImageTest : public WidgetTest {
protected:
    QVImageTest() {
        canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // Called before an image is made, because the image looks for its material while it is being
    // set up. Tests that skip this call see the component without its material.
    void ProvideMaterial() {
        std::filesystem::create_directories(dir / "Monopoly/AddressableAsset/Common/Material");
        // The amount of 1 and the "_Grey" of 0 contradict each other on purpose: the drawn colour
        // then shows which of the two counts.
        std::ofstream(dir / "Monopoly/AddressableAsset/Common/Material/QVImageGrey.json")
            << R"({"name": "QVImageGrey", "effect": "grey", "amount": 1, "floats": {"_Grey": 0}})";
        engine::AssetStore::Instance().AddRoot(dir.path());
    }
    QVImage* Make(engine::Color colour) {
        auto* rect = MakeRect("Grey", canvas->transform(), {100, 100});
        auto* img = rect->gameObject()->AddComponent<QVImage>();
        img->SetColor(colour);
        return img;
    }
    // The colour the renderer gives the first vertex of the graphic's draw command.
    engine::Color32 DrawnColour() {
        frames.Step();
        engine::UISystem::Instance().Render();
        const auto& list = engine::UISystem::Instance().lastDrawList();
        // A function that returns a value cannot use the asserting form, so a failure is recorded
        // here and the next line avoids reading from an empty list.
        EXPECT_FALSE(list.vertices().empty());
        return list.vertices().empty() ? engine::Color32() : list.vertices()[0].color;
    }
    engine::testing::TempDir dir;
    engine::GameObject* canvas = nullptr;
};

TEST_F(QVImageTest, GreyGoesThroughTheLoadedMaterialsFloat) {
    ProvideMaterial();
    auto* img = Make(engine::Color(1, 0, 0, 1));
    ASSERT_TRUE(img->isLoad);
    EXPECT_EQ(img->material().name, "QVImageGrey");
    // The image holds one reference to the material asset while it lives. Destroying it at the end
    // of the test must bring the count back to 0.
    EXPECT_EQ(ResourceManager::Inst().ReferenceCount(QVImage::MaterialPath, engine::AssetType::Json), 1);
    // The material's own amount is 1; its "_Grey" of 0 is what the effect draws with.
    engine::Color32 red = DrawnColour();
    EXPECT_EQ(red, engine::Color32(255, 0, 0, 255));
    img->SetGrey(true);
    EXPECT_TRUE(img->Grey());
    EXPECT_EQ(img->material().GetFloat("_Grey"), 1.0f);
    engine::Color32 grey = DrawnColour();
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // Pure red has a grey value of 0.299 × 255 = 76.2; the margin leaves room for rounding to
    // whole numbers.
    EXPECT_NEAR(grey.r, 0.299 * 255, 1.5);
    const auto& commands = engine::UISystem::Instance().lastDrawList().commands();
    ASSERT_EQ(commands.size(), 1u);
    // The command carries its own material, so the float must have arrived there and not just in
    // the component.
    EXPECT_EQ(commands[0].material.GetFloat("_Grey"), 1.0f);
    // Enabling again re-applies the stored setting.
    img->SetEnabled(false);
    img->SetEnabled(true);
    EXPECT_EQ(img->material().GetFloat("_Grey"), 1.0f);
    engine::DestroyImmediate(img->gameObject());
    EXPECT_EQ(ResourceManager::Inst().ReferenceCount(QVImage::MaterialPath, engine::AssetType::Json), 0);
}

TEST_F(QVImageTest, GreyAndPlainImagesDrawInSeparateCommands) {
    ProvideMaterial();
    // Both images have the same colour, size and canvas. The "_Grey" value alone sets their
    // materials apart, and that must be enough to keep them out of one shared command.
    auto* a = Make(engine::Color(0, 0, 1, 1));
    auto* b = Make(engine::Color(0, 0, 1, 1));
    b->SetGrey(true);
    (void)a;
    frames.Step();
    engine::UISystem::Instance().Render();
    EXPECT_EQ(engine::UISystem::Instance().lastDrawList().commands().size(), 2u);
}

// A missing material is an accepted state: the image draws in its plain colour, SetGrey changes
// nothing in the material, and neither loading nor destroying logs an error.
TEST_F(QVImageTest, WithoutItsMaterialTheGreySettingIsIgnored) {
    auto* img = Make(engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(img->isLoad);
    img->SetGrey(true);
    EXPECT_EQ(img->material().effect, engine::MaterialEffect::None);
    EXPECT_EQ(DrawnColour(), engine::Color32(255, 0, 0, 255));
    engine::DestroyImmediate(img->gameObject());
    EXPECT_TRUE(errors.empty());
}

TEST_F(QVImageTest, AnImageAlreadyOnTheGreyMaterialLoadsNothing) {
    ProvideMaterial();
    auto* rect = MakeRect("Grey", canvas->transform(), {100, 100});
    // The object is inactive so that the material can be assigned before the component wakes and
    // decides whether to load.
    rect->gameObject()->SetActive(false);
    auto* img = rect->gameObject()->AddComponent<QVImage>();
    engine::Material own = engine::Material::Grey(0.5f);
    // The name is what marks the material as already present. The amount of 0.5 differs from the
    // file's 1, so a replacement by the loaded one would be noticed at the end.
    own.name = "QVImageGrey";
    img->SetMaterial(own);
    rect->gameObject()->SetActive(true);
    EXPECT_FALSE(img->isLoad);
    EXPECT_EQ(ResourceManager::Inst().ReferenceCount(QVImage::MaterialPath, engine::AssetType::Json), 0);
    EXPECT_EQ(img->material().amount, 0.5f);
}

class ChangeSpriteTest : public WidgetTest {};

TEST_F(ChangeSpriteTest, SwitchesByIndexAndName) {
    auto texture = std::make_shared<engine::PixelTexture>(64, 64);
    auto small = engine::Sprite::Create(texture, Rect(0, 0, 10, 20));
    auto large = engine::Sprite::Create(texture, Rect(0, 0, 40, 30));
    small->SetName("small");
    large->SetName("large");
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Icon");
    auto* img = go->AddComponent<engine::Image>();
    auto* change = go->AddComponent<ChangeSprite>();
    change->SpriteArray = {small.get(), large.get()};
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    // The flag asks for the sprite's native size, here 40 × 30. The later call by name passes
    // false and therefore changes the picture but keeps that size.
    change->ChangeImageToIndex(1, true);
    EXPECT_EQ(img->sprite(), large.get());
    EXPECT_EQ(rect->sizeDelta(), Vector2(40, 30));
    change->ChangeImageToIndex(5, true);  // outside the list: nothing
    change->ChangeImageToIndex(-1, true);
    EXPECT_EQ(img->sprite(), large.get());
    change->ChangeImageToName("small", false);
    EXPECT_EQ(img->sprite(), small.get());
    EXPECT_EQ(rect->sizeDelta(), Vector2(40, 30));
    rect->SetSizeDelta({1, 1});
    // No match: the native size of the current sprite still applies.
    change->ChangeImageToName("missing", true);
    EXPECT_EQ(img->sprite(), small.get());
    EXPECT_EQ(rect->sizeDelta(), Vector2(10, 20));
    change->SetSprite(0, large.get());
    // An index past the end is ignored and does not lengthen the list.
    change->SetSprite(7, small.get());
    EXPECT_EQ(change->SpriteArray[0].get(), large.get());
    change->SetSpriteShow(false);
    // Hiding works through the colour, with all four channels at 0; showing again sets white.
    EXPECT_EQ(img->color(), engine::Color(0, 0, 0, 0));
    change->SetSpriteShow(true);
    EXPECT_EQ(img->color(), engine::Color::white());
}

TEST(MaterialTest, NamedFloatsAreKeptComparedAndReadByTheGreyEffect) {
    engine::Material m = engine::Material::Grey(1.0f);
    EXPECT_FALSE(m.HasFloat("_Grey"));
    // Without a "_Grey" float the effect falls back to the material's amount. Once the float
    // exists it wins, even at 0, so 0 must not be read as "not set".
    EXPECT_EQ(m.EffectAmount(), 1.0f);
    m.SetFloat("_Grey", 0.25f);
    m.SetFloat("_FadeRate", 0.5f);
    m.SetFloat("_Grey", 0.0f);
    // Setting "_Grey" twice overwrites the first value instead of adding an entry, so two names
    // remain.
    EXPECT_EQ(m.floats().size(), 2u);
    EXPECT_EQ(m.GetFloat("_Grey"), 0.0f);
    EXPECT_EQ(m.GetFloat("_Missing", 7.0f), 7.0f);
    EXPECT_EQ(m.EffectAmount(), 0.0f);
    engine::Material other = engine::Material::Grey(1.0f);
    // The two differ in their floats alone at this point, so equality has to compare those as
    // well.
    EXPECT_FALSE(m == other);
    other.SetFloat("_Grey", 0.0f);
    other.SetFloat("_FadeRate", 0.5f);
    EXPECT_TRUE(m == other);
    // Other effects keep their amount.
    engine::Material fade = engine::Material::Fade(0.3f);
    fade.SetFloat("_Grey", 1.0f);
    EXPECT_EQ(fade.EffectAmount(), 0.3f);
}

}  // namespace
