// The purchase flow over the desktop store on stepped frames: the store's start and its retries,
// the grant of each award type with its events, panels, alerts, revenue report and upload request,
// and that a paid order is granted once: delivered twice, with a forged receipt, or after a grant
// that threw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/UiComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/localization/ui/AlertUIPanels.h"
#include "framework/localization/ui/LocalizationUiTemplates.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "gamedata/game/GameDataFixture.h"
#include "gamedata/seams/AppServices.h"
#include "level/finish/FinishEvents.h"
#include "monetization/iap/IapManager.h"
#include "platform/desktop/ads/PlatformOverlay.h"
#include "platform/desktop/store/DesktopStore.h"
#include "support/TempDir.h"

namespace tessavel::testing {
namespace {

// An event's items as a receiver keeps them: the count, the shown count, the applied orders.
template <class Base>
struct ItemsStandIn : Base {
    // Tests switch this off to play an event that is not running. `Add` then refuses without
    // touching the count or the orders.
    bool available = true;
    int count = 0, shown = 0, notified = 0;
    std::vector<std::string> orders;
    bool Available() const override { return available; }
    bool HasOrder(const std::string& o) const override {
        return std::find(orders.begin(), orders.end(), o) != orders.end();
    }
    int Count() const override { return count; }
    int ShowCount() const override { return shown; }
    void SetShowCount(int c) override { shown = c; }
    // An order is applied once: a repeat returns false and adds nothing. Adding 10 under one order
    // twice therefore leaves 10, which lets the grant tests read a double grant straight off
    // `count`.
    bool Add(const std::string& o, int n, bool notify) override {
        if (!available || HasOrder(o)) return false;
        orders.push_back(o);
        count += n;
        if (notify) ++notified;
        return true;
    }
    void NotifyCount() override { ++notified; }
};
struct Wands final : ItemsStandIn<IDigWandGrants> {};
struct Dice final : ItemsStandIn<IBoardGameDiceGrants> {};
struct Boxes final : ItemsStandIn<IMergeBoxGrants> {
    // Kept apart from the item orders, so buying the pass does not make the same order look
    // applied as boxes, or the other way round.
    std::vector<std::string> passOrders;
    std::string GetMainViewName() const override { return "NewMergeMainUIPanel"; }
    bool BuyProgressPass(const std::string& o) override {
        if (!available || HasProgressPassOrder(o)) return false;
        passOrders.push_back(o);
        return true;
    }
    bool HasProgressPassOrder(const std::string& o) const override {
        return std::find(passOrders.begin(), passOrders.end(), o) != passOrders.end();
    }
};

struct Themes final : IEventThemeProducts {
    // The themes mix on purpose: wands run under halloween and boxes under valentine. The grant
    // cases buy by these ids, so the ids here and in that table must stay the same.
    std::string WandProduct(WandTier t) const override {
        return t == WandTier::Wand1 ? "quorvane.tessavel.halloween.wand1" : "";
    }
    std::string MergeProduct(MergeTier t) const override {
        return t == MergeTier::Item1 ? "quorvane.tessavel.valentine.item1"
               : t == MergeTier::ProgressGift ? "quorvane.tessavel.valentine"
                                              : "";
    }
    std::string MergeItemGetEvent() const override { return "valentine_item_get"; }
};

// A plain panel under a name the flow opens.
void PlainPanel(engine::AssetStore& store, const std::string& name) {
    // The name is captured by value because the builder is kept in the store and runs later, when
    // this function's argument is gone.
    store.RegisterTemplate("Main/" + name, [name](engine::Transform* parent) {
        auto* root = StretchedRectNode(name.c_str(), parent);
        root->gameObject()->AddComponent<UIPanel>();
        return root->gameObject();
    });
}

class IapPurchaseTest : public GameDataTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameDataTest::SetUp();
        engine::Tween::ResetForTests();
        engine::UISystem::Instance().Install();
        engine::AssetStore& assets = engine::AssetStore::Instance();
        // The component registry outlives a single test, so the registration is made only if an
        // earlier test has not done it already.
        if (!engine::ComponentRegistry::Instance().Find("RectTransform")) engine::RegisterUiComponents();
        RegisterLocalizationUiTemplates(assets);
        for (const char* name : {IapManager::kAwardPanel, IapManager::kWandShopPanel, IapManager::kBoxShopPanel,
                                 IapManager::kDiceShopPanel, IapManager::kDiceBoardPanel, "NewMergeMainUIPanel",
                                 IapManager::kRemoveAdPanel, IapManager::kLimitRemoveAdPanel})
            PlainPanel(assets, name);
        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvasObject->transform()));
        AppServices::Instance().SetAnalytics(&analytics);
        AppServices::Instance().SetAds(&ads);
        StartUp();
        ASSERT_TRUE(gdm().UserData);
        IapServices& s = IapServices::Instance();
        s.SetThemes(&themes);
        s.SetDigWands(&wands);
        s.SetMergeBoxes(&boxes);
        s.SetBoardGameDice(&dice);
        // Emptied only after the themes and item receivers are in place, and before the store is
        // made, so the manager begins every test uninitialised with this test's services around
        // it.
        IapManager::Instance().ResetForTests();
        AppServices::Instance().SetPurchases(&IapManager::Instance());
        Listen();
        // Comes last because it prices its catalogue from the manager's product list.
        MakeStore();
    }
    void TearDown() override {
        // The handlers capture `this`, so they are unregistered before anything else is taken
        // down. The store is uninstalled before it is destroyed, and the neutral services then
        // replace the pointers to this fixture's members.
        Unlisten();
        IapManager::Instance().ResetForTests();
        platform::PurchaseService::Install(nullptr);
        store.reset();
        IapServices::Instance().InstallNeutral();
        UIManager::Instance().ResetForTests();
        PopQueueManager::Instance().ResetForTests();
        AppServices::Instance().ResetForTests();
        GameDataTest::TearDown();
    }

    // The store on the test's folder: a new one is the store as the game's next start sees it.
    void MakeStore() {
        // The old store is uninstalled and destroyed before a new one opens the same folder.
        // Orders paid but not confirmed are on disk there, and the new store finds and delivers
        // them again, which the redelivery tests depend on.
        platform::PurchaseService::Install(nullptr);
        store.reset();
        platform::DesktopStoreSettings settings;
        settings.folder = std::string(storeDir_ / "DesktopStore");
        for (const ProductData& p : IapManager::Instance().products()) {
            char price[16];
            // Two decimals turn the float 1.99f back into "1.99" and hide its rounding error.
            // `snprintf` also cuts the text at the buffer's size instead of writing past it.
            std::snprintf(price, sizeof price, "%.2f", double(p.ConsolePrice));
            settings.catalogue.push_back({p.ProductId, true, {p.ProductId, std::string("US$") + price, "", "USD", price}});
        }
        // Every reading is one higher than the last, so no two readings are equal and runs don't
        // depend on the real clock.
        settings.now = [this] { return ++clock; };
        store = std::make_unique<platform::DesktopStore>(overlay, std::move(settings));
        platform::PurchaseService::Install(store.get());
    }

    void Wait(float seconds) {
        // The small margin absorbs the error of adding up 1/60 in floats. A wait of 0.1 s is six
        // frames; without the margin a sum that falls just short of 0.1 would run a seventh.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) frames_.Step(kFrame);
    }
    // Init as the ad stack calls it, then the 1 s wait and the store's answer.
    void StartStore() {
        IapManager::Instance().Init(nullptr);
        // A failed ASSERT in a helper leaves only the helper. The test that called it carries on,
        // so later failures in the same test may only be the echo of this one.
        ASSERT_TRUE(StepUntil([] { return IapManager::Instance().IsInitialized(); }));
        Wait(0.1f);
    }
    // Needs a started store. The purchase sheet must be up straight after the request, with no
    // frame in between; the wait afterwards gives the paid order time to be delivered and its
    // grant to begin.
    void BuyAndPay(const std::string& productId) {
        IapManager::Instance().BuyProductID(productId);
        ASSERT_TRUE(store->sheetShowing());
        store->Choose(platform::DesktopStore::SheetChoice::Buy);
        Wait(0.1f);
    }
    std::vector<platform::StoreOrder> Orders(platform::OrderState state) const { return store->ledger().InState(state); }
    static bool Open(const std::string& name) { return UIManager::Instance().CheckPanelIsShow(name); }
    static void CloseAlert() {
        // The cast gives null both when no alert is open and when the panel under that name is of
        // another type, and the ASSERT stops this helper before the null is used.
        auto* alert = dynamic_cast<SingleBtnAlertUIPanel*>(UIManager::Instance().GetPanel(SingleBtnAlertUIPanel::kPanelName));
        ASSERT_NE(alert, nullptr) << "no alert open";
        alert->ClosePanel();
    }
    int Gold() const { return gdm().UserData->GetItemCount(ItemType::Gold); }
    int Uploads() const { return neighbours_.cloud.syncNowCount(); }
    // Returns one entry for each event sent, so the size of the result is the number of times it
    // went out.
    std::vector<std::string> Sent(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : analytics.sent())
            if (e.name == name) out.push_back(e.name);
        return out;
    }

    void Listen() {
        for (std::string_view name : kNamed) {
            // Every listener writes to the one `heard` list, whatever its event's type, so the
            // order between different events can be compared. The handlers are kept in step with
            // `kNamed`, entry for entry, because `Unlisten` pairs them by index.
            handlers.push_back(Callback<const EventObject&>::From([this, name](const EventObject&) {
                heard.emplace_back(name);
            }));
            EventManager::Instance().RegisterEvent(name, handlers.back());
        }
        award = EventManager::ValueHandler<GetCoinRewardData>::From([this](const GetCoinRewardData& d) {
            heard.push_back("GetAward");
            // The data is kept as well as the name, so a test can check the coins shown and
            // whether they were already credited.
            awards.push_back(d);
        });
        EventManager::Instance().RegisterEvent<GetCoinRewardData>(EventName::GetAward, award);
        noAds = EventManager::ValueHandler<IapAwardType>::From([this](const IapAwardType&) {
            heard.push_back("BuyRemoveAdSuccess");
        });
        EventManager::Instance().RegisterEvent<IapAwardType>(EventName::BuyRemoveAdSuccess, noAds);
        for (std::string_view name : kCounted) {
            counted.push_back(EventManager::ValueHandler<int>::From([this, name](const int& n) {
                // The amount is written into the entry, as in "NewMergeReceiveBox 10", so a wrong
                // number fails the comparison of the event lists too.
                heard.push_back(std::string(name) + " " + std::to_string(n));
            }));
            EventManager::Instance().RegisterEvent<int>(name, counted.back());
        }
    }
    void Unlisten() {
        // Bounded by the handlers made, not by the names, so nothing is indexed if `SetUp` stopped
        // before `Listen`.
        for (size_t i = 0; i < handlers.size(); ++i) EventManager::Instance().UnRegisterEvent(kNamed[i], handlers[i]);
        for (size_t i = 0; i < counted.size(); ++i) EventManager::Instance().UnRegisterEvent<int>(kCounted[i], counted[i]);
        EventManager::Instance().UnRegisterEvent<GetCoinRewardData>(EventName::GetAward, award);
        EventManager::Instance().UnRegisterEvent<IapAwardType>(EventName::BuyRemoveAdSuccess, noAds);
    }

    static constexpr std::string_view kNamed[] = {
        EventName::RefreshIapData, EventName::IapRemoveAds, EventName::CloseWaBaoBuyMagicWandUIPanel,
        EventName::CloseWaBaoGiftUIPanel, EventName::CloseNewMergeBuyBoxUIPanel, EventName::CloseNewMergeGiftUIPanel,
        EventName::CloseChristmasBuyDiceUIPanel, EventName::CloseChristmasGiftUIPanel,
        EventName::RefreshNewMergeProgressGiftUI};
    static constexpr std::string_view kCounted[] = {EventName::WaBaoReceiveMagicWand, EventName::NewMergeReceiveBox,
                                                    EventName::ChristmasReceiveDice};

    struct CountingAds final : IAds {
        int destroyed = 0;
        void Init(engine::Behaviour*) override {}
        bool CanPlayIntAd() const override { return false; }
        void CheckAdTimeOut() override {}
        void SetBannerShow(bool) override {}
        float BannerHeight() const override { return 0; }
        // The one call that is counted. An ad-free purchase must lead here exactly once.
        void DestroyBannerAndInt() override { ++destroyed; }
        void Destroy() override {}
        void UpdateAppMuted() override {}
        void CheckLoadBanner() override {}
        void CheckLoadInt() override {}
        void CheckLoadRv() override {}
    };

    KeptAnalytics analytics;
    CountingAds ads;
    Themes themes;
    Wands wands;
    Boxes boxes;
    Dice dice;
    engine::testing::TempDir storeDir_{"tessavel-iap"};
    platform::PlatformOverlay overlay;
    std::unique_ptr<platform::DesktopStore> store;
    std::int64_t clock = 1'790'000'000;
    // Holds everything heard since the last clear, the store's start included. A test that
    // compares the whole list has to clear it after `StartStore`.
    std::vector<std::string> heard;
    std::vector<GetCoinRewardData> awards;
    std::vector<EventManager::Handler> handlers;
    std::vector<EventManager::ValueHandler<int>> counted;
    EventManager::ValueHandler<GetCoinRewardData> award;
    EventManager::ValueHandler<IapAwardType> noAds;
};

// ---- Start-up ---------------------------------------------------------------------------------

// A purchase service whose every store start fails, on the next frame.
struct FailingService final : platform::IPurchaseService {
    int starts = 0;
    std::function<void()> started;
    void InitializeServices(const platform::ServicesOptions&, ServicesDone done) override {
        platform::RunNextFrame([done] { done({}); });
    }
    // Counts the start, lets the test note the time, then reports failure on the next frame rather
    // than from inside the call. The listener is kept as a bare pointer until then, so it must
    // live at least one more frame.
    void InitializePurchasing(const platform::StoreConfiguration& c, platform::IStoreListener* l) override {
        ++starts;
        if (started) started();
        EXPECT_EQ(c.products.size(), 62u);
        platform::RunNextFrame([l] { l->OnInitializeFailed(platform::InitializationFailureReason::PurchasingUnavailable, "offline"); });
    }
};

TEST_F(IapPurchaseTest, SixFailedStartsThirtySecondsApartThenNoMore) {
    FailingService failing;
    std::vector<double> at;
    failing.started = [&] { at.push_back(engine::Time::timeAsDouble()); };
    platform::PurchaseService::Install(&failing);
    IapManager& iap = IapManager::Instance();
    const double start = engine::Time::timeAsDouble();
    iap.Init(nullptr);
    // With a first start after 1 s and five more 30 s apart, the last falls at about 151 s. The
    // remaining 89 s would have room for further tries near 181 s and 211 s, so a count of six
    // shows that they really stop.
    for (int i = 0; i < 2400; ++i) frames_.Step(0.1f);  // 240 s
    ASSERT_EQ(at.size(), 6u);
    EXPECT_NEAR(at[0] - start, 1.0, 0.35);
    // Steps are 0.1 s long here, so each start can land a little late. The margin of 0.35 s allows
    // for about three steps.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 30.0, 0.35) << i;
    // The count holds the retries still left. The first start does not draw on it; the five that
    // followed have used it up, which is why the purchase request below cannot start the store
    // either.
    EXPECT_EQ(iap.retryTimes(), 0);
    // A purchase request cannot start it either, and says so.
    neighbours_.tips.Clear();
    iap.BuyProductID("quorvane.tessavel.1000coins");
    Wait(0.1f);
    EXPECT_EQ(failing.starts, 6);
    EXPECT_EQ(neighbours_.tips.lastTipKey(), IapManager::kUnavailableTip);
    // The failing service is a local, so it is uninstalled here. By the time `TearDown` runs, the
    // installed pointer would already be dangling.
    platform::PurchaseService::Install(nullptr);
}

TEST_F(IapPurchaseTest, ABuyBeforeInitConsumesNoRetryAndOneAfterItConsumesOne) {
    FailingService failing;
    platform::PurchaseService::Install(&failing);
    IapManager& iap = IapManager::Instance();
    iap.BuyProductID("quorvane.tessavel.1000coins");
    Wait(0.1f);
    EXPECT_EQ(neighbours_.tips.lastTipKey(), IapManager::kUnavailableTip);
    // Before `Init` a request only shows the tip. It must not use up a retry, or a player tapping
    // early would shorten the schedule that is still to come.
    EXPECT_EQ(iap.retryTimes(), IapManager::kRetryTimes);
    EXPECT_EQ(failing.starts, 0);

    iap.Init(nullptr);
    // Covers the 1 s delay before the first start and the failure reported a frame later. Without
    // that failure the next request would meet a start still under way.
    Wait(1.2f);
    ASSERT_EQ(failing.starts, 1);  // failed: allowed again, not initialised
    neighbours_.tips.Clear();
    iap.BuyProductID("quorvane.tessavel.1000coins");
    EXPECT_EQ(neighbours_.tips.lastTipKey(), IapManager::kUnavailableTip);
    // The retry is taken at once, in the request itself, while the start it pays for is counted
    // only after the short wait that follows.
    EXPECT_EQ(iap.retryTimes(), IapManager::kRetryTimes - 1);
    Wait(0.1f);
    EXPECT_EQ(failing.starts, 2);
    platform::PurchaseService::Install(nullptr);
}

TEST_F(IapPurchaseTest, TheStartRegistersTheCatalogueReportsPricesAndRefusesASecondStart) {
    StartStore();
    IapManager& iap = IapManager::Instance();
    EXPECT_EQ(iap.initializations(), 1);
    // The text has gone the whole way round: the catalogue's 1.99 was formatted by `MakeStore`,
    // reported by the store and kept by the manager.
    EXPECT_EQ(iap.Get1000CoinsIapData().PriceString, "US$1.99");
    EXPECT_EQ(iap.Price("quorvane.tessavel.coins.sale"), "US$4.99");
    EXPECT_NE(std::find(heard.begin(), heard.end(), "RefreshIapData"), heard.end());
    // A start on a store already running must be ignored. The count of initialisations staying at
    // 1 shows that it was not simply run again.
    iap.InitializePurchasing(false);
    Wait(0.1f);
    EXPECT_EQ(iap.initializations(), 1);
}

// ---- Grants -----------------------------------------------------------------------------------

struct GrantCase {
    // One purchase and all that should follow from it. The amounts are differences from the state
    // before the purchase, not final balances.
    const char* name;
    const char* product;
    const char* openPanel;  // open before the purchase; empty: none
    int gold;               // coins added to the balance
    bool adFree;
    int wands, boxes, dice;
    std::vector<std::string> events;  // heard, in order, by the award panel's close
    int uploads;
};

// The panel open at the time decides which close event is raised and whether the items are
// announced. Valentine item1 always adds 500 coins and 10 boxes. From the shop or with the board
// open, "NewMergeReceiveBox 10" follows; with neither open, the boxes are still added but that
// event is not raised.
const GrantCase kGrantCases[] = {
    {"Coins", "quorvane.tessavel.1000coins", "", 1000, false, 0, 0, 0, {"GetAward"}, 1},
    {"AdFree", "quorvane.tessavel.removeads", IapManager::kRemoveAdPanel, 0, true, 0, 0, 0,
     {"BuyRemoveAdSuccess", "IapRemoveAds"}, 1},
    {"AdFreeWithCoins", "quorvane.tessavel.removeads.coins.sale", IapManager::kLimitRemoveAdPanel, 500, true, 0, 0, 0,
     {"BuyRemoveAdSuccess", "IapRemoveAds", "GetAward"}, 1},
    {"WandsFromTheShop", "quorvane.tessavel.halloween.wand1", IapManager::kWandShopPanel, 500, false, 10, 0, 0,
     {"CloseWaBaoBuyMagicWandUIPanel", "GetAward", "WaBaoReceiveMagicWand 10"}, 1},
    {"WandsFromTheGiftPanel", "quorvane.tessavel.halloween.wand1", "", 500, false, 10, 0, 0,
     {"CloseWaBaoGiftUIPanel", "GetAward"}, 1},
    {"BoxesBoardOpen", "quorvane.tessavel.valentine.item1", "NewMergeMainUIPanel", 500, false, 0, 10, 0,
     {"CloseNewMergeGiftUIPanel", "GetAward", "NewMergeReceiveBox 10"}, 1},
    {"BoxesBoardClosed", "quorvane.tessavel.valentine.item1", "", 500, false, 0, 10, 0,
     {"CloseNewMergeGiftUIPanel", "GetAward"}, 1},
    {"BoxesFromTheShop", "quorvane.tessavel.valentine.item1", IapManager::kBoxShopPanel, 500, false, 0, 10, 0,
     {"CloseNewMergeBuyBoxUIPanel", "GetAward", "NewMergeReceiveBox 10"}, 1},
    {"DiceFromTheShop", "quorvane.tessavel.christmas.dice1", IapManager::kDiceShopPanel, 500, false, 0, 0, 10,
     {"CloseChristmasBuyDiceUIPanel", "GetAward", "ChristmasReceiveDice 10"}, 1},
    {"DiceBoardClosed", "quorvane.tessavel.christmas.dice1", "", 500, false, 0, 0, 10,
     {"CloseChristmasGiftUIPanel", "GetAward"}, 1},
    {"ProgressPass", "quorvane.tessavel.valentine", "", 0, false, 0, 0, 0, {"RefreshNewMergeProgressGiftUI"}, 1},
};

class IapGrantTest : public IapPurchaseTest, public ::testing::WithParamInterface<GrantCase> {};

// Follows one purchase in its real order: the balances at once, the store's confirmation, the
// alert, then the award panel. Events and uploads are compared only at the end, since closing the
// panels raises some of them.
TEST_P(IapGrantTest, GrantsOnceWithItsEventsPanelsAndUpload) {
    const GrantCase& c = GetParam();
    StartStore();
    if (*c.openPanel) {
        UIManager::Instance().ShowPanelAsync(c.openPanel, {}, false);
        Wait(0.1f);
        ASSERT_TRUE(Open(c.openPanel));
    }
    // The store's start has already raised events such as `RefreshIapData`, and the expected lists
    // begin with the purchase.
    heard.clear();
    const int gold = Gold();
    BuyAndPay(c.product);
    // Written at once: the coins and items are in before the alert closes.
    EXPECT_EQ(Gold(), gold + c.gold);
    EXPECT_EQ(!gdm().UserData->ShowAd, c.adFree);
    EXPECT_EQ(wands.count, c.wands);
    EXPECT_EQ(boxes.count, c.boxes);
    EXPECT_EQ(dice.count, c.dice);
    ASSERT_TRUE(StepUntil([&] { return Orders(platform::OrderState::Confirmed).size() == 1; }));
    ASSERT_TRUE(Open(SingleBtnAlertUIPanel::kPanelName));
    // The ads are torn down and the offer's own panel is closed while the alert is still up, so
    // both are checked before it is dismissed.
    if (c.adFree) {
        EXPECT_EQ(ads.destroyed, 1);
        EXPECT_FALSE(Open(c.openPanel));
    }
    CloseAlert();
    Wait(0.5f);
    if (c.gold > 0) {
        ASSERT_TRUE(Open(IapManager::kAwardPanel));
        ASSERT_EQ(awards.size(), 1u);
        EXPECT_EQ(awards[0].Coin, c.gold);
        // The coins went into the balance with the grant. The mark tells the receiver not to add
        // them a second time.
        EXPECT_TRUE(awards[0].AlreadyCredited);
        // The award panel's own close runs its close callback, then removes it.
        UIPanel* panel = UIManager::Instance().GetPanel(IapManager::kAwardPanel);
        ASSERT_NE(panel, nullptr);
        // The callback is moved out of the panel before it runs, so it doesn't execute from a
        // field of the panel it may be acting on.
        if (UIPanel::Action close = std::move(panel->CloseCallback)) close();
        UIManager::Instance().RemovePanel(IapManager::kAwardPanel, {}, false);
        Wait(0.1f);
    }
    // The same check as before the panels, repeated on purpose: 1000 coins must still be 1000
    // after the award panel has closed, not 2000.
    EXPECT_EQ(Gold(), gold + c.gold);
    // The whole list is compared, so an extra event or a changed order fails as surely as a
    // missing one.
    EXPECT_EQ(heard, c.events);
    EXPECT_EQ(Uploads(), c.uploads);
    EXPECT_EQ(Sent("halloween_magicwand_get").size(), c.wands ? 1u : 0u);
    EXPECT_EQ(Sent("valentine_item_get").size(), c.boxes ? 1u : 0u);
    EXPECT_EQ(Sent("IAPrevenue").size(), 1u);
}

// The case names become part of the test names. GoogleTest takes only letters, digits and
// underscores there and needs them to be unique, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(AwardTypes, IapGrantTest, ::testing::ValuesIn(kGrantCases),
                         [](const ::testing::TestParamInfo<GrantCase>& info) { return std::string(info.param.name); });

TEST_F(IapPurchaseTest, TheRevenueEventCarriesTheListPriceAndTheWholeIdentifier) {
    StartStore();
    BuyAndPay("quorvane.tessavel.1200coins.blackfriday");
    const auto it = std::find_if(analytics.sent().begin(), analytics.sent().end(),
                                 [](const auto& e) { return e.name == "IAPrevenue"; });
    // Stops the test before the iterator is dereferenced if no revenue event was sent.
    ASSERT_NE(it, analytics.sent().end());
    EXPECT_EQ(it->parameters.at("value"), "1.99");
    EXPECT_EQ(it->parameters.at("productid"), "quorvane.tessavel.1200coins.blackfriday");
    EXPECT_EQ(it->parameters.at("currency"), "USD");
    // The order may be confirmed already or still be waiting, depending on how far the grant's
    // write has got. The id is taken from the waiting orders if there is one, else from the
    // ledger's first entry; with one purchase both mean the same order.
    EXPECT_EQ(it->parameters.at("orderid"), Orders(platform::OrderState::Purchased).empty()
                                                ? store->ledger().All().front().orderId
                                                : Orders(platform::OrderState::Purchased).front().orderId);
}

// ---- Granted once -------------------------------------------------------------------------------

TEST_F(IapPurchaseTest, ADeliveryAgainAfterTheGrantIsOnlyConfirmed) {
    StartStore();
    BuyAndPay("quorvane.tessavel.1000coins");
    const int gold = Gold();
    // Copied, so the id and receipt used for the second delivery don't depend on what the ledger
    // does with its entry when the order is confirmed.
    const platform::StoreOrder order = store->ledger().All().front();
    // The game restarts before the order was confirmed: the store delivers it again.
    ASSERT_TRUE(StepUntil([&] { return Orders(platform::OrderState::Confirmed).size() == 1; }));
    CloseAlert();
    Wait(0.2f);
    platform::Product again;
    again.definition.id = order.productId;
    again.transactionID = order.orderId;
    again.receipt = order.receipt;
    // Complete, not Pending: the order is already granted, so the store is told to finish with it.
    // The coins, the alert and the single revenue event below show that nothing else happened.
    EXPECT_EQ(IapManager::Instance().ProcessPurchase({again}), platform::PurchaseProcessingResult::Complete);
    Wait(0.2f);
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(Open(SingleBtnAlertUIPanel::kPanelName));
    EXPECT_EQ(Sent("IAPrevenue").size(), 1u);
    // The paid order is recorded with the player's data, and it is still there after the second
    // delivery.
    EXPECT_TRUE(gdm().UserData->HasPaidOrder(order.orderId));
}

TEST_F(IapPurchaseTest, ADeliveryWhileItsGrantIsWrittenWaitsForThatGrant) {
    StartStore();
    // Holding the worker keeps the grant's write from finishing, which freezes the order between
    // being granted and being confirmed for as long as the test needs.
    ParkWorker(true);
    BuyAndPay("quorvane.tessavel.1000coins");
    const platform::StoreOrder order = store->ledger().All().front();
    EXPECT_TRUE(IapManager::Instance().Granting(order.orderId));
    platform::Product again;
    again.definition.id = order.productId;
    again.transactionID = order.orderId;
    again.receipt = order.receipt;
    // Complete here would let the store forget an order whose grant is not yet written, and a stop
    // at that moment would lose it. Pending leaves the order Purchased until the first grant
    // finishes and confirms it.
    EXPECT_EQ(IapManager::Instance().ProcessPurchase({again}), platform::PurchaseProcessingResult::Pending);
    EXPECT_EQ(store->ledger().Find(order.orderId)->state, platform::OrderState::Purchased);
    ParkWorker(false);
    ASSERT_TRUE(StepUntil([&] { return Orders(platform::OrderState::Confirmed).size() == 1; }));
    // Two deliveries but one revenue event, so the second did not run a grant of its own once the
    // worker was released.
    EXPECT_EQ(Sent("IAPrevenue").size(), 1u);
}

TEST_F(IapPurchaseTest, AForgedReceiptGrantsNothingAndStaysUnconfirmed) {
    StartStore();
    ParkWorker(true);
    BuyAndPay("quorvane.tessavel.5000coins");
    ParkWorker(false);
    ASSERT_TRUE(StepUntil([&] { return Orders(platform::OrderState::Confirmed).size() == 1; }));
    CloseAlert();
    Wait(0.2f);
    // A real, confirmed order supplies the good receipt that several of the forgeries borrow.
    const platform::StoreOrder paid = store->ledger().All().front();
    const int gold = Gold();
    struct Forgery {
        const char* name;
        std::string orderId, productId, receipt;
    };
    std::string otherProduct = paid.receipt;
    // The quotes belong to the search text, so the id is replaced as a whole value. The ASSERT
    // makes sure it is there, since `replace` with a position not found would throw.
    const std::string from = "\"quorvane.tessavel.5000coins\"";
    ASSERT_NE(otherProduct.find(from), std::string::npos);
    otherProduct.replace(otherProduct.find(from), from.size(), "\"quorvane.tessavel.25000coins\"");
    // Each row breaks one link: there is no receipt, it is not in the right form, it names another
    // order, it names another product, or its text was changed to agree with the product claimed.
    // The last one matches on ids, so comparing ids alone would not refuse it.
    const Forgery forgeries[] = {
        {"no receipt", "f00d", "quorvane.tessavel.25000coins", ""},
        {"not a receipt", "f00d", "quorvane.tessavel.25000coins", "{\"orderId\":\"f00d\"}"},
        {"a good receipt of another order", "f00d", paid.productId, paid.receipt},
        {"a good receipt of another product", paid.orderId, "quorvane.tessavel.25000coins", paid.receipt},
        {"an edited receipt", paid.orderId, "quorvane.tessavel.25000coins", otherProduct},
    };
    for (const Forgery& f : forgeries) {
        SCOPED_TRACE(f.name);
        platform::Product p;
        p.definition.id = f.productId;
        p.transactionID = f.orderId;
        p.receipt = f.receipt;
        // Pending means the order is neither granted nor confirmed. Each forgery is tried against
        // the same balance, so a grant by any of them shows in the row that caused it.
        EXPECT_EQ(IapManager::Instance().ProcessPurchase({p}), platform::PurchaseProcessingResult::Pending);
        Wait(0.2f);
        EXPECT_EQ(Gold(), gold);
        EXPECT_FALSE(Open(SingleBtnAlertUIPanel::kPanelName));
    }
    // The one event belongs to the genuine purchase at the top.
    EXPECT_EQ(Sent("IAPrevenue").size(), 1u);
}

TEST_F(IapPurchaseTest, AGrantThatThrowsShowsNoFailureAndIsDeliveredAgain) {
    StartStore();
    IapManager::Instance().ThrowOnGrantForTests("quorvane.tessavel.1000coins");
    const int gold = Gold();
    BuyAndPay("quorvane.tessavel.1000coins");
    Wait(0.2f);
    // A grant that fails halfway must leave no coins behind, or the later delivery would add to a
    // part already given.
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(Open(SingleBtnAlertUIPanel::kPanelName));
    // The order stays paid and unconfirmed, which is what makes the store deliver it again. No
    // alert is shown, because the purchase itself has not failed.
    ASSERT_EQ(Orders(platform::OrderState::Purchased).size(), 1u);
    // The next start delivers it again, and now it is granted and confirmed.
    IapManager::Instance().ResetForTests();
    MakeStore();
    StartStore();
    ASSERT_TRUE(StepUntil([&] { return Orders(platform::OrderState::Confirmed).size() == 1; }));
    // Measured against the balance from before the purchase, so it covers both attempts together:
    // 1000 in all.
    EXPECT_EQ(Gold(), gold + 1000);
}

TEST_F(IapPurchaseTest, AnOrderForAnEventNotRunningWaitsUnconfirmed) {
    // Switched off before the store starts, so the event is already closed when the order arrives.
    wands.available = false;
    StartStore();
    const int gold = Gold();
    BuyAndPay("quorvane.tessavel.halloween.wand1");
    Wait(0.2f);
    // The product carries 500 coins as well as the wands. The coins wait too: an order is granted
    // whole or not at all.
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Orders(platform::OrderState::Purchased).size(), 1u);
    wands.available = true;
    IapManager::Instance().ResetForTests();
    // With the event open again, a new manager run and a new store on the same folder play the
    // next start, and the waiting order comes in as if just delivered.
    MakeStore();
    StartStore();
    ASSERT_TRUE(StepUntil([&] { return Orders(platform::OrderState::Confirmed).size() == 1; }));
    EXPECT_EQ(Gold(), gold + 500);
    EXPECT_EQ(wands.count, 10);
}

TEST_F(IapPurchaseTest, AFailedAdFreePurchaseReportsAndAlerts) {
    StartStore();
    IapManager::Instance().BuyProductID("quorvane.tessavel.removeads");
    ASSERT_TRUE(store->sheetShowing());
    // Cancelling is the failure here. The alert appears and `noads_buy` is sent once, but the
    // player keeps seeing ads, since nothing was paid.
    store->Choose(platform::DesktopStore::SheetChoice::Cancel);
    Wait(0.3f);
    EXPECT_TRUE(Open(SingleBtnAlertUIPanel::kPanelName));
    EXPECT_EQ(Sent("noads_buy").size(), 1u);
    EXPECT_TRUE(gdm().UserData->ShowAd);
}

}  // namespace
}  // namespace tessavel::testing
