/*
 * Builds the small UI world that the tests beside it run in: a canvas, an event system, helpers
 * that place rectangles and images, and a finger whose input is fed in frame by frame. Since the
 * UI system is a singleton, the fixture resets it both before building and on destruction, so only
 * one fixture should be alive at a time.
 */
#pragma once
// A fresh world with a 1080x1920 overlay canvas, stepped frame by frame.
#include <memory>
#include <string>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

// The pointers it hands out are not owned by it and must not outlive it.
struct UIFixture {
    UIFixture() {
        // Clears what an earlier test may have left, and has to come before Install and the first
        // object.
        engine::UISystem::Instance().ResetForTests();
        engine::UISystem::Instance().Install();
        canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvasRect = static_cast<engine::RectTransform*>(canvasObject->transform());
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    ~UIFixture() { engine::UISystem::Instance().ResetForTests(); }

    // A child rectangle at a position (pixels from the parent's bottom-left corner) and size.
    engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 bottomLeft, engine::Vector2 size) {
        // A null parent stands for the canvas.
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent ? parent : canvasRect);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        // With anchors and pivot at the parent's bottom-left corner, the anchored position is the
        // offset of the rectangle's own corner and the size delta is its full size. Tests that
        // change the anchors afterwards give these two a new meaning.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(bottomLeft);
        return rt;
    }
    engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 bottomLeft,
                             engine::Vector2 size, engine::Color color = engine::Color::white()) {
        auto* img = MakeRect(name, parent, bottomLeft, size)->gameObject()->AddComponent<engine::Image>();
        img->SetColor(color);
        return img;
    }

    // One finger: press, move and release are separate frames.
    void Finger(engine::Vector2 p, bool down, int id = 0) {
        // The device state is set first, so the frame that follows sees it. A click therefore
        // takes two calls, down and then up.
        engine::Input::Device::SetFinger(id, p, down);
        frames.Step();
    }

    engine::testing::FrameStepper frames;
    engine::GameObject* canvasObject;
    engine::Canvas* canvas;
    engine::RectTransform* canvasRect;
    engine::EventSystem* events;
};

}  // namespace uitest
