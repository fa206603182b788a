#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using engine::Button;
using engine::Color;
using engine::Selectable;
using engine::Toggle;
using engine::Vector2;

namespace {

void Tap(uitest::UIFixture& ui, Vector2 p) {
    ui.Finger(p, true);
    ui.Finger(p, false);
}

TEST(Button, ClicksOnlyWhileInteractableAndListenersCanBeRemoved) {
    uitest::UIFixture ui;
    auto* img = ui.MakeImage("Button", nullptr, {0, 0}, {200, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    int a = 0, b = 0;
    int idA = button->onClick().AddListener([&] { ++a; });
    button->onClick().AddListener([&] { ++b; });
    Tap(ui, {50, 50});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    button->onClick().RemoveListener(idA);
    Tap(ui, {50, 50});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    button->SetInteractable(false);
    Tap(ui, {50, 50});
    EXPECT_EQ(b, 2);
    button->SetInteractable(true);

    auto* group = ui.canvasObject->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    Tap(ui, {50, 50});
    EXPECT_EQ(b, 2);
    group->SetInteractable(true);

    button->onClick().RemoveAllListeners();
    Tap(ui, {50, 50});
    EXPECT_EQ(b, 2);
}

TEST(Button, ColourTintFollowsTheStateAndSpriteSwapRestores) {
    uitest::UIFixture ui;
    auto* img = ui.MakeImage("Button", nullptr, {0, 0}, {200, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    engine::ColorBlock colors;
    colors.fadeDuration = 0;
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button->SetColors(colors);
    ui.Finger({50, 50}, true);
    EXPECT_EQ(img->canvasRendererColor(), colors.pressedColor);
    ui.Finger({50, 50}, false);
    EXPECT_EQ(img->canvasRendererColor(), colors.normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(img->canvasRendererColor(), colors.disabledColor);

    auto tex = std::make_shared<engine::PixelTexture>(2, 2);
    auto normal = engine::Sprite::Create(tex), pressed = engine::Sprite::Create(tex);
    img->SetSprite(normal.get());
    button->SetInteractable(true);
    button->SetTransition(Selectable::Transition::SpriteSwap);
    EXPECT_EQ(img->canvasRendererColor(), Color::white());  // the tint is undone
    engine::SpriteState st;
    st.pressedSprite = pressed.get();
    button->SetSpriteState(st);
    ui.Finger({50, 50}, true);
    EXPECT_EQ(img->overrideSprite(), pressed.get());
    ui.Finger({50, 50}, false);
    EXPECT_EQ(img->overrideSprite(), normal.get());
}

class TriggerLog : public engine::Behaviour, public engine::IAnimationTriggerTarget {
public:
    std::vector<std::string> set;
    void SetTrigger(std::string_view n) override { set.emplace_back(n); }
    void ResetTrigger(std::string_view) override {}
};

TEST(Button, AnimationTransitionSetsTheStateTrigger) {
    uitest::UIFixture ui;
    auto* img = ui.MakeImage("Button", nullptr, {0, 0}, {200, 100});
    auto* log = img->gameObject()->AddComponent<TriggerLog>();
    auto* button = img->gameObject()->AddComponent<Button>();
    button->SetTransition(Selectable::Transition::Animation);
    log->set.clear();
    ui.Finger({50, 50}, true);
    ui.Finger({50, 50}, false);
    button->SetInteractable(false);
    using L = std::vector<std::string>;
    EXPECT_EQ(log->set, (L{"Highlighted", "Pressed", "Highlighted", "Normal", "Disabled"}));
}

TEST(Toggle, FlipsOnClickAndGroupsKeepOneOn) {
    uitest::UIFixture ui;
    auto* groupObj = ui.MakeRect("Group", nullptr, {0, 0}, {1080, 400});
    auto* group = groupObj->gameObject()->AddComponent<engine::ToggleGroup>();
    Toggle* toggles[3];
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        auto* img = ui.MakeImage("T" + std::to_string(i), groupObj, {i * 300.0f, 0}, {200, 200});
        toggles[i] = img->gameObject()->AddComponent<Toggle>();
        toggles[i]->SetGroup(group);
        toggles[i]->onValueChanged().AddListener([&changes, i](bool on) { changes.push_back({i, on}); });
    }
    Tap(ui, {100, 100});
    EXPECT_TRUE(toggles[0]->isOn());
    Tap(ui, {400, 100});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // The last one on cannot be switched off by a click.
    Tap(ui, {400, 100});
    EXPECT_TRUE(toggles[1]->isOn());
    using C = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(changes, (C{{0, true}, {0, false}, {1, true}}));

    group->SetAllowSwitchOff(true);
    Tap(ui, {400, 100});
    EXPECT_FALSE(group->AnyTogglesOn());

    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes.size(), 4u);
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
}

TEST(Toggle, CheckmarkShowsTheState) {
    uitest::UIFixture ui;
    auto* img = ui.MakeImage("T", nullptr, {0, 0}, {100, 100});
    auto* check = ui.MakeImage("Check", img->transform(), {0, 0}, {50, 50});
    auto* toggle = img->gameObject()->AddComponent<Toggle>();
    toggle->SetToggleTransition(Toggle::ToggleTransition::None);
    toggle->SetGraphic(check);
    EXPECT_FLOAT_EQ(check->canvasRendererColor().a, 0);
    toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(check->canvasRendererColor().a, 1);
}

}  // namespace
