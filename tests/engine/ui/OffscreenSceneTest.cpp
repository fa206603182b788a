/*
 * Renders whole UI scenes into an offscreen image and checks single pixels. The fixture shrinks
 * the screen to a tenth, installs the offscreen backend with a black clear colour, and keeps a
 * pointer to it; a test then builds its scene in design units, calls Render, and samples with At.
 * Black at a sampled point therefore means that nothing was drawn there. Overlap, fading, masks,
 * sprite modes, materials and PNG output are covered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UITestSupport.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"

using engine::Color;
using engine::Color32;
using engine::Image;
using engine::Vector2;

namespace {

// Renders at 1/10 of the design size: 108x192 pixels, the canvas scaled to match.
class OffscreenScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(108, 192);
        auto* scaler = ui.canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        auto backend = std::make_unique<engine::OffscreenBackend>(108, 192);
        // Taken before the move below hands ownership to the UI system; the raw pointer is good
        // for as long as that system keeps the backend.
        offscreen = backend.get();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to read
        // pixels without a working backend.
        ASSERT_TRUE(offscreen->valid());
        engine::UISystem::Instance().SetBackend(std::move(backend));
        engine::UISystem::Instance().SetClearColor(Color::black());
    }
    // A pixel in design units from the bottom left.
    Color32 At(float x, float y) { return offscreen->ReadPixel(int(x / 10), int((1920 - y) / 10)); }
    void Render() { ui.frames.Step(); }

    uitest::UIFixture ui;
    engine::OffscreenBackend* offscreen = nullptr;
};

// Allows for rounding in blending and filtering; alpha is not compared.
bool Near(Color32 a, Color32 b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST_F(OffscreenScene, LaterSiblingsDrawOnTopAndCanvasGroupsFade) {
    ui.MakeImage("Red", nullptr, {100, 100}, {400, 400}, Color::red());
    ui.MakeImage("Blue", nullptr, {300, 300}, {400, 400}, Color::blue());
    auto* faded = ui.MakeImage("Faded", nullptr, {600, 1200}, {300, 300}, Color::white());
    faded->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    Render();
    EXPECT_TRUE(Near(At(150, 150), {255, 0, 0}));
    EXPECT_TRUE(Near(At(400, 400), {0, 0, 255}));  // overlap: blue is later
    EXPECT_TRUE(Near(At(650, 650), {0, 0, 255}));
    // Half white over the black background is 127.5 per channel.
    EXPECT_TRUE(Near(At(750, 1350), {128, 128, 128}, 4));
    EXPECT_TRUE(Near(At(50, 50), {0, 0, 0}));

    faded->transform()->SetAsFirstSibling();
    // Red becomes the last sibling, so the same overlap pixel must change from blue to red.
    ui.canvasRect->Find("Red")->SetAsLastSibling();
    Render();
    EXPECT_TRUE(Near(At(400, 400), {255, 0, 0}));
}

TEST_F(OffscreenScene, MasksClipTheirChildrenButNotOutsiders) {
    auto* viewport = ui.MakeRect("Viewport", nullptr, {200, 200}, {400, 400});
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // Offsets are relative to the viewport, so the content covers 0 to 1000 on both axes, while
    // the viewport shows 200 to 600. The outside samples at x = 150 and 700 lie within the
    // content, so only clipping can make them black.
    ui.MakeImage("Content", viewport, {-200, -200}, {1000, 1000}, Color::green());
    auto* masked = ui.MakeImage("MaskImage", nullptr, {700, 1000}, {200, 200}, Color::blue());
    masked->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    // Covers 600 to 1000 across and 900 to 1300 up, around a mask of 700 to 900 by 1000 to 1200;
    // the sample at (650, 1100) is inside this image but outside the mask.
    ui.MakeImage("Inside", masked->transform(), {-100, -100}, {400, 400}, Color::red());
    Render();
    EXPECT_TRUE(Near(At(400, 400), {0, 255, 0}));
    EXPECT_TRUE(Near(At(150, 400), {0, 0, 0}));     // left of the viewport
    EXPECT_TRUE(Near(At(700, 400), {0, 0, 0}));     // right of it
    EXPECT_TRUE(Near(At(800, 1100), {255, 0, 0}));  // the mask graphic itself is hidden
    EXPECT_TRUE(Near(At(650, 1100), {0, 0, 0}));
}

TEST_F(OffscreenScene, SlicedFramesKeepBordersAndFillsCutTheSprite) {
    // A 30x30 sprite: a 10-pixel red border around a white centre.
    auto tex = std::make_shared<engine::PixelTexture>(30, 30, Color32(255, 255, 255));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (x < 10 || y < 10 || x >= 20 || y >= 20) tex->SetPixel(x, y, {255, 0, 0});
    auto sprite = engine::Sprite::Create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});

    auto* frame = ui.MakeImage("Frame", nullptr, {100, 100}, {600, 600});
    frame->SetSprite(sprite.get());
    frame->SetType(Image::Type::Sliced);
    // 10 border pixels / 0.1 = 100 units, so the left border spans 100 to 200 and the sample at x
    // = 250 already belongs to the centre.
    frame->SetPixelsPerUnitMultiplier(0.1f);  // borders of 100 design units

    auto* bar = ui.MakeImage("Bar", nullptr, {100, 1000}, {800, 100});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    // A quarter of 800 is 200, so the bar is filled from 100 to 300: x = 200 is lit and x = 400 is
    // not.
    bar->SetFillAmount(0.25f);

    auto* dial = ui.MakeImage("Dial", nullptr, {100, 1300}, {400, 400}, Color::green());
    dial->SetSprite(engine::SpriteAtlas::Register(std::make_unique<engine::SpriteAtlas>("test"))
                        ->Add("plain", engine::Sprite::Create(std::make_shared<engine::PixelTexture>(4, 4))));
    dial->SetType(Image::Type::Filled);
    dial->SetFillMethod(Image::FillMethod::Radial360);
    dial->SetFillOrigin(2);      // top
    // The dial's centre is (300, 1500). Of its quarters, the samples test the upper right as
    // filled, and the upper left and lower right as empty.
    dial->SetFillAmount(0.25f);  // clockwise from the top: the upper right quarter
    Render();

    EXPECT_TRUE(Near(At(150, 400), {255, 0, 0}));       // left border, stretched only vertically
    EXPECT_TRUE(Near(At(400, 150), {255, 0, 0}));       // bottom border
    EXPECT_TRUE(Near(At(400, 400), {255, 255, 255}));   // centre
    EXPECT_TRUE(Near(At(250, 400), {255, 255, 255}));   // just inside the 100-unit border
    EXPECT_TRUE(Near(At(200, 1050), {255, 255, 255}));  // filled quarter
    EXPECT_TRUE(Near(At(400, 1050), {0, 0, 0}));
    EXPECT_TRUE(Near(At(400, 1600), {0, 255, 0}));
    EXPECT_TRUE(Near(At(200, 1600), {0, 0, 0}));
    EXPECT_TRUE(Near(At(400, 1400), {0, 0, 0}));
    // The atlas was registered globally and would otherwise remain for later tests. The checks
    // above are EXPECTs, which do not return early, so this line is reached even when one fails.
    engine::SpriteAtlas::ResetForTests();
}

TEST_F(OffscreenScene, MaterialEffectsAndRawImageUvs) {
    auto tex = std::make_shared<engine::PixelTexture>(2, 1, Color32(255, 0, 0));
    tex->SetPixel(1, 0, {0, 0, 255});
    auto* raw =
        ui.MakeRect("Raw", nullptr, {0, 0}, {400, 400})->gameObject()->AddComponent<engine::RawImage>();
    raw->SetTexture(tex);
    // The sample at the image's middle reads u = 0.75, the centre of the blue texel, away from the
    // edge shared with red.
    raw->SetUvRect({0.5f, 0, 0.5f, 1});  // only the blue texel
    auto* grey =
        ui.MakeRect("Grey", nullptr, {500, 0}, {400, 400})->gameObject()->AddComponent<engine::RawImage>();
    grey->SetTexture(tex);
    grey->SetUvRect({0, 0, 0.5f, 1});
    grey->SetMaterial(engine::Material::Grey());
    auto* tinted = ui.MakeImage("Tinted", nullptr, {0, 500}, {400, 400});
    tinted->SetMaterial(engine::Material::Tint(Color(0, 1, 0, 1)));
    Render();
    EXPECT_TRUE(Near(At(200, 200), {0, 0, 255}));
    // Pure red turns grey by its luma weight: 0.299 * 255 is about 76.
    EXPECT_TRUE(Near(At(700, 200), {76, 76, 76}, 4));
    // The tint multiplies a white image, which leaves just the green channel.
    EXPECT_TRUE(Near(At(200, 700), {0, 255, 0}));
}

TEST_F(OffscreenScene, PngOfTheFrameIsWritten) {
    ui.MakeImage("Red", nullptr, {0, 0}, {1080, 1920}, Color::red());
    // A frame must be rendered first, since SavePng writes what the backend last drew.
    Render();
    std::string path = std::string(TESSAVEL_BINARY_DIR) + "/offscreen-test.png";
    ASSERT_TRUE(offscreen->SavePng(path));
    // A folder that does not exist must be reported as false, not as a crash or an exception.
    EXPECT_FALSE(offscreen->SavePng("/nonexistent-folder/x.png"));
}

}  // namespace
