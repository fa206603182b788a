/*
 * Takes the game from launch to the main panel as a chain of steps. Start begins the first load;
 * completions call ChangeStep or GoNextStep, which fire the LoadingStep event a frame later, and
 * OnLoadingStep starts the work of that step. The middle of the chain is a batch of loads whose
 * completions are only counted. Limited puts a deadline on a load and Update checks it: a late
 * record stops the start-up through Fail, a late table is skipped. Once _stopped is set, steps,
 * completions and limits do nothing more.
 */
#include "app/startup/DonotDestroyOnLoad.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

#include "base/const/AppConst.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/AudioManager.h"
#include "gamedata/services/DeviceTools.h"
#include "gamedata/services/NetTime.h"
#include "gamedata/services/NotificationManager.h"
#include "app/startup/StartupSlots.h"
#include "daily/pass/LevelPromotionManager.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "daily/tasks/DailyTaskManager.h"
#include "events/board_game/ChristmasManager.h"
#include "events/leaderboard/RankManager.h"
#include "events/dig/WaBaoManager.h"
#include "collections/profile/ProfileGrants.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/assets/DownloadTaskData.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/assets/ResMgr.h"
#include "framework/assets/ShaderManager.h"
#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"
#include "base/data/RecordCaches.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/RecordTasks.h"
#include "platform/DeviceInfo.h"
#include "monetization/GameAds.h"
#include "monetization/GoogleSDKManager.h"
#include "app/startup/DeviceHelper.h"

namespace tessavel {

namespace {
// The root that woke last. Awake sets it, and OnDestroy clears it only when it still points at the
// root being destroyed, so an old root going away does not drop a newer one.
DonotDestroyOnLoad* g_root = nullptr;

constexpr const char* kLoadingStep = "LoadingStep";
constexpr const char* kRootConfigSuccess = "RootConfigDownloadSuccess";
constexpr const char* kRootConfigFailed = "RootConfigDownloadFailed";
constexpr const char* kLanguageOver = "LoadingChangeLanguageOver";
constexpr const char* kMainMusic = "SoundCommon/3";
constexpr const char* kAudioInit = "AudioManager.Init";
// The pools' groups live under the persistent root.
constexpr const char* kObjectPoolBind = "ObjectPoolManager.Init";
constexpr const char* kNewMergeInit = "NewMergeManager.Init";
constexpr const char* kWaBaoInit = "WaBaoManager.Init";

// Null until the decoration save is in memory, so callers have to test it. The pointer leads into
// the save itself: changes made through it are what SaveHelpGameData later writes.
HelpGameData* CurrentHelpGameData() {
    GameDataManager& data = GameDataManager::Instance();
    if (!data.HelpGameDataMgr || !data.HelpGameDataMgr->HelpGameSaveData) return nullptr;
    auto& help = data.HelpGameDataMgr->HelpGameSaveData->HelpGameData;
    return help ? &*help : nullptr;
}

void Info(const std::string& message) {
    if (AppConst::LogOpen) LogUtility::Log(message);
}
}  // namespace

// Seconds on a steady clock, so changing the device's date neither shortens nor stretches a limit.
// The starting point is arbitrary: only differences between two readings mean anything.
double StartupSettings::RealTime() {
    if (RealTimeForTests) return RealTimeForTests();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DonotDestroyOnLoad* DonotDestroyOnLoad::Instance() {
    return g_root;
}

void DonotDestroyOnLoad::Awake() {
    g_root = this;
    engine::Tween::SetTweensCapacity(300, 50);
    GameDataManager::Instance().Init(this);
    // Both memory sources are filled in only when empty, so a function set before Awake stays in
    // place.
    if (!totalMemoryMb) totalMemoryMb = [] { return platform::Device::Current().SystemMemorySize(); };
    if (!availableMemoryMb) availableMemoryMb = [] { return static_cast<int>(GameTools::GetAvailMemory()); };
}

void DonotDestroyOnLoad::OnEnable() {
    EventManager& events = EventManager::Instance();
    // ChangeStep does no work of its own, it only fires this event: without the registration the
    // start-up would stand still at its first step. OnDisable has to undo the same four pairs of
    // name and handler.
    events.RegisterEvent(kLoadingStep, this, &DonotDestroyOnLoad::OnLoadingStep);
    events.RegisterEvent(kRootConfigSuccess, this, &DonotDestroyOnLoad::OnRootConfigDownloadSuccess);
    events.RegisterEvent(kRootConfigFailed, this, &DonotDestroyOnLoad::OnRootConfigDownloadFailed);
    events.RegisterEvent(kLanguageOver, this, &DonotDestroyOnLoad::OnLoadingChangeLanguageOver);
}

void DonotDestroyOnLoad::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(kLoadingStep, this, &DonotDestroyOnLoad::OnLoadingStep);
    events.UnRegisterEvent(kRootConfigSuccess, this, &DonotDestroyOnLoad::OnRootConfigDownloadSuccess);
    events.UnRegisterEvent(kRootConfigFailed, this, &DonotDestroyOnLoad::OnRootConfigDownloadFailed);
    events.UnRegisterEvent(kLanguageOver, this, &DonotDestroyOnLoad::OnLoadingChangeLanguageOver);
}

void DonotDestroyOnLoad::OnDestroy() {
    if (g_root == this) g_root = nullptr;
}

void DonotDestroyOnLoad::Start() {
    LogUtility::Level = AppConst::DebugMode ? LogLevel::Normal : LogLevel::Error;
    engine::DontDestroyOnLoad(this);
    // The ads, sign-in and analytics services are asked from the first step on: without one the
    // game does not start.
    if (const std::vector<std::string> missing = AppServices::Instance().Missing(); !missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        Fail("service not installed: " + names);
        return;
    }
    GameTools::PrewarmJavaClass();
    // The banner skips the devices the start-up's low-end list names.
    if (GameAds* ads = GameAds::Current()) ads->SetLowEndDevice([] { return DeviceHelper::IsLowEndDevice(); });
    InvokeRepeating("CheckAdTimeOut", &DonotDestroyOnLoad::CheckAdTimeOut, 60.0f, 60.0f);
    TaskManager::Instance().Init();
    // This load starts the chain: its completion asks for the InitData step. It is a Record, so if
    // it misses its limit the start-up fails and does not go on with default settings.
    GameDataManager::Instance().LoadLocalConfig(
        Limited("settings record", LimitKind::Record, [this] { ChangeStep(LoadingStep::InitData); }));
    EventManager::Instance().FireNameEvent("ShowLaunch");
}

void DonotDestroyOnLoad::Update() {
    // A test may drive the managers from the engine hook instead; then the root leaves them be.
    // Limits first: a completion that comes in the frame its limit has passed is too late.
    CheckLimits();
    ManagerFrameDriver& driver = ManagerFrameDriver::Instance();
    if (!driver.installed()) driver.RunSteps();
}

void DonotDestroyOnLoad::OnApplicationPause(bool paused) {
    // Before the task queue parks its worker (the application's pause listeners come after the
    // behaviours), so the saves waiting for their countdown are written first.
    if (paused) GameDataManager::Instance().FlushPendingSaves();
    // The worker is parked while paused: the load limits wait too.
    if (paused)
        _limitClock.Pause(StartupSettings::RealTime());
    else
        _limitClock.Resume(StartupSettings::RealTime());
}

void DonotDestroyOnLoad::OnApplicationQuit() {
    AppServices::Instance().ads().Destroy();
}

// ---- Steps ------------------------------------------------------------------------------------

void DonotDestroyOnLoad::ChangeStep(LoadingStep step) {
    if (_stopped) return;
    // The current step moves at once while its event waits a frame. Two completions in the same
    // frame therefore still count as two: from step 5 they set 6 and then 7, and both events fire
    // in the next frame.
    _curStep = step;
    engine::Ref<DonotDestroyOnLoad> self(this);
    DelayTaskManager::Instance().DelayFrameToDo(1, [self, step] {
        // Tested again here because the root can be destroyed or stopped during the frame of
        // waiting.
        if (self && !self->_stopped) EventManager::Instance().FireValueEvent(kLoadingStep, step);
    });
}

// Used by the batch in ReqMergeStep, where it does not matter which load ended, only how many
// have.
void DonotDestroyOnLoad::GoNextStep() {
    ChangeStep(static_cast<LoadingStep>(static_cast<int>(_curStep) + 1));
}

void DonotDestroyOnLoad::OnLoadingStep(const LoadingStep& step) {
    if (_stopped) return;
    _handled.push_back(step);
    Info(std::string("loadingStep => ") + LoadingStepName(step));
    GameDataManager& data = GameDataManager::Instance();
    switch (step) {
        case LoadingStep::InitData: {
            // The total is read once and kept for the "ram" value sent later. The available memory
            // is passed on as a function, so the gate decides whether to ask for it.
            const int memory = totalMemoryMb();
            if (!PassesMemoryGate(memory, AppConst::DebugMode, availableMemoryMb)) {
                LogUtility::LogError("start-up: not enough memory (" + std::to_string(memory) + " MB)");
                // Set before the exit routine starts, so that no step or late completion carries
                // the start-up on while the process is closing.
                _stopped = true;
                // The main scene is not up yet: the exit routine runs on this root.
                GameTools::KillProcess(this);
                return;
            }
            // The callback runs only after the game data is in and the managers are bound to the
            // root, so the loads of MergeStep find them ready.
            StartCoroutine(InitDataRoutine([this, memory] {
                GameTools::PreSendEvent(
                    [](EventParameters&, StringBuilder&) { GameTools::LogNameEvent("enter_game", false); });
                GameTools::PreSendEvent([memory](EventParameters& parameters, StringBuilder&) {
                    parameters["ram"] = GetRamRange(memory);
                    GameTools::LogNameValueEvent("device_type", parameters, true);
                });
                ChangeStep(LoadingStep::MergeStep);
            }));
            break;
        }
        case LoadingStep::MergeStep:
            // The batch runs beside the chain from here on. LoadDecorationConfig has no case of
            // its own below; it is the number from which the completions count up to
            // LoadHelpGameData.
            StartCoroutine(ReqMergeStep());
            ChangeStep(LoadingStep::LoadDecorationConfig);
            break;
        case LoadingStep::LoadHelpGameData:
            data.LoadHelpGameData(Limited("decoration save", LimitKind::Record,
                                          [this] { ChangeStep(LoadingStep::LoadAccountData); }));
            break;
        case LoadingStep::LoadAccountData:
            // The follow-up belongs inside the completion: it runs once the player record has
            // arrived in time, and before the next step is asked for.
            data.LoadAccountData(Limited("player record", LimitKind::Record, [this] {
                AccountFollowUp();
                ChangeStep(LoadingStep::LoadDailyTaskData);
            }));
            break;
        case LoadingStep::LoadDailyTaskData:
            DailyTaskManager::Instance().LoadTaskList(
                Limited("daily tasks", LimitKind::Table, [this] { ChangeStep(LoadingStep::SyncAccountData); }));
            break;
        case LoadingStep::SyncAccountData:
            ChangeStep(LoadingStep::CheckRemoveHelpGameOldRes);
            break;
        case LoadingStep::CheckRemoveHelpGameOldRes:
            CheckRemoveHelpGameOldRes();
            break;
        case LoadingStep::CheckDownHelpGameNeededRes: {
            // Offline without the scene, the limit lets the game go on with the last scene downloaded.
            auto next = Limited("decoration scene download", LimitKind::Table,
                                [this] { ChangeStep(LoadingStep::LoadLoopActivityEnd); });
            // Without a downloader the completion is called directly, as nothing else would move
            // the chain on.
            if (ResMgr* downloader = ResMgr::Instance())
                downloader->StartCoroutine(downloader->CheckDownLoadNeedRes(next));
            else
                next();
            break;
        }
        case LoadingStep::LoadLoopActivityEnd:
            data.ClearCache(true);
            StartCoroutine(CheckLoopActivityLogicEnd([this] { ChangeStep(LoadingStep::Over); }));
            break;
        case LoadingStep::Over:
            StartCoroutine(EnterMainPanel());
            break;
        default:
            break;  // 2 to 18 count completions only
    }
}

engine::Routine DonotDestroyOnLoad::InitDataRoutine(std::function<void()> callback) {
    // The callback writes to this local by reference. It lives in the coroutine's frame, and the
    // wait below keeps the coroutine from going on until the flag is set.
    bool dataOver = false;
    GameDataManager::Instance().InitData([&dataOver] { dataOver = true; });
    co_await engine::Wait::Until([&dataOver] { return dataOver; });
    // The object pools, level play, the network clock and the event managers bind to the root here;
    // those not built yet go through their slots, one stage per frame.
    bool first = true;
    for (const char* stage :
         {kObjectPoolBind, kWaBaoInit, kNewMergeInit, kAudioInit, "CompAllLevelGamePlayManager.Bind"}) {
        // These comparisons test the pointer, not the letters. A stage must therefore stand in the
        // list as the same constant that its branch names; anything else goes to the last branch
        // and is run as a slot.
        if (stage == kObjectPoolBind)
            ObjectPoolManager::Instance().Init(gameObject());
        else if (stage == kWaBaoInit)
            WaBaoManager::Instance().Init(this);
        else if (stage == kNewMergeInit)
            NewMergeManager::Instance().Init(this);
        else if (stage == kAudioInit)
            AudioManager::Instance().Init(gameObject());
        else
            StartupSlots::Instance().Run(stage, {});
        // The network clock is bound once, in the same frame as the object pools. It takes
        // BaseData, which is why this has to come after the wait for InitData.
        if (first) NetTime::Instance().Init(this, GameDataManager::Instance().BaseData.get());
        first = false;
        co_await engine::Wait::NextFrame();
    }
    callback();
}

// Starts one load per frame to spread the cost, without waiting for any of them to end. Each of
// the seventeen loads must complete exactly once, in whatever order, because GoNextStep only adds
// one: from step 2, seventeen completions lead to 19, the first step after the counting ones.
// Adding or removing a load here means changing the step numbers to match.
engine::Routine DonotDestroyOnLoad::ReqMergeStep() {
    GameDataManager& data = GameDataManager::Instance();
    StartupSlots& slots = StartupSlots::Instance();
    auto next = [this](const char* name) {
        return Limited(name, LimitKind::Table, [this] { GoNextStep(); });
    };
    // For the player's own records: missing the limit stops the start-up, so that empty data
    // cannot be saved over them. The loads made by next are counted as done when they are late.
    auto record = [this](const char* name) {
        return Limited(name, LimitKind::Record, [this] { GoNextStep(); });
    };

    data.LoadDecorationConfig(next("decoration tables"));
    co_await engine::Wait::NextFrame();
    LoopActivityLogic(next("loop events"));
    co_await engine::Wait::NextFrame();
    data.LoadActivityData(next("main levels"));
    co_await engine::Wait::NextFrame();
    // The load counts as done when its data is in. The resources that go with it may still be
    // downloading; their flag is set separately, and CheckLoopActivityLogicEnd waits for it near
    // the end of the chain.
    slots.Run("CompAllLevelGamePlayManager.LoadCompAllLevelGamePlayData",
              [this, done = next("complete-all-levels data")] {
                  StartupSlots::Instance().Run("CompAllLevelGamePlayManager.CheckRemoveOldAndDownloadNew",
                                               [this] { _compAllLevelGamePlayResDownloadOver = true; });
                  done();
              });
    co_await engine::Wait::NextFrame();
    slots.Run("FunctionUnlcokManager.LoadConfig", next("feature unlocks"));
    co_await engine::Wait::NextFrame();
    data.LoadFragmentData(record("fragment record"));
    co_await engine::Wait::NextFrame();
    data.LoadLevelSaveData(record("level records"));
    co_await engine::Wait::NextFrame();
    RankManager::Instance().LoadRankData(next("leaderboard"));
    co_await engine::Wait::NextFrame();
    ChristmasManager::Instance().LoadChristmasData(next("board-game event"));
    co_await engine::Wait::NextFrame();
    LevelPromotionManager::Instance().LoadConfig(next("level pass"));
    co_await engine::Wait::NextFrame();
    // Must be set before the call below: in debug mode CheckPackageVersion runs it on the spot.
    _packageVersionDone = next("root configuration");
    CheckPackageVersion();
    co_await engine::Wait::NextFrame();
    data.LoadLevelListData(next("level lists"));
    co_await engine::Wait::NextFrame();
    data.LoadLevelDifficultyConfigData(next("difficulty table"));
    co_await engine::Wait::NextFrame();
    data.LoadTukuaiDifficultyConfigData(next("tile-swap difficulty table"));
    co_await engine::Wait::NextFrame();
    data.LoadRingDifficultyConfigData(next("ring difficulty table"));
    co_await engine::Wait::NextFrame();
    StartCoroutine(ShaderWarm(next("shader warm-up")));
    co_await *GameDataManager::Instance().KeepGameData.GetWaitForSeconds(2.0f);
    // A permission request still unanswered at the load limit counts as denied for this run.
    const double requestLimit = LimitNow() + StartupSettings::LoadTimeLimit;
    NotificationManager& notifications = NotificationManager::Instance();
    engine::Ref<DonotDestroyOnLoad> self(this);
    // The manager asks this function whether time is up. It can outlive the root, hence the
    // reference; with the root gone there is no limit clock to read and real time decides.
    notifications.SetStartupRequestLimit([self, requestLimit] {
        return self ? self->LimitNow() >= requestLimit : StartupSettings::RealTime() >= requestLimit;
    });
    notifications.Init(this, next("notifications"));
}

void DonotDestroyOnLoad::LoopActivityLogic(std::function<void()> callback) {
    // The events' configuration comes first, then the two data loads run side by side. Whichever
    // ends first finds the other flag unset and returns; the second one reports. The flags are
    // shared because both callbacks outlive this call.
    LoopActivityManager::Instance().LoadConfig([this, callback = std::move(callback)] {
        auto flags = std::make_shared<std::pair<bool, bool>>(false, false);
        auto check = [this, flags, callback] {
            if (!flags->first || !flags->second) return;
            // Set outside the limited callback, so data that arrives after the load's limit still
            // ends the wait in CheckLoopActivityLogicEnd.
            _loopActivityResDownloadOver = true;
            callback();
        };
        WaBaoManager::Instance().LoadWaBaoData([flags, check] {
            flags->first = true;
            check();
        });
        NewMergeManager::Instance().LoadNewMergeData([flags, check] {
            flags->second = true;
            check();
        });
    });
}

void DonotDestroyOnLoad::CheckPackageVersion() {
    const std::string path = FileConfig::GetConfigFilePersistentPath(true);
    std::error_code ec;
    // The old copy goes first, so a failed download cannot leave a stale file to be read. The
    // error code keeps a missing file, as on a first run, from throwing.
    std::filesystem::remove(path, ec);
    if (AppConst::DebugMode) {
        // The exchange empties the member before the call, so the completion is used at most once,
        // whichever of the paths gets to it first.
        if (auto done = std::exchange(_packageVersionDone, {})) done();
        return;
    }
    auto task = DownloadTaskCache::GetFreeTask<DownloadFileTask>();
    task->Data.Link = FileConfig::GetRootConfigDownloadLink(true);
    task->Data.SaveFilePath = path;
    // The result comes back through these two events, whose handlers OnEnable registered; both of
    // them complete the load.
    task->Data.SuccessNotifyName = kRootConfigSuccess;
    task->Data.FailedNotifyName = kRootConfigFailed;
    task->Data.Retry = false;
    DownloadSimpleManager::Instance().AddTask(task);
}

void DonotDestroyOnLoad::OnRootConfigDownloadSuccess(const DownloadTaskData&) {
    // The file is read as a queued task. A null result clears the stored configuration, and the
    // load completes either way. If the limit has already passed, the configuration is still
    // stored and only the completion is ignored.
    TaskManager::Instance().AddThreadTask(std::make_shared<LoadConfigDataTask>(
        FileConfig::GetConfigFilePersistentPath(true), [this](std::unique_ptr<ConfigData> config) {
            auto& keep = GameDataManager::Instance().KeepGameData;
            if (config)
                keep.ConfigData = std::move(*config);
            else
                keep.ConfigData.reset();
            if (auto done = std::exchange(_packageVersionDone, {})) done();
        }));
}

void DonotDestroyOnLoad::OnRootConfigDownloadFailed(const DownloadTaskData&) {
    LogUtility::LogError("配置文件下载失败");
    // A failed download counts as a finished load: offline, the batch would otherwise wait for its
    // limit. The stored configuration is left untouched.
    if (auto done = std::exchange(_packageVersionDone, {})) done();
}

void DonotDestroyOnLoad::OnLoadingChangeLanguageOver(const bool& value) {
    // EnterMainPanel polls this flag, so a false value holds the player before the main panel
    // until a true one follows.
    _canChangeScene = value;
}

void DonotDestroyOnLoad::CheckAdTimeOut() {
    AppServices::Instance().ads().CheckAdTimeOut();
}

// Loads the variants in batches with a frame between them, so a long list does not freeze one
// frame. With 25 variants and a batch of 10, the frames take 10, 10 and 5. An empty list completes
// at once. The batch size must be above zero, or the loop would never advance.
engine::Routine DonotDestroyOnLoad::ShaderWarm(std::function<void()> callback) {
    ShaderManager& shaders = ShaderManager::Instance();
    size_t next = 0;
    while (next < _shaderVariants.size()) {
        const size_t end = std::min(_shaderVariants.size(), next + StartupSettings::ShaderBatch);
        for (; next < end; ++next) shaders.LoadShader(_shaderVariants[next]);
        co_await engine::Wait::NextFrame();
    }
    _shaderVariants.clear();
    callback();
}

void DonotDestroyOnLoad::AccountFollowUp() {
    LoopActivityManager::Instance().CheckShowCurentActivity();
    profile::GrantStartupAvatars();
    // The device list can arrive at any time after this, even when the game is already running;
    // DeviceHelper answers from its built-in models until then.
    _specialDevices = GoogleSDKManager::Instance().SpecialDevicesRead.Subscribe(
        [](const std::string& devices) { DeviceHelper::ParseDevices(devices); });
    AppServices::Instance().analytics().StartServices(this);
}

void DonotDestroyOnLoad::CheckRemoveHelpGameOldRes() {
    GameDataManager& data = GameDataManager::Instance();
    const int shown = data.GetShowSceneId(-1);
    Info("当前的场景id为=>" + std::to_string(shown));
    HelpGameData* help = CurrentHelpGameData();
    // A finished current chapter opens the next one.
    if (help && data.HelpGameConfig) help->UnlockWhenShownSceneFinished(shown);
    if (help && data.HelpGameConfig) {
        IMainLevelPath& path = GameDataServices::Instance().mainLevelPath();
        const int index = path.GetCurrentCanPlayIndex();
        // The index counts from 0 and levels from 1, so index 41 means level 42. With -1 there is
        // no level to play, and the number of completed levels stands in.
        const int level = index == -1 ? path.GetCompleteLevelCount() : index + 1;
        const HelpGameConfig& config = *data.HelpGameConfig;
        const int corrected = CorrectedSceneId(help->mCurrentHelpSceneId, level, [&config](int id) {
            LevelDecorationData range = config.GetLevelDecorationData(id);
            return std::pair{range.StartLevel, range.EndLevel};
        });
        // Zero or less means that the stored scene stands. Otherwise the save is moved to the
        // scene that fits the level: a result of 5 makes 5 the current scene and 4 the last
        // finished one.
        if (corrected > 0) {
            help->mCurrentHelpSceneId = corrected;
            help->mMaxFinishHelpSceneId = corrected - 1;
            help->mHadDecoratedIdList.emplace();
            Info("矫正剧情场景id=>" + std::to_string(corrected));
            data.SaveHelpGameData(false);
        }
    }
    auto next = Limited("old decoration scenes", LimitKind::Table, [this] {
        // The chain moves on first; the second clean-up then runs beside it and nothing waits for
        // it.
        ChangeStep(LoadingStep::CheckDownHelpGameNeededRes);
        if (ResMgr* downloader = ResMgr::Instance())
            downloader->StartCoroutine(downloader->CheckRemoveOldRes({}));
    });
    ResMgr* downloader = ResMgr::Instance();
    // Without a downloader or a decoration save there is nothing to clean up for, and the
    // completion is called directly so the chain does not stall.
    if (downloader && help)
        downloader->StartCoroutine(downloader->CheckRemoveOldResWithId(help->mCurrentHelpSceneId, next));
    else
        next();
}

engine::Routine DonotDestroyOnLoad::CheckLoopActivityLogicEnd(std::function<void()> callback) {
    // A limit of its own, counted from this step. The limits on the loads cover their completions,
    // while the two flags awaited here can still be unset after those completions were counted.
    const double deadline = LimitNow() + StartupSettings::LoadTimeLimit;
    auto& keep = GameDataManager::Instance().KeepGameData;
    co_await engine::Wait::NextFrame();
    while (!_loopActivityResDownloadOver || !_compAllLevelGamePlayResDownloadOver) {
        if (LimitNow() >= deadline) {
            LogUtility::LogError(
                std::string("start-up: gave up waiting for ") +
                (_loopActivityResDownloadOver ? "the complete-all-levels resources" : "the loop-event data"));
            // Both flags are set although perhaps only one was missing, so that nothing reading
            // them later waits again.
            _loopActivityResDownloadOver = _compAllLevelGamePlayResDownloadOver = true;
            break;
        }
        co_await *keep.GetWaitForSeconds(1.0f);
    }
    callback();
}

engine::Routine DonotDestroyOnLoad::EnterMainPanel() {
    Info("进入大厅");
    co_await engine::Wait::NextFrame();
    AudioManager::Instance().PlayMusic(kMainMusic);
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    // Waiting on the player (the language panel) has no limit.
    while (!_canChangeScene) co_await *GameDataManager::Instance().KeepGameData.GetWaitForSeconds(0.2f);
    // A signed-in player is given the cloud-save avatar frame, for ever.
    UserData* user = GameDataManager::Instance().UserData.get();
    if (user && AppServices::Instance().signIn().InLogin() &&
        !user->ContainHeadFrame(AppConst::SaveDataRewardHeafFrameId))
        user->AddHeadFrame(AppConst::SaveDataRewardHeafFrameId, -1);
    EventManager::Instance().PostNameEvent("EnterGame");
}

// ---- Limits -----------------------------------------------------------------------------------

std::function<void()> DonotDestroyOnLoad::Limited(std::string name, LimitKind kind,
                                                  std::function<void()> done) {
    // One flag is shared by the watch and the returned function, and each holds a copy of the
    // completion. Whichever comes first sets the flag, so the completion runs once: a load that
    // ends after its limit is ignored, and so is a second call. Without this a late load would be
    // counted twice and push the chain a step too far.
    auto over = std::make_shared<bool>(false);
    _watches.push_back(
        {std::move(name), kind, LimitNow() + StartupSettings::LoadTimeLimit, over, done});
    engine::Ref<DonotDestroyOnLoad> self(this);
    return [self, over, done = std::move(done)] {
        if (*over || !self || self->_stopped) return;
        *over = true;
        if (done) done();
    };
}

int DonotDestroyOnLoad::pendingRecordLoads() const {
    // Finished watches stay in the list until the next CheckLimits, so the flag has to be tested
    // as well as the kind.
    return static_cast<int>(std::count_if(_watches.begin(), _watches.end(), [](const Watch& w) {
        return w.kind == LimitKind::Record && !*w.over;
    }));
}

void DonotDestroyOnLoad::CheckLimits() {
    if (_watches.empty()) return;
    const double now = LimitNow();
    // Late watches are moved out of the list before any of them is acted on, because a completion
    // may call Limited and add to _watches while the list is being walked. Finished watches are
    // dropped silently, and those still in time stay.
    std::vector<Watch> due;
    std::erase_if(_watches, [&](Watch& w) {
        if (*w.over) return true;
        if (now < w.deadline) return false;
        due.push_back(std::move(w));
        return true;
    });
    for (Watch& w : due) {
        // An earlier completion in this same loop may have stopped the start-up; the remaining
        // watches are then left alone.
        if (_stopped) return;
        *w.over = true;
        // A late record ends the start-up at once, while a late table is logged and its completion
        // called here in place of the load's own, so the count of steps stays right.
        if (w.kind == LimitKind::Record) {
            Fail("the " + w.name + " could not be loaded");
            return;
        }
        LogUtility::LogError("start-up: " + w.name + " did not load in time; going on without it");
        if (w.done) w.done();
    }
}

void DonotDestroyOnLoad::Fail(const std::string& message) {
    // Set first, so that nothing set off by the calls below can start another step.
    _stopped = true;
    _failure = message;
    LogUtility::LogError("start-up stopped: " + message);
    // A record that did not load must not be overwritten: the worker stops, so no save queued
    // from now on (the quit's flush included) reaches the disk.
    TaskManager::Instance().OnApplicationQuit();
    EventManager::Instance().FireObjectEvent("LoadingFailed", EventObject(message));
    engine::Application& app = engine::Application::Instance();
    // Without a screen nobody could read the failure, so the process ends with its own exit code.
    // Otherwise it keeps running, and the listeners of LoadingFailed receive the message.
    if (app.isHeadless()) app.Quit(kExitStartupFailed);
}

}  // namespace tessavel
