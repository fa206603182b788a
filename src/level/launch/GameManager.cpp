#include "level/launch/GameManager.h"

#include <any>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "app/const/AppConst.h"
#include "app/seams/AppServices.h"
#include "app/seams/GameToolsEvents.h"
#include "app/services/DeviceTools.h"
#include "app/services/NetTime.h"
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
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/launch/LaunchServices.h"
#include "level/launch/LaunchTables.h"
#include "persistence/FileConfig.h"
#include "persistence/game/GameDataManager.h"
#include "persistence/game/GameDataServices.h"
#include "platform/DeviceInfo.h"

namespace tessavel {

namespace {

// The launch's seams are listed at start-up even before anything asks for them.
const SeamOwner kLaunchSeams{[] { LaunchServices::Instance(); }};

// Owner of the manager's delayed steps.
const char kManagerTasks = 0;

constexpr const char* kGamePanel = "GameUIPanel";
constexpr const char* kRoundGamePanel = "GameForRoundUIPanel";

std::string Decimal(std::int64_t v) { return std::to_string(v); }

// The id whose big picture the level shows (the run-time record's test level stands in for all).
int PictureIdOf(const LevelGameData& level) {
    const int testId = GameDataManager::Instance().KeepGameData.TestLevelId;
    return testId >= 0 ? testId : level.ID;
}

// A date as "yyyyMMdd".
std::string DateDigits(const DateTime& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.Year(), date.Month(), date.Day());
    return text;
}

void ShowNetworkTipAtCentre() {
    const engine::Vector2 centre = AppConst::ScreenCenter();
    GameDataServices::Instance().tips().ShowNetworkTip(centre.x, centre.y);
}

}  // namespace

int GameManager::ClampToByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

int GameManager::GetLeastMultipleGreaterThan(int number) { return number + ((-number) & 3); }

const std::array<int, 4>& GameManager::PieceDirections() {
    static const std::array<int, 4> directions{0, 90, 180, 270};
    return directions;
}

// ---- Start-up and the root's steps --------------------------------------------------------------

void GameManager::Init(engine::Behaviour* behaviour) { _bindGameObject = behaviour; }

void GameManager::OnEnable() {
    if (_handlersOn) return;
    _handlersOn = true;
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::WaitEnterGame, this, &GameManager::OnWaitEnterGame);
    events.RegisterEvent(EventName::TextureLoadSuccess, this, &GameManager::OnTextureLoadSuccessEvent);
}

void GameManager::OnDisable() {
    if (!_handlersOn) return;
    _handlersOn = false;
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::WaitEnterGame, this, &GameManager::OnWaitEnterGame);
    events.UnRegisterEvent(EventName::TextureLoadSuccess, this, &GameManager::OnTextureLoadSuccessEvent);
}

void GameManager::Update(float deltaTime) {
    if (_lockAnimLeftTime <= 0) return;
    _lockAnimLeftTime -= deltaTime;
    if (_lockAnimLeftTime <= 0)
        if (LevelGameData* level = CurrentLevelGameData()) level->IsPlayAnim = false;
}

void GameManager::PlayAnim(float time) {
    if (time > _lockAnimLeftTime) _lockAnimLeftTime = time;
    if (LevelGameData* level = CurrentLevelGameData()) level->IsPlayAnim = true;
}

engine::RoutineHandle GameManager::StartOnBound(engine::Routine routine) {
    if (!_bindGameObject) {
        LogUtility::LogError("GameManager: a routine was started before Init bound a behaviour");
        return {};
    }
    return _bindGameObject->StartCoroutine(std::move(routine));
}

// ---- Build choice --------------------------------------------------------------------------------

void GameManager::OnWaitEnterGame(bool needShowAd) {
    if (WaitEnterGame) return;
    WaitEnterGame = true;
    _entryFailed = false;
    if (AppConst::LogOpen) GameTools::PrintMemory("OnWaitEnterGame");

    LevelGameData* level = CurrentLevelGameData();
    const platform::IDeviceInfo& device = platform::Device::Current();
    GameTools::PreSendEvent([&](EventParameters& parameters, StringBuilder&) {
        parameters["LevelId"] = Decimal(level ? level->ID : 0);
        parameters["TotalMemroy"] = Decimal(device.SystemMemorySize());
        parameters["GPUMemroy"] = Decimal(device.GraphicsMemorySize());
        parameters["TotalAllockMemory"] = Decimal(GameTools::GetTotALAllocMemory());
        parameters["ProcessPssMB"] = Decimal(GameTools::GetProcessPssMB());
        GameTools::LogNameValueEvent("willEnterLevel", parameters, false);
    });
    if (!level || !level->LevelGameSaveData) {
        FailEnter("the loading screen reported a level without a model or a board record", false);
        return;
    }
    const BuildChoice choice =
        ChooseBuild(*level, GameDataManager::Instance().KeepGameData.UseUnitPieceTemplate, device.SystemMemorySize());
    if (choice.setMaxCombo) level->LevelGameSaveData->MaxComboCount = choice.maxComboCount;
    if (choice.route == BuildRoute::None) {
        FailEnter("a tile level of type " + Decimal(level->LevelGameSaveData->TukuaiLevelType) +
                      " has no board builder",
                  false);
        return;
    }
    StartBuild(choice.route, needShowAd);
}

void GameManager::StartBuild(BuildRoute route, bool needShowAd) {
    (void)needShowAd;
    // The builders come with their own files; until they are part of this target a level cannot
    // be built here.
    FailEnter(std::string("the board builder ") + BuildRouteName(route) + " is not part of this build", false);
}

// ---- Big picture arrival -------------------------------------------------------------------------

void GameManager::OnTextureLoadSuccessEvent(const EventObject& data) {
    if (const auto* path = std::any_cast<std::string>(&data)) OnTextureLoadSuccess(*path);
}

void GameManager::OnTextureLoadSuccess(const std::string& path) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || level->WaitLoadBigTextureId < 0) return;
    if (path != FileConfig::GetLevelImagePersistentPath(level->WaitLoadBigTextureId, false)) return;
    if (AppConst::LogOpen) LogUtility::Log("大图加载结束：{0}", level->WaitLoadBigTextureId);
    if (level->PreEnterGame()) {
        if (AppConst::LogOpen) LogUtility::Log("成功");
        level->WaitLoadBigTextureId = -1;
    }
}

// ---- What the builders share -------------------------------------------------------------------

engine::Routine GameManager::WaitForGameTexture(LevelGameData& level, bool everyTenth, bool& arrived) {
    arrived = false;
    const LevelHandle handle = level.Handle();
    if (level.PreEnterGame()) {
        arrived = true;
        co_return;
    }
    const int pictureId = PictureIdOf(level);
    level.WaitLoadBigTextureId = pictureId;
    const double start = engine::Time::timeAsDouble();
    while (true) {
        if (everyTenth)
            co_await engine::Wait::Seconds(0.1f);
        else
            co_await engine::Wait::NextFrame();
        if (!handle) co_return;  // the level went meanwhile
        if (handle->WaitLoadBigTextureId < 0 && handle->GameTexture) {
            arrived = true;
            co_return;
        }
        if (engine::Time::timeAsDouble() - start >= kGameTextureWaitLimit) break;
    }
    handle->WaitLoadBigTextureId = -1;
    // A picture file that is there but never reaches memory is damaged: it goes, so the next entry
    // downloads it again.
    const std::string path = FileConfig::GetLevelImagePersistentPath(pictureId, false);
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        std::filesystem::remove(path, error);
        LogUtility::LogWarning("The picture " + path + " did not load within " +
                               Decimal(std::int64_t(kGameTextureWaitLimit)) + " s and was deleted");
    }
}

void GameManager::FailEnter(std::string_view why, bool pictureAtFault) {
    _entryFailed = true;
    LevelGameData* level = CurrentLevelGameData();
    LogUtility::LogError("The level " + Decimal(level ? level->ID : 0) + " cannot be entered: " + std::string(why));
    if (pictureAtFault) ShowNetworkTipAtCentre();
    // The way home of the loading screens, one second after the tip.
    DelayTaskManager::Instance().DelayToDo(kFailReturnDelay, [] { GameManager::LeaveToHome(); }, &kManagerTasks);
}

void GameManager::LeaveToHome() {
    TextureLoadManager::Instance().ClearLockLoadLevelId();
    GameTools::ExitGame([] {
        GameTools::ClearGameData();
        UIManager& ui = UIManager::Instance();
        ui.RemovePanel(GameTools::kLoadingPanel, {}, true);
        ui.RemovePanel(GameTools::kActivityLoadingPanel, {}, true);
    });
}

void GameManager::OpenGamePanel(bool needShowAd) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) {
        FailEnter("the in-level panel was asked for without a level", false);
        return;
    }
    const bool round = level->IsRound();
    const LevelHandle handle = level->Handle();
    UIManager::Instance().ShowPanelAsync(round ? kRoundGamePanel : kGamePanel, {}, true, {}, {},
                                         [handle, needShowAd](UIPanel*) {
                                             GameManager& manager = GameManager::Instance();
                                             // The panel could not show the board: it went home.
                                             if (!handle || manager._entryFailed) return;
                                             manager.StartEnter(needShowAd);
                                         });
}

// ---- Entry ---------------------------------------------------------------------------------------

void GameManager::StartEnter(bool needShowAd) { StartOnBound(StartEnterGame(needShowAd)); }

engine::Routine GameManager::StartEnterGame(bool needShowAd) {
    // The garbage collection step has nothing to collect here.
    co_await engine::Wait::Seconds(1.0f);
    EventManager& events = EventManager::Instance();
    events.FireValueEvent(EventName::CanEventEscCallback, true);
    LevelGameData* current = CurrentLevelGameData();
    if (!current || _entryFailed) co_return;
    const LevelHandle handle = current->Handle();
    co_await engine::Wait::NextFrame();
    if (!handle || _entryFailed) co_return;

    const int levelType = handle->LevelInfoBaseData ? handle->LevelInfoBaseData->LevelType : int(LevelType::UnKnow);
    GameTools::EnterGame(handle->ID, LevelType(levelType));
    co_await engine::Wait::NextFrame();
    if (!handle || _entryFailed) co_return;

    handle->CanAutoHint = false;
    events.PostNameEvent(EventName::CheckAutoHint);
    if (GameDataServices::Instance().mainLevelPath().GetCurrentCanPlayIndex() == 0) {
        events.FireNameEvent(EventName::PieceBoxInAnim);
        co_await engine::Wait::NextFrame();
        if (!handle || _entryFailed) co_return;
    }
    if (handle->LevelGameSaveData && handle->LevelGameSaveData->TotalTime > 0) handle->CanRecordTime = true;

    SendLevelOpen(*handle.get());
    co_await engine::Wait::NextFrame();
    if (!handle || _entryFailed) co_return;

    GameTools::UpdateLoadingProgress(8);
    events.FireValueEvent(EventName::LoadingOver, needShowAd);
    if (levelType == int(LevelType::MyPhoto)) GameDataManager::Instance().KeepGameData.EnterPhotoLevel = true;
}

// ---- Analytics -----------------------------------------------------------------------------------

void GameManager::SendLevelOpen(const LevelGameData& level) {
    GameDataManager& data = GameDataManager::Instance();
    const int maxCombo = level.LevelGameSaveData ? level.LevelGameSaveData->MaxComboCount : 0;
    const int abTest = data.KeepGameData.ABTestValue;
    GameTools::PreSendEvent([&](EventParameters& parameters, StringBuilder&) {
        switch (level.ActivityLevelType) {
            case ActivityLevelType::Normal: {
                const int levelType = level.LevelInfoBaseData ? level.LevelInfoBaseData->LevelType : -1;
                parameters["pieces_num"] = Decimal(GameTools::GetPieceShowCount(&level));
                if (levelType == int(LevelType::MyPhoto)) {
                    parameters["type"] = "photo";
                } else if (levelType == int(LevelType::Collections)) {
                    parameters["type"] = "collection";
                } else if (levelType == int(LevelType::Daily)) {
                    parameters["type"] = "calendar";
                    parameters["date"] = DateDigits(NetTime::Instance().Now());
                }
                GameTools::LogNameValueEvent("puzzle_open", parameters, false);
                parameters.erase("type");
                parameters.erase("date");
                if (levelType == int(LevelType::Daily) && data.UserData && level.ID == data.UserData->ModifyDailyLevelId)
                    GameTools::LogNameValueEvent("calendar_firstpuzzleopen", parameters, false);
                return;
            }
            case ActivityLevelType::CompAllLevelGamePlayBlank:
            case ActivityLevelType::CompAllLevelGamePlayRing: {
                const ILaunchStages& stages = LaunchServices::Instance().stages();
                parameters["stage"] = Decimal(stages.CurrStage());
                parameters["level_num"] = Decimal(stages.GetAllStageCompleteLevelCount());
                parameters["image_id"] = Decimal(level.ID);
                parameters["max_combo"] = Decimal(maxCombo);
                if (abTest == 0 || abTest == 1) parameters["test"] = Decimal(abTest);
                GameTools::LogNameValueEvent("stagelevel_open", parameters, false);
                return;
            }
            default:
                parameters["level_num"] = Decimal(level.ActivityLevelIndex + 1);
                parameters["max_combo"] = Decimal(maxCombo);
                if (abTest == 0 || abTest == 1) parameters["test"] = Decimal(abTest);
                GameTools::LogNameValueEvent("level_open", parameters, false);
                return;
        }
    });
}

// ---- Test support --------------------------------------------------------------------------------

void GameManager::ResetForTests() {
    OnDisable();
    DelayTaskManager::Instance().CancelAll(&kManagerTasks);
    _bindGameObject = nullptr;
    _lockAnimLeftTime = 0;
    _entryFailed = false;
    WaitEnterGame = false;
    InBackground = false;
}

}  // namespace tessavel
