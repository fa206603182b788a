/*
 * Takes a player from start-up or a tapped level to a running board. Start-up opens the home panel
 * or goes straight into the next main-path level. A tap goes through ClickLevel and StartNewLevel,
 * which resume a saved board or open a panel. The WaitEnterGame event then starts the choice of a
 * builder, OpenGamePanel shows the board, and StartEnterGame ends the loading. Coroutines run on
 * the behaviour given to Init, so Init has to come first; after a wait they look at the level
 * through a LevelHandle, since it may be gone. FailEnter raises _entryFailed, which the later
 * steps test, and sends the player home.
 */
#include "level/launch/GameManager.h"

#include <any>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "base/const/AppConst.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/DeviceTools.h"
#include "gamedata/services/NetTime.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/TimeUtility.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/ui/AlertUIPanels.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/launch/BuilderPixels.h"
#include "level/launch/LaunchServices.h"
#include "level/launch/LaunchTables.h"
#include "level/launch/LevelEvents.h"
#include "persistence/FileConfig.h"
#include "base/data/ConstData.h"
#include "gamedata/game/CollectionsDataMgr.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "platform/DeviceInfo.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

// The launch's seams are listed at start-up even before anything asks for them.
const SeamOwner kLaunchSeams{[] { LaunchServices::Instance(); }};

// Owner of the manager's delayed steps.
const char kManagerTasks = 0;

constexpr const char* kGamePanel = "GameUIPanel";
constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
constexpr const char* kFinishPanel = "FinishUIPanel";
constexpr const char* kDoubleBtnAlertPanel = "DoubleBtnAlertUIPanel";
constexpr const char* kSelectDifficultyPanel = "SelectDifficultyUIPanel";
constexpr const char* kUnLockCollectionsPanel = "UnLockCollectionsUIPanel";
constexpr const char* kRemoveLaunchPanel = "RemoveLaunchPanel";
// The restart question: title, text, confirm and cancel.
constexpr int kRestartTitleKey = 147;
constexpr int kRestartTextKey = 148;
constexpr int kRestartConfirmKey = 107;
constexpr int kRestartCancelKey = 103;
// Frames between the home panel and the launch screen's removal.
constexpr int kHomeSettleFrames = 20;
// Both delays count from the callback that removes the launch screen, so the banner comes about
// 0.2 s before the entrance guide.
constexpr float kBannerDelay = 0.5f;
constexpr float kEntranceGuideDelay = 0.717f;
// The flags record is saved this long after the prompt's day is stored.
constexpr float kSaveDelay = 1.0f;
constexpr const char* kRoundGamePanel = "GameForRoundUIPanel";

std::string Decimal(std::int64_t v) { return std::to_string(v); }

// The id whose big picture the level shows (the run-time record's test level stands in for all).
int PictureIdOf(const LevelGameData& level) {
    // A negative test id means no override, while 0 is a usable id. With TestLevelId 12, level 40
    // shows picture 12; with -1 it shows picture 40.
    const int testId = GameDataManager::Instance().KeepGameData.TestLevelId;
    return testId >= 0 ? testId : level.ID;
}

void ShowNetworkTipAtCentre() {
    GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
}

}  // namespace

// Values outside 0 to 255 stick to the nearer end: -5 gives 0 and 300 gives 255.
int GameManager::ClampToByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Adds the distance to the next multiple of four, which is the low two bits of the negated number.
// 5 gives 5 + 3 = 8 and -5 gives -5 + 1 = -4. A number that is already a multiple comes back
// unchanged, so 8 stays 8 despite the name.
int GameManager::GetLeastMultipleGreaterThan(int number) { return number + ((-number) & 3); }

const std::array<int, 4>& GameManager::PieceDirections() {
    static const std::array<int, 4> directions{0, 90, 180, 270};
    return directions;
}

// ---- Start-up and the root's steps --------------------------------------------------------------

void GameManager::Init(engine::Behaviour* behaviour) { _bindGameObject = behaviour; }

void GameManager::OnEnable() {
    // The flag keeps a repeated call from registering the two handlers twice; OnDisable has to
    // unregister the same pairs that are registered here.
    if (_handlersOn) return;
    _handlersOn = true;
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::WaitEnterGame, this, &GameManager::OnWaitEnterGame);
    events.RegisterEvent(EventName::TextureLoadSuccess, this, &GameManager::OnTextureLoadSuccessEvent);
}

void GameManager::OnDisable() {
    // Does nothing when the handlers are off, so ResetForTests can call it in either state.
    if (!_handlersOn) return;
    _handlersOn = false;
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::WaitEnterGame, this, &GameManager::OnWaitEnterGame);
    events.UnRegisterEvent(EventName::TextureLoadSuccess, this, &GameManager::OnTextureLoadSuccessEvent);
}

// Counts the animation lock down. IsPlayAnim is cleared just in the frame where the time runs out:
// with 0.25 s left and frames of 0.1 s, that is the third one. Later frames leave at the first
// test and don't touch the level.
void GameManager::Update(float deltaTime) {
    if (_lockAnimLeftTime <= 0) return;
    _lockAnimLeftTime -= deltaTime;
    if (_lockAnimLeftTime <= 0)
        if (LevelGameData* level = CurrentLevelGameData()) level->IsPlayAnim = false;
}

void GameManager::PlayAnim(float time) {
    // Overlapping animations share one lock that lasts as long as the longest, not their sum. With
    // 0.5 s left, a new one of 0.2 s changes nothing, while one of 0.8 s extends the lock to 0.8
    // s.
    if (time > _lockAnimLeftTime) _lockAnimLeftTime = time;
    if (LevelGameData* level = CurrentLevelGameData()) level->IsPlayAnim = true;
}

engine::RoutineHandle GameManager::StartOnBound(engine::Routine routine) {
    // Without a bound behaviour there is nothing to run the routine on: the call logs an error and
    // returns an empty handle, and the caller goes on.
    if (!_bindGameObject) {
        LogUtility::LogError("GameManager: a routine was started before Init bound a behaviour");
        return {};
    }
    return _bindGameObject->StartCoroutine(std::move(routine));
}

// ---- Start-up routing ----------------------------------------------------------------------------

void GameManager::StartLogic() {
    GameDataManager& data = GameDataManager::Instance();
    // Missing user data takes the existing player's way, so the starting items are handed out only
    // when a record says the player is new.
    if (data.UserData && data.UserData->NewPlayer)
        StartOnBound(HandleNewPlayer());
    else
        StartOnBound(HandleExistingPlayer());
    // The update prompt, once a day; versions compare by their numbers (1.9.0 is older than 1.10.0).
    const KeepGameData& keep = data.KeepGameData;
    // Without a config or a flags record there is no prompt: the first holds the version to
    // compare with, the second the day of the last prompt.
    if (keep.ConfigData && keep.ConfigData->Android.IsAppOutOfDate(FileConfig::AppVersion()) && data.FragmentData) {
        const std::int64_t today = TimeUtility::GetTargetStartTimeStamp(NetTime::Instance().Now());
        // Tested for a different day, not a later one, so a clock that has moved back brings the
        // prompt up again too.
        if (today != data.FragmentData->LastShowVersionUpdateTime) {
            data.FragmentData->LastShowVersionUpdateTime = today;
            // The address of kManagerTasks, not its value, marks the task as this manager's;
            // ResetForTests cancels by the same address.
            DelayTaskManager::Instance().DelayToDo(
                kSaveDelay, [] { GameDataManager::Instance().SaveFragmentData(); }, &kManagerTasks);
            PopQueueManager::Instance().AddPopType(PopType::VersionCheck);
        }
    }
    // Queued at each start, whether or not the update prompt was, and after it when both are.
    PopQueueManager::Instance().AddPopType(PopType::CompAllLevelNewContent);
}

namespace {

// Opens the home panel and waits until it exists: tested at once, then every 0.1 s.
engine::Routine OpenHome() {
    // ShowPanelAsync can return before the panel exists, which is why the panel is looked up
    // repeatedly instead of being used at once.
    UIManager& ui = UIManager::Instance();
    ui.ShowPanelAsync(LevelSession::kHomePanel);
    while (!ui.FindPanel(LevelSession::kHomePanel)) co_await engine::Wait::Seconds(0.1f);
    co_await engine::Wait::NextFrame();
}

void ShowBannerLater() {
    DelayTaskManager::Instance().DelayToDo(
        kBannerDelay, [] { AppServices::Instance().ads().SetBannerShow(true); }, &kManagerTasks);
}

}  // namespace

// Opens home, hands out the starting items, then leaves the rest to delayed tasks: 20 frames until
// the launch screen goes, and 0.717 s more until the entrance guide is queued. The coroutine
// itself ends as soon as the first of them is scheduled.
engine::Routine GameManager::HandleNewPlayer() {
    co_await OpenHome();
    GameDataManager& data = GameDataManager::Instance();
    if (data.UserData) {
        // Cleared before the save below, so that the stored record no longer says new and the next
        // start doesn't give the items again.
        data.UserData->NewPlayer = false;
        for (const auto& [item, count] : ConstData::ItemBaseCountMap)
            data.UserData->UpdateItemCount(item, count, true, false, 0);
        data.SaveUserData(false);
    }
    data.KeepGameData.CanCheckOtherPopPanel = true;
    // Covers the screen from here until the entrance guide is queued, so that taps don't reach the
    // home panel while it settles. The innermost delayed step takes the cover away again.
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
    DelayTaskManager::Instance().DelayFrameToDo(
        kHomeSettleFrames,
        [] {
            EventManager& events = EventManager::Instance();
            events.PostNameEvent(kRemoveLaunchPanel);
            events.PostNameEvent(QVObserver::HelpGame_ModuleChange);
            ShowBannerLater();
            DelayTaskManager::Instance().DelayToDo(
                kEntranceGuideDelay,
                [] {
                    UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
                    PopQueueManager::Instance().AddPopType(PopType::HelpEntranceGuide);
                },
                &kManagerTasks);
        },
        &kManagerTasks);
}

// Either enters the next main-path level directly, or opens home and, once it has settled, queues
// the guides the player still needs. While home settles, CanCheckOtherPopPanel is down; both
// branches of the delayed step raise it again.
engine::Routine GameManager::HandleExistingPlayer() {
    GameDataManager& data = GameDataManager::Instance();
    data.KeepGameData.CanCheckOtherPopPanel = true;
    if (data.FragmentData) data.FragmentData->SetCanGuideSyncData(true);
    // Read once before the waits and captured by the delayed step, so both decisions below rest on
    // the same answer.
    const bool guideOver = GameTools::CheckNewPlayerGuideOver();
    ILaunchMainPath& path = LaunchServices::Instance().mainPath();
    // The shortcut needs a finished guide, a path index of 0 and a next level that can be entered.
    // Home is then never opened here, and the launch screen is removed after the level entry has
    // been asked for.
    if (guideOver && GameDataServices::Instance().mainLevelPath().GetCurrentCanPlayIndex() == 0 &&
        path.CheckCanEnterNextLevel()) {
        path.EnterNextLevel();
        EventManager::Instance().PostNameEvent(kRemoveLaunchPanel);
        co_return;
    }
    if (!guideOver) data.SetHaveShowEntranceGuide(false);
    co_await OpenHome();
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
    // Has to be undone by the delayed step; a branch added there without raising the flag would
    // leave it down.
    data.KeepGameData.CanCheckOtherPopPanel = false;
    DelayTaskManager::Instance().DelayFrameToDo(
        kHomeSettleFrames,
        [guideOver] {
            EventManager& events = EventManager::Instance();
            events.PostNameEvent(kRemoveLaunchPanel);
            // The cover goes together with the launch screen here, whereas a new player's stays
            // until the entrance guide is queued.
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
            events.PostNameEvent(QVObserver::HelpGame_ModuleChange);
            GameDataManager& d = GameDataManager::Instance();
            // Both conditions are needed to skip the entrance guide. A player who finished the
            // guide but has no record of having seen the entrance guide goes to the other branch.
            if (guideOver && d.HaveShowEntranceGuide()) {
                d.KeepGameData.CanCheckOtherPopPanel = true;
                // The two guides are tested separately, so both can be queued in one start, the
                // head guide first.
                if (d.FragmentData && d.FragmentData->NeedShowNewHeadGuide)
                    PopQueueManager::Instance().AddPopType(PopType::NewHeadGuide);
                if (d.FragmentData && d.FragmentData->NeedShowNewGalleryGuide)
                    PopQueueManager::Instance().AddPopType(PopType::GalleryGuide);
            } else {
                DelayTaskManager::Instance().DelayToDo(
                    kEntranceGuideDelay,
                    [] {
                        GameDataManager& g = GameDataManager::Instance();
                        g.SetHaveShowEntranceGuide(false);
                        PopQueueManager::Instance().AddPopType(PopType::HelpEntranceGuide);
                        // Raised after the entrance guide is in the queue, so the guide is already
                        // waiting when the flag goes up.
                        g.KeepGameData.CanCheckOtherPopPanel = true;
                    },
                    &kManagerTasks);
            }
            ShowBannerLater();
        },
        &kManagerTasks);
}

// ---- Click routing -------------------------------------------------------------------------------

namespace {

// Whether a main-path descriptor counts as finished: no current path level, another one, or the
// current one without its board file.
bool MainPathFinished(const LevelInfoBaseData& info) {
    if (info.LevelType != int(LevelType::Activity)) return false;
    const IMainLevelPath& path = GameDataServices::Instance().mainLevelPath();
    // Any level other than the current one counts as finished, later ones included. With level 31
    // current, a tap on 30 gives true; a tap on 31 gives false while its board file exists and
    // true without it.
    const LevelInfoBaseData* current = path.GetLevelInfo(path.GetCurrentCanPlayIndex());
    if (!current || current->ID != info.ID) return true;
    return !GameDataManager::Instance().CheckHaveLevelSaveData(info.ID);
}

void Invoke(const std::function<void()>& callback) {
    // Calling an empty std::function throws, and the restart path passes an empty callback on
    // purpose.
    if (callback) callback();
}

}  // namespace

// The first matching case decides, in this order: a board in progress, a finished level, a
// main-path level, a picture that can't be fetched offline, a completed level to be restarted, and
// last a fresh start. The callback runs when a panel opens; it is not called when a saved board is
// resumed, a main-path level is entered or the network tip is shown.
void GameManager::ClickLevel(const LevelInfoBaseData& levelInfoBaseData, bool showWelcomeBack, bool ignoreComplete,
                             std::function<void()> callback) {
    (void)showWelcomeBack;  // no caller's choice changes anything
    GameDataManager& data = GameDataManager::Instance();
    // Copied because the callbacks below may run after this call has returned, when the caller's
    // reference may no longer be valid.
    const LevelInfoBaseData info = levelInfoBaseData;
    UIManager& ui = UIManager::Instance();

    // Tested before completion, so a level that has both a board in progress and a completed mark
    // is resumed.
    if (data.CheckLevelInProgress(info.ID)) {
        data.LoadLevelSaveData(info.ID, [info, callback](std::unique_ptr<LevelGameSaveData> save) {
            GameDataManager& d = GameDataManager::Instance();
            if (save) {
                // Difficulty, rotation and game mode come from the saved board, so the level goes
                // on as it was started.
                LevelSession::Instance().WaitEnterGame(info.ID, LevelType(info.LevelType),
                                         LevelDifficultyType(save->LevelDifficultyType), save->Rotate,
                                         GameMode(save->GameMode), true, ActivityLevelType::Normal);
                return;
            }
            // The board file is gone or unreadable (its backup too): the level leaves the list
            // and the difficulty choice opens at once, as a second tap would open it.
            LogUtility::LogWarning("The board of level " + Decimal(info.ID) +
                                   " could not be read; the level starts again");
            d.RemoveUnlockAndInProgressLevel(info.ID, true);
            GameManager::Instance().StartNewLevel(info, callback);
        });
        return;
    }
    const bool completed = data.CheckLevelIsComplete(info.ID);
    // A completed level with ignoreComplete set passes this test, unless the main path calls it
    // finished, and reaches the restart question further down.
    if ((completed && !ignoreComplete) || MainPathFinished(info)) {
        ui.ShowPanelAsync(kFinishPanel, {}, true, {}, {}, [info, callback](UIPanel*) {
            Invoke(callback);
            // Fired from the panel's callback, because the panel opens asynchronously and an event
            // sent right after the request could come before it.
            EventManager::Instance().FireValueEvent(EventName::FinishLevelInfo, FinishLevelData{info, 0, 0});
        });
        return;
    }
    if (info.LevelType == int(LevelType::Activity)) {
        // Reached only by the current main-path level that has a board file but isn't listed as in
        // progress. The path service does the entering, and a refusal leaves the tap without
        // effect.
        ILaunchMainPath& path = LaunchServices::Instance().mainPath();
        if (path.CheckCanEnterNextLevel()) path.EnterNextLevel();
        return;
    }
    // A small picture that is already on the device lets the level go on offline; reachability is
    // asked only when the picture is missing.
    if (!GameTools::LevelLittleImageExisted(info.ID) &&
        platform::Device::Current().InternetReachability() == platform::NetworkReachability::NotReachable) {
        ShowNetworkTipAtCentre();
        return;
    }
    if (completed && ignoreComplete) {
        ui.ShowPanelAsync(kDoubleBtnAlertPanel, {}, true, {}, {}, [info, callback](UIPanel* panel) {
            Invoke(callback);
            // The callback copes with a missing panel and with a panel that lacks the alert
            // component: the question then simply isn't filled in.
            auto* alert = panel ? panel->gameObject()->GetComponent<DoubleBtnAlertUIPanel>() : nullptr;
            if (!alert) return;
            const LocalizationManager& texts = LocalizationManager::Instance();
            alert->SetInfo(texts.GetLocalizationString(kRestartTitleKey), texts.GetLocalizationString(kRestartTextKey),
                           texts.GetLocalizationString(kRestartConfirmKey), texts.GetLocalizationString(kRestartCancelKey),
                              [info] {
                                  UIManager::Instance().RemovePanel(kDoubleBtnAlertPanel);
                                  GameDataManager& d = GameDataManager::Instance();
                                  // The board file, the unlocked and in-progress entry and the
                                  // completed mark all go before the new start; a completed mark
                                  // left behind would make the next tap count as a finished level
                                  // again.
                                  d.RemoveLevelSaveDataFile(info.ID);
                                  d.RemoveUnlockAndInProgressLevel(info.ID, true);
                                  d.RemoveCompleteLevelList(info.ID, true);
                                  // The caller's callback already ran when the alert opened, so an
                                  // empty one is passed to keep it from running twice.
                                  GameManager::Instance().StartNewLevel(info, {});
                              },
                              [] { UIManager::Instance().RemovePanel(kDoubleBtnAlertPanel); });
        });
        return;
    }
    StartNewLevel(info, std::move(callback));
}

// Opens the difficulty choice for an unlocked or free level. A charged level is not put on the
// unlocked list here; one from the collections gets the unlock panel instead.
void GameManager::StartNewLevel(const LevelInfoBaseData& levelInfoBaseData, std::function<void()> callback) {
    GameDataManager& data = GameDataManager::Instance();
    const LevelInfoBaseData info = levelInfoBaseData;
    UIManager& ui = UIManager::Instance();
    // Captures by reference, which holds because it is called only inside this function. The panel
    // callback within it runs later and therefore copies the level and the callback.
    auto openDifficulty = [&] {
        ui.ShowPanelAsync(kSelectDifficultyPanel, {}, true, {}, {}, [info, callback](UIPanel*) {
            Invoke(callback);
            EventManager::Instance().FireObjectEvent(EventName::SelectLevelId, info);
        });
    };
    // Comes before the charge test, so a charged level that is already unlocked goes straight to
    // the difficulty choice.
    if (data.CheckUnLock(info.ID)) {
        openDifficulty();
        return;
    }
    if (info.Charge == 1) {
        if (info.LevelType == int(LevelType::Collections))
            ui.ShowPanelAsync(kUnLockCollectionsPanel, {}, true, {}, {}, [info](UIPanel*) {
                // The catalogue's record, with its group and title; a level it does not hold keeps
                // what the caller knew (its group then is none, and nothing can be bought).
                LevelInfoCollectionsData collection;
                const CollectionsDataMgr* catalogue = GameDataManager::Instance().collectionsDataMgr();
                if (const LevelInfoCollectionsData* known = catalogue ? catalogue->GetLevelData(info.ID) : nullptr)
                    collection = *known;
                else
                    static_cast<LevelInfoBaseData&>(collection) = info;
                EventManager::Instance().FireObjectEvent(EventName::UnlockCollectionSingleLevelInfo,
                                                         UnlockCollectionData{collection, false});
            });
        return;
    }
    // Recorded before the panel opens, so the level counts as unlocked even if the player closes
    // the panel without choosing.
    data.AddUnlockLevelToList(info.ID);
    openDifficulty();
}

// ---- Build choice --------------------------------------------------------------------------------

void GameManager::OnWaitEnterGame(bool needShowAd) {
    // A second event while the flag is up is dropped, so one entry doesn't start two builders on
    // the same level.
    if (WaitEnterGame) return;
    WaitEnterGame = true;
    // A failure of the previous entry would otherwise stop this one, because the later steps test
    // the flag.
    _entryFailed = false;
    if (AppConst::LogOpen) GameTools::PrintMemory("OnWaitEnterGame");
    StartOnBound(ChooseBuildAfterReport(needShowAd));
}

// Measures memory, reports the coming entry, then chooses and starts the builder. The report goes
// out even when there was no level to begin with, with 0 as its id; that case fails right after
// it.
engine::Routine GameManager::ChooseBuildAfterReport(bool needShowAd) {
    LevelGameData* level = CurrentLevelGameData();
    // The handle is taken before the wait. The plain pointer may be used afterwards only because
    // the handle is tested first.
    const LevelHandle handle = level ? level->Handle() : LevelHandle();
    const platform::IDeviceInfo& device = platform::Device::Current();
    const int systemMemory = device.SystemMemorySize(), graphicsMemory = device.GraphicsMemorySize();
    const std::int64_t allocated = GameTools::GetTotALAllocMemory();
    // Read on a worker while the loading screen's frames go on (within this call in the tests'
    // lock step); the report still comes before anything the build reports.
    std::int64_t pss = GameTools::kProcessPssFallback;
    co_await GameTools::GetProcessPssMBOffMain(pss);
    // The level went meanwhile (the loading screen left): no entry to report or build.
    if (level && !handle) co_return;
    GameTools::PreSendEvent([&](EventParameters& parameters, StringBuilder&) {
        parameters["LevelId"] = Decimal(level ? level->ID : 0);
        parameters["TotalMemroy"] = Decimal(systemMemory);
        parameters["GPUMemroy"] = Decimal(graphicsMemory);
        parameters["TotalAllockMemory"] = Decimal(allocated);
        parameters["ProcessPssMB"] = Decimal(pss);
        GameTools::LogNameValueEvent("willEnterLevel", parameters, false);
    });
    if (!level || !level->LevelGameSaveData) {
        FailEnter("the loading screen reported a level without a model or a board record", false);
        co_return;
    }
    // Started before the builder, so the screen's assets load while the board is being built.
    StartScreenPrefetch();
    const BuildChoice choice =
        ChooseBuild(*level, GameDataManager::Instance().KeepGameData.UseUnitPieceTemplate, systemMemory);
    // The stored count is overwritten only when the choice asks for it; otherwise the record keeps
    // its own.
    if (choice.setMaxCombo) level->LevelGameSaveData->MaxComboCount = choice.maxComboCount;
    StartBuild(choice.route, needShowAd);
}

// Starts one coroutine for each route and returns without waiting for it. There is no default
// label, so a compiler that checks enum switches can point out a new route that has no case.
void GameManager::StartBuild(BuildRoute route, bool needShowAd) {
    switch (route) {
        case BuildRoute::None: {
            // No builder for this tile shape: the loading screen goes home instead of waiting.
            const LevelGameData* level = CurrentLevelGameData();
            // The -1 is only for the log text and stands for a missing level or board record.
            const int shape = level && level->LevelGameSaveData ? level->LevelGameSaveData->TukuaiLevelType : -1;
            FailEnter("no tile routine builds TukuaiLevelType " + Decimal(shape), false);
            return;
        }
        case BuildRoute::SquareTukuai:
            StartOnBound(EnterSquareTukuaiGame(needShowAd));
            return;
        case BuildRoute::RectangleTukuai:
            StartOnBound(EnterRectangleTukuaiGame(needShowAd));
            return;
        case BuildRoute::EquilateralTrangleTukuai:
            StartOnBound(EnterEquilateralTrangleTukuaiGame(needShowAd));
            return;
        case BuildRoute::Ring:
            StartOnBound(EnterRingGame(needShowAd));
            return;
        case BuildRoute::Round:
            StartOnBound(EnterGameForRound(needShowAd));
            return;
        case BuildRoute::UnitTemplate:
            StartOnBound(EnterGameUseUnitTemplate(needShowAd));
            return;
        case BuildRoute::NormalQuickly:
            StartOnBound(EnterGameForNormalQuickly(needShowAd));
            return;
        case BuildRoute::Normal:
            StartOnBound(EnterGame(needShowAd));
            return;
    }
}

// ---- Big picture arrival -------------------------------------------------------------------------

void GameManager::OnTextureLoadSuccessEvent(const EventObject& data) {
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // such an event is ignored.
    if (const auto* path = std::any_cast<std::string>(&data)) OnTextureLoadSuccess(*path);
}

// The other half of WaitForGameTexture, which stores the awaited id and polls it. Setting the id
// to -1 here is the sign that the picture has arrived; when PreEnterGame fails the id stays, and
// the wait goes on.
void GameManager::OnTextureLoadSuccess(const std::string& path) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || level->WaitLoadBigTextureId < 0) return;
    // The event can come for other pictures as well, so the path has to be the awaited one: with
    // id 12 awaited, the arrival of picture 13 changes nothing.
    if (path != FileConfig::GetLevelImagePersistentPath(level->WaitLoadBigTextureId, false)) return;
    if (AppConst::LogOpen) LogUtility::Log("大图加载结束：{0}", level->WaitLoadBigTextureId);
    if (level->PreEnterGame()) {
        if (AppConst::LogOpen) LogUtility::Log("成功");
        level->WaitLoadBigTextureId = -1;
    }
}

// ---- What the builders share -------------------------------------------------------------------

engine::Routine GameManager::WaitForGameTexture(LevelGameData& level, bool everyTenth, bool& arrived) {
    // Set first, so that the early exits below leave a definite answer.
    arrived = false;
    const LevelHandle handle = level.Handle();
    if (level.PreEnterGame()) {
        arrived = true;
        co_return;
    }
    const int pictureId = PictureIdOf(level);
    const std::string path = FileConfig::GetLevelImagePersistentPath(pictureId, false);
    // Stored before the first wait; the event handler ignores arrivals while the id is negative.
    level.WaitLoadBigTextureId = pictureId;
    const double start = engine::Time::timeAsDouble();
    while (true) {
        if (everyTenth)
            co_await engine::Wait::Seconds(0.1f);
        else
            co_await engine::Wait::NextFrame();
        if (!handle) co_return;  // the level went meanwhile
        // The id alone isn't enough, since a negative value says only that nobody waits; the
        // texture must be there too.
        if (handle->WaitLoadBigTextureId < 0 && handle->GameTexture) {
            arrived = true;
            co_return;
        }
        // The limit is in game time, which runs ahead of the worker's decode when frames come
        // back to back: a picture still being read or decoded is waited for past it, and one whose
        // decode has just ended (its event not delivered yet) is taken.
        if (engine::Time::timeAsDouble() - start >= kGameTextureWaitLimit &&
            !TextureLoadManager::Instance().IsAlreadyInQueue(path)) {
            if (handle->PreEnterGame()) {
                handle->WaitLoadBigTextureId = -1;
                arrived = true;
                co_return;
            }
            break;
        }
    }
    // Withdraws the request, so that a late event no longer matches. The handle was tested after
    // the last wait, so the level is still there.
    handle->WaitLoadBigTextureId = -1;
    // A picture file that is there but never reaches memory is damaged: it goes, so the next entry
    // downloads it again.
    std::error_code error;
    // The error_code forms don't throw, and a failed check counts as no file. A picture that was
    // never downloaded therefore leaves nothing to delete and no warning.
    if (std::filesystem::exists(path, error)) {
        std::filesystem::remove(path, error);
        LogUtility::LogWarning("The picture " + path + " did not load within " +
                               Decimal(std::int64_t(kGameTextureWaitLimit)) + " s and was deleted");
    }
}

namespace {
std::vector<std::pair<std::string, engine::AssetType>>& PrefetchList() {
    // Built on first use, so entries can be added during static initialisation whatever the order
    // of the source files.
    static std::vector<std::pair<std::string, engine::AssetType>> list;
    return list;
}
}  // namespace

void GameManager::AddScreenPrefetch(std::string key, engine::AssetType type) {
    auto& list = PrefetchList();
    // Key and type together make an entry: the same key with another type is added as a second
    // one, an exact repeat is ignored.
    for (const auto& [k, t] : list)
        if (k == key && t == type) return;
    list.emplace_back(std::move(key), type);
}

const std::vector<std::pair<std::string, engine::AssetType>>& GameManager::ScreenPrefetches() {
    return PrefetchList();
}

void GameManager::StartScreenPrefetch() {
    // Lets go of loads left from an earlier entry, so that handles don't pile up in the list.
    EndScreenPrefetch();
    engine::AssetStore& store = engine::AssetStore::Instance();
    for (const auto& [key, type] : PrefetchList()) prefetched_.push_back(store.LoadAsync(key, type));
}

void GameManager::EndScreenPrefetch() {
    // A load still under way is let go too: whoever else waits for it still gets it.
    for (auto& handle : prefetched_)
        if (handle.IsValid()) handle.Release();
    // An empty list makes a second call harmless, which matters because a failed entry comes
    // through here in FailEnter and again in LeaveToHome.
    prefetched_.clear();
}

void GameManager::EndScreenPrefetchNextFrame() {
    // Some of the screen's widgets take their pictures in the frames right after it opened (the
    // combo show its glows): the loads are let go a frame later, once those hold their own.
    auto held = std::make_shared<std::vector<engine::AssetHandle<engine::Asset>>>(std::move(prefetched_));
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. A prefetch
    // started before the next frame then fills a fresh list, which the delayed release doesn't
    // touch.
    prefetched_.clear();
    DelayTaskManager::Instance().DoNextFrame([held] {
        for (auto& handle : *held)
            if (handle.IsValid()) handle.Release();
    });
}

// Gives up the current entry: releases the prefetch, raises the flag that stops the later steps,
// logs the reason and schedules the way home. The network tip is shown only when the picture is to
// blame.
void GameManager::FailEnter(std::string_view why, bool pictureAtFault) {
    EndScreenPrefetch();
    _entryFailed = true;
    LevelGameData* level = CurrentLevelGameData();
    LogUtility::LogError("The level " + Decimal(level ? level->ID : 0) + " cannot be entered: " + std::string(why));
    if (pictureAtFault) ShowNetworkTipAtCentre();
    // One way home for the failures of one entry (a builder and its panel may both give up).
    if (_failReturnPending) return;
    _failReturnPending = true;
    // The way home of the loading screens, one second after the tip.
    DelayTaskManager::Instance().DelayToDo(
        kFailReturnDelay,
        [] {
            GameManager::Instance()._failReturnPending = false;
            GameManager::LeaveToHome();
        },
        &kManagerTasks);
}

// The session is cleared and the loading panels are removed in ExitGame's callback, not before it,
// so they last until the exit reports back. Both panels are named because either kind of entry may
// have brought the player here.
void GameManager::LeaveToHome() {
    Instance().EndScreenPrefetch();
    TextureLoadManager::Instance().ClearLockLoadLevelId();
    LevelSession::Instance().ExitGame([] {
        LevelSession::Instance().Clear();
        UIManager& ui = UIManager::Instance();
        ui.RemovePanel(LevelSession::kLoadingPanel, {}, true);
        ui.RemovePanel(LevelSession::kActivityLoadingPanel, {}, true);
    });
}

void GameManager::OpenGamePanel(bool needShowAd) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) {
        FailEnter("the in-level panel was asked for without a level", false);
        return;
    }
    const bool round = level->IsRound();
    // The panel opens asynchronously and the level may be gone by then, so the callback keeps a
    // handle instead of the pointer.
    const LevelHandle handle = level->Handle();
    UIManager::Instance().ShowPanelAsync(round ? kRoundGamePanel : kGamePanel, {}, true, {}, {},
                                         [handle, needShowAd](UIPanel*) {
                                             GameManager& manager = GameManager::Instance();
                                             // Comes before the failure test, so the loads are let
                                             // go on that path too.
                                             manager.EndScreenPrefetchNextFrame();
                                             // The panel could not show the board: it went home.
                                             if (!handle || manager._entryFailed) return;
                                             manager.StartEnter(needShowAd);
                                         });
}

// ---- Entry ---------------------------------------------------------------------------------------

void GameManager::StartEnter(bool needShowAd) { StartOnBound(StartEnterGame(needShowAd)); }

// Runs the last steps of an entry over several frames: free unused assets, wait a second, enter
// the level, report it, and announce that loading is over. Each wait may see the level go or the
// entry fail, so both are tested again before the level is touched.
engine::Routine GameManager::StartEnterGame(bool needShowAd) {
    {
        auto unload = engine::AssetStore::Instance().UnloadUnusedAssets();
        while (!unload.IsDone()) co_await engine::Wait::NextFrame();
    }
    // The garbage collection step has nothing to collect here.
    co_await engine::Wait::Seconds(1.0f);
    EventManager& events = EventManager::Instance();
    // Sent before the level is looked up, so listeners get it even when the entry stops at the
    // next test.
    events.FireValueEvent(EventName::CanEventEscCallback, true);
    LevelGameData* current = CurrentLevelGameData();
    if (!current || _entryFailed) co_return;
    const LevelHandle handle = current->Handle();
    co_await engine::Wait::NextFrame();
    if (!handle || _entryFailed) co_return;

    // Copied now, with UnKnow for a level without info, and used again at the end for the photo
    // flag.
    const int levelType = handle->LevelInfoBaseData ? handle->LevelInfoBaseData->LevelType : int(LevelType::UnKnow);
    GameTools::EnterGame(handle->ID, LevelType(levelType));
    co_await engine::Wait::NextFrame();
    if (!handle || _entryFailed) co_return;

    // Lowered before the event, so that listeners checking the auto hint find it off.
    handle->CanAutoHint = false;
    events.PostNameEvent(EventName::CheckAutoHint);
    if (GameDataServices::Instance().mainLevelPath().GetCurrentCanPlayIndex() == 0) {
        events.FireNameEvent(EventName::PieceBoxInAnim);
        co_await engine::Wait::NextFrame();
        if (!handle || _entryFailed) co_return;
    }
    // A board that already has play time starts recording at once; for a fresh one, with a total
    // of 0, the flag is left as it is.
    if (handle->LevelGameSaveData && handle->LevelGameSaveData->TotalTime > 0) handle->CanRecordTime = true;

    SendLevelOpen(*handle.get());
    co_await engine::Wait::NextFrame();
    if (!handle || _entryFailed) co_return;

    GameTools::UpdateLoadingProgress(8);
    // Comes after the open report; needShowAd has travelled unchanged from the WaitEnterGame event
    // to this one.
    events.FireValueEvent(EventName::LoadingOver, needShowAd);
    if (levelType == int(LevelType::MyPhoto)) GameDataManager::Instance().KeepGameData.EnterPhotoLevel = true;
}

// ---- Analytics -----------------------------------------------------------------------------------

void GameManager::SendLevelOpen(const LevelGameData& level) {
    // Sent for each level opened here; the calendar event below is an addition for one particular
    // daily level, not a replacement.
    GameTools::SendLevelEvent(level, "open");
    GameDataManager& data = GameDataManager::Instance();
    // A level without info gets -1 and so doesn't pass as a daily level.
    const int levelType = level.LevelInfoBaseData ? level.LevelInfoBaseData->LevelType : -1;
    if (level.ActivityLevelType != ActivityLevelType::Normal || levelType != int(LevelType::Daily)) return;
    if (!data.UserData || level.ID != data.UserData->ModifyDailyLevelId) return;
    // A fresh set of parameters is built for the calendar event, which goes out without type and
    // date.
    EventParameters parameters = GameTools::LevelEventParameters(level, {});
    parameters.erase("type");
    parameters.erase("date");
    GameTools::LogNameValueEvent("calendar_firstpuzzleopen", parameters, false);
}

// ---- Test support --------------------------------------------------------------------------------

void GameManager::ResetForTests() {
    OnDisable();
    // Drops the pending delayed steps, among them the return home scheduled by FailEnter.
    DelayTaskManager::Instance().CancelAll(&kManagerTasks);
    _bindGameObject = nullptr;
    _lockAnimLeftTime = 0;
    _entryFailed = false;
    // Reset by hand because the cancelled task would have done it; left up, it would keep the next
    // failure from scheduling a return.
    _failReturnPending = false;
    EndScreenPrefetch();
    WaitEnterGame = false;
    InBackground = false;
    // A level built next lays its tray out as the first level of a fresh process does.
    builders::ResetPicksForTests();
}

}  // namespace tessavel
