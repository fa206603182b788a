/*
 * Builds the scene that the UI benchmarks draw and raycast. Constructing it resets and installs
 * the shared UISystem, then fills one canvas, so a benchmark creates it before calling Render. The
 * scene owns the sprite, while the images are handed a raw pointer to it, so it has to stay alive
 * as long as they are drawn.
 */
#pragma once
// 2,000 images on a 1080x1920 canvas: a 40x50 grid of 27x38 tiles, every tenth one textured.
#include <memory>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace bench {

struct Scene2000 {
    Scene2000() {
        engine::UISystem::Instance().ResetForTests();
        engine::UISystem::Instance().Install();
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        go->AddComponent<engine::Canvas>();
        auto* root = go->transform();
        auto tex = std::make_shared<engine::PixelTexture>(32, 32, engine::Color32(200, 120, 40));
        sprite = engine::Sprite::Create(tex);
        for (int i = 0; i < 2000; ++i) {
            auto* child = engine::GameObject::CreateWith<engine::RectTransform>("Image", root);
            auto* rt = static_cast<engine::RectTransform*>(child->transform());
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({0, 0});
            rt->SetPivot({0, 0});
            rt->SetSizeDelta({25, 36});
            // Column is i % 40 and row is i / 40: image 41 lands at (27, 38). The 25x36 size
            // leaves gaps of 2, so no images overlap, and the last one ends at (1078, 1898),
            // inside the canvas.
            rt->SetAnchoredPosition({float(i % 40) * 27.0f, float(i / 40) * 38.0f});
            auto* img = child->AddComponent<engine::Image>();
            img->SetColor(engine::Color(float(i % 7) / 7.0f, 0.5f, 0.8f, 1.0f));
            if (i % 10 == 0) img->SetSprite(sprite.get());
        }
    }
    // Declared first, so it exists before the constructor body creates any objects and is
    // destroyed after the sprite.
    engine::testing::FrameStepper frames;
    std::unique_ptr<engine::Sprite> sprite;
};

}  // namespace bench
