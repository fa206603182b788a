/*
 * Starts the attribution service, schedules the start of the ads after it and feeds the service
 * queued events one at a time. Init has to run before Update sends anything, but SendEvent may be
 * called earlier, since the queue simply waits.
 */
#include "monetization/AppsFlyerManager.h"

#include "base/const/AppConst.h"
#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/AppServices.h"
#include "platform/Attribution.h"

#ifndef TESSAVEL_ATTRIBUTION_DEV_KEY
#define TESSAVEL_ATTRIBUTION_DEV_KEY ""
#endif
#ifndef TESSAVEL_STORE_APP_ID
#define TESSAVEL_STORE_APP_ID ""
#endif

namespace tessavel {

AttributionKeys BuildAttributionKeys() {
    return {TESSAVEL_ATTRIBUTION_DEV_KEY, TESSAVEL_STORE_APP_ID};
}

AppsFlyerManager::AppsFlyerManager() : keys_(BuildAttributionKeys()) {}
AppsFlyerManager::~AppsFlyerManager() = default;

void AppsFlyerManager::ResetForTests() {
    DelayTaskManager::Instance().CancelAll(this);
    // A delayed ad start remembers the run it was made in, so raising the number turns one from
    // before the reset into a no-op.
    ++run_;
    host_ = nullptr;
    _initOver = false;
    _waitSendData.clear();
    _sendEventLeftFrameCount = 0;
    keys_ = BuildAttributionKeys();
}

void AppsFlyerManager::Init(engine::Behaviour* go) {
    if (_initOver) return;
    host_ = go;
    platform::IAttribution& service = platform::Attribution::Current();
    if (AppConst::LogOpen) LogUtility::Log("归因服务: 初始化");
    service.Initialize(keys_.developerKey, keys_.storeAppId);
    // The user id is handed over before Start, so the service has it from its first moment.
    BindUserId();
    if (AppConst::LogOpen) LogUtility::Log("归因服务: 启动");
    service.Start();
    _initOver = true;
    // Every quality except Low gets the short delay.
    const bool highTier = GameDataManager::Instance().QualityType != QualityType::Low;
    const int run = run_;
    DelayTaskManager::Instance().DelayToDo(
        highTier ? kHighTierAdsDelay : kLowTierAdsDelay,
        [this, run] {
            if (run == run_) AppServices::Instance().ads().Init(host_);
        },
        this);
}

void AppsFlyerManager::BindUserId() {
    const UserData* user = GameDataManager::Instance().UserData.get();
    // Without user data or an id, an empty string is passed.
    platform::Attribution::Current().SetCustomerUserId(user && user->UserId ? *user->UserId : std::string());
}

void AppsFlyerManager::SendEvent(std::string_view eventName,
                                 std::optional<std::map<std::string, std::string>> extraInfos) {
    if (!AppConst::SendEvent) return;
    _waitSendData.push_back({std::string(eventName), std::move(extraInfos)});
}

void AppsFlyerManager::Update() {
    if (!_initOver) return;
    // Five frames only count up and the sixth sends. The count restarts even when the queue is
    // empty, so a new event may wait up to six frames.
    if (_sendEventLeftFrameCount < MAX_DELAY_FRAME_COUNT) {
        ++_sendEventLeftFrameCount;
        return;
    }
    _sendEventLeftFrameCount = 0;
    if (_waitSendData.empty()) return;
    AppsFlayerData record = std::move(_waitSendData.front());
    _waitSendData.pop_front();
    platform::Attribution::Current().SendEvent(
        record.Name, record.Data ? *record.Data : std::map<std::string, std::string>{});
}

}  // namespace tessavel
