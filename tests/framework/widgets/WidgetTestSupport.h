/*
 * Builds the engine world that widget tests run in and clears its shared state around each test.
 * The fixture resets the singletons, redirects the debug log and installs the UISystem; a test
 * then calls MakeRoot, hangs rects under the root with MakeRect and steps frames. Because that
 * state is static, a test that needs a second root repeats the reset and Install itself.
 */
#pragma once
// A fresh world with a 1080-wide root canvas carrying UIRoot, on a screen and safe area the test
// chooses; the singletons the widgets touch are emptied before and after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/NetClock.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/assets/ResourceManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/ScreenFitters.h"

namespace widgettest {

inline void ResetWidgetSingletons() {
    tessavel::UIRoot::ResetForTests();
    tessavel::ObjectPoolManager::Instance().ResetForTests();
    tessavel::ResourceManager::Inst().ResetForTests();
    tessavel::EventManager::Instance().Destroy();
    tessavel::NetClock::Instance().SetSource(nullptr);
    // −1 marks the cached notch height as not computed, so the next test measures its own safe
    // area.
    tessavel::ScreenU::NotchHeight = -1;
    engine::AssetStore::Instance().ResetForTests();
    engine::UISystem::Instance().ResetForTests();
    engine::Input::ResetForTests();
    engine::Screen::ResetForTests();
}

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        ResetWidgetSingletons();
        // This sink replaces the old one entirely: errors and exceptions are copied into the list,
        // other messages are dropped. It captures this, so the destructor must put the old sink
        // back.
        previousSink = engine::Debug::SetSink([this](engine::LogType t, std::string_view m) {
            if (t == engine::LogType::Error || t == engine::LogType::Exception) errors.emplace_back(m);
        });
        // Has to follow the reset, which clears the UISystem.
        engine::UISystem::Instance().Install();
    }
    ~WidgetTest() override {
        ResetWidgetSingletons();
        engine::Debug::SetSink(previousSink);
    }

    // A root canvas of 1080 units across on a w × h screen with the given safe area.
    engine::RectTransform* MakeRoot(int w, int h, engine::Rect safe) {
        engine::Screen::SetSize(w, h);
        engine::Screen::SetSafeArea(safe);
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("UIRoot");
        go->AddComponent<engine::Canvas>();
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // Zero matches the width alone: 1440 pixels across gives a factor of 1440 / 1080, whatever
        // the height.
        scaler->SetMatchWidthOrHeight(0.0f);
        go->AddComponent<tessavel::UIRoot>();
        root = static_cast<engine::RectTransform*>(go->transform());
        // Lays out now, so a test can read canvas-unit values before its first frame.
        engine::UISystem::Instance().UpdateLayout();
        return root;
    }

    engine::RectTransform* MakeRect(const char* name, engine::Transform* parent, engine::Vector2 size) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
        auto* rect = static_cast<engine::RectTransform*>(go->transform());
        rect->SetSizeDelta(size);
        return rect;
    }

    std::vector<std::string> errors;
    engine::Debug::Sink previousSink;
    engine::testing::FrameStepper frames;
    // Null until MakeRoot runs, so a helper can test it to build the root just once.
    engine::RectTransform* root = nullptr;
};

}  // namespace widgettest
