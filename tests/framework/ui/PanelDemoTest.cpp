#include "demos/PanelDemo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "PanelTestSupport.h"
#include "engine/render/RenderBackend.h"

namespace {

class PanelDemoTest : public paneltest::PanelTest {};

TEST_F(PanelDemoTest, TheDemoOpensAndClosesOnePanelPerEffect) {
    canvasObject->SetActive(false);  // the demo brings its own canvas
    engine::GameObject* root = tessavel::BuildPanelDemo();
    ASSERT_NE(root, nullptr);
    auto& ui = tessavel::UIManager::Instance();
    const char* names[] = {"DemoFadePanel", "DemoPopupPanel", "DemoScalePanel",
                           "DemoScaleForAreaCompletePanel", "DemoDailyScalePanel"};
    for (const char* name : names) {
        frames.StepSeconds(0.6f, 0.05f);
        EXPECT_TRUE(ui.CheckPanelIsShow(name)) << name;
        EXPECT_EQ(ui.openPanelCount(), 1u);
        frames.StepSeconds(1.2f, 0.05f);
        EXPECT_FALSE(ui.CheckPanelIsShow(name)) << name;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PanelDemoTest, AnOpenDialogIsDrawnOverItsBackdrop) {
    canvasObject->SetActive(false);
    auto backend = std::make_unique<engine::OffscreenBackend>(1080, 1920);
    if (!backend->valid()) GTEST_SKIP() << "no offscreen renderer";
    engine::OffscreenBackend* screen = backend.get();
    engine::UISystem::Instance().SetBackend(std::move(backend));
    // The tween layer's first tick after a world reset drops the tweens made before it in that frame,
    // and the demo starts its first effect in its first frame.
    frames.Step(0.05f);
    tessavel::BuildPanelDemo();
    frames.StepSeconds(1.0f, 0.05f);  // the fade-in dialog is fully shown
    engine::Color32 centre = screen->ReadPixel(540, 960);
    EXPECT_NEAR(centre.r, 242, 3);
    EXPECT_NEAR(centre.g, 153, 3);
    EXPECT_NEAR(centre.b, 76, 3);
    // The backdrop (black at 0.6) dims the clear colour.
    engine::UISystem::Instance().SetClearColor(engine::Color::white());
    frames.Step(0.05f);
    engine::Color32 corner = screen->ReadPixel(20, 20);
    EXPECT_NEAR(corner.r, 102, 3);
    if (const char* out = std::getenv("TESSAVEL_PANEL_DEMO_PNG")) screen->SavePng(out);
}

}  // namespace
