/*
 * Loads a panel prefab made of the engine's real UI components, instantiates it under a canvas and
 * then clones the result. Rectangles, colours and the button's graphic reference are checked after
 * both steps.
 */
#include <gtest/gtest.h>

#include "AssetStoreTestFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/UiComponents.h"
#include "engine/core/FrameStepper.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// The UI layer's own components through the prefab reader and cloning.
class UiTemplates : public ::testing::Test {
protected:
    UiTemplates() {
        // The store reads prefabs with the local registry, while cloning is given none, so the
        // components are registered in the shared one too.
        engine::RegisterUiComponents(registry);
        engine::RegisterUiComponents();
        store.SetComponentRegistry(&registry);
        store.AddRoot(files.path());
    }
    engine::testing::FrameStepper frames;
    assets_test::TempFolder files;
    engine::ComponentRegistry registry;
    engine::AssetStore store;
};

TEST_F(UiTemplates, APanelPrefabWithRectsImagesAndAButton) {
    // Close is both the button's own node and its targetGraphic, because paths start at the panel
    // and not at the node.
    files.Write("Main/TipUIPanel.prefab.json", R"({
      "name": "TipUIPanel",
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "CanvasGroup"}],
      "children": [
        {"name": "Close", "rect": {"sizeDelta": [80, 40], "anchoredPosition": [10, -5]},
         "components": [
           {"type": "Image", "fields": {"color": [1, 0, 0, 0.5]}},
           {"type": "Button", "fields": {"targetGraphic": "Close", "interactable": false}}
         ]}
      ]
    })");
    store.Refresh();
    auto t = store.Load<engine::Template>("Main/TipUIPanel");
    ASSERT_TRUE(t);
    auto* canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* panel = t->Instantiate(canvas->transform());
    ASSERT_TRUE(panel);
    // Null if the node got a plain transform, so this also checks that "rect" chose the right
    // type.
    auto* rt = dynamic_cast<engine::RectTransform*>(panel->transform());
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
    auto* close = panel->transform()->Find("Close");
    ASSERT_TRUE(close);
    auto* closeRect = dynamic_cast<engine::RectTransform*>(close);
    ASSERT_TRUE(closeRect);
    EXPECT_EQ(closeRect->sizeDelta(), Vector2(80, 40));
    EXPECT_EQ(closeRect->anchoredPosition(), Vector2(10, -5));
    auto* image = close->GetComponent<engine::Image>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->color(), engine::Color(1, 0, 0, 0.5f));
    auto* button = close->GetComponent<engine::Button>();
    ASSERT_TRUE(button);
    // The path names only a node; the field's type picks the Image on it.
    EXPECT_EQ(button->targetGraphic(), image);
    EXPECT_FALSE(button->interactable());

    // A clone keeps the rectangles and points its button at its own image.
    GameObject* copy = engine::Instantiate(panel, canvas->transform());
    auto* copyClose = copy->transform()->Find("Close");
    ASSERT_TRUE(copyClose);
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(copyClose)->sizeDelta(), Vector2(80, 40));
    // Comparing with the copy's own image matters: a reference left unmapped would still point at
    // the first panel's image and tint the wrong one.
    EXPECT_EQ(copyClose->GetComponent<engine::Button>()->targetGraphic(),
              copyClose->GetComponent<engine::Image>());
}

}  // namespace
