#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "engine/render/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIRenderer.h"

using engine::CanvasScaler;
using engine::Vector2;
using engine::Vector3;

namespace {

struct ScalerCase {
    const char* name;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    Vector2 screen;
    float dpi;
    float expected;
};

using M = CanvasScaler::ScaleMode;
using S = CanvasScaler::ScreenMatchMode;
const ScalerCase kScalerCases[] = {
    {"design_size", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {1080, 1920}, 440, 1.0f},
    {"half_size_phone_by_width", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {540, 960}, 440, 0.5f},
    {"tall_phone_by_width", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {1080, 2400}, 440, 1.0f},
    {"tall_phone_by_height", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 1, {1080, 2400}, 440, 1.25f},
    {"tablet_half_match", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, {1536, 2048}, 264, 1.2316806f},
    {"tablet_expand", M::ScaleWithScreenSize, S::Expand, 0, {1536, 2048}, 264, 1.0666667f},
    {"tablet_shrink", M::ScaleWithScreenSize, S::Shrink, 0, {1536, 2048}, 264, 1.4222223f},
    {"constant_pixel", M::ConstantPixelSize, S::MatchWidthOrHeight, 0, {300, 300}, 96, 1.0f},
    {"constant_physical", M::ConstantPhysicalSize, S::MatchWidthOrHeight, 0, {1080, 1920}, 192, 2.0f},
};

class ScalerTable : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerTable, ComputesTheFactor) {
    const ScalerCase& c = GetParam();
    uitest::UIFixture ui;
    auto* scaler = ui.canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(c.mode);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
    EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen, c.dpi), c.expected, 1e-4f);
    engine::Screen::SetSize(int(c.screen.x), int(c.screen.y));
    engine::Screen::SetDpi(c.dpi);
    ui.frames.Step();
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.expected, 1e-4f);
    EXPECT_NEAR(ui.canvasRect->rect().width * c.expected, c.screen.x, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScalerTable, ::testing::ValuesIn(kScalerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraCanvas, ConversionsRoundTripThroughTheCamera) {
    uitest::UIFixture ui;
    auto* camObj = engine::GameObject::Create("Camera");
    camObj->transform()->SetPosition({10, 20, -50});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(9.6f);  // 0.01 world units per pixel on a 1920-high screen
    ui.canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    ui.canvas->SetWorldCamera(cam);
    ui.canvas->SetPlaneDistance(10);
    ui.frames.Step();
    EXPECT_NEAR(ui.canvasRect->position().z, -40, 1e-4f);
    EXPECT_NEAR(ui.canvasRect->lossyScale().x, 0.01f, 1e-6f);

    auto* box = ui.MakeRect("Box", nullptr, {100, 200}, {300, 400});
    Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(cam, box->position());
    EXPECT_NEAR(screen.x, 100, 0.01f);
    EXPECT_NEAR(screen.y, 200, 0.01f);
    Vector2 local;
    ASSERT_TRUE(
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {250, 400}, cam, local));
    EXPECT_NEAR(local.x, 150, 0.01f);
    EXPECT_NEAR(local.y, 200, 0.01f);
    Vector3 world;
    ASSERT_TRUE(
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(box, {250, 400}, cam, world));
    EXPECT_NEAR(world.z, -40, 1e-4f);
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(box, {399, 599}, cam));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(box, {401, 599}, cam));
    Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({3, 4, 5}));
    EXPECT_NEAR(back.x, 3, 1e-4f);
    EXPECT_NEAR(back.y, 4, 1e-4f);

    // Hits go through the camera too.
    ui.MakeImage("Hit", nullptr, {100, 200}, {300, 400});
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAllAt({250, 400}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].camera.get(), cam);
}

// A camera set to screen pixels keeps its canvas's world in pixels on any screen: world points are
// screen points, and the canvas stands in the middle of the screen at the camera's plane.
TEST(CameraCanvas, AScreenPixelCameraKeepsTheWorldInPixelsOnEveryScreen) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {{"phone", 1080, 1920}, {"tablet", 1536, 2048}, {"small", 540, 960}};
    const int keptWidth = engine::Screen::width(), keptHeight = engine::Screen::height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::UIFixture ui;
        engine::Screen::SetSize(c.width, c.height);
        auto* camObj = engine::GameObject::Create("Camera");
        camObj->transform()->SetPosition({0, 0, -100});
        auto* cam = camObj->AddComponent<engine::Camera>();
        cam->SetScreenPixels(true);
        ui.canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        ui.canvas->SetWorldCamera(cam);
        ui.canvas->SetPlaneDistance(100);
        ui.frames.Step();
        EXPECT_NEAR(ui.canvasRect->position().x, c.width / 2.0f, 1e-3f);
        EXPECT_NEAR(ui.canvasRect->position().y, c.height / 2.0f, 1e-3f);
        EXPECT_NEAR(ui.canvasRect->position().z, 0.0f, 1e-3f);
        const Vector3 screen = cam->WorldToScreenPoint({120, 340, 0});
        EXPECT_NEAR(screen.x, 120, 1e-3f);
        EXPECT_NEAR(screen.y, 340, 1e-3f);
        const Vector3 world = cam->ScreenToWorldPoint({c.width - 1.0f, 7, 100});
        EXPECT_NEAR(world.x, c.width - 1.0f, 1e-3f);
        EXPECT_NEAR(world.y, 7, 1e-3f);
        EXPECT_NEAR(world.z, 0, 1e-3f);
    }
    engine::Screen::SetSize(keptWidth, keptHeight);
}

TEST(Canvas, CameraCanvasesDrawUnderOverlays) {
    uitest::UIFixture ui;
    auto* camObj = engine::GameObject::Create("Camera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    auto* worldObj = engine::GameObject::CreateWith<engine::RectTransform>("CameraCanvas");
    auto* camCanvas = worldObj->AddComponent<engine::Canvas>();
    camCanvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    camCanvas->SetWorldCamera(cam);
    camCanvas->SetSortingOrder(100);
    auto* under = ui.MakeImage("Under", worldObj->transform(), {0, 0}, {10, 10});
    auto* over = ui.MakeImage("Over", nullptr, {0, 0}, {10, 10});
    auto order = engine::UIRenderer::Instance().GraphicsInOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], under);
    EXPECT_EQ(order[1], over);
}

TEST(Image, AlphaHitThresholdLetsTouchesThroughTransparentPixels) {
    uitest::UIFixture ui;
    auto tex = std::make_shared<engine::PixelTexture>(2, 1, engine::Color32(255, 255, 255, 0));
    tex->SetPixel(1, 0, {255, 255, 255, 255});
    auto sprite = engine::Sprite::Create(tex);
    ui.MakeImage("Back", nullptr, {0, 0}, {200, 100});
    auto* img = ui.MakeImage("Front", nullptr, {0, 0}, {200, 100});
    img->SetSprite(sprite.get());
    img->SetAlphaHitTestMinimumThreshold(0.1f);
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAllAt({50, 50}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject->name(), "Back");
    engine::EventSystem::RaycastAllAt({150, 50}, hits);
    EXPECT_EQ(hits[0].gameObject->name(), "Front");
}

TEST(Image, SetNativeSizeAndPreserveAspect) {
    uitest::UIFixture ui;
    auto sprite = engine::Sprite::Create(std::make_shared<engine::PixelTexture>(40, 20));
    auto* img = ui.MakeImage("I", nullptr, {0, 0}, {100, 100});
    img->SetSprite(sprite.get());
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), Vector2(40, 20));
    img->rectTransform()->SetSizeDelta({100, 100});
    img->SetPreserveAspect(true);
    const auto& mesh = img->GetMesh();
    ASSERT_EQ(mesh.vertices().size(), 4u);
    EXPECT_NEAR(mesh.vertices()[1].position.y - mesh.vertices()[0].position.y, 50, 1e-4f);
    int builds = img->meshRebuildCount();
    img->GetMesh();
    EXPECT_EQ(img->meshRebuildCount(), builds);  // cached while clean
}

}  // namespace
