// The reward tooltip and its rows: rows built once per set, no show before they are loaded but a
// show asked with Init as soon as they are, the 1.2 pop and the auto-hide, a manual hide cancelling
// the pending auto-hide, toggling; a row's unlimited marker and its look.
#include "gameui/giftbox/RewardTips.h"

#include <gtest/gtest.h>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/rewards/RewardTestSupport.h"

namespace tessavel::testing {
namespace {

// Drives a reward tooltip through loading, showing and hiding on a small canvas hierarchy built
// anew for each test. A test calls Init with a reward set, steps frames through LoadRows() until
// the rows exist, then shows, hides or toggles the tip and moves time on with Advance().
// Visibility is read in two ways: IsOnShow() for the logical state and the transform's scale for
// the animation. Rows may be inspected only after loading has ended, since they arrive on a later
// frame than Init.
class RewardTipsTest : public RewardTest {
protected:
    RewardTipsTest() {
        RegisterGiftBoxTemplates(engine::AssetStore::Instance());
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Tip", canvasRect);
        auto* bg = engine::GameObject::CreateWith<engine::RectTransform>("RewardBg", go->transform());
        bg->AddComponent<engine::HorizontalLayoutGroup>();
        tip = go->AddComponent<RewardBoxContentTip>();
        // The rows become children of this transform, so it is wired up before the first frame
        // runs. The cast is valid because the object was created with a RectTransform.
        tip->rewardBg = static_cast<engine::RectTransform*>(bg->transform());
        Step();
    }
    float Scale() const { return tip->transform()->localScale().x; }
    int Rows() const { return tip->rewardBg->childCount(); }
    // Gives up after the 5.0 limit and returns false, so callers wrap it in ASSERT_TRUE before
    // touching any row.
    bool LoadRows() {
        return StepUntil([this] { return tip->IsPreLoadEnd(); }, 5.0f);
    }

    RewardBoxContentTip* tip = nullptr;
    // Item and count pairs in row order: 100 gold, three of item 1 and one of the unlimited item
    // 1004.
    const RewardConfigSet set = RewardConfigSet::ParseStr("0_100|1_3|1004_1");
};

TEST_F(RewardTipsTest, StartsHiddenAndShowsOnlyWhenLoaded) {
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    tip->Init(set, false, false);
    ASSERT_FALSE(tip->IsPreLoadEnd()) << "rows arrive on a later frame";
    // A show asked before loading ends is dropped, not queued, which is why Show() is called again
    // below.
    tip->Show();
    EXPECT_FALSE(tip->IsOnShow());
    ASSERT_TRUE(LoadRows());
    EXPECT_EQ(Rows(), 3);
    tip->Show();
    EXPECT_TRUE(tip->IsOnShow());
    Advance(0.2f);
    EXPECT_NEAR(Scale(), RewardBoxContentTip::kShowScale, 1e-3);
}

TEST_F(RewardTipsTest, InitWithShowShowsWhenLoadingEnds) {
    tip->Init(set, true, false);
    ASSERT_TRUE(LoadRows());
    EXPECT_TRUE(tip->IsOnShow());
}

TEST_F(RewardTipsTest, TheSameSetTwiceBuildsTheRowsOnce) {
    tip->Init(set, false, false);
    ASSERT_TRUE(LoadRows());
    // The set is unchanged, so the three rows stay, yet the show flag of this second call still
    // takes effect.
    tip->Init(set, true, false);
    Advance(0.1f);
    EXPECT_EQ(Rows(), 3);
    EXPECT_TRUE(tip->IsOnShow());
    // Another set replaces the rows.
    tip->Init(RewardConfigSet::ParseStr("5_1"), false, false);
    ASSERT_TRUE(LoadRows());
    Step();
    // One row, not 3 + 1 = 4: the old rows must be gone.
    EXPECT_EQ(Rows(), 1);
}

// Counted from the second Show(), the tip is hidden and shown again at 1.0, so its new deadline is
// 3.0. At 2.5 it must still be up, although the cancelled timer would have fired at 2.0, and at
// 3.1 it must be down.
TEST_F(RewardTipsTest, AutoHidesAndAManualHideCancelsTheEarlierAutoHide) {
    tip->autoHideTime = 2.0f;
    tip->Init(set, true, false);
    ASSERT_TRUE(LoadRows());
    Advance(2.05f);
    EXPECT_FALSE(tip->IsOnShow()) << "hidden after autoHideTime";

    tip->Show();
    Advance(1.0f);
    tip->Hide();
    tip->Show();  // its own 2 s start now
    Advance(1.5f);
    EXPECT_TRUE(tip->IsOnShow()) << "the first show's auto-hide would have fired at 2 s";
    Advance(0.6f);
    EXPECT_FALSE(tip->IsOnShow());
    // IsOnShow() turns false as the hide begins; the scale needs this extra time to shrink to
    // zero.
    Advance(0.2f);
    EXPECT_NEAR(Scale(), 0.0f, 1e-3);
}

TEST_F(RewardTipsTest, ToggleAndNoAutoHide) {
    // Zero turns the auto-hide off, so the tip outlasts the 5.0 advanced below and closes only on
    // the second toggle.
    tip->autoHideTime = 0;
    tip->Init(set, false, false);
    ASSERT_TRUE(LoadRows());
    tip->ToggleShow();
    EXPECT_TRUE(tip->IsOnShow());
    Advance(5.0f);
    EXPECT_TRUE(tip->IsOnShow());
    tip->ToggleShow();
    EXPECT_FALSE(tip->IsOnShow());
}

TEST_F(RewardTipsTest, RowsDrawUnlimitedItemsWithTheMarker) {
    tip->Init(set, false, false);
    ASSERT_TRUE(LoadRows());
    ASSERT_EQ(Rows(), 3);
    // Rows keep the order of the set, so child 2 is item 1004 and child 0 is the gold.
    auto* unlimited = tip->rewardBg->GetChild(2)->gameObject()->GetComponent<OneRewardTip>();
    auto* gold = tip->rewardBg->GetChild(0)->gameObject()->GetComponent<OneRewardTip>();
    ASSERT_TRUE(unlimited && gold);
    EXPECT_EQ(unlimited->drawing().icon, (RewardIcon{kCommonAtlas, "GamePropIconLittle4"}));
    EXPECT_TRUE(unlimited->unLimitIon->activeSelf());
    EXPECT_FALSE(gold->unLimitIon->activeSelf());
    EXPECT_EQ(gold->countText->text(), "+100");
    // A row carries two count labels and the look decides which is active: the plain one here, the
    // outlined one in the Christmas look.
    EXPECT_TRUE(gold->countText->gameObject()->activeSelf());
    EXPECT_FALSE(gold->countOutLineText->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(gold->rewardIcon->transform()->localScale().x, 0.7f);
}

TEST_F(RewardTipsTest, ChristmasRowsUseTheOutlinedCountAndTheWiderLayout) {
    tip->Init(RewardConfigSet::ParseStr("0_100"), false, true);
    ASSERT_TRUE(LoadRows());
    // The padding is read from the layout group the fixture put on the background, so the
    // Christmas look changes that shared container as well as the rows.
    auto* layout = tip->rewardBg->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    EXPECT_EQ(layout->padding().left, 80);
    EXPECT_EQ(layout->padding().right, 80);
    auto* row = tip->rewardBg->GetChild(0)->gameObject()->GetComponent<OneRewardTip>();
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->countOutLineText->gameObject()->activeSelf());
    EXPECT_FALSE(row->countText->gameObject()->activeSelf());
    EXPECT_EQ(row->countOutLineText->text(), "+100");
    EXPECT_EQ(row->countOutLineText->fontSize(), 60);
}

}  // namespace
}  // namespace tessavel::testing
