/*
 * Connects the regional ad manager to the running game by filling a set of ports with functions
 * over the game's singletons. Most of them look up their data at each call, so the manager can be
 * built before the player's records have loaded, and each port has an answer for a missing record.
 * The caller supplies the delay and purchase functions and owns the returned manager.
 */
#include "monetization/regional/GameRussiaAds.h"

#include "base/const/AppConst.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/TimeUtility.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/TipsManager.h"
#include "monetization/ads/AdGates.h"
#include "platform/DeviceInfo.h"

namespace tessavel {

namespace {
constexpr float kCommonSaveDelay = 0.5f;
GameDataManager& Data() { return GameDataManager::Instance(); }
}  // namespace

std::unique_ptr<RussiaAdManager> MakeGameRussiaAdManager(std::function<void(float, std::function<void()>)> delay,
                                                         std::function<void(engine::Behaviour*)> startPurchase) {
    RussiaAdPorts p;
    // Without a user record the player counts as someone who sees ads.
    p.recordShowsAds = [] { return !Data().UserData || Data().UserData->ShowAd; };
    p.canShowAd = [] { return GameTools::CanShowAd(); };
    p.unlocked = [](FunctionType format) {
        const FunctionUnlcokManager& unlocks = FunctionUnlcokManager::Instance();
        return unlocks.CheckCanShow(format) && unlocks.CheckCanUnlock(format);
    };
    p.canDoAdLogic = [](int type) { return GameTools::CanDoAdLogic(type); };
    // An address, not a copy: the manager works on the game's own object, which must outlive it.
    p.keep = &Data().KeepGameData;
    p.fragments = []() -> FragmentData& {
        static FragmentData scratch;  // before the flags record has loaded
        // Ask again for each use: a reference taken before the record loads keeps pointing at
        // scratch, which saveFragments does not write.
        return Data().FragmentData ? *Data().FragmentData : scratch;
    };
    p.saveFragments = [] {
        if (Data().FragmentData) Data().SaveFragmentData();
    };
    p.sendEvent = [](std::string_view name, const EventParameters& parameters) {
        if (parameters.empty())
            GameTools::LogNameEvent(name, false);
        else
            GameTools::LogNameValueEvent(name, parameters, false);
    };
    p.postEvent = [](std::string_view name, std::any payload) {
        EventManager::Instance().PostObjectEvent(name, std::move(payload));
    };
    p.delay = delay;
    p.nowMs = [] { return TimeUtility::GetTimestamp(); };
    p.haveNetwork = [] {
        return platform::Device::Current().InternetReachability() != platform::NetworkReachability::NotReachable;
    };
    p.showRetryTip = [] { TipsManager::Instance().ShowNetworkRetryTip(AppConst::ScreenCenter()); };
    p.startPurchase = std::move(startPurchase);
    p.tierDelay = [] { return Data().QualityType == QualityType::High ? 2.0f : 10.0f; };
    p.uiScale = [] {
        UIRoot* root = UIRoot::Instance();
        // A factor of 1 leaves sizes unscaled while there is no UI root.
        return root ? root->ScaleFactor().y : 1.0f;
    };
    // The height is stored before the event, so listeners read the new value. Each change
    // schedules its own save, which writes whatever the record holds by then: two changes within
    // the 0.5 delay both save the second height. delay must hold a function, as it is called
    // unchecked.
    p.bannerHeightChanged = [delay](float height) {
        if (Data().BaseData) Data().BaseData->AdBannerHeight = height;
        EventManager::Instance().PostNameEvent(EventName::AdBannerHeightUpdate);
        delay(kCommonSaveDelay, [] {
            if (Data().BaseData) Data().SaveCommonData();
        });
    };
    // The component gets a weak pointer, so it does not keep the relay alive; without a root or
    // game object nothing is attached.
    p.attachRelay = [](engine::Behaviour* root, std::weak_ptr<AdsEvents> relay) {
        if (!root || !root->gameObject()) return;
        root->gameObject()->AddComponent<AdsEventsBehaviour>()->SetRelay(std::move(relay));
    };
    return std::make_unique<RussiaAdManager>(std::move(p));
}

}  // namespace tessavel
