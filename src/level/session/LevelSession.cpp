/*
 * Carries the level in play from its entry to its end: the two entry calls check that the level
 * can open, raise a loading panel and hand over by event, Begin takes the built model, and the
 * exit calls bring up the home panel. Clear is the common teardown, reached from both entries,
 * from Begin when a level is still held, and from a forced exit. GameDataManager keeps only a bare
 * pointer to the model, so Begin sets the two together and Drop releases them together. Work that
 * must wait for a panel sits in that panel's callback, with its data captured by value.
 */
#include "level/session/LevelSession.h"

#include <utility>
#include <vector>

#include "base/const/AppConst.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "engine/core/Vector.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/AudioManager.h"
#include "gamedata/services/DeviceTools.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "platform/DeviceInfo.h"

namespace tessavel {

namespace {

constexpr const char* kLackOfMemoryTip = "Lack of memory";
constexpr const char* kGameAtlas = "SpriteAtlas/Game";
constexpr const char* kPoolsToClear[] = {LevelGameData::PiecePoolName, "PieceParticleStar",
                                         "PieceCompleteStar", "PieceParticleLight", "PieceClickParticle"};
// Panels the way home keeps open.
const std::vector<std::string> kPanelsKeptAtHome = {
    "HelpGameUIPanel",       "SelectDifficultyUIPanel",     "SettingsUIPanel",
    "MyPuzzleUIPanel",       "CompAllLevelGamePlayUIPanel", "DailyUIPanel",
    "CollectionsSubUIPanel",
};

// Owner of the session's delayed steps.
const char kSessionTasks = 0;

}  // namespace

// Defined here, where LevelGameData is complete: the header only declares it, and the unique_ptr
// member needs the full type to destroy the model.
LevelSession::LevelSession() = default;
LevelSession::~LevelSession() = default;

bool LevelSession::CanOpenLevel(int levelId) {
    const bool offline =
        platform::Device::Current().InternetReachability() == platform::NetworkReachability::NotReachable;
    // The disk is consulted only when offline; online, a missing picture does not refuse the
    // level.
    if (offline && !FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(levelId, false))) {
        GameTools::LogNameEvent("loading_start", false);
        GameTools::LogNameValueEvent("loading_failed", {{"count", "0"}}, false);
        GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
        return false;
    }
    if (GameTools::GetAvailMemory() < GameTools::kEnterGameMinMemoryMB) {
        GameDataServices::Instance().tips().ShowTextTip(kLackOfMemoryTip, TipShowTime::Middle);
        return false;
    }
    // Reached only when both checks have passed, so a refused entry leaves these three values as
    // they were.
    KeepGameData& keep = GameDataManager::Instance().KeepGameData;
    keep.DailyOverLevelData.reset();
    keep.CollectionOverLevelData.reset();
    keep.EnterPhotoLevel = false;
    return true;
}

void LevelSession::LeavePreviousLevel(const std::string& loadingPanel) {
    Clear();
    UIManager& ui = UIManager::Instance();
    ui.RemoveAllPsnelExcept(loadingPanel);
    GameDataManager::Instance().ReleaseHelpGameAllGameObject();
    // The address of kSessionTasks, not its value, marks the task as the session's.
    DelayTaskManager::Instance().DelayToDo(
        GameTools::kMemorySweepDelay, [] { GameTools::MemorySweep(); }, &kSessionTasks);
}

void LevelSession::WaitEnterGame(int levelId, LevelType levelType, LevelDifficultyType levelDifficultyType,
                                 bool rotate, GameMode gameMode, bool needShowAd,
                                 ActivityLevelType activityLevelType) {
    if (!CanOpenLevel(levelId)) return;
    StartCheckData data{levelId,    levelType,     levelDifficultyType, rotate,
                        needShowAd, int(gameMode), activityLevelType};
    UIManager::Instance().ShowPanelAsync(kLoadingPanel, [this, data] {
        LeavePreviousLevel(kLoadingPanel);
        UIManager& ui = UIManager::Instance();
        ui.RemovePanel("ActivityAwardUIPanel", {}, false);
        ui.RemovePanel("AdventureTripMapUIPanel", {}, false);
        // Fired last: LeavePreviousLevel has already dropped the old model, so whoever answers
        // finds no level in play.
        EventManager::Instance().FireValueEvent(EventName::StartCheck, data);
    });
}

void LevelSession::EnterActivityLevel(const LevelInfoActivityData& levelInfo) {
    if (!CanOpenLevel(levelInfo.ID)) return;
    // The capture copies levelInfo, because the caller's reference may be gone when the callback
    // runs.
    UIManager::Instance().ShowPanelAsync(kActivityLoadingPanel, [this, levelInfo] {
        LeavePreviousLevel(kActivityLoadingPanel);
        EventManager::Instance().FireValueEvent(EventName::StartActivityCheck, levelInfo);
    });
}

void LevelSession::Begin(std::unique_ptr<LevelGameData> model) {
    if (level_) Clear();
    level_ = std::move(model);
    GameDataManager::Instance().CurrLevelGameData = level_.get();
}

void LevelSession::Drop() {
    GameDataManager& data = GameDataManager::Instance();
    // Nulled before the model is freed, so the facade is not left with a dangling pointer; a
    // pointer to some other model stays untouched.
    if (data.CurrLevelGameData == level_.get()) data.CurrLevelGameData = nullptr;
    level_.reset();
}

void LevelSession::Clear() {
    GameDataManager& data = GameDataManager::Instance();
    // A level the facade no longer borrows was dropped with it (a reset facade): it goes quietly.
    if (level_ && data.CurrLevelGameData == level_.get()) {
        // A board save still in its countdown is written before the board goes.
        EventManager::Instance().FireNameEvent(GameTools::kLevelLeavingEvent);
        // The model is still held and still reachable through CurrLevelGameData here and during
        // the event above; Drop comes only afterwards.
        level_->ExitGame();
    }
    // From here on the steps run even when no level is held, so a call without one still empties
    // the pools and unloads the atlas.
    data.KeepGameData.ShowPreviewUnForceGuide = false;
    Drop();
    ObjectPoolManager& pools = ObjectPoolManager::Instance();
    for (const char* pool : kPoolsToClear) pools.ClearPool(pool);
    SpriteAtlasDataManager::Instance().UnLoadSpriteAtlas(kGameAtlas);
}

void LevelSession::ExitGame(std::function<void()> callback) {
    // Both frame delays below count from the home panel's callback, not from this call. The
    // caller's callback is moved from one lambda into the next, which is why the outer one is
    // mutable.
    UIManager::Instance().ShowPanelAsync(
        kHomePanel, {}, true, {}, {}, [callback = std::move(callback)](UIPanel*) mutable {
            AudioManager::Instance().ClearSound();
            DelayTaskManager& tasks = DelayTaskManager::Instance();
            tasks.DelayFrameToDo(
                GameTools::kBackToHomeFrames,
                [] { EventManager::Instance().FireNameEvent(EventName::BackToHome); }, &kSessionTasks);
            tasks.DelayFrameToDo(
                GameTools::kHomeSettleFrames,
                [callback = std::move(callback)] {
                    // The kept list names the home panel itself; without that entry this step
                    // would remove the screen just opened.
                    UIManager::Instance().RemoveAllPsnelExcept(kPanelsKeptAtHome);
                    EventManager::Instance().PostNameEvent(QVObserver::HelpGame_ModuleChange);
                    GameDataManager::Instance().KeepGameData.CanCheckOtherPopPanel = true;
                    // The default argument is an empty std::function, and calling an empty one
                    // throws.
                    if (callback) callback();
                    DelayTaskManager::Instance().DelayToDo(
                        GameTools::kBannerDelay, [] { AppServices::Instance().ads().SetBannerShow(true); },
                        &kSessionTasks);
                },
                &kSessionTasks);
        });
}

void LevelSession::ForceExitGame(bool canSaveData, std::function<void()> callback) {
    if (canSaveData) GameTools::GameOverSaveData(false);
    ExitGame([this, callback = std::move(callback)] {
        // Waits for ExitGame's settling step, so Level() still returns the old model until then;
        // the caller's callback runs after the teardown.
        Clear();
        if (callback) callback();
    });
}

void LevelSession::ShowFirstLevelGuide(const FirstLevelGuidePositions& positions) {
    UIManager::Instance().ShowPanelAsync(kFirstLevelGuidePanel, {}, true, {}, {}, [positions](UIPanel*) {
        EventManager::Instance().FireValueEvent(EventName::FirstLevelHandGuidePosition, positions);
    });
}

void LevelSession::ResetForTests() {
    Drop();
}

}  // namespace tessavel
