/*
 * Runs start-up as a chain of delayed tasks: Init waits for the platform's dependency answer, the
 * numbered steps follow one per frame, and the last one asks for the remote configuration.
 * Success, failure, no network and timeout all end in DoNextLogic, where the first caller settles
 * the regional choice. Callbacks carry the run number they were made under and stop when it no
 * longer matches. The event queue stands apart from the chain: events may be queued at any time,
 * but Update sends them only once the platform is available.
 */
#include "monetization/GoogleSDKManager.h"

#include <cstdint>

#include "base/const/AppConst.h"
#include "engine/core/Time.h"
#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/AppServices.h"
#include "monetization/AppsFlyerManager.h"
#include "platform/GameServices.h"
#include "platform/ReviewClient.h"

namespace tessavel {

namespace {

void Verbose(std::string_view line) {
    if (AppConst::LogOpen) LogUtility::Log(line);
}

platform::IAnalyticsPlatform& Platform() {
    return platform::AnalyticsPlatform::Current();
}

bool AnyNetwork() {
    return platform::GameServices::Reachable();
}

}  // namespace

GoogleSDKManager::~GoogleSDKManager() = default;

void GoogleSDKManager::ResetForTests() {
    // Cancelling reaches only the delayed tasks. Fetch and activation callbacks are held by the
    // platform, so the new run number is what stops those.
    DelayTaskManager::Instance().CancelAll(this);
    ++run_;
    host_ = nullptr;
    _reviewManager = nullptr;
    _fireBaseIsInitialing = _fireBaseAvailable = _haveDoNextLogic = remoteRequested_ = false;
    _fireBaseLogEventList.clear();
    _sendEventLeftFrameCount = 0;
}

void GoogleSDKManager::Init(engine::Behaviour* go) {
    host_ = go;
    _reviewManager = &platform::ReviewClient::Current();
    StartUp();
}

void GoogleSDKManager::StartUp() {
    // Repeated calls are ignored while the check is under way or after it has succeeded. The
    // review client must be set first, which Init does.
    if (_fireBaseIsInitialing || _fireBaseAvailable || !_reviewManager) return;
    _fireBaseIsInitialing = true;
    const int run = run_;
    DelayTaskManager::Instance().DelayToDo(
        0.1f,
        [this, run] {
            if (run != run_) return;
            // The answer has its own shared storage, so a callback arriving after a reset writes
            // there and not into the manager. An empty optional means no answer yet, which differs
            // from an answer of false.
            auto answered = std::make_shared<std::optional<bool>>();
            Platform().CheckDependencies([answered](bool available) { *answered = available; });
            // Looks for the answer every 0.1 s.
            auto look = std::make_shared<std::function<void()>>();
            *look = [this, run, answered, weak = std::weak_ptr<std::function<void()>>(look)] {
                if (run != run_) return;
                if (!answered->has_value()) {
                    // The function refers to itself weakly, because a strong self-capture would be
                    // a cycle that is never freed. The locked pointer passes into the next task
                    // and keeps the function alive until then.
                    if (auto again = weak.lock())
                        DelayTaskManager::Instance().DelayToDo(
                            0.1f, [again] { (*again)(); }, this);
                    return;
                }
                _fireBaseIsInitialing = false;
                if (!**answered) {
                    if (AppConst::LogOpen) LogUtility::LogError("分析平台启动失败");
                    // Without the platform none of the numbered steps run, but the chain still
                    // moves on, with the player taken as not regional.
                    DoNextLogic(false);
                    return;
                }
                _fireBaseAvailable = true;
                Availability(0);
            };
            // The look keeps itself alive through the delayed task that holds it.
            DelayTaskManager::Instance().DelayToDo(
                0.0f, [look] { (*look)(); }, this);
        },
        this);
}

// A case that breaks reaches the bottom, which queues the next number for the next frame. Step 6
// returns instead and ends the sequence, so a new step has to go before it and shift its number.
void GoogleSDKManager::Availability(int step) {
    switch (step) {
        case 0:
            Platform().SetUncaughtExceptionsFatal(false);
            break;
        case 1:
            Platform().SetCollectionEnabled(true);
            break;
        case 2:
            Platform().SetSessionTimeoutMinutes(kSessionTimeoutMinutes);
            break;
        case 3:
            BindUserId();
            break;
        case 4:
            AppServices::Instance().signIn().InitAuth();
            break;
        case 5:
            AppServices::Instance().cloudStartCheck().CheckSyncAccountData();
            break;
        case 6:
            if (AnyNetwork()) {
                RequestRemoteConfig();
                const int run = run_;
                DelayTaskManager::Instance().DelayToDo(
                    kRemoteFallbackSeconds,
                    [this, run] {
                        // The timer is not cancelled when an answer comes first; the flag makes it
                        // do nothing. If the answer comes after 12 s, the timer has already moved
                        // on at 10 s with false: the late keys are still stored, but the regional
                        // choice stays false.
                        if (run == run_ && !_haveDoNextLogic) DoNextLogic(false);
                    },
                    this);
            } else {
                DoNextLogic(false);
            }
            return;
        default:
            return;
    }
    const int run = run_;
    DelayTaskManager::Instance().DoNextFrame(
        [this, run, step] {
            if (run == run_) Availability(step + 1);
        },
        this);
}

void GoogleSDKManager::RequestRemoteConfig() {
    remoteRequested_ = true;
    // Taken before the fetch and handed through both callbacks, so the minimum wait counts from
    // the request and not from the answer.
    const double requestedAt = engine::Time::timeAsDouble();
    Verbose("远程配置: 开始请求");
    Platform().SetConfigDefaults({});
    Verbose("远程配置: 默认值已设置");
    const int run = run_;
    Platform().FetchConfig([this, run, requestedAt](bool completed) {
        if (run != run_) return;
        if (!completed) {
            Verbose("远程配置: 获取未完成");
            DoNextLogic(false);
            return;
        }
        // Completion only says that the fetch has ended; the status tells whether it brought
        // values. Either failure moves the chain on at once, without the minimum wait.
        if (Platform().LastFetchStatus() != platform::RemoteFetchStatus::Success) {
            Verbose("远程配置: 获取失败");
            DoNextLogic(false);
            return;
        }
        Verbose("远程配置: 获取完成");
        Platform().ActivateConfig([this, run, requestedAt] {
            if (run == run_) ReadRemoteKeys(requestedAt);
        });
    });
}

void GoogleSDKManager::ReadRemoteKeys(double requestedAt) {
    platform::IAnalyticsPlatform& remote = Platform();
    GameDataManager& data = GameDataManager::Instance();
    KeepGameData& keep = data.KeepGameData;
    keep.ShowAdAtGameEnd = remote.GetBool("ShowAdAtGameEnd");
    keep.ShowMainLevelGuideBtn = remote.GetBool("ShowMainLevelGuideBtn");
    keep.CanShowMainNextLevel = remote.GetBool("ShowMainNextLevel");
    keep.UseNewComboData = remote.GetBool("UseNewComboData");
    bool regional = remote.GetBool("IsRussia");
    keep.UseLowQualityAdLoadOptimization = remote.GetBool("UseLowQualityAdLoadOptimization");
    // Cleared first so that another read does not append to old values. The loop asks for
    // top50Threshold down to top10Threshold, so index 0 holds the top50 value and index 4 the
    // top10 value.
    keep.TaiChi25Values.clear();
    for (int n = 5; n >= 1; --n)
        keep.TaiChi25Values.push_back(remote.GetDouble("top" + std::to_string(n) + "0Threshold"));
    keep.ApplyADConfig(remote.GetString("ADConfig"));
    keep.ABTestValue = static_cast<int32_t>(remote.GetInt("UseUnitPieceTemplateABTest"));
    const bool unitTemplate = remote.GetBool("UseUnitPieceTemplate");
    // Test value 1 turns the template on and 2 leaves it to the remote switch; any other value, 0
    // included, turns it off.
    keep.UseUnitPieceTemplate = keep.ABTestValue == 2 ? unitTemplate : keep.ABTestValue == 1;
    // Logs the regional value as the remote side gave it, before the developer switch below can
    // change it.
    if (AppConst::LogOpen)
        LogUtility::Log("远程配置: ShowMainLevelGuideBtn=" + std::to_string(keep.ShowMainLevelGuideBtn) +
                        " IsRussia=" + std::to_string(regional) +
                        " ABTestValue=" + std::to_string(keep.ABTestValue) +
                        " UseUnitPieceTemplate=" + std::to_string(keep.UseUnitPieceTemplate));
    SpecialDevicesRead.Emit(remote.GetString("SpecialDevices"));
    // The developer switch forces the regional stack, in a developer run only.
    if (data.BaseData && data.BaseData->Debug_Russia && AppConst::DebugMode) regional = true;

    const double elapsed = engine::Time::timeAsDouble() - requestedAt;
    // An answer read 2 s after the request waits about 3 s more; one read after 6 s moves on
    // directly.
    if (elapsed < kRemoteMinimumSeconds) {
        const int run = run_;
        DelayTaskManager::Instance().DelayToDo(
            static_cast<float>(kRemoteMinimumSeconds - elapsed),
            [this, run, regional] {
                if (run == run_) DoNextLogic(regional);
            },
            this);
    } else {
        DoNextLogic(regional);
    }
}

void GoogleSDKManager::DoNextLogic(bool isRussiaUser) {
    // The fallback timer and a remote answer can both get here. The first call wins and a later
    // one's argument is dropped.
    if (_haveDoNextLogic) return;
    _haveDoNextLogic = true;
    // Stored before the delayed Init, so the attribution service starts with the choice already
    // made.
    GameDataManager::Instance().KeepGameData.IsRussiaUser = isRussiaUser;
    const int run = run_;
    DelayTaskManager::Instance().DelayToDo(
        0.1f,
        [this, run] {
            if (run == run_) AppsFlyerManager::Instance().Init(host_);
        },
        this);
}

void GoogleSDKManager::BindUserId() {
    // With no user data or no id yet, both services receive an empty string.
    const UserData* user = GameDataManager::Instance().UserData.get();
    const std::string id = user && user->UserId ? *user->UserId : std::string();
    Platform().SetUserId(id);
    Platform().SetCrashUserId(id);
}

void GoogleSDKManager::LogEvent(std::string_view eventName) {
    if (!AppConst::SendEvent) return;
    _fireBaseLogEventList.push_back({std::string(eventName), std::nullopt});
}

void GoogleSDKManager::LogEvent(std::string_view eventName,
                                std::vector<platform::AnalyticsParameter> parameters) {
    if (!AppConst::SendEvent) return;
    _fireBaseLogEventList.push_back({std::string(eventName), std::move(parameters)});
}

void GoogleSDKManager::Update() {
    if (!_fireBaseAvailable) return;
    // Five frames raise the count from 0 to 5 and the sixth sends, so ten queued events need 60
    // frames. The count also runs while the queue is empty, so a new event waits between one and
    // six frames.
    if (_sendEventLeftFrameCount < MAX_DELAY_FRAME_COUNT) {
        ++_sendEventLeftFrameCount;
        return;
    }
    _sendEventLeftFrameCount = 0;
    if (_fireBaseLogEventList.empty()) return;
    FireBaseLogEventBaseData record = std::move(_fireBaseLogEventList.front());
    _fireBaseLogEventList.pop_front();
    Platform().LogEvent(record.EventName,
                        record.Parameters ? *record.Parameters : std::vector<platform::AnalyticsParameter>{});
}

void GoogleSDKManager::Review() {
    // The prompt can be asked for before Init has run, so the client is fetched on demand. The
    // callbacks capture the client and not the manager, so they do not depend on its state.
    if (!_reviewManager) _reviewManager = &platform::ReviewClient::Current();
    platform::IReviewClient* client = _reviewManager;
    client->RequestReview([client](platform::ReviewError error, platform::ReviewInfo info) {
        if (error != platform::ReviewError::None) {
            LogUtility::LogWarning(std::string("评价请求失败: ") + platform::ReviewErrorName(error));
            return;
        }
        client->LaunchReview(info, [](platform::ReviewError launched) {
            if (launched != platform::ReviewError::None)
                LogUtility::LogWarning(std::string("评价启动失败: ") + platform::ReviewErrorName(launched));
        });
    });
}

}  // namespace tessavel
