/*
 * Owns the player's records and the level tables, brings them up at start-up, and drives their
 * delayed saves and timed checks each frame. LoadLocalConfig comes first, as InitData hands its
 * BaseData to KeepGameData; InitData then makes the managers one per frame, and the loads that go
 * through them may follow. Update runs the steps put off to the next frame, which carry both
 * InitData and the cache clearing forward, so neither gets on without it. Other record code
 * reaches this data through recordOwner_, registered with the record services.
 */
#include "gamedata/game/GameDataManager.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/DelayTaskManager.h"
#include "framework/DeviceClock.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/PathU.h"
#include "framework/assets/ResMgr.h"
#include "framework/extras/PlayerName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/PaymentJournal.h"
#include "persistence/SaveRegistry.h"
#include "persistence/TaskManager.h"
#include "base/data/RecordCaches.h"
#include "gamedata/records/RecordServices.h"
#include "gamedata/records/RecordTasks.h"
#include "platform/DeviceInfo.h"

namespace tessavel {

namespace {
const SeamOwner kGameDataServicesSeams([] { GameDataServices::Instance(); });
}  // namespace

namespace {

template <class Task, class... A>
void Queue(A&&... args) {
    // Arguments are forwarded, so a move-only one, such as the list of pictures to remove, passes
    // into the task without a copy.
    TaskManager::Instance().AddThreadTask(std::make_shared<Task>(std::forward<A>(args)...));
}

ITips& Tips() {
    return GameDataServices::Instance().tips();
}

}  // namespace

GameDataManager::~GameDataManager() = default;

GameDataManager::GameDataManager() {
    ConnectRecordServices();
}

void GameDataManager::ResetForTests() {
    // The routine is stopped while _bindGameObject still leads to the root; once that reference is
    // cleared there is nothing left to stop it through.
    if (engine::Behaviour* root = _bindGameObject.get(); root && _sendDeviceIdCoroutine.IsRunning())
        root->StopCoroutine(_sendDeviceIdCoroutine);
    _sendDeviceIdCoroutine = {};
    paymentsInFlight_ = 0;
    QualityType = tessavel::QualityType::Low;
    UserData.reset();
    BaseData.reset();
    CurrLevelGameData = nullptr;
    KeepGameData = tessavel::KeepGameData{};
    HelpGameConfig.reset();
    HelpGameDataMgr.reset();
    FragmentData.reset();
    _levelSaveDataMgr.reset();
    _levelDifficultyConfigMgr.reset();
    _tukuaiDifficultyConfigMgr.reset();
    _ringDifficultyConfigMgr.reset();
    _collectionsDataMgr.reset();
    _dailyDataMgr.reset();
    _otherLevelDataMgr.reset();
    _bindGameObject = {};
    _bannerState = false;
    _selectLevels.clear();
    _removeFilesQueue.clear();
    // Saves still counting down are cancelled, so one asked for before the reset does not write
    // afterwards.
    userSave_.Cancel();
    commonSave_.Cancel();
    fragmentSave_.Cancel();
    _canCheckInternet = false;
    _checkInternetTime = 0;
    updateTimeRunning_ = false;
    updateTimeElapsed_ = 0;
    initStep_ = 0;
    clearList_.reset();
    nextFrameSteps_.clear();
    // Makes recordOwner_ the provider again, whatever was registered since construction.
    ConnectRecordServices();
}

void GameDataManager::ConnectRecordServices() {
    // One object fills all these roles. It is passed by address, so it has to live as long as the
    // services may call it.
    RecordServices& records = RecordServices::Instance();
    records.SetRecordSaves(&recordOwner_);
    records.SetCollectionLevels(&recordOwner_);
    records.SetDecorationProgress(&recordOwner_);
    records.SetDefaultPlayerName(&recordOwner_);
    records.SetCloudCopy(&recordOwner_);
    HelpGameProgressServices::Instance().SetOwner(&recordOwner_);
}

CollectionProgress GameDataManager::CollectionProgressOfRecords() {
    // The closures look at _levelSaveDataMgr and FragmentData when called, not now, so they may be
    // made before the records load and still hold after one is replaced. Until then they answer
    // false, or -1 for an index.
    CollectionProgress p;
    p.isComplete = [this](int id) { return _levelSaveDataMgr && _levelSaveDataMgr->CheckLevelIsComplete(id); };
    p.completeIndex = [this](int id) { return _levelSaveDataMgr ? _levelSaveDataMgr->GetCompleteIndex(id) : -1; };
    p.inProgress = [this](int id) { return _levelSaveDataMgr && _levelSaveDataMgr->CheckLevelInProgress(id); };
    p.inProgressIndex = [this](int id) {
        return _levelSaveDataMgr ? _levelSaveDataMgr->GetInProgressIndex(id) : -1;
    };
    p.unlockIndex = [this](int id) { return _levelSaveDataMgr ? _levelSaveDataMgr->GetUnLockIndex(id) : -1; };
    p.isGroupUnlocked = [this](int type) { return FragmentData && FragmentData->CheckCollectionTypeUnlock(type); };
    return p;
}

std::optional<std::vector<int>> GameDataManager::RecordOwner::GetCollectionGroupLevels(int collectionType) {
    const LevelInfoCollectionsGroupData* group =
        data_._collectionsDataMgr ? data_._collectionsDataMgr->GetGroupData(collectionType) : nullptr;
    // No value means the group is unknown or the table is not there; an empty list means a known
    // group without levels.
    if (!group) return std::nullopt;
    std::vector<int> ids;
    for (const auto& level : group->LevelList) ids.push_back(level.ID);
    return ids;
}

void GameDataManager::RecordOwner::AddUnlockLevelToList(int levelId) {
    if (data_._levelSaveDataMgr) data_._levelSaveDataMgr->AddUnlockLevelToList(levelId);
}

int GameDataManager::RecordOwner::GetScenceTotalDecorationCount(int id) {
    const tessavel::HelpGameData* story = data_.HelpGameData();
    // The total needs both the story record and the decoration tables; with either missing it is
    // 0.
    return story && data_.HelpGameConfig ? story->GetScenceTotalDecorationCount(id, *data_.HelpGameConfig)
                                         : 0;
}

int GameDataManager::RecordOwner::GetHadDecoratedCount() {
    const tessavel::HelpGameData* story = data_.HelpGameData();
    return story ? story->GetHadDecoratedCount() : 0;
}

std::string GameDataManager::RecordOwner::GetRandowmName() {
    return GameTools::GetRandowmName();
}

void GameDataManager::RecordOwner::SetDirty() {
    GameDataServices::Instance().cloudSave().SetDirty();
}

const tessavel::HelpGameConfig& GameDataManager::RecordOwner::DecorationConfig() const {
    // A static empty config gives the returned reference something lasting to refer to before
    // InitData has made the real one.
    static const tessavel::HelpGameConfig kNoTables;
    return data_.HelpGameConfig ? *data_.HelpGameConfig : kNoTables;
}

void GameDataManager::RecordOwner::SaveHelpGameData(const tessavel::HelpGameData& data) {
    // The live progress saves itself in place; another record replaces it.
    if (data_.HelpGameData() == &data)
        data_.SaveHelpGameData(false);
    else
        data_.SetHelpGameData(data);
}

// ---- Start-up ---------------------------------------------------------------------------------

void GameDataManager::Init(engine::Ref<engine::Behaviour> go) { _bindGameObject = go; }

// Sets HighQuality and the engine settings from the device alone, before any record is read.
// CheckQualityType later turns the flag into QualityType, so this has to run before
// LoadLocalConfig finishes.
void GameDataManager::ApplyQualityTierEarly() {
    platform::IDeviceInfo& device = platform::Device::Current();
    const bool debug = AppConst::DebugMode;
    std::string processor = device.ProcessorType();
    // Lower case lets "ARM64" match "arm64". The unsigned char parameter matters, as std::tolower
    // is undefined for negative values other than EOF.
    std::transform(processor.begin(), processor.end(), processor.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool phoneClassFast = processor.find("arm64") != std::string::npos ||
                                processor.find("aarch64") != std::string::npos ||
                                processor.find("armv8") != std::string::npos ||
                                processor.find("apple") != std::string::npos;
    // The processor names single out the phones' fast chips; any desktop-class processor is faster
    // than those, so it passes the same test.
    const bool fastProcessor = phoneClassFast || device.IsDesktopClass();
    // All three conditions must hold. Outside debug mode 4096 of system and 1024 of graphics
    // memory pass with a fast processor, while 2048 of system memory fails; in debug mode 2048 and
    // 512 are enough.
    HighQuality = device.SystemMemorySize() >= (debug ? 2048 : 3072) &&
                  device.GraphicsMemorySize() >= (debug ? 512 : 1024) && fastProcessor;

    // Starts from the current settings, so the fields not assigned below keep their values.
    platform::QualitySettings settings = device.Quality();
    settings.targetFrameRate = 60;
    if (!HighQuality) {
        settings.antiAliasing = 0;
        settings.resolutionScalingFixedDPIFactor = 0.75f;
    }
    settings.asyncUploadBufferSize = 4;
    settings.asyncUploadPersistentBuffer = false;
    device.ApplyQuality(settings);
}

void GameDataManager::CheckQualityType() {
    QualityType = HighQuality ? tessavel::QualityType::High : tessavel::QualityType::Low;
    AppConst::UseRawDataTexture = HighQuality;
    AppConst::SendEvent = !AppConst::DebugMode;
    // The query reads QualityType at each call, so paths follow a later change without being
    // registered again.
    PathU::SetLowQualityQuery([] { return GameDataManager::Instance().QualityType == tessavel::QualityType::Low; });
}

void GameDataManager::LoadLocalConfig(std::function<void()> callback) {
    // The first load: a payment the last run was killed in is completed before any record is read
    // (the executable has done so already as it prepared the folder; in-process starts have not).
    PaymentJournal::Replay(engine::Application::Instance().persistentDataPath());
    Queue<LoadCommonDataTask>(FileConfig::GetCommonDataFilePersistentPath(true),
                              [this, callback = std::move(callback)](std::unique_ptr<tessavel::BaseData> data) mutable {
                                  // Null data, as when there is no usable record, becomes a
                                  // default one, so BaseData is set from here on.
                                  BaseData = data ? std::move(data) : std::make_unique<tessavel::BaseData>();
                                  // Notifications are switched on only while they have not been
                                  // initialised; once HaveInitNotification is set, a stored off
                                  // stays off.
                                  if (!BaseData->HaveInitNotification && !BaseData->NotificationOpen) {
                                      BaseData->NotificationOpen = true;
                                      SaveCommonData();
                                  }
                                  // The tier is set before localization loads, so path lookups
                                  // made during that load already see it.
                                  CheckQualityType();
                                  LocalizationManager::Instance().LoadLocalizationFile(std::move(callback));
                              });
}

void GameDataManager::InitData(std::function<void()> done) {
    initStep_ = 0;
    InitDataStep(std::move(done));
}

void GameDataManager::InitDataStep(std::function<void()> done) {
    // Each step makes one object, which spreads the work over frames. Step 1 runs inside InitData
    // and step 10 nine frame hops later, where `done` is called.
    ++initStep_;
    switch (initStep_) {
        case 1:
            KeepGameData = tessavel::KeepGameData{};
            // Takes the address of the common record, so LoadLocalConfig must have delivered it
            // first.
            KeepGameData.Init(BaseData.get());
            // Update starts its connection checks only now that KeepGameData is initialised.
            _canCheckInternet = true;
            break;
        case 2: HelpGameDataMgr = std::make_unique<tessavel::HelpGameDataMgr>(); break;
        case 3: HelpGameConfig = std::make_unique<tessavel::HelpGameConfig>(); break;
        case 4: _levelSaveDataMgr = std::make_unique<LevelSaveDataMgr>(); break;
        case 5: _levelDifficultyConfigMgr = std::make_unique<LevelDifficultyConfigMgr>(); break;
        case 6: _tukuaiDifficultyConfigMgr = std::make_unique<TukuaiDifficultyConfigMgr>(); break;
        case 7: _ringDifficultyConfigMgr = std::make_unique<RingDifficultyConfigMgr>(); break;
        case 8:
            _collectionsDataMgr = std::make_unique<CollectionsDataMgr>();
            _collectionsDataMgr->SetProgress(CollectionProgressOfRecords());
            break;
        case 9:
            _dailyDataMgr = std::make_unique<DailyDataMgr>();
            _dailyDataMgr->SetCompletionQuery([this](int levelId) {
                return _levelSaveDataMgr && _levelSaveDataMgr->CheckLevelIsComplete(levelId);
            });
            break;
        case 10:
            _otherLevelDataMgr = std::make_unique<OtherLevelDataMgr>();
            // Moves the counter to 11, so a stray further call ends in the default case and makes
            // nothing twice.
            ++initStep_;
            if (done) done();
            return;
        default: return;
    }
    // `done` is moved from step to step, so one holder keeps it until the last step calls it.
    RunNextFrame([this, done = std::move(done)]() mutable { InitDataStep(std::move(done)); });
}

void GameDataManager::LoadDecorationConfig(std::function<void()> callback) {
    // The tables load one after the other, and HelpGameConfig is rebuilt only when both have
    // called back. It is used without a check, so InitData must have made it.
    DecorationTaskCFG::Instance().LoadConfig([this, callback = std::move(callback)]() mutable {
        DecorationChapterCFG::Instance().LoadConfig([this, callback = std::move(callback)]() mutable {
            HelpGameConfig->ReloadConfig(std::move(callback));
        });
    });
}

void GameDataManager::LoadActivityData(std::function<void()> callback) {
    GameDataServices::Instance().mainLevelPath().LoadData(std::move(callback));
}

void GameDataManager::LoadFragmentData(std::function<void()> callback) {
    Queue<LoadFragmentDataTask>(FileConfig::GetFragmentDataFilePersistentPath(true),
                                [this, callback = std::move(callback)](std::unique_ptr<tessavel::FragmentData> data, bool) {
                                    FragmentData = data ? std::move(data) : std::make_unique<tessavel::FragmentData>();
                                    // The record is checked before the callback, so the caller
                                    // never sees it unchecked.
                                    FragmentData->CheckData();
                                    if (callback) callback();
                                });
}

// The loads that go through a manager use its pointer without a null check, so InitData must have
// finished before they are called.
void GameDataManager::LoadLevelSaveData(std::function<void()> callback) { _levelSaveDataMgr->LoadData(std::move(callback)); }

void GameDataManager::LoadLevelListData(std::function<void()> callback) {
    // The three tables load in a chain, so the callback means all of them have reported back,
    // including any that came back empty.
    _collectionsDataMgr->LoadConfig([this, callback = std::move(callback)]() mutable {
        _dailyDataMgr->LoadConfig([this, callback = std::move(callback)]() mutable {
            _otherLevelDataMgr->LoadConfig(std::move(callback));
        });
    });
}

void GameDataManager::LoadLevelDifficultyConfigData(std::function<void()> callback) {
    _levelDifficultyConfigMgr->LoadData(std::move(callback));
}
void GameDataManager::LoadTukuaiDifficultyConfigData(std::function<void()> callback) {
    _tukuaiDifficultyConfigMgr->LoadData(std::move(callback));
}
void GameDataManager::LoadRingDifficultyConfigData(std::function<void()> callback) {
    _ringDifficultyConfigMgr->LoadData(std::move(callback));
}
void GameDataManager::LoadHelpGameData(std::function<void()> callback) { HelpGameDataMgr->LoadData(std::move(callback)); }

void GameDataManager::LoadAccountData(std::function<void()> callback) {
    Queue<LoadUserDataTask>(FileConfig::GetUserDataFilePersistentPath(true),
                            [this, callback = std::move(callback)](std::unique_ptr<tessavel::UserData> data) {
                                UserData = data ? std::move(data) : std::make_unique<tessavel::UserData>();
                                UserData->CheckData();
                                // A record still marked as a new player's starts with its items
                                // cleared, before the callback can read them.
                                if (UserData->NewPlayer) UserData->ClearAllItems();
                                if (callback) callback();
                            });
    // The one-second tick starts with the request, not with the answer; until the record arrives
    // UpdateTime finds no UserData and does nothing.
    updateTimeRunning_ = true;
    updateTimeElapsed_ = 0;
}

// ---- Saving -----------------------------------------------------------------------------------

void GameDataManager::SaveUserData(bool now) {
    userSave_.Save(now);
}
void GameDataManager::SaveUserDataInSubThread() {
    // Unlike SaveUserData, the three SubThread calls take no `now` and ask the saver to write
    // directly.
    userSave_.Write();
}
void GameDataManager::SaveCommonDataInSubThread() {
    commonSave_.Write();
}
void GameDataManager::SaveFragmentDataInSubThread() {
    fragmentSave_.Write();
}

void GameDataManager::SaveHelpGameData(bool now) {
    if (HelpGameDataMgr) HelpGameDataMgr->SaveData(now);
}

void GameDataManager::AddRemoveFile(std::string filePath) { _removeFilesQueue.push_back(std::move(filePath)); }

bool GameDataManager::HasPendingSaves() const {
    return SaveRegistry::Instance().HasPendingSaves();
}

void GameDataManager::FlushPendingSaves() {
    // Covers every owner in the registry, not just this facade's records, and limits the wait to
    // FlushWaitMs.
    SaveRegistry::Instance().FlushAndWait(std::chrono::milliseconds(FlushWaitMs));
}

// ---- Per frame --------------------------------------------------------------------------------

void GameDataManager::Update() { Update(engine::Time::deltaTime()); }

void GameDataManager::Update(float dt) {
    if (!nextFrameSteps_.empty()) {
        // The queue is moved out before it runs. A step that queues its successor then adds to the
        // emptied member, not to the vector being looped over, and the successor runs in the next
        // frame.
        auto steps = std::move(nextFrameSteps_);
        nextFrameSteps_.clear();
        for (auto& step : steps) step();
    }
    userSave_.Update(dt);
    commonSave_.Update(dt);
    fragmentSave_.Update(dt);

    // The managers appear one frame at a time during InitData while Update already runs, hence the
    // null checks.
    if (HelpGameDataMgr) HelpGameDataMgr->Update(dt);
    if (_levelSaveDataMgr) _levelSaveDataMgr->Update(dt);
    if (_otherLevelDataMgr) _otherLevelDataMgr->Update(dt);

    if (_canCheckInternet) {
        // The platform is asked about once a second: with 0.25-second frames four of them add up
        // to 1.0 and the fifth does the check.
        if (_checkInternetTime < 1.0f) {
            _checkInternetTime += dt;
        } else {
            _checkInternetTime = 0;
            const bool reachable =
                platform::Device::Current().InternetReachability() != platform::NetworkReachability::NotReachable;
            // Only a change is stored and logged, not each check.
            if (reachable != KeepGameData.HaveInternet()) {
                KeepGameData.SetHaveInternet(reachable);
                if (AppConst::LogOpen) LogUtility::Log("网络状态改变 => {0}", reachable ? "True" : "False");
            }
        }
    }

    // A refresh time of 0 means none is due, and the clock is not even read.
    if (FragmentData && FragmentData->DailyNextRvRefreshTime != 0) {
        const int64_t now = NetClock::Instance().Now().Milliseconds();
        if (FragmentData->DailyNextRvRefreshTime < now) {
            FragmentData->DailyRvItemCount = 0;
            // 43,200,000 ms is 12 hours. With the panel open the next refresh is set that far
            // ahead; otherwise 0 turns this check off until a new time is stored.
            FragmentData->DailyNextRvRefreshTime =
                UIManager::Instance().CheckPanelIsShow("DailyBonusUIPanel") ? now + 43'200'000 : 0;
            SaveFragmentData();
            // Posted last, so listeners read the reset count and the new refresh time.
            EventManager::Instance().PostNameEvent(EventName::RefreshDailyRv);
        }
    }

    // At most one file is removed per frame, so a long queue does not hold up a single frame. A
    // path without a file is simply dropped.
    if (!_removeFilesQueue.empty()) {
        std::string path = std::move(_removeFilesQueue.front());
        _removeFilesQueue.pop_front();
        if (FileUtility::FileExisted(path)) FileUtility::RemoveFile(path);
    }

    if (updateTimeRunning_) {
        updateTimeElapsed_ += dt;
        // The elapsed time restarts from 0 and the excess is not carried over: with 0.4-second
        // frames the tick comes on each third frame, at 1.2 seconds.
        if (updateTimeElapsed_ >= 1.0f) {
            updateTimeElapsed_ = 0;
            UpdateTime();
        }
    }
}

void GameDataManager::UpdateTime() {
    if (UserData) UserData->UpdateTime();
}

// ---- Clearing cached level pictures -----------------------------------------------------------

bool GameDataManager::ClearCache(bool recent) {
    // A second run would take the list the first is still filling.
    if (KeepGameData.InClearCache) {
        LogUtility::LogWarning("清理缓存进行中，本次请求忽略");
        return false;
    }
    // Stays set until the removal task reports back, long after this call has returned. True
    // therefore means started, and ClearCacheComplete tells when the pictures are done.
    KeepGameData.InClearCache = true;
    clearList_ = ListCache::GetFreeList<RemoveLevelCacheData>(4096);
    clearStartMs_ = DeviceClock::Instance().UtcNowMilliseconds();
    ClearCacheStep(1, recent);
    return true;
}

void GameDataManager::ClearCacheStep(int step, bool recent) {
    // Tested before the list, because step 5 has moved the list away. Reaching the check below
    // instead would drop InClearCache while the removal task may still be running, and skip the
    // bundles.
    if (step == 6) {
        // The scene bundles of finished chapters go with the pictures.
        if (ResMgr* resMgr = ResMgr::Instance()) resMgr->RemoveCache();
        return;
    }
    // The list is gone before it was handed over, so the run ends here and the flag is released
    // for a later one.
    if (!clearList_) {
        KeepGameData.InClearCache = false;
        return;
    }
    auto& list = *clearList_;
    switch (step) {
        case 1: {
            IMainLevelPath& activity = GameDataServices::Instance().mainLevelPath();
            // Levels before the current one are listed: an index of 5 gives levels 0 to 4 and
            // keeps level 5. With -1 the completed count sets the limit instead.
            int n = activity.GetCurrentCanPlayIndex();
            if (n == -1) n = activity.GetCompleteLevelCount();
            for (int i = 0; i < n; ++i) {
                if (const LevelInfoBaseData* level = activity.GetLevelInfo(i)) list.push_back({level->ID, true});
            }
            break;
        }
        case 2:
            if (_collectionsDataMgr) {
                for (const auto& group : _collectionsDataMgr->GetLevelList(false)) {
                    // The group's first face picture is kept. With faces {11, 12} and levels 11,
                    // 12 and 13, id 11 is never listed, 12 is added by both loops and 13 by the
                    // second. Without faces the id is 0.
                    const int firstFace = group.FaceLevelIds.empty() ? 0 : group.FaceLevelIds.front();
                    for (size_t i = 1; i < group.FaceLevelIds.size(); ++i) list.push_back({group.FaceLevelIds[i], false});
                    // The group has an entry of its own, built from its type: type 3 gives
                    // 400001003.
                    list.push_back({group.CollectionType + 400001000, false});
                    for (const auto& level : group.LevelList)
                        if (level.ID != firstFace) list.push_back({level.ID, false});
                }
            }
            break;
        case 3:
            if (_dailyDataMgr) {
                // Today's level, by the network date, keeps its picture; the other levels of the
                // listed months go on the list.
                DateTime today = NetClock::Instance().Now();
                for (const LevelInfoDailyGroupData* month : _dailyDataMgr->GetLevelList())
                    for (const auto& level : month->levelList)
                        if (level.Year != today.Year() || level.Month != today.Month() || level.Day != today.Day())
                            list.push_back({level.ID, false});
            }
            break;
        case 4:
            if (_otherLevelDataMgr)
                for (int id : _otherLevelDataMgr->GetGalleryList()) list.push_back({id, false});
            break;
        case 5: {
            const int64_t now = DeviceClock::Instance().UtcNowMilliseconds();
            if (AppConst::LogOpen) LogUtility::Log("耗时：{0}ms, 需要清理的缓存数量：{1}", now - clearStartMs_, list.size());
            // The clock restarts here, so the first log line times the collecting and the second
            // the removal.
            clearStartMs_ = now;
            // The task takes over the list, leaving clearList_ empty for the next run.
            Queue<RemoveLevelCacheTask>(std::move(clearList_), recent, [this, recent] {
                if (AppConst::LogOpen)
                    LogUtility::Log("清理缓存完成, 耗时：{0}ms", DeviceClock::Instance().UtcNowMilliseconds() - clearStartMs_);
                // Cleared before the event is posted, so a listener may start another run at once.
                KeepGameData.InClearCache = false;
                EventManager::Instance().PostNameEvent(EventName::ClearCacheComplete);
                // Only a full run shows the tip; a recent one ends with the event alone.
                if (!recent)
                    DelayTaskManager::Instance().DelayToDo(0.3f, [] { Tips().ShowTip(1010067, TipShowTime::Middle); });
            });
            break;
        }
        default: return;
    }
    // Steps 1 to 5 each queue the next, so step 6 runs a frame after the hand-over without waiting
    // for the task to finish.
    RunNextFrame([this, step, recent] { ClearCacheStep(step + 1, recent); });
}

}  // namespace tessavel
