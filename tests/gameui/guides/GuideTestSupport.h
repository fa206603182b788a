#pragma once
// The guides' fixture: the reward fixture's 1080 x 1920 canvas (one unit a screen pixel) and stepped
// time kept in `now`, the generated content (hand skeleton, atlases, guide pictures), the guide
// templates, taps with the mouse and an in-level screen to open the hand guide over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/UiComponents.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "gameui/rewards/RewardTestSupport.h"
#include "framework/ui/RectNodes.h"
#include "gameui/giftbox/RewardViewServices.h"
#include "gameui/guides/GuideContent.h"
#include "gameui/guides/GuideServices.h"

namespace tessavel::testing {

// A panel that stands for the in-level screen or any other panel.
class PlainTestPanel : public UIPanel {};

// The stage mode as the forced guide asks it: not played unless a test says so.
class TestStageModePlay final : public IStageModePlay {
public:
    bool InGamePlay() const override { return inPlay; }
    bool inPlay = false;
};

class GuideTest : public RewardTest {
protected:
    GuideTest() {
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.AddRoot(std::string(TESSAVEL_BINARY_DIR) + "/content");
        engine::Texture2D::RegisterAssetLoader(store);
        RegisterSpriteAssetLoaders(store);
        RegisterGuideTemplates(store);
        for (const char* name : {"GameUIPanel", "PauseUIPanel"})
            store.RegisterTemplate(std::string("Main/") + name, [name](engine::Transform* parent) {
                engine::RectTransform* rt = StretchedRectNode(name, parent);
                rt->gameObject()->AddComponent<PlainTestPanel>();
                return rt->gameObject();
            });
        GuideServices::Instance().ResetForTests();
        GuideServices::Instance().SetStageMode(&stageMode_);
        RewardViewServices::Instance().InstallNeutral();
        SpriteAtlasDataManager::Instance().ResetForTests();
    }
    ~GuideTest() override {
        engine::Input::Device::SetMouseButton(0, false);
        GuideServices::Instance().ResetForTests();
        RewardViewServices::Instance().InstallNeutral();
        SpriteAtlasDataManager::Instance().ResetForTests();
    }

    // Opens a panel by name and runs `created` in its creation callback, as openers do.
    template <class Panel>
    Panel* Open(const std::string& name, std::function<void()> created = {}, std::function<void()> closed = {}) {
        Panel* made = nullptr;
        UIManager::Instance().ShowPanelAsync(name, {}, false, {}, std::move(closed), [&, created](UIPanel* p) {
            made = dynamic_cast<Panel*>(p);
            if (created) created();
        });
        EXPECT_TRUE(StepUntil([&] { return made != nullptr; }, 2.0f)) << name;
        return made;
    }
    bool Shown(const std::string& name) const { return UIManager::Instance().CheckPanelIsShow(name); }

    void Press(engine::Vector2 screen) {
        engine::Input::Device::SetMousePosition(screen);
        engine::Input::Device::SetMouseButton(0, true);
        Step();
    }
    void Release() {
        engine::Input::Device::SetMouseButton(0, false);
        Step();
    }
    void Tap(engine::Vector2 screen) {
        Press(screen);
        Release();
    }
    // A button on the canvas (below any panel opened later) that counts its clicks.
    engine::Button* CountingButton(const char* name, engine::Vector2 position, engine::Vector2 size, int& clicks) {
        engine::RectTransform* rt = RectNode(name, canvasRect, size, position);
        rt->SetAsFirstSibling();
        auto* image = rt->gameObject()->AddComponent<engine::Image>();
        auto* button = rt->gameObject()->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        button->onClick().AddListener([&clicks] { ++clicks; });
        return button;
    }
    // The canvas's centre is the screen's: a local point of a stretched panel is screen − centre.
    static engine::Vector2 ScreenOf(engine::Vector2 local) { return {local.x + 540, local.y + 960}; }
    static bool Near(float a, float b, float tolerance = 0.5f) { return std::fabs(a - b) <= tolerance; }

    TestStageModePlay stageMode_;
};

}  // namespace tessavel::testing
