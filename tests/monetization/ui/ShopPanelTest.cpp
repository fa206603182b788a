// The shop panel, the sale's home button and its announcement on stepped frames, over the purchase
// manager and the desktop store: the prices' defaults and the store's texts, the offer area's
// cases, the limited offer's countdown to its end while the shop is open, the sale's twins, the
// close that may lead to the daily bonus, an offline tap, and the sale button's texts.
#include <gtest/gtest.h>

#include <string>

#include "ShopFixture.h"
#include "base/const/AppConst.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "monetization/iap/IapManager.h"
#include "monetization/ui/Black5UIPanel.h"
#include "monetization/ui/FunctionBtnBlack5.h"
#include "monetization/ui/ShopRules.h"
#include "monetization/ui/ShopUIPanel.h"

namespace tessavel::testing {
namespace {

constexpr const char* kContent = "ScrollView/Content/";

// The two item prefixes end in a slash so child names can be appended. Child is also called with
// the bare prefix to reach the item itself, so the lookup has to accept that ending.
const std::string kGold0 = std::string(kContent) + "GoldLine1/ShopGoldItem0/";
const std::string kGold3 = std::string(kContent) + "GoldLine2/ShopGoldItem3/";
const std::string kLimit = std::string(kContent) + "LimitTimeRemoveAdItem";
const std::string kPlain = std::string(kContent) + "RemoveAdItem";
const std::string kPayTip = std::string(kContent) + "PayTip";

// The panel is opened before the store starts and is never reopened, so the second group of checks
// proves that a panel already on screen replaces its prices in place.
TEST_F(ShopPanelTest, PricesShowTheirDefaultsUntilTheStoreReportsItsOwn) {
    // 25 hours ahead, which keeps the limited offer and its two prices on display.
    gdm().FragmentData->LimitRemoveAdEndTime = now + 90'000'000;
    ShopUIPanel* panel = Open();
    EXPECT_EQ(TextOf(panel, kGold0 + "Button/Money"), "$1.99");
    EXPECT_EQ(TextOf(panel, kGold3 + "Button/Money"), "$29.99");
    EXPECT_EQ(TextOf(panel, kGold0 + "Text"), "1000");
    EXPECT_EQ(TextOf(panel, kGold3 + "TextOther"), "30000");
    EXPECT_EQ(TextOf(panel, kLimit + "/Image/Button/GameObject (1)/TextPrice"), "$6.99");
    EXPECT_EQ(TextOf(panel, kLimit + "/Image/Button/GameObject/TextPrice"), "$4.99");
    EXPECT_EQ(TextOf(panel, kLimit + "/Image/Image/Image/Text (Legacy)"), "500");
    StartStore();
    EXPECT_EQ(TextOf(panel, kGold0 + "Button/Money"), "US$1.99");
    EXPECT_EQ(TextOf(panel, kGold3 + "Button/Money"), "US$29.99");
    EXPECT_EQ(TextOf(panel, kLimit + "/Image/Button/GameObject (1)/TextPrice"), "US$6.99");
    EXPECT_EQ(TextOf(panel, kLimit + "/Image/Button/GameObject/TextPrice"), "US$4.99");
}

// Each row sets end time, ad state and lock afresh, then opens a new panel, so no row depends on
// the one before. The locked row expects all three areas hidden, even though its offer is still
// running.
TEST_F(ShopPanelTest, TheOfferAreaShowsOneOfferOrTheThankYouNote) {
    struct Case {
        const char* name;
        std::int64_t endFromNow;  // 0: the limited offer never started
        bool showAd;
        bool removeAdLocked;
        bool limited, plain, payTip;
    };
    const Case cases[] = {
        {"limited offer running", 90'000'000, true, false, true, false, false},
        {"limited offer over", -1, true, false, false, true, false},
        {"never started", 0, true, false, false, true, false},
        {"ad-free bought", 90'000'000, false, false, false, false, true},
        {"feature locked", 90'000'000, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero is stored as it stands, not as `now` + 0, because it marks an offer that never
        // began; -1 gives one that ended a millisecond ago.
        gdm().FragmentData->LimitRemoveAdEndTime = c.endFromNow == 0 ? 0 : now + c.endFromNow;
        gdm().UserData->ShowAd = c.showAd;
        unlocks.locked.clear();
        if (c.removeAdLocked) unlocks.locked.push_back(FunctionType::RemoveAd);
        ShopUIPanel* panel = Open();
        EXPECT_EQ(Shown(panel, kLimit), c.limited);
        EXPECT_EQ(Shown(panel, kPlain), c.plain);
        EXPECT_EQ(Shown(panel, kPayTip), c.payTip);
        if (c.limited) {
            // 90'000'000 ms is 25 hours, plainly 1 day and 1 hour; the text is expected to show
            // one hour more.
            EXPECT_EQ(TextOf(panel, kLimit + "/Image/TextTime"), "1 days 2 hours");
        }
        // Removes the panel and steps some frames, so the next row's Open starts from a fresh one.
        UIManager::Instance().RemovePanel(shop::kShopPanel, {}, false);
        Wait(0.1f);
    }
}

TEST_F(ShopPanelTest, TheLimitedOfferEndingWhileOpenGivesWayToThePlainOne) {
    gdm().FragmentData->LimitRemoveAdEndTime = now + 1'500;
    ShopUIPanel* panel = Open();
    ASSERT_TRUE(Shown(panel, kLimit));
    // Open has used three frames, 48 ms, so 1'452 ms remain and the countdown shows whole seconds
    // only.
    EXPECT_EQ(TextOf(panel, kLimit + "/Image/TextTime"), "00:00:01");
    // About 1'920 ms pass on `now`, well beyond the remaining 1'452. The swap has to happen inside
    // the open panel, which the last check expects to be still there.
    Wait(2.0f);
    EXPECT_FALSE(Shown(panel, kLimit));
    EXPECT_TRUE(Shown(panel, kPlain));
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(shop::kShopPanel));
}

// Runs three stages on one save: normal pack, sale twin, then the sale window with the sale
// locked. Gold accumulates over the stages, so the expected totals are all measured from the first
// reading.
TEST_F(ShopPanelTest, APackBuysItsProductAndTheSaleTwinInsideTheSale) {
    StartStore();
    // Outside the sale: the normal pack, and rows of the minimum height.
    ShopUIPanel* panel = Open();
    auto* first = Child(panel, kGold0)->GetComponent<ShopGoldItem>();
    EXPECT_EQ(first->ProductToBuy(), "quorvane.tessavel.1000coins");
    EXPECT_EQ(panel->_firstGoldLineLayoutElement->minHeight(), ShopUIPanel::kGoldLineMinHeight);
    const int gold = Gold();
    Tap(panel, kGold0 + "Button");
    BuyOnSheet();
    EXPECT_EQ(Gold(), gold + 1000);
    // Drops the open panels, so that the next Open builds a shop that works out its packs from the
    // new date.
    UIManager::Instance().ResetForTests();
    Wait(0.1f);
    // Inside the sale: the twin for the normal pack's price, the rows as laid out.
    now = ShopLocal(2025, 11, 28, 10);
    panel = Open();
    first = Child(panel, kGold0)->GetComponent<ShopGoldItem>();
    EXPECT_NE(first->ProductToBuy(), "quorvane.tessavel.1000coins");
    // The twin is looked up by its place in the product list, so reordering that list breaks this
    // check.
    EXPECT_EQ(first->ProductToBuy(), IapManager::Instance().products()[4].ProductId);
    EXPECT_EQ(TextOf(panel, kGold0 + "Button/Money"), "US$1.99");
    EXPECT_NE(panel->_firstGoldLineLayoutElement->minHeight(), ShopUIPanel::kGoldLineMinHeight);
    Tap(panel, kGold0 + "Button");
    BuyOnSheet();
    // The twin gives 1200 coins for the same US$1.99, so the total is the starting gold plus 2200.
    EXPECT_EQ(Gold(), gold + 1000 + 1200);
    // Below the sale's unlock the shop sells the normal packs inside the window too.
    UIManager::Instance().ResetForTests();
    // Replaces the whole list while `now` stays inside the window, so the lock alone brings the
    // normal pack back.
    unlocks.locked = {FunctionType::Black5};
    panel = Open();
    EXPECT_EQ(Child(panel, kGold0)->GetComponent<ShopGoldItem>()->ProductToBuy(),
              "quorvane.tessavel.1000coins");
}

// The bonus is due in every row, so the outcome depends only on whether the check was requested
// and whether something was bought.
TEST_F(ShopPanelTest, ClosingLeadsToTheDailyBonusOnlyWhenNothingWasBought) {
    StartStore();
    struct Case {
        const char* name;
        bool checkDailyBonus;
        bool buy;
        bool bonus;
    };
    const Case cases[] = {
        {"asked, nothing bought", true, false, true},
        {"asked, coins bought", true, true, false},
        {"not asked", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One millisecond in the past makes the bonus collectable; it is set again for each row
        // because `now` has moved on.
        gdm().FragmentData->DailyNextCollectionTime = now - 1;
        ShopUIPanel* panel = Open();
        // Fired after Open, since the request has to reach a shop panel that is already there.
        if (c.checkDailyBonus) EventManager::Instance().FireNameEvent(EventName::CheckDailyBonus);
        if (c.buy) {
            const int gold = Gold();
            Tap(panel, kGold0 + "Button");
            BuyOnSheet();
            EXPECT_EQ(Gold(), gold + 1000);
            // Takes the alert away by name, so it is not on screen when the shop closes.
            UIManager::Instance().RemovePanel("SingleBtnAlertUIPanel", {}, false);
        }
        // Uses the panel's own close, since that is the path that may go on to the bonus;
        // RemovePanel, used in other tests, is called on the manager instead.
        panel->ClosePanel();
        Wait(1.0f);
        EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(shop::kShopPanel));
        EXPECT_EQ(UIManager::Instance().CheckPanelIsShow(shop::kDailyBonusPanel), c.bonus);
        // Clears a bonus panel opened by this row, which would otherwise still count as shown in
        // the next.
        UIManager::Instance().ResetForTests();
        Wait(0.1f);
    }
}

// No limited offer is set up here, so the plain offer is the one on display and the one bought.
// The thank-you note must replace it in the same panel, without reopening.
TEST_F(ShopPanelTest, BuyingAdFreeInTheShopReportsItAndShowsTheThankYouNote) {
    StartStore();
    ShopUIPanel* panel = Open();
    ASSERT_TRUE(Shown(panel, kPlain));
    Tap(panel, kPlain + "/Image/Image/Button");
    BuyOnSheet();
    Wait(0.2f);
    EXPECT_FALSE(gdm().UserData->ShowAd);
    EXPECT_FALSE(Shown(panel, kPlain));
    EXPECT_FALSE(Shown(panel, kLimit));
    EXPECT_TRUE(Shown(panel, kPayTip));
    // Stays false when the event is missing, when it has no "type", or when its value differs, so
    // the single check at the end covers all three.
    bool reported = false;
    for (const auto& e : analytics.sent())
        if (e.name == "noads_buy") {
            ASSERT_FALSE(e.parameters.empty());
            for (const auto& [key, value] : e.parameters)
                if (key == "type") reported = value == "4";
        }
    EXPECT_TRUE(reported);
}

// The connection drops only after the store is ready and the panel is open. That leaves the tap
// itself as the place where being offline must be noticed.
TEST_F(ShopPanelTest, AnOfflineTapShowsTheNetworkTipAndBuysNothing) {
    StartStore();
    ShopUIPanel* panel = Open();
    device_.f.reach = platform::NetworkReachability::NotReachable;
    gdm().KeepGameData.SetHaveInternet(false);
    const int gold = Gold();
    Tap(panel, kGold0 + "Button");
    Tap(panel, kPlain + "/Image/Image/Button");
    Wait(0.2f);
    // One tip for each tap, the coin pack and the ad-free offer, so neither button skips the
    // check.
    EXPECT_EQ(tips.network, 2);
    EXPECT_FALSE(desktop->sheetShowing());
    EXPECT_EQ(Gold(), gold);
}

// The same button opens and closes the bubble, and checkTouch follows its state. Opening is given
// 0.3 seconds, while closing is expected to take effect without a single frame passing.
TEST_F(ShopPanelTest, TheHelpBubbleTogglesBelowItsButton) {
    ShopUIPanel* panel = Open();
    ASSERT_TRUE(Shown(panel, kPlain));
    Tap(panel, kPlain + "/Image/Image/ButtonInfo");
    Wait(0.3f);
    EXPECT_TRUE(Shown(panel, "Tip"));
    EXPECT_TRUE(panel->checkTouch());
    Tap(panel, kPlain + "/Image/Image/ButtonInfo");
    EXPECT_FALSE(Shown(panel, "Tip"));
    EXPECT_FALSE(panel->checkTouch());
}

// ---- The sale -----------------------------------------------------------------------------------

TEST_F(ShopPanelTest, TheSaleButtonAndPanelCountDownWithTheirOwnRules) {
    // 5 days 10 and a half hours before the end.
    now = AppConst::Black5EndTime - (5 * 86'400'000LL + 10 * 3'600'000LL + 1'800'000LL);
    // Marks the button's first show as done, so it does not queue the announcement that this test
    // opens by hand.
    gdm().FragmentData->HaveShowBlack5IconUnlockAnim = true;
    engine::GameObject* go = BuildFunctionBtnBlack5(canvas);
    Wait(2 * kFrame);
    ASSERT_TRUE(go->activeSelf());
    // The button and the announcement get the same remaining time, 5 days 10.5 hours, and are
    // expected to word it differently: "5 days 0 hours" here and "5 days 11 hours" below. Merging
    // the two formats would break one of these checks.
    EXPECT_EQ(TextOf(go->transform(), "Image/Text"), "5 days 0 hours");
    // The announcement, on its own rule.
    auto* panel =
        dynamic_cast<Black5UIPanel*>(UIManager::Instance().ShowPanel(shop::kBlack5Panel, {}, false));
    ASSERT_TRUE(panel);
    Wait(3 * kFrame);
    EXPECT_EQ(std::string(panel->_cutdownText->text()), "5 days 11 hours");
    EXPECT_EQ(std::string(panel->_topText2->text()), "Black Friday");
    EXPECT_EQ(std::string(panel->_topText3->text()), "Sale");
    EXPECT_TRUE(panel->_bottomText1->gameObject()->activeSelf());
    // Its start button opens the shop and closes it.
    panel->_startBtn->onClick().Invoke();
    Wait(0.5f);
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(shop::kShopPanel));
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(shop::kBlack5Panel));
    engine::DestroyImmediate(go);
}

// Builds the button twice on the same save. The first show sets the flag and queues the
// announcement; the second finds the flag set and must queue nothing.
TEST_F(ShopPanelTest, TheSaleButtonsFirstShowQueuesTheAnnouncementOnce) {
    now = ShopLocal(2025, 11, 28, 9, 50);
    engine::GameObject* go = BuildFunctionBtnBlack5(canvas);
    Wait(2 * kFrame);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::Black5));
    EXPECT_TRUE(gdm().FragmentData->HaveShowBlack5IconUnlockAnim);
    EXPECT_EQ(TextOf(go->transform(), "Image/Text"), "4 days 15 hours");
    engine::DestroyImmediate(go);
    // Emptying the queue makes sure that an entry found afterwards could only come from the second
    // button.
    PopQueueManager::Instance().ResetForTests();
    go = BuildFunctionBtnBlack5(canvas);
    Wait(2 * kFrame);
    EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::Black5));
    EXPECT_TRUE(gdm().FragmentData->CanShowBlack5Anim);
    engine::DestroyImmediate(go);
}

// The lock is tested at a time inside the window, and the two window rows run unlocked, so each
// row has exactly one reason to hide.
TEST_F(ShopPanelTest, TheSaleButtonHidesBelowItsUnlockAndOutsideItsWindow) {
    struct Case {
        const char* name;
        std::int64_t at;
        bool locked;
    };
    const Case cases[] = {
        {"below the unlock", ShopLocal(2025, 11, 28, 10), true},
        {"before the window", AppConst::Black5StartTime - 1, false},
        {"after the window", AppConst::Black5EndTime + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.at;
        unlocks.locked.clear();
        if (c.locked) unlocks.locked.push_back(FunctionType::Black5);
        engine::GameObject* go = BuildFunctionBtnBlack5(canvas);
        // In the "before the window" row the clock is 15 ms past the start by the second frame (-1
        // + 16), and the button is still expected hidden: the first decision holds for these
        // frames.
        Wait(2 * kFrame);
        EXPECT_FALSE(go->activeSelf());
        engine::DestroyImmediate(go);
    }
}

// The time is inside the window and the feature is unlocked, so the button stays visible and only
// its text changes.
TEST_F(ShopPanelTest, OfflineTheSaleButtonSaysSoAndRemovesTheBadgeEachSecond) {
    now = ShopLocal(2025, 11, 28, 10);
    gdm().FragmentData->HaveShowBlack5IconUnlockAnim = true;
    int removes = 0;
    // The callback is kept in a variable because the same object is needed to unregister it. It
    // refers to the local counter, so it must be removed before the test ends.
    auto onRemove = Callback<const EventObject&>::From([&](const EventObject&) { ++removes; });
    EventManager::Instance().RegisterEvent(EventName::RemoveBlack5, onRemove);
    device_.f.reach = platform::NetworkReachability::NotReachable;
    gdm().KeepGameData.SetHaveInternet(false);
    engine::GameObject* go = BuildFunctionBtnBlack5(canvas);
    // The extra 0.05 seconds lets the third one-second tick land despite rounding. Three or four
    // events are accepted, which leaves open whether one is also sent at the very start.
    Wait(3.05f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(TextOf(go->transform(), "Image/Text"), "Offline");
    EXPECT_GE(removes, 3);
    EXPECT_LE(removes, 4);
    EventManager::Instance().UnRegisterEvent(EventName::RemoveBlack5, onRemove);
    engine::DestroyImmediate(go);
}

TEST_F(ShopPanelTest, TheAnnouncementClosesItselfAtTheSalesEnd) {
    // After the first wait, six frames or 96 ms, 1'404 ms are left and the text reads one whole
    // second. The second wait adds about 2'400 ms, which passes the end and leaves roughly a
    // second for the panel to close.
    now = AppConst::Black5EndTime - 1'500;
    auto* panel =
        dynamic_cast<Black5UIPanel*>(UIManager::Instance().ShowPanel(shop::kBlack5Panel, {}, false));
    ASSERT_TRUE(panel);
    Wait(0.1f);
    EXPECT_EQ(std::string(panel->_cutdownText->text()), "00:00:01");
    Wait(2.5f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(shop::kBlack5Panel));
}

}  // namespace
}  // namespace tessavel::testing
