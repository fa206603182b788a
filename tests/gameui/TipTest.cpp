// The toast under stepped time: its rise, hold and leave, one toast at a time, the template's load
// and the text rules.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/widgets/WidgetTestSupport.h"
#include "gameui/Tip.h"
#include "gameui/TipsManager.h"

namespace tessavel::testing {
namespace {

constexpr float kTolerance = 1e-3f;
// Screen pixels (origin bottom left) 100 right of and 200 above the centre of the 1080 x 1920 screen,
// whose canvas has one unit per pixel.
const engine::Vector2 kScreenPoint{640, 1160};
const engine::Vector2 kLocalPoint{100, 200};

class TipTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        // The tweens of an earlier test's longer run would be taken for a world reset.
        engine::Tween::ResetForTests();
        MakeRoot(1080, 1920, {0, 0, 1080, 1920});
        TipsManager::Instance().ResetForTests();
        RegisterTipTemplate(engine::AssetStore::Instance());
    }
    void TearDown() override { TipsManager::Instance().ResetForTests(); }

    static TipsManager& tips() { return TipsManager::Instance(); }
    static Tip* tip() { return tips().bottomTip(); }

    // Game time in frames of 0.1 s: the engine caps a frame at a third of a second.
    void Advance(float seconds) {
        for (int i = 0; i < int(std::lround(seconds / 0.1f)); ++i) frames.Step(0.1f);
    }
    // Frames until the toast exists; false after a generous number of frames.
    bool StepUntilMade() {
        for (int i = 0; i < 600 && !tip(); ++i) frames.Step(1.0f / 60.0f);
        return tip() != nullptr;
    }
    // The toast made and its first animation run out.
    void Warm() {
        tips().ShowTip(std::string("warm"), TipShowTime::Short, kScreenPoint);
        ASSERT_TRUE(StepUntilMade());
        Advance(3.0f);
        ASSERT_FALSE(tip()->gameObject()->activeSelf());
    }
    void ExpectAt(float dy, float alpha) {
        const engine::Vector3 p = tip()->transform()->localPosition();
        EXPECT_NEAR(p.x, kLocalPoint.x, kTolerance);
        EXPECT_NEAR(p.y, kLocalPoint.y + dy, kTolerance);
        EXPECT_NEAR(tip()->_canvasGroup->alpha(), alpha, kTolerance);
    }
    static std::string Text() { return tip()->_tip->GetText(); }
    int ToastCount() const {
        int count = 0;
        for (int i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->gameObject()->GetComponent<Tip>()) ++count;
        return count;
    }
};

TEST_F(TipTest, RisesHoldsAndLeavesForEachHoldTime) {
    Warm();
    struct Case {
        int showTime;
        float hold;
    };
    const std::vector<Case> cases{{0, 0.5f}, {1, 1.0f}, {2, 1.5f}, {3, 2.0f}, {7, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("show time " + std::to_string(c.showTime));
        tips().ShowTip(std::string("hello"), static_cast<TipShowTime>(c.showTime), kScreenPoint);
        ASSERT_TRUE(tip()->gameObject()->activeSelf());
        ExpectAt(-50, 0);
        Advance(0.2f);
        ExpectAt(0, 1);
        Advance(c.hold - 0.1f);
        EXPECT_GT(tip()->transform()->localPosition().y, kLocalPoint.y + 25) << "still holding";
        Advance(0.1f);
        ExpectAt(50, 1);
        EXPECT_TRUE(tip()->gameObject()->activeSelf());
        Advance(0.1f);
        EXPECT_TRUE(tip()->gameObject()->activeSelf()) << "leaving";
        Advance(0.1f);
        frames.Step(1e-3f);
        EXPECT_FALSE(tip()->gameObject()->activeSelf()) << "hidden 0.2 s after the hold";
        EXPECT_NEAR(tip()->_canvasGroup->alpha(), 0.0f, kTolerance);
    }
    EXPECT_EQ(ToastCount(), 1);
}

TEST_F(TipTest, ASecondToastReplacesTheFirstAtOnce) {
    Warm();
    tips().ShowTip(std::string("first"), TipShowTime::Middle, kScreenPoint);
    Advance(0.5f);
    tips().ShowTip(std::string("second"), TipShowTime::Middle, kScreenPoint);
    EXPECT_EQ(Text(), "second");
    ExpectAt(-50, 0);
    // The first's leave would have ended 0.9 s from here; the second runs its own 1.4 s.
    Advance(1.2f);
    EXPECT_TRUE(tip()->gameObject()->activeSelf());
    ExpectAt(50, 1);
    Advance(0.2f);
    frames.Step(1e-3f);
    EXPECT_FALSE(tip()->gameObject()->activeSelf());
    EXPECT_EQ(ToastCount(), 1);
}

TEST_F(TipTest, OnlyTheRequestThatStartedTheLoadIsShown) {
    tips().ShowTip(std::string("first"), TipShowTime::Middle, kScreenPoint);
    EXPECT_EQ(tip(), nullptr) << "the template loads over later frames";
    tips().ShowTip(std::string("second"), TipShowTime::Middle, kScreenPoint);
    ASSERT_TRUE(StepUntilMade());
    EXPECT_EQ(Text(), "first");
    EXPECT_TRUE(tip()->gameObject()->activeSelf());
    EXPECT_EQ(ToastCount(), 1);
}

TEST_F(TipTest, WithoutATemplateNoToastIsShown) {
    engine::AssetStore::Instance().ResetForTests();
    tips().ShowTip(std::string("first"), TipShowTime::Middle, kScreenPoint);
    for (int i = 0; i < 10; ++i) frames.Step(1.0f / 60.0f);
    tips().ShowTip(std::string("second"), TipShowTime::Middle, kScreenPoint);
    for (int i = 0; i < 10; ++i) frames.Step(1.0f / 60.0f);
    EXPECT_EQ(tip(), nullptr);
    EXPECT_EQ(ToastCount(), 0);
}

TEST_F(TipTest, ADestroyedToastIsMadeAgainFromTheLoadedTemplate) {
    Warm();
    engine::DestroyImmediate(tip()->gameObject());
    ASSERT_EQ(tip(), nullptr);
    tips().ShowTip(std::string("again"), TipShowTime::Middle, kScreenPoint);
    ASSERT_NE(tip(), nullptr) << "the template is loaded already";
    EXPECT_EQ(Text(), "again");
    EXPECT_EQ(ToastCount(), 1);
}

TEST_F(TipTest, TextRules) {
    Warm();
    // A key missing from the table overwrites the last text with the empty one.
    tips().ShowTip(std::string("before"), TipShowTime::Middle, kScreenPoint);
    tips().ShowTip(987654, TipShowTime::Middle, kScreenPoint);
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(tip()->gameObject()->activeSelf());
    // Each backslash-n pair becomes a line break; a lone backslash stays.
    tips().ShowTip(std::string(R"(a\nb\c)"), TipShowTime::Middle, kScreenPoint);
    EXPECT_EQ(Text(), "a\nb\\c");
}

TEST_F(TipTest, EachShowFormShowsExactlyItsOwnChild) {
    Warm();
    struct Case {
        const char* name;
        std::function<void()> show;
        const char* child;
    };
    const std::vector<Case> cases{
        {"text", [] { tips().ShowTip(std::string("t"), TipShowTime::Short, kScreenPoint); }, "NormalTip"},
        {"network", [] { tips().ShowNetworkTip(kScreenPoint); }, "NetworkTip"},
        {"retry", [] { tips().ShowNetworkRetryTip(kScreenPoint); }, "NetworkRetryTip"},
        {"custom", [] { tips().ShowNetworkCustomTip(std::string(R"(x\ny)"), kScreenPoint); },
         "NetworkCustomTip"},
        {"facade's network tip",
         [] { static_cast<ITips&>(tips()).ShowNetworkTip(kScreenPoint.x, kScreenPoint.y); }, "NetworkTip"},
        {"facade's text tip", [] { static_cast<ITips&>(tips()).ShowTextTip("plain", TipShowTime::Short); },
         "NormalTip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        for (const char* child : {"NormalTip", "NetworkTip", "NetworkRetryTip", "NetworkCustomTip"})
            EXPECT_EQ(tip()->transform()->Find(child)->gameObject()->activeSelf(),
                      std::string(child) == c.child)
                << child;
    }
    EXPECT_EQ(tip()->_networkCustomTipText->GetText(), "x\ny");
}

}  // namespace
}  // namespace tessavel::testing
