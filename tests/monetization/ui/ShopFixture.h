/*
 * Builds a complete shop around each test and gives the test short helpers to drive it. SetUp
 * registers content and templates, then connects the canvas, clock and services to the game's
 * singletons, starts the game data and ends by creating the store, which stays uninitialised until
 * a test calls StartStore. Those singletons hold pointers into the fixture, so TearDown detaches
 * them before the members go away. Tests then open the panel, let time pass with Wait, which moves
 * frames and `now` together, and read or press widgets by their transform path. Assigning `now`
 * directly jumps to another date.
 */
#pragma once
// The shop's panels on stepped frames over the purchase manager and the desktop store: every feature
// shown and unlocked unless a test locks one, the network on, the store made (started on demand),
// the game's texts and sprites loaded, a 1080 × 1920 canvas, the network clock on `now`.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/UiComponents.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/ui/LocalizationUiTemplates.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/WidgetTemplates.h"
#include "gamedata/game/GameDataFixture.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/rewards/RewardContent.h"
#include "monetization/iap/IapManager.h"
#include "monetization/ui/Black5UIPanel.h"
#include "monetization/ui/FunctionBtnBlack5.h"
#include "monetization/ui/ShopContent.h"
#include "monetization/ui/ShopRules.h"
#include "monetization/ui/ShopUIPanel.h"
#include "platform/desktop/ads/PlatformOverlay.h"
#include "platform/desktop/store/DesktopStore.h"
#include "support/TempDir.h"

namespace tessavel::testing {

// The result is in milliseconds, the unit of `now`, so adding 1'500 to it means one and a half
// seconds later.
inline std::int64_t ShopLocal(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return TimeUtility::GetTargetDataTimestamp(DateTime(y, mo, d, h, mi, s));
}

// Every feature shown and unlocked unless the test locks one.
struct ShopUnlocks final : IFeatureUnlocks {
    // Read again on each query, so a test can change it between two panels without registering the
    // unlocks again.
    std::vector<FunctionType> locked;
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType t) const override {
        return std::find(locked.begin(), locked.end(), t) == locked.end();
    }
};

struct ShopTips final : ITips {
    // Counts the network tips asked for; ordinary tips are dropped and leave no trace.
    int network = 0;
    void ShowTip(int, TipShowTime) override {}
    void ShowNetworkTip(float, float) override { ++network; }
};

// Registers a stand-alone panel with nothing but a stretched root and a bare UIPanel, enough for
// UIManager to open it and report it as shown. The name is captured by copy because the template
// runs later, when the caller's string may be gone.
inline void ShopPlainPanel(engine::AssetStore& store, const std::string& name) {
    store.RegisterTemplate("Main/" + name, [name](engine::Transform* parent) {
        auto* root = StretchedRectNode(name.c_str(), parent);
        root->gameObject()->AddComponent<UIPanel>();
        return root->gameObject();
    });
}

class ShopPanelTest : public GameDataTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Order matters here: templates are registered before any panel can be asked for, and the
    // clock is connected before StartUp so that start-up already sees `now`. A fatal assertion in
    // here makes gtest skip the test body but still run TearDown.
    void SetUp() override {
        GameDataTest::SetUp();
        engine::Tween::ResetForTests();
        engine::UISystem::Instance().Install();
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.AddRoot(std::string(TESSAVEL_BINARY_DIR) + "/content");
        store.AddRoot(std::string(TESSAVEL_SOURCE_DIR) + "/assets");
        engine::Texture2D::RegisterAssetLoader(store);
        RegisterSpriteAssetLoaders(store);
        // The component registry outlives a single test, so the set is registered only when one of
        // its members is not there yet.
        if (!engine::ComponentRegistry::Instance().Find("RectTransform")) engine::RegisterUiComponents();
        RegisterWidgetTemplates(store);
        RegisterRewardTemplates(store, false);
        RegisterLocalizationUiTemplates(store);
        for (const char* name : {IapManager::kAwardPanel, shop::kDailyBonusPanel})
            ShopPlainPanel(store, name);
        RegisterShopTemplates(store);
        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // The cast relies on the object having been created with a RectTransform as its transform.
        canvas = static_cast<engine::RectTransform*>(canvasObject->transform());
        UIManager::Instance().SetRootCanvas(canvas);
        AppServices::Instance().SetAnalytics(&analytics);
        AppServices::Instance().SetAds(&ads);
        NetClock::Instance().SetSource([this] { return TimeUtility::GetTargetDateDateTime(now); });
        StartUp();
        ASSERT_TRUE(gdm().UserData && gdm().FragmentData);
        bool texts = false;
        LocalizationManager::Instance().LoadLocalizationFile([&] { texts = true; });
        // Loading finishes through a callback, so frames are stepped until it fires; without this
        // a test could read texts before they exist.
        ASSERT_TRUE(StepUntil([&] { return texts; }));
        gdm().UserData->NewPlayer = false;
        // Being online is recorded twice, in the device's reachability and in the game data's own
        // flag. A test that goes offline changes both.
        device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
        gdm().KeepGameData.SetHaveInternet(true);
        GameDataServices::Instance().SetFeatureUnlocks(&unlocks);
        GameDataServices::Instance().SetTips(&tips);
        IapManager::Instance().ResetForTests();
        AppServices::Instance().SetPurchases(&IapManager::Instance());
        // Comes after the manager's reset, because the catalogue is built from the manager's
        // product list.
        MakeStore();
    }
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        IapManager::Instance().ResetForTests();
        // The service lets go of the store before the store is destroyed, otherwise it would keep
        // a dangling pointer.
        platform::PurchaseService::Install(nullptr);
        desktop.reset();
        // The clock source captures this fixture, so it must not outlive the test.
        NetClock::Instance().SetSource({});
        PopQueueManager::Instance().ResetForTests();
        SpriteAtlasDataManager::Instance().ResetForTests();
        AppServices::Instance().ResetForTests();
        GameDataServices::Instance().SetTips(nullptr);
        GameDataTest::TearDown();
    }

    // Sells each product the manager knows at its ConsolePrice. The "US$" prefix is deliberate
    // evidence: a price of 1.99 comes back as "US$1.99", while the panel's default reads "$1.99",
    // so a test can tell where a text came from.
    void MakeStore() {
        platform::DesktopStoreSettings settings;
        settings.folder = std::string(storeDir_ / "DesktopStore");
        for (const ProductData& p : IapManager::Instance().products()) {
            // Room for twelve digits before the point, then two decimals and the terminator.
            char price[16];
            std::snprintf(price, sizeof price, "%.2f", double(p.ConsolePrice));
            settings.catalogue.push_back(
                {p.ProductId, true, {p.ProductId, std::string("US$") + price, "", "USD", price}});
        }
        // Each call returns a value one higher than the last, so no two store times are equal and
        // none depends on the real clock.
        settings.now = [this] { return ++storeClock; };
        desktop = std::make_unique<platform::DesktopStore>(overlay, std::move(settings));
        platform::PurchaseService::Install(desktop.get());
    }
    // Initialisation completes over several frames; the extra tenth of a second lets open panels
    // take up the store's prices.
    void StartStore() {
        IapManager::Instance().Init(nullptr);
        ASSERT_TRUE(StepUntil([] { return IapManager::Instance().IsInitialized(); }));
        Wait(0.1f);
    }
    void Wait(float seconds) {
        // The small tolerance keeps float rounding from adding a frame: 0.1 seconds gives six
        // frames, not seven.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            frames_.Step(kFrame);
            // The fraction is cut off, so a frame adds 16 ms, and Wait(1.0f) moves `now` by about
            // 960 ms rather than 1000. Leave a margin when waiting for a deadline.
            now += static_cast<std::int64_t>(kFrame * 1000);
        }
    }
    ShopUIPanel* Open() {
        auto* panel =
            dynamic_cast<ShopUIPanel*>(UIManager::Instance().ShowPanel(shop::kShopPanel, {}, false));
        EXPECT_TRUE(panel);
        // Gives the new panel three frames to lay out and fill itself before a test reads it.
        Wait(3 * kFrame);
        return panel;
    }
    static engine::GameObject* Child(engine::Component* c, const std::string& path) {
        engine::Transform* t = c->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    static std::string TextOf(engine::Component* c, const std::string& path) {
        engine::GameObject* go = Child(c, path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? std::string(text->text()) : "<none>";
    }
    // A hidden parent counts as hidden too, and so does a path that finds nothing.
    static bool Shown(engine::Component* c, const std::string& path) {
        engine::GameObject* go = Child(c, path);
        return go && go->activeInHierarchy();
    }
    // Runs the click handlers directly, without pointer input, so layout and overlapping panels
    // have no influence. The assertion leaves only this helper; the calling test goes on.
    static void Tap(engine::Component* c, const std::string& path) {
        engine::GameObject* go = Child(c, path);
        ASSERT_TRUE(go) << path;
        go->GetComponent<engine::Button>()->onClick().Invoke();
    }
    int Gold() const { return gdm().UserData->GetItemCount(ItemType::Gold); }
    // Call it right after tapping a price button with the store started. It waits for the payment
    // sheet, confirms it, then allows time for the goods to be delivered.
    void BuyOnSheet() {
        Wait(0.1f);
        ASSERT_TRUE(desktop->sheetShowing());
        desktop->Choose(platform::DesktopStore::SheetChoice::Buy);
        Wait(0.2f);
    }

    // 20 May 2026 at 10:00, outside the sale.
    std::int64_t now = ShopLocal(2026, 5, 20, 10);
    KeptAnalytics analytics;
    NoAds ads;
    ShopUnlocks unlocks;
    ShopTips tips;
    engine::RectTransform* canvas = nullptr;
    engine::testing::TempDir storeDir_{"tessavel-shop"};
    platform::PlatformOverlay overlay;
    // Declared after the overlay it was built with, so it is also destroyed before it.
    std::unique_ptr<platform::DesktopStore> desktop;
    std::int64_t storeClock = 1'790'000'000;
};

}  // namespace tessavel::testing
