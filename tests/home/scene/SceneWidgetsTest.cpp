// The scene widgets over a decoration save: the progress bar's width and text for the current
// chapter, another chapter and a chapter without decorations, its fill animation and sound; the
// one-shot and looping scale pulses; the top bar fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Text.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIRoot.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/scene/SceneWidgets.h"

namespace tessavel::testing {
namespace {

class SceneWidgetsTest : public HomeButtonsTest {
protected:
    HGProgressUI* MakeBar() {
        engine::RectTransform* holder = RectNode("Progress", canvasRect, {600, 60});
        holder->gameObject()->SetActive(false);
        engine::RectTransform* fill = RectNode("Fill", holder, {0, 40});
        engine::RectTransform* label = RectNode("Rate", holder, {200, 50});
        text_ = label->gameObject()->AddComponent<engine::Text>();
        auto* rate = label->gameObject()->AddComponent<LocalizationText>();
        auto* bar = holder->gameObject()->AddComponent<HGProgressUI>();
        bar->progress = fill;
        bar->rateText = rate;
        return bar;
    }
    void Bought(int count) {
        std::vector<int32_t> ids;
        for (int i = 0; i < count; ++i) ids.push_back(1001 + i);
        Progress().mHadDecoratedIdList = ids;
    }
    float Width(HGProgressUI* bar) const { return bar->progress->sizeDelta().x; }
    std::string Text() const { return text_->text(); }

    engine::Text* text_ = nullptr;
};

TEST_F(SceneWidgetsTest, ProgressBarShowsBoughtOverTotal) {
    Progress().mCurrentHelpSceneId = 1;
    SceneOneSells(std::vector<int>(12, 5));
    Bought(3);
    HGProgressUI* bar = MakeBar();
    bar->gameObject()->SetActive(true);  // enabling redraws the current chapter
    EXPECT_FLOAT_EQ(Width(bar), 145.0f);
    EXPECT_EQ(Text(), "3/12");
    EXPECT_FLOAT_EQ(bar->progress->sizeDelta().y, 40.0f) << "the height is kept";
    EXPECT_FLOAT_EQ(bar->getProgressFillLength(6), 290.0f);

    // A story-map card of another chapter: empty, nothing of it bought.
    bar->ShowSceneProgress(5);
    EXPECT_FLOAT_EQ(Width(bar), 0.0f);
    EXPECT_EQ(Text(), "0/12");
    EXPECT_EQ(bar->curSceneId, 5);
    bar->ShowSceneProgress(1);
    EXPECT_FLOAT_EQ(Width(bar), 145.0f);

    // The energy lands just below the bar's growing end.
    const engine::Vector3 end = bar->GetCurrentPorgressPoint();
    const engine::Vector3 local = bar->progress->localPosition();
    const engine::Vector3 expected =
        bar->progress->parent()->TransformPoint({local.x + 145.0f, local.y - 20.0f, local.z});
    EXPECT_NEAR(end.x, expected.x, 1e-3f);
    EXPECT_NEAR(end.y, expected.y, 1e-3f);
}

TEST_F(SceneWidgetsTest, ChapterWithoutDecorationsShowsAFullBar) {
    Progress().mCurrentHelpSceneId = 1;
    SceneOneSells({});
    HGProgressUI* bar = MakeBar();
    bar->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(Width(bar), bar->fillWidth);
    EXPECT_EQ(Text(), "1/1");
    bar->refreshProgress(true);
    EXPECT_FLOAT_EQ(Width(bar), bar->fillWidth);
    bar->ShowSceneProgress(3);
    EXPECT_FLOAT_EQ(Width(bar), bar->fillWidth);
    EXPECT_EQ(Text(), "1/1");
}

TEST_F(SceneWidgetsTest, FirstPurchaseFillsTheBarWithItsSound) {
    Progress().mCurrentHelpSceneId = 1;
    SceneOneSells(std::vector<int>(12, 5));
    HGProgressUI* bar = MakeBar();
    bar->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(Width(bar), 0.0f);
    Bought(1);
    bar->refreshProgress(true);
    EXPECT_EQ(soundTimes[HGProgressUI::kFillSound].size(), 1u);
    Advance(0.25f);
    EXPECT_GT(Width(bar), 0.0f);
    EXPECT_LT(Width(bar), 580.0f / 12.0f);
    Advance(0.3f);
    EXPECT_NEAR(Width(bar), 580.0f / 12.0f, 1e-3f);
    EXPECT_EQ(Text(), "1/12");

    // A bar that would not grow stays; an immediate redraw sets the width at once.
    bar->refreshProgress(true);
    EXPECT_EQ(soundTimes[HGProgressUI::kFillSound].size(), 1u);
    Bought(6);
    bar->refreshProgress(false);
    EXPECT_FLOAT_EQ(Width(bar), 290.0f);
    EXPECT_EQ(soundTimes[HGProgressUI::kFillSound].size(), 1u);
}

TEST_F(SceneWidgetsTest, ScalePulses) {
    // One shot on an object of scale 2: 0.9 up to 1 over 2/3 s, then back to 2.
    engine::RectTransform* once = RectNode("Once", canvasRect, {50, 50});
    once->SetLocalScale({2, 2, 2});
    once->gameObject()->AddComponent<HGScaleAnimation>();
    Step();
    EXPECT_NEAR(once->localScale().x, 0.9f, 0.01f);
    Advance(1.0f / 3.0f);
    EXPECT_NEAR(once->localScale().x, 0.95f, 0.01f);
    Advance(0.4f);
    EXPECT_FLOAT_EQ(once->localScale().x, 2.0f);

    // Looping: up and down again for as long as it stays enabled.
    engine::RectTransform* loop = RectNode("Loop", canvasRect, {50, 50});
    loop->gameObject()->SetActive(false);
    auto* pulse = loop->gameObject()->AddComponent<HGScaleAnimation>();
    pulse->isLoop = true;
    loop->gameObject()->SetActive(true);
    Step();
    float low = 10, high = 0;
    for (int i = 0; i < 300; ++i) {
        Step();
        low = std::min(low, loop->localScale().x);
        high = std::max(high, loop->localScale().x);
    }
    EXPECT_NEAR(low, 0.9f, 0.01f);
    EXPECT_NEAR(high, 1.0f, 0.01f);
    pulse->SetEnabled(false);
    const float stopped = loop->localScale().x;
    Advance(1.0f);
    EXPECT_FLOAT_EQ(loop->localScale().x, stopped) << "a disabled pulse stops";
}

TEST_F(SceneWidgetsTest, TopBarTakesTheCanvasWidth) {
    auto* root = canvasObject->AddComponent<UIRoot>();
    ASSERT_NE(UIRoot::Instance(), nullptr);
    engine::RectTransform* bar = RectNode("TopHub", canvasRect, {300, 120});
    bar->gameObject()->AddComponent<HGTopHubFit>();
    Step();
    EXPECT_NEAR(bar->rect().width, float(engine::Screen::width()) * root->ScaleFactor().x, 0.5f);
    EXPECT_FLOAT_EQ(bar->rect().height, 120.0f);
}

}  // namespace
}  // namespace tessavel::testing
