/*
 * Checks that loaded field values reach UI components, that nested canvas groups combine, and that
 * the mouse wheel moves a scroll view. In the field test a visitor carrying name-to-value maps is
 * passed to VisitFields, overwrites the fields it has values for, and is then asked which names it
 * met. The other tests build small hierarchies under a fresh UIFixture; the scroll test feeds in
 * simulated input and steps a frame before each reading.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using engine::Vector2;

namespace {

// Sets the fields it knows by name, as a prefab loader does, and records every name it is shown.
class SettingVisitor : public engine::FieldVisitor {
public:
    std::map<std::string, Vector2> vectors;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::vector<std::string> seen;

    // Types without a map are recorded but left unchanged, so this visitor cannot set a bool, a
    // string or a colour.
    void Field(std::string_view n, bool&) override { seen.emplace_back(n); }
    void Field(std::string_view n, int& v) override { Set(n, v, ints); }
    void Field(std::string_view n, float& v) override { Set(n, v, floats); }
    void Field(std::string_view n, std::string&) override { seen.emplace_back(n); }
    void Field(std::string_view n, Vector2& v) override { Set(n, v, vectors); }
    void Field(std::string_view n, engine::Vector3&) override { seen.emplace_back(n); }
    void Field(std::string_view n, engine::Vector4&) override { seen.emplace_back(n); }
    void Field(std::string_view n, engine::Quaternion&) override { seen.emplace_back(n); }
    void Field(std::string_view n, engine::Color&) override { seen.emplace_back(n); }
    void Field(std::string_view n, engine::Rect&) override { seen.emplace_back(n); }
    void Field(std::string_view n, std::vector<std::string>&) override { seen.emplace_back(n); }
    void ObjectField(std::string_view n, engine::Ref<engine::Object>&, const std::type_info&) override {
        seen.emplace_back(n);
    }

private:
    // T is deduced from both the field and the map, so the two must hold the same type. The name
    // is recorded before the lookup, so seen also lists fields that had no value waiting.
    template <class T>
    void Set(std::string_view n, T& v, const std::map<std::string, T>& values) {
        seen.emplace_back(n);
        if (auto it = values.find(std::string(n)); it != values.end()) v = it->second;
    }
};

TEST(Fields, PrefabValuesReachRectTransformsImagesAndButtons) {
    uitest::UIFixture ui;
    auto* img = ui.MakeImage("I", nullptr, {0, 0}, {10, 10});
    auto* rt = img->rectTransform();
    SettingVisitor v;
    v.vectors = {{"anchorMin", {0, 0}},
                 {"anchorMax", {1, 0}},
                 {"sizeDelta", {-100, 80}},
                 {"anchoredPosition", {0, 40}}};
    rt->VisitFields(v);
    // Anchors 0 to 1 span the canvas width of 1080, and a negative sizeDelta shrinks that: 1080 -
    // 100 = 980.
    EXPECT_FLOAT_EQ(rt->rect().width, 980);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 40));

    SettingVisitor iv;
    iv.floats = {{"fillAmount", 2.0f}};  // out of range: clamped
    iv.ints = {{"type", int(engine::Image::Type::Filled)}};
    img->VisitFields(iv);
    EXPECT_EQ(img->type(), engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
    // No value was supplied for these two names; finding them shows that the image offers them to
    // a loader.
    EXPECT_NE(std::find(iv.seen.begin(), iv.seen.end(), "sprite"), iv.seen.end());
    EXPECT_NE(std::find(iv.seen.begin(), iv.seen.end(), "raycastTarget"), iv.seen.end());

    auto* button = img->gameObject()->AddComponent<engine::Button>();
    SettingVisitor bv;
    button->VisitFields(bv);
    EXPECT_NE(std::find(bv.seen.begin(), bv.seen.end(), "interactable"), bv.seen.end());
    EXPECT_NE(std::find(bv.seen.begin(), bv.seen.end(), "targetGraphic"), bv.seen.end());
}

TEST(CanvasGroup, GroupsMultiplyUntilOneIgnoresItsParents) {
    uitest::UIFixture ui;
    auto* outer = ui.MakeRect("Outer", nullptr, {0, 0}, {100, 100});
    auto* inner = ui.MakeRect("Inner", outer, {0, 0}, {100, 100});
    auto* leaf = ui.MakeRect("Leaf", inner, {0, 0}, {100, 100});
    auto* g1 = outer->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* g2 = inner->gameObject()->AddComponent<engine::CanvasGroup>();
    g1->SetAlpha(0.5f);
    g2->SetAlpha(0.5f);
    g1->SetInteractable(false);
    // Alphas multiply up the parents, 0.5 * 0.5 = 0.25, and one non-interactable group above the
    // leaf is enough to refuse interaction.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf->gameObject()), 0.25f);
    EXPECT_FALSE(engine::CanvasGroup::AllowsInteraction(leaf->gameObject()));
    // The walk upwards now ends at the inner group, so the outer alpha and refusal no longer
    // count.
    g2->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf->gameObject()), 0.5f);
    EXPECT_TRUE(engine::CanvasGroup::AllowsInteraction(leaf->gameObject()));
    // A disabled group drops out together with its ignore flag, so the outer group counts again.
    // Alpha is 0.5 before and after this step, though from different groups; the interaction
    // result tells the two states apart.
    g2->SetEnabled(false);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf->gameObject()), 0.5f);
    EXPECT_FALSE(engine::CanvasGroup::AllowsInteraction(leaf->gameObject()));
}

TEST(ScrollRect, MouseWheelScrollsWhatLiesUnderTheMouse) {
    uitest::UIFixture ui;
    auto* view = ui.MakeRect("Scroll", nullptr, {0, 0}, {400, 400});
    view->gameObject()->AddComponent<engine::Image>();
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* content = ui.MakeRect("Content", view, {0, 0}, {400, 1200});
    // With anchors and pivot at the top left, position 0 aligns the content's top with the view's
    // top, and a growing y lifts the content.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(50);
    engine::Input::Device::SetMousePosition({200, 200});
    engine::Input::Device::AddScroll({0, -2});  // wheel down: show what is below
    ui.frames.Step();
    // 2 wheel units at sensitivity 50 move 100, well within the 1200 - 400 = 800 of hidden
    // content.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100);
    engine::Input::Device::SetMousePosition({700, 700});  // elsewhere: nothing scrolls
    engine::Input::Device::AddScroll({0, -2});
    ui.frames.Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100);
    engine::Input::Device::SetMousePosition({200, 200});
    engine::Input::Device::AddScroll({0, 10});  // past the top: clamped
    ui.frames.Step();
    // 10 units would take y from 100 to -400; Clamped stops it at 0.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

}  // namespace
