// The ad-free offers on stepped frames over the purchase manager and the desktop store: the limited
// offer's home button (the offer's start, its countdown's texts and colours, its end, the purchase
// that hides it for good), the limited offer's panel (prices, haptic pulses, countdown, purchase
// reports) and the returning player's panel (each block's price and product, the slide-in, the
// toggle written to the flags record).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "gameui/HomeFeatureButtons.h"
#include "monetization/iap/IapManager.h"
#include "monetization/ui/FunctionBtnRemoveAds.h"
#include "monetization/ui/RemoveAdContent.h"
#include "monetization/ui/RemoveAdPanels.h"
#include "monetization/ui/ShopRules.h"
#include "monetization/ui/ShopUIPanel.h"
#include "platform/Haptics.h"

namespace tessavel::testing::removeads {
namespace {

// The tests run the real offer button and panels on stepped frames, with recorders in place of the
// ad facade and the haptics. The saved records carry the state: the offer's end time in
// FragmentData decides whether the button shows and what both countdowns say, and ShowAd in
// UserData switches the offer off for good. A purchase goes from a tap through the store's sheet
// to the records, then closes the panel and hides the button; the coins follow once the alert is
// removed. Panels open before StartStore show default prices and take the store's own when it
// reports. The fixture's time runs on with the frames, so many checks use margins.
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;

// Counts the facade's removal of the banner and the interstitials.
struct CountingAds final : IAds {
    // Counted and not just flagged, so a test can tell one removal from two.
    int destroyed = 0;
    void Init(engine::Behaviour*) override {}
    bool CanPlayIntAd() const override { return false; }
    void CheckAdTimeOut() override {}
    void SetBannerShow(bool) override {}
    float BannerHeight() const override { return 0; }
    void DestroyBannerAndInt() override { ++destroyed; }
    void Destroy() override {}
    void UpdateAppMuted() override {}
    void CheckLoadBanner() override {}
    void CheckLoadInt() override {}
    void CheckLoadRv() override {}
};

// Notes the network time of each pulse.
struct TimedHaptics final : platform::IHaptics {
    // Seconds of engine::Time, the same clock a test reads when it opens a panel, so the
    // difference is the delay since opening. Both kinds of pulse go into this one list.
    std::vector<double> at;
    void Vibrate(const platform::HapticPattern&) override { at.push_back(engine::Time::timeAsDouble()); }
    void Play(platform::HapticPreset) override { at.push_back(engine::Time::timeAsDouble()); }
};

class RemoveAdOffersTest : public ShopPanelTest {
protected:
    // The base has to be set up first; the services changed here are then replaced on top of it.
    void SetUp() override {
        ShopPanelTest::SetUp();
        RegisterRemoveAdTemplates(engine::AssetStore::Instance());
        AppServices::Instance().SetAds(&countingAds);
        platform::Haptics::Install(&haptics);
    }
    void TearDown() override {
        // Uninstalled before the fixture goes, because the service holds a pointer to a member of
        // this object.
        platform::Haptics::Install(nullptr);
        ShopPanelTest::TearDown();
    }
    // The store with row 11 at its own price, unlike the catalogue's 6.99 of rows 9 and 11.
    void MakeStoreWithOwnOldPlayerPrice() {
        // The service lets go of the old store before it is destroyed, and gets the new one only
        // once it is complete, so it never points at a dead store.
        platform::PurchaseService::Install(nullptr);
        desktop.reset();
        platform::DesktopStoreSettings settings;
        settings.folder = std::string(storeDir_ / "DesktopStore");
        const auto& products = IapManager::Instance().products();
        for (size_t i = 0; i < products.size(); ++i) {
            char price[16];
            // Index 10 is row 11, as the rows count from 1. Only this row departs from the price
            // in the product table.
            std::snprintf(price, sizeof price, "%.2f", i == 10 ? 7.49 : double(products[i].ConsolePrice));
            settings.catalogue.push_back({products[i].ProductId, true,
                                          {products[i].ProductId, std::string("US$") + price, "", "USD", price}});
        }
        // Each reading is one later than the last, so no two store records share a time.
        settings.now = [this] { return ++storeClock; };
        desktop = std::make_unique<platform::DesktopStore>(overlay, std::move(settings));
        platform::PurchaseService::Install(desktop.get());
    }
    // Waits two frames so that the button has evaluated the offer at least once before a test
    // looks at it.
    engine::GameObject* Button() {
        engine::GameObject* go = BuildFunctionBtnRemoveAds(canvas);
        Wait(2 * kFrame);
        return go;
    }
    template <class P>
    P* OpenPanel(const char* name) {
        // A panel of another type gives null through dynamic_cast and is reported by name. EXPECT
        // is used because ASSERT can't stand in a function that returns a value.
        auto* panel = dynamic_cast<P*>(UIManager::Instance().ShowPanel(name, {}, false));
        EXPECT_TRUE(panel) << name;
        Wait(kFrame);
        return panel;
    }
    // Gives the "type" of each event of that name, in the order sent. An event without a type
    // still adds an empty entry, so the size of the list is the number of events.
    std::vector<std::string> Sent(const std::string& name) const {
        std::vector<std::string> types;
        for (const auto& e : analytics.sent())
            if (e.name == name) {
                auto it = e.parameters.find("type");
                types.push_back(it == e.parameters.end() ? "" : it->second);
            }
        return types;
    }
    // A missing object or text gives a default colour instead of a crash, so the mistake appears
    // as a failed colour comparison.
    static engine::Color ColourOf(engine::Component* c, const std::string& path) {
        engine::GameObject* go = Child(c, path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->color() : engine::Color{};
    }
    static bool PanelShown(const char* panel) { return UIManager::Instance().CheckPanelIsShow(panel); }

    CountingAds countingAds;
    TimedHaptics haptics;
};

// ---- The home button ----------------------------------------------------------------------------

TEST_F(RemoveAdOffersTest, TheOfferStartsWhenTheButtonIsFirstEvaluatedAndIsAnnouncedOncePerSave) {
    // Zero means that the offer has not started on this save.
    ASSERT_EQ(gdm().FragmentData->LimitRemoveAdEndTime, 0);
    const std::int64_t before = now;
    engine::GameObject* go = Button();
    // Started without a tap: five days from the evaluation.
    EXPECT_TRUE(go->activeSelf());
    const std::int64_t end = gdm().FragmentData->LimitRemoveAdEndTime;
    // A range and not one value, because the fixture's time moves on during the frames that Button
    // waits: the end is five days after some moment between before and now.
    EXPECT_GE(end, before + shop::kLimitRemoveAdLengthMs);
    EXPECT_LE(end, now + shop::kLimitRemoveAdLengthMs);
    // The hours shown are one more than the whole hours left: five days exactly leave 0 hours over
    // and read as 1.
    EXPECT_EQ(TextOf(go->transform(), "Image/Text"), "5 days 1 hours");
    EXPECT_EQ(Sent("noads_unlock").size(), 1u);
    engine::DestroyImmediate(go);
    // The next start reads the saved end and starts nothing.
    gdm().FlushPendingSaves();
    gdm().FragmentData.reset();
    ASSERT_TRUE(Run(&GameDataManager::LoadFragmentData));
    EXPECT_EQ(gdm().FragmentData->LimitRemoveAdEndTime, end);
    // A day later a fresh start would give a later end, so the unchanged end below shows that the
    // offer was not started again.
    now += kDay;
    go = Button();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(gdm().FragmentData->LimitRemoveAdEndTime, end);
    EXPECT_EQ(Sent("noads_unlock").size(), 1u);
    engine::DestroyImmediate(go);
}

TEST_F(RemoveAdOffersTest, ThePlayerWhoBoughtAdFreeNeverSeesTheButton) {
    // Set before the button is built, since its first evaluation is what would start the offer.
    gdm().UserData->ShowAd = false;
    // Before the offer started: nothing starts, the five days stay the player's.
    engine::GameObject* go = Button();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(gdm().FragmentData->LimitRemoveAdEndTime, 0);
    EXPECT_TRUE(Sent("noads_unlock").empty());
    engine::DestroyImmediate(go);
    // With days left on the offer.
    gdm().FragmentData->LimitRemoveAdEndTime = now + 3 * kDay;
    go = Button();
    EXPECT_FALSE(go->activeSelf());
    engine::DestroyImmediate(go);
}

// Under a day the time left reads as a clock in red, from a day on as days and hours in blue.
// Offline hides the time altogether, however much is left.
TEST_F(RemoveAdOffersTest, TheCountdownsTextAndColourFollowTheTimeLeftAndTheNetwork) {
    struct Case {
        const char* name;
        std::int64_t left;
        bool online;
        const char* text;
        engine::Color colour;
    };
    const Case cases[] = {
        {"two and a half hours", 2 * kHour + 30 * 60'000 + 500, true, "02:30:00", shop::kButtonRed},
        {"three days five hours", 3 * kDay + 5 * kHour + 500, true, "3 days 6 hours", shop::kButtonBlue},
        {"offline", 3 * kDay, false, "Offline", FunctionBtnBase::kNetworkNameColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gdm().FragmentData->LimitRemoveAdEndTime = now + c.left;
        // The device's reachability and the game's own network flag are changed together, so that
        // button and tap see the same state whichever they ask.
        device_.f.reach = c.online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                   : platform::NetworkReachability::NotReachable;
        gdm().KeepGameData.SetHaveInternet(c.online);
        engine::GameObject* go = Button();
        ASSERT_TRUE(go->activeSelf());
        EXPECT_EQ(TextOf(go->transform(), "Image/Text"), c.text);
        const engine::Color colour = ColourOf(go->transform(), "Image/Text");
        EXPECT_NEAR(colour.r, c.colour.r, 1e-3);
        EXPECT_NEAR(colour.g, c.colour.g, 1e-3);
        EXPECT_NEAR(colour.b, c.colour.b, 1e-3);
        EXPECT_FALSE(Shown(go->transform(), "RedPoint"));
        // A tap: the offer online, the network tip offline.
        const int tipsBefore = tips.network;
        go->GetComponent<engine::Button>()->onClick().Invoke();
        Wait(0.1f);
        EXPECT_EQ(PanelShown(LimitRemoveAdUIPanel::kPanelName), c.online);
        EXPECT_EQ(tips.network - tipsBefore, c.online ? 0 : 1);
        // Closes the panel the online tap opened, so the next case's check of PanelShown starts
        // from none.
        UIManager::Instance().ResetForTests();
        engine::DestroyImmediate(go);
        Wait(0.1f);
    }
}

TEST_F(RemoveAdOffersTest, TheButtonHidesWhenTheOfferEnds) {
    gdm().FragmentData->LimitRemoveAdEndTime = now + 1'500;
    engine::GameObject* go = Button();
    ASSERT_TRUE(go->activeSelf());
    // Parts of a second are dropped: a little under 1.5 s left reads as one second.
    EXPECT_EQ(TextOf(go->transform(), "Image/Text"), "00:00:01");
    Wait(2.0f);
    EXPECT_FALSE(go->activeSelf());
    engine::DestroyImmediate(go);
}

TEST_F(RemoveAdOffersTest, TheNewPlayersGiftSlotNeverShows) {
    engine::GameObject* go = BuildFunctionBtnNewPlayerGift(canvas);
    Wait(2 * kFrame);
    EXPECT_FALSE(go->activeSelf());
    engine::DestroyImmediate(go);
}

// ---- The limited offer's panel ------------------------------------------------------------------

TEST_F(RemoveAdOffersTest, TheLimitedPanelShowsItsDefaultPricesUntilTheStoreReports) {
    gdm().FragmentData->LimitRemoveAdEndTime = now + 2 * kDay;
    auto* panel = OpenPanel<LimitRemoveAdUIPanel>(LimitRemoveAdUIPanel::kPanelName);
    EXPECT_EQ(std::string(panel->_prePriceText->text()), "$6.99");
    EXPECT_EQ(std::string(panel->_nowPriceText->text()), "$4.99");
    // The type tells the panels apart: this one reports "0", the returning player's panel "1".
    EXPECT_EQ(Sent("noads_enter"), std::vector<std::string>{"0"});
    StartStore();
    EXPECT_EQ(std::string(panel->_prePriceText->text()), "US$6.99");
    EXPECT_EQ(std::string(panel->_nowPriceText->text()), "US$4.99");
}

TEST_F(RemoveAdOffersTest, TheLimitedPanelPulsesAfterAMomentAndThenEveryFourSeconds) {
    gdm().FragmentData->LimitRemoveAdEndTime = now + 2 * kDay;
    // Opened directly and not through OpenPanel, which waits a frame that would be missing from
    // the times measured below.
    auto* panel = dynamic_cast<LimitRemoveAdUIPanel*>(
        UIManager::Instance().ShowPanel(LimitRemoveAdUIPanel::kPanelName, {}, false));
    ASSERT_TRUE(panel);
    const double opened = engine::Time::timeAsDouble();
    Wait(9.2f);
    ASSERT_EQ(haptics.at.size(), 3u);
    // The gaps are 4.167 s, a little over the four-second pause. A fourth pulse would be due at
    // about 13.15 s, outside the 9.2 s waited.
    const double expected[] = {0.65, 4.817, 8.984};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(haptics.at[i] - opened, expected[i], 0.04) << i;
    // None once closed.
    panel->ClosePanel();
    // Runs to 14.2 s after opening, past the fourth pulse's time, so a pulse that outlived the
    // panel would be caught.
    Wait(5.0f);
    EXPECT_EQ(haptics.at.size(), 3u);
}

TEST_F(RemoveAdOffersTest, TheLimitedPanelCountsDownTurningItsHandAndClosesAtTheEnd) {
    // Half a second more than a day: the panel opens in the days format and crosses into the clock
    // format during the test.
    gdm().FragmentData->LimitRemoveAdEndTime = now + kDay + 500;
    auto* panel = OpenPanel<LimitRemoveAdUIPanel>(LimitRemoveAdUIPanel::kPanelName);
    EXPECT_EQ(std::string(panel->_leftTimeText->text()), "1 days 1 hours");
    EXPECT_EQ(panel->_leftTimeText->color(), engine::Color::white());
    Wait(0.3f);
    // Each tick turns the hand a quarter clockwise: from 0 to 270 degrees on the first, then to
    // 180 on the second.
    EXPECT_NEAR(panel->_timePointer->localEulerAngles().z, 270.0f, 0.5f);
    Wait(1.0f);
    // About 1.3 s have passed, so the time left is some 0.8 s short of a day; cut to whole seconds
    // it is 23:59:59, and the colour turns red with the format.
    EXPECT_EQ(std::string(panel->_leftTimeText->text()), "23:59:59");
    EXPECT_EQ(panel->_leftTimeText->color(), shop::kLimitPanelRed);
    EXPECT_NEAR(panel->_timePointer->localEulerAngles().z, 180.0f, 0.5f);
    // The last second: it closes itself.
    gdm().FragmentData->LimitRemoveAdEndTime = now + 500;
    Wait(1.5f);
    EXPECT_FALSE(PanelShown(LimitRemoveAdUIPanel::kPanelName));
}

TEST_F(RemoveAdOffersTest, TheHelpBubbleTogglesAtItsPlace) {
    gdm().FragmentData->LimitRemoveAdEndTime = now + 2 * kDay;
    auto* panel = OpenPanel<LimitRemoveAdUIPanel>(LimitRemoveAdUIPanel::kPanelName);
    // Taken before the first tap, so the check below shows that the opening animation ends where
    // the bubble was laid out.
    const engine::Vector3 place = panel->_helpTip->localPosition();
    EXPECT_FALSE(panel->_helpTip->gameObject()->activeSelf());
    panel->_helpBtn->onClick().Invoke();
    // Time for the bubble to grow to full size. Closing needs no such wait: it is hidden as soon
    // as the second tap returns.
    Wait(0.3f);
    EXPECT_TRUE(panel->_helpTip->gameObject()->activeSelf());
    EXPECT_TRUE(panel->checkTouch());
    EXPECT_EQ(panel->_helpTip->localPosition(), place);
    EXPECT_NEAR(panel->_helpTip->localScale().x, 1.0f, 1e-4);
    panel->_helpBtn->onClick().Invoke();
    EXPECT_FALSE(panel->_helpTip->gameObject()->activeSelf());
}

// The shop is open beneath the offer's panel, so both hear of the same purchase and each reports
// it.
TEST_F(RemoveAdOffersTest, BuyingTheLimitedOfferOverTheShopEndsTheAdsAndReportsBoth) {
    StartStore();
    gdm().FragmentData->LimitRemoveAdEndTime = now + 2 * kDay;
    engine::GameObject* button = Button();
    ASSERT_TRUE(button->activeSelf());
    Open();
    auto* panel = OpenPanel<LimitRemoveAdUIPanel>(LimitRemoveAdUIPanel::kPanelName);
    const int gold = Gold();
    panel->_buyBtn->onClick().Invoke();
    BuyOnSheet();
    Wait(0.5f);
    EXPECT_FALSE(gdm().UserData->ShowAd);
    // Once only, although two panels react to the purchase.
    EXPECT_EQ(countingAds.destroyed, 1);
    EXPECT_FALSE(PanelShown(LimitRemoveAdUIPanel::kPanelName));
    EXPECT_FALSE(button->activeSelf());
    std::vector<std::string> bought = Sent("noads_buy");
    // Sorted because the order in which the two reports arrive is not part of the rule, only that
    // there is one of each.
    std::sort(bought.begin(), bought.end());
    EXPECT_EQ(bought, (std::vector<std::string>{"1", "4"}));
    // The coins come with the award after the alert.
    UIManager::Instance().RemovePanel("SingleBtnAlertUIPanel", {}, false);
    Wait(0.5f);
    EXPECT_EQ(Gold(), gold + 500);
    engine::DestroyImmediate(button);
}

// ---- The returning player's panel ---------------------------------------------------------------

TEST_F(RemoveAdOffersTest, EachBlockShowsThePriceOfTheProductItBuys) {
    MakeStoreWithOwnOldPlayerPrice();
    auto* panel = OpenPanel<RemoveAdUIPanel>(RemoveAdUIPanel::kPanelName);
    EXPECT_EQ(TextOf(panel, "First/BuyBtn/Price"), "$6.99");
    EXPECT_EQ(TextOf(panel, "Second/BuyBtn/Price"), "$6.99");
    EXPECT_EQ(Sent("noads_enter"), std::vector<std::string>{"1"});
    StartStore();
    EXPECT_EQ(TextOf(panel, "First/BuyBtn/Price"), "US$6.99");
    EXPECT_EQ(TextOf(panel, "Second/BuyBtn/Price"), "US$7.49");
}

// The steps overlap, so the test stops at three moments: about 0.1 s, when only the first block
// has moved, 0.55 s, when it has landed and the second is still settling, and 1.05 s, when all are
// at rest.
TEST_F(RemoveAdOffersTest, TheBlocksAndTitleComeInOnTheirOwnTimes) {
    auto* panel = OpenPanel<RemoveAdUIPanel>(RemoveAdUIPanel::kPanelName);
    // Each block starts a screen height (1920 canvas units here) below its place.
    const float first = 200, second = -200, below = 1920;
    // The second waits at -200 - 1920 = -2120, off the bottom of the screen.
    EXPECT_NEAR(panel->_secondTransform->anchoredPosition().y, second - below, 0.5f);
    EXPECT_LT(panel->_titleCanvasGroup->alpha(), 0.1f);
    Wait(0.1f);
    // The first is on its way; the second sets off 0.2 s later.
    EXPECT_GT(panel->_firstTransform->anchoredPosition().y, first - below + 100);
    EXPECT_NEAR(panel->_secondTransform->anchoredPosition().y, second - below, 0.5f);
    Wait(0.45f);
    EXPECT_NEAR(panel->_firstTransform->anchoredPosition().y, first, 0.5f);
    // The second is still moving: past its place on the ease's overshoot.
    EXPECT_GT(panel->_secondTransform->anchoredPosition().y, second + 10);
    EXPECT_NEAR(panel->_titleCanvasGroup->alpha(), 1.0f, 1e-3);
    // The toggle fades in after the title.
    EXPECT_LT(panel->_toggleCanvasGroup->alpha(), 0.5f);
    Wait(0.5f);
    EXPECT_NEAR(panel->_secondTransform->anchoredPosition().y, second, 0.5f);
    EXPECT_NEAR(panel->_toggleCanvasGroup->alpha(), 1.0f, 1e-3);
}

TEST_F(RemoveAdOffersTest, TheToggleIsWrittenToTheSavedFlags) {
    auto* panel = OpenPanel<RemoveAdUIPanel>(RemoveAdUIPanel::kPanelName);
    ASSERT_FALSE(panel->_toggle->isOn());
    panel->_toggle->SetIsOn(true);
    // The record changes together with the toggle, with no need to close the panel.
    EXPECT_TRUE(gdm().FragmentData->AutoShowOldPlayerRemoveAdDisable);
    UIManager::Instance().ResetForTests();
    Wait(1.5f);
    gdm().FlushPendingSaves();
    // Dropped and read again, so the last check sees what was saved and not the value still in
    // memory.
    gdm().FragmentData.reset();
    ASSERT_TRUE(Run(&GameDataManager::LoadFragmentData));
    EXPECT_TRUE(gdm().FragmentData->AutoShowOldPlayerRemoveAdDisable);
}

// The second block brings 200 gold and reports "2", the first brings none and reports "3". A
// mix-up of the two products would show in the gold as well as in the type.
TEST_F(RemoveAdOffersTest, EachBlockBuysItsOwnProductAndThePanelReportsWhich) {
    struct Case {
        const char* block;
        int gold;
        const char* type;
    };
    const Case cases[] = {{"Second", 200, "2"}, {"First", 0, "3"}};
    StartStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // The purchase in the case before ended the ads, so the flag is put back, and the events
        // are cleared to leave only this case's report.
        gdm().UserData->ShowAd = true;
        analytics.Clear();
        auto* panel = OpenPanel<RemoveAdUIPanel>(RemoveAdUIPanel::kPanelName);
        // Lets the blocks finish sliding in, so that the tap meets a button at rest.
        Wait(1.0f);
        // Read before the tap, so the difference covers the whole purchase including the award
        // after the alert.
        const int gold = Gold();
        Tap(panel, std::string(c.block) + "/BuyBtn");
        BuyOnSheet();
        Wait(0.5f);
        EXPECT_FALSE(gdm().UserData->ShowAd);
        EXPECT_FALSE(PanelShown(RemoveAdUIPanel::kPanelName));
        EXPECT_EQ(Sent("noads_buy"), std::vector<std::string>{c.type});
        UIManager::Instance().RemovePanel("SingleBtnAlertUIPanel", {}, false);
        Wait(0.5f);
        EXPECT_EQ(Gold(), gold + c.gold);
        UIManager::Instance().ResetForTests();
        Wait(0.1f);
    }
}

TEST_F(RemoveAdOffersTest, TheSecondBlocksShineSweepsAfterAMomentAndThenEveryFiveSeconds) {
    auto* panel = OpenPanel<RemoveAdUIPanel>(RemoveAdUIPanel::kPanelName);
    auto* second = Child(panel, "Second")->GetComponent<RemoveAdItem>();
    auto* first = Child(panel, "First")->GetComponent<RemoveAdItem>();
    Wait(0.4f);
    EXPECT_EQ(second->shines(), 0);
    Wait(0.2f);
    // The first sweep falls between about 0.4 and 0.6 s after opening, and five seconds more bring
    // exactly one further sweep.
    EXPECT_EQ(second->shines(), 1);
    Wait(5.0f);
    EXPECT_EQ(second->shines(), 2);
    // Both blocks are the same component, but only the second one shines.
    EXPECT_EQ(first->shines(), 0);
}

}  // namespace
}  // namespace tessavel::testing::removeads
