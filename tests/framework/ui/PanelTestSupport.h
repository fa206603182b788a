/*
 * Header-only fixture for the UI tests. The PanelTest constructor resets the process-wide
 * singletons, then hooks its own log sink, stepped clock and recording services into them and
 * builds the canvas and event system. The destructor resets them again while the members behind
 * those hooks still exist. RegisterPanel adds panel templates to the asset store, which is part of
 * the same reset, so each test registers the panels it needs.
 */
#pragma once
// A fresh world with a 1080x1920 canvas, the managers' frame steps hooked in, and the panel
// framework's singletons emptied; sounds and released asset keys are recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/DelayTaskManager.h"
#include "framework/DeviceClock.h"
#include "framework/EventManager.h"
#include "framework/LogUtility.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/ui/FrameworkUiFrameSteps.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"

namespace paneltest {

// Records the clips played and the keys released; templates still load from the asset store.
// `onPlay`, when set, also sees each clip as it plays.
class RecordingUiServices final : public tessavel::IUiSounds, public tessavel::StoreUiAssets {
public:
    // Holds references to the caller's lists, which must outlive this object.
    RecordingUiServices(std::vector<std::string>& sounds, std::vector<std::string>& released)
        : sounds_(sounds), released_(released) {}
    // The key is recorded before `onPlay` runs, so a hook that looks at the list already finds the
    // current clip in it.
    void PlaySound(const std::string& key, bool loop) override {
        sounds_.push_back(key);
        if (onPlay) onPlay(key, loop);
    }
    // Does not call the StoreUiAssets version: the key is noted and the store is left as it is.
    void UnloadAsset(const std::string& key) override { released_.push_back(key); }

    std::function<void(const std::string& key, bool loop)> onPlay;

private:
    std::vector<std::string>& sounds_;
    std::vector<std::string>& released_;
};

// Runs in both the constructor and the destructor, so twice in a row between two tests; every call
// here has to cope with a singleton that is already empty. The frame driver goes first, so its
// steps are out of the way while the managers are emptied. The engine's asset store and UI system
// go last, after the framework code that uses them.
inline void ResetSingletons() {
    tessavel::ManagerFrameDriver::Instance().Uninstall();
    tessavel::ManagerFrameDriver::Instance().ClearSteps();
    tessavel::UIManager::Instance().ResetForTests();
    tessavel::PopQueueManager::Instance().ResetForTests();
    tessavel::UiServices::Instance().ResetForTests();
    tessavel::EventManager::Instance().Destroy();
    tessavel::DelayTaskManager::Instance().Destroy();
    tessavel::DeviceClock::Instance().ResetForTests();
    tessavel::UIRoot::ResetForTests();
    engine::AssetStore::Instance().ResetForTests();
    engine::UISystem::Instance().ResetForTests();
}

class PanelTest : public ::testing::Test {
protected:
    // The reset has to come first, since it would wipe out the hooks installed after it. Steady
    // time is the stepped clock rounded to milliseconds: a step of 0.05 s moves it by 50, and it
    // stands still between steps.
    PanelTest() {
        ResetSingletons();
        // Only errors and exceptions are kept, and nothing is passed on to the earlier sink, which
        // is saved for the destructor. The sink captures `this`, so it must not stay installed
        // longer than the fixture lives.
        previousSink = engine::Debug::SetSink([this](engine::LogType t, std::string_view m) {
            if (t == engine::LogType::Error || t == engine::LogType::Exception) errors.emplace_back(m);
        });
        // Level is static, so this overrides whatever an earlier test left there.
        tessavel::LogUtility::Level = tessavel::LogLevel::Normal;
        // Steady time follows the stepped clock: presses in different frames are apart.
        tessavel::DeviceClock::Instance().SetSteadyForTests(
            [this] { return static_cast<int64_t>(std::llround(frames.clock().Now() * 1000.0)); });
        engine::UISystem::Instance().Install();
        tessavel::ManagerFrameDriver::AddFrameworkSteps();
        tessavel::FrameworkUiFrameSteps::Add();
        tessavel::ManagerFrameDriver::Instance().Install();
        // One object fills both roles through its two base classes. UiServices gets the address of
        // a member, so it has to be reset before that member is destroyed.
        tessavel::UiServices::Instance().SetSounds(&uiServices);
        tessavel::UiServices::Instance().SetAssets(&uiServices);

        canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        // The cast holds because CreateWith<RectTransform> has just given the object that kind of
        // transform.
        canvasRect = static_cast<engine::RectTransform*>(canvasObject->transform());
        canvasObject->AddComponent<tessavel::UIManagerCanvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // The body runs before the members are destroyed, so the clock, the sink and the services are
    // unhooked while `frames`, `errors` and `uiServices` are still alive. The sink goes last, so
    // errors logged during the reset do not reach the earlier one.
    ~PanelTest() override {
        ResetSingletons();
        engine::Debug::SetSink(previousSink);
    }

    // The key is down for one frame and up for the next. The second step lets the release be seen,
    // so another PressBack counts as a new press.
    void PressBack() {
        engine::Input::Device::SetKey(engine::KeyCode::Escape, true);
        frames.Step();
        engine::Input::Device::SetKey(engine::KeyCode::Escape, false);
        frames.Step();
    }

    std::vector<std::string> sounds;
    std::vector<std::string> released;
    // Declared after the two lists it refers to, so it is built after them and destroyed before
    // them.
    RecordingUiServices uiServices{sounds, released};
    std::vector<std::string> errors;
    engine::Debug::Sink previousSink;
    engine::testing::FrameStepper frames;
    engine::GameObject* canvasObject = nullptr;
    engine::RectTransform* canvasRect = nullptr;
};

}  // namespace paneltest

namespace paneltest {

// A panel that records its back-key calls.
class TestPanel : public tessavel::UIPanel {
public:
    std::vector<int64_t> keyBacks;
    void SetTargetScale(float s) { _targetScale = s; }

protected:
    // The base version is not called; the panel notes the time it was given and takes no action of
    // its own.
    void DoKeyBack(int64_t deltaTime) override { keyBacks.push_back(deltaTime); }
};

// The defaults describe a panel that opens and closes without an effect, with a content child that
// has no CanvasGroup of its own.
struct PanelShape {
    tessavel::UIStyle show = tessavel::UIStyle::None;
    tessavel::UIStyle hide = tessavel::UIStyle::None;
    bool content = true;        // an "AnimiNode" child
    bool contentGroup = false;  // with a CanvasGroup on it
    bool rootGroup = true;      // a CanvasGroup on the panel's own object (the Fade effect's)
    float contentY = 40.0f;     // the content's resting local y
};

// Registers the template "Main/<name>" of a TestPanel with a "FadeBg" backdrop.
inline void RegisterPanel(const std::string& name, PanelShape shape = {}) {
    // The builder runs later, whenever the template is instantiated, so it keeps its own copy of
    // `shape`. A reference would dangle once RegisterPanel returns.
    engine::AssetStore::Instance().RegisterTemplate("Main/" + name, [shape](engine::Transform* parent) {
        auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Root", parent);
        if (shape.rootGroup) root->AddComponent<engine::CanvasGroup>();
        auto* bg = engine::GameObject::CreateWith<engine::RectTransform>("FadeBg", root->transform());
        bg->AddComponent<engine::CanvasGroup>();
        bg->AddComponent<engine::Image>();
        if (shape.content) {
            auto* content =
                engine::GameObject::CreateWith<engine::RectTransform>("AnimiNode", root->transform());
            content->transform()->SetLocalPosition({0, shape.contentY, 0});
            if (shape.contentGroup) content->AddComponent<engine::CanvasGroup>();
        }
        // Added after the children and groups, so they are already in place for any lookup the
        // panel makes when it is added. The styles follow at once, before the builder returns the
        // tree.
        auto* panel = root->AddComponent<TestPanel>();
        panel->ShowUIStyle = shape.show;
        panel->HideUIStyle = shape.hide;
        return root;
    });
}

}  // namespace paneltest
