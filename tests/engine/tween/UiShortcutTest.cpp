#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TweenFixture.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Tween;
using engine::Vector2;

// A material-like component with named float properties.
struct FloatProps : engine::Component {
    std::map<std::string, float> values;
    float GetFloat(const std::string& n) const { return values.count(n) ? values.at(n) : 0.0f; }
    void SetFloat(const std::string& n, float v) { values[n] = v; }
};

class UiShortcutTest : public TweenTest {
protected:
    engine::GameObject* MakeUi(const char* name) {
        return engine::GameObject::CreateWith<engine::RectTransform>(name);
    }
    engine::RectTransform* Rect(engine::GameObject* go) {
        return static_cast<engine::RectTransform*>(go->transform());
    }
};

TEST_F(UiShortcutTest, AnchoredPositionAxesAndSizeDelta) {
    auto* rt = Rect(MakeUi("panel"));
    rt->SetAnchoredPosition({10, 20});
    rt->SetSizeDelta({100, 100});
    Tween::DOAnchorPosY(rt, 120.0f, 1.0f)->SetEase(Ease::Linear);
    Tween::DOAnchorPosX(rt, 0.0f, 1.0f)->SetEase(Ease::Linear);
    Tween::DOSizeDelta(rt, Vector2(300, 50), 1.0f)->SetEase(Ease::Linear);
    frames.Step(0.5f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(5, 70));
    EXPECT_EQ(rt->sizeDelta(), Vector2(200, 75));
    Tween::Kill(rt);
    Tween::DOAnchorPos(rt, Vector2(1.4f, 2.6f), 0.1f, true);
    frames.Step(0.1f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(1, 3));
}

TEST_F(UiShortcutTest, FadeAndColourOfGraphicsGroupsAndOutlines) {
    auto* go = MakeUi("icon");
    auto* image = go->AddComponent<engine::Image>();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* outline = go->AddComponent<engine::Outline>();
    image->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    outline->SetEffectColor(Color(0, 0, 0, 1));
    group->SetAlpha(0.0f);

    Tween::DOFade(image, 0.0f, 1.0f)->SetEase(Ease::Linear);
    Tween::DOFade(group, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Tween::DOColor(outline, Color(1, 1, 1, 0), 1.0f)->SetEase(Ease::Linear);
    frames.Step(0.5f);
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));  // alpha only
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(outline->effectColor(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    frames.Step(0.5f);

    Tween::DOColor(image, Color(1, 0, 0, 1), 1.0f)->SetEase(Ease::Linear);
    Tween::DOFade(outline, 1.0f, 1.0f)->SetEase(Ease::Linear);
    frames.Step(0.5f);
    EXPECT_EQ(image->color(), Color(0.6f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(outline->effectColor(), Color(1, 1, 1, 0.5f));

    EXPECT_EQ(Tween::Kill(image), 1);
    EXPECT_EQ(Tween::Kill(outline), 1);
    EXPECT_EQ(Tween::Kill(group), 0);
}

TEST_F(UiShortcutTest, DestroyedGraphicStopsItsFade) {
    auto* go = MakeUi("gone");
    auto* image = go->AddComponent<engine::Image>();
    engine::Tweener t = Tween::DOFade(image, 0.0f, 1.0f);
    frames.Step(0.25f);
    engine::DestroyImmediate(go);
    frames.Step(0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(Tween::DOFade(static_cast<engine::Image*>(nullptr), 1.0f, 1.0f).IsActive());
}

TEST_F(UiShortcutTest, TextTypingAndMaterialFloats) {
    auto* go = MakeUi("label");
    auto* text = go->AddComponent<engine::Text>();
    Tween::DOText(text, "Hello", 1.0f)->SetEase(Ease::Linear);
    auto* props = go->AddComponent<FloatProps>();
    props->SetFloat("_Grey", 1.0f);
    Tween::DOFloat(props, 0.0f, "_Grey", 1.0f)->SetEase(Ease::Linear);
    frames.Step(0.4f);
    EXPECT_EQ(text->text(), "He");
    EXPECT_NEAR(props->GetFloat("_Grey"), 0.6f, 1e-5f);
    frames.Step(0.6f);
    EXPECT_EQ(text->text(), "Hello");
}

}  // namespace
