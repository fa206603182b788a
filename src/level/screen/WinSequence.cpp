// The in-level screen's win: the check that answers "CheckWin", the payment and the completion
// record at the win, the win sequence (the bars away, the board's completion animation, the
// butterflies and the tap to continue while the leaderboard is open), the combo and leaderboard
// counts, the finish reports and the hand-over to the level-complete panel.
//
// The coins of a win and the level's completion are written together at the win, the completion
// first, before any animation: a game killed at any later frame has either both or neither, so a
// level is never open again with its coins paid, nor paid twice.
#include <array>
#include <memory>

#include "base/const/AppConst.h"
#include "board/core/LevelReport.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/PlayCountServices.h"
#include "board/tray/PieceBox.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/ui/UIManager.h"
#include "level/launch/LaunchServices.h"
#include "level/screen/ComboCounter.h"
#include "level/screen/GameTopBar.h"
#include "level/screen/GameUIPanel.h"
#include "level/screen/TapToContinuePanel.h"
#include "level/screen/WinButterflies.h"
#include "level/screen/WinServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "persistence/SaveRegistry.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {
using T = ActivityLevelType;

constexpr const char* kPausePanel = "PauseUIPanel";
constexpr const char* kResumePanel = "ResumeUIPanel";
// The win sequence's waits.
constexpr float kStartWait = 0.1f;
constexpr float kCompleteAnimWait = 2.0f;
constexpr float kLandedWait = 0.1f;
// Where the tap-to-continue line goes: halfway between this point of the board's scale root and the
// bottom bar.
constexpr engine::Vector3 kBelowBoard{0, -512, 0};
// The pools of the board's effects, emptied once the completion animation is over.
constexpr std::array<const char*, 5> kWinPools = {"InGameViewPiecePool", "PieceParticleStar", "PieceCompleteStar",
                                                  "PieceParticleLight", "PieceClickParticle"};

const SeamOwner kWinSeams{[] { WinServices::Instance(); }};

bool IsStage(T type) { return type == T::CompAllLevelGamePlayBlank || type == T::CompAllLevelGamePlayRing; }

void ClearWinPools() {
    ObjectPoolManager& pools = ObjectPoolManager::Instance();
    for (const char* pool : kWinPools) pools.ClearPool(pool);
}

std::string PictureTypeOf(int levelType) {
    if (levelType == int(LevelType::MyPhoto)) return "photo";
    if (levelType == int(LevelType::Collections)) return "collection";
    if (levelType == int(LevelType::Daily)) return "calendar";
    return {};
}
}  // namespace

// ---- The check -----------------------------------------------------------------------------------

void GameScreenPanel::OnCheckWin(const EventObject&) {
    if (_isWin) return;
    winClock_.Restart();
    LevelGameData* current = level();
    if (!current) return;
    // A list level is won only once its progress bar has finished (the bar checks again then).
    if (GameTools::CanShowRealGameProgress() && !current->ProgressOver) return;
    const WinCheck::Completion completion = CompletionTest(*current);
    if (completion.progressCount && current->LevelGameSaveData)
        current->LevelGameSaveData->progressCount = *completion.progressCount;
    if (!completion.complete) return;
    if (completion.borderRibbon) EventManager::Instance().PostNameEvent(EventName::ShowBorderCaidai);
    Win(*current);
}

void GameScreenPanel::Win(LevelGameData& current) {
    EventManager& events = EventManager::Instance();
    GameDataManager& data = GameDataManager::Instance();
    events.FireNameEvent(EventName::WillExitGame);
    current.GameEnd = true;
    current.CanRecordTime = false;
    if (GameTopBar* bar = views_.gameTopBar) bar->ForceHidePreview();
    events.FireValueEvent(EventName::CanEventEscCallback, false);
    UIManager& ui = UIManager::Instance();
    ui.RemovePanel(kPausePanel);
    _callEscCallback = false;
    ui.RemovePanel(kResumePanel);
    PlayCountServices::Instance().dailyTasks().CheckCompleteLevelCountTask();
    if (current.ActivityLevelType == T::Normal) {
        data.AddDifficulty(current.ID, _levelDifficultyData.ID);
        data.SaveLevelCompleteDifficultyData();
        data.SaveUserData(false);
    }
    _isWin = true;
    SetViewWon();
    if (current.LevelGameSaveData) current.LevelGameSaveData->LevelState = int(LevelState::Completed);
    PayWin(current);

    ComboCounter* combo = views_.combo;
    if (combo && (combo->inComboAnim() || !combo->queue().empty())) {
        // The combo display shows what is queued first, then starts the sequence.
        _waitDoWinAnim = true;
        combo->onWinAnim = [this] { StartWinAnim(); };
        combo->SetWaitDoWinAnim(true);
        return;
    }
    StartWinAnim();
}

// The coin award and the event items, with the completion record: the completion is recorded and
// every waiting save queued before the credited gold is queued, all in this frame.
void GameScreenPanel::PayWin(LevelGameData& current) {
    UserData* player = user();
    const bool pays = player && !player->NewPlayer;
    const LevelDifficultyData& row = current.LevelDifficultyData;
    int award = 0;
    if (pays) {
        const LevelInfoActivityData* pathLevel = nullptr;
        if (current.ActivityLevelType != T::Normal && !IsStage(current.ActivityLevelType))
            pathLevel = WinCheck::AsPathLevel(
                GameDataServices::Instance().mainLevelPath().GetLevelInfo(current.ActivityLevelIndex));
        const bool rotated = current.LevelGameSaveData && current.LevelGameSaveData->Rotate;
        award = WinCheck::CoinAward(current.ActivityLevelType, rotated, row, pathLevel);
        GameTools::CheckPreAddHelpAndLoopAcivityCount(current, row);
    }
    GameTools::GameOverSaveData(true);
    SaveRegistry::Instance().FlushPendingSaves();
    if (award > 0 && player) {
        player->PreRecordGoldCount = player->GetItemCount(ItemType::Gold);
        player->UpdateItemCount(ItemType::Gold, award, false, true, 0);
    }
}

void GameScreenPanel::StartWinAnim() {
    if (winAnimStarted_) return;
    winAnimStarted_ = true;
    _waitDoWinAnim = false;
    if (ComboCounter* combo = views_.combo) {
        combo->SetWaitDoWinAnim(false);
        combo->onWinAnim = nullptr;
    }
    winAnim_ = StartCoroutine(DoAnim());
}

// ---- The sequence --------------------------------------------------------------------------------

engine::Routine GameScreenPanel::DoAnim() {
    EventManager& events = EventManager::Instance();
    co_await engine::Wait::Seconds(kStartWait);
    events.PostNameEvent(EventName::HideGameTopBar);
    HideBottomBar();
    events.PostNameEvent(EventName::HideGameProgressBar);
    if (PostCompleteAnim())
        events.PostNameEvent(EventName::ShowCompleteAnim);
    else
        events.FireNameEvent(EventName::ShowCompleteAnim);
    events.PostNameEvent(EventName::ShowCompleteFade);
    const bool rankOpen = FeatureOpen(FunctionType::Rank);
    if (rankOpen && views_.combo) views_.combo->HideBombCount({});
    co_await engine::Wait::Seconds(kCompleteAnimWait);
    stopAnim_ = false;
    if (!rankOpen) {
        if (ComboCounter* combo = views_.combo; combo && combo->queue().empty()) combo->OnResetBomboCount({});
        DoSaveData();
        ClearWinPools();
        co_await engine::Wait::NextFrame();
    } else {
        DoSaveData();
        _isShowButterFlay = true;
        canDoNext_ = false;
        engine::Ref<GameScreenPanel> self(this);
        FlyButterFly([self] {
            if (GameScreenPanel* panel = self.get()) panel->canDoNext_ = true;
        });
        UIManager::Instance().ShowPanelAsync(TapToContinuePanel::kPanelName, {}, true, {}, [self] {
            if (GameScreenPanel* panel = self.get()) panel->OnTapToContinue();
        });
        while (!canDoNext_) {
            LevelGameData* current = level();
            if (current && current->ScaleRoot && views_.bottomLayoutElement) {
                const engine::Vector3 a = current->ScaleRoot->TransformPoint(kBelowBoard);
                const engine::Vector3 b = views_.bottomLayoutElement->transform()->position();
                const engine::Vector3 p = (a + b) * 0.5f;
                DelayTaskManager::Instance().DoNextFrame(
                    [p] { EventManager::Instance().FireValueEvent(EventName::TapToContinuePos, p); });
            }
            co_await engine::Wait::NextFrame();
        }
        co_await engine::Wait::Seconds(kLandedWait);
        ClearWinPools();
        co_await engine::Wait::Seconds(kLandedWait);
    }
    if (!stopAnim_) {
        UIManager::Instance().RemovePanel(TapToContinuePanel::kPanelName);
        EnterContinue();
    }
}

void GameScreenPanel::OnTapToContinue() {
    stopAnim_ = true;
    StopButterFlies();
    EnterContinue();
}

// ---- Saves and reports ---------------------------------------------------------------------------

void GameScreenPanel::DoSaveData() {
    LevelGameData* current = level();
    if (!current || !current->LevelGameSaveData) return;
    current->ResetCombo(true);
    LevelGameSaveData& record = *current->LevelGameSaveData;
    if (record.MaxComboCount < record.TotalComoboCount) record.TotalComoboCount = record.MaxComboCount;
    if (AppConst::LogOpen) LogUtility::Log("结算 数量为: {0}/{1}", record.TotalComoboCount, record.MaxComboCount);
    GameDataManager::Instance().UpdateLevelComboData(current->ID, record.TotalComoboCount, record.MaxComboCount);
    ILeaderboardCounts& board = PlayCountServices::Instance().leaderboard();
    board.SetTotalComboCount(board.TotalComboCount() + record.TotalComoboCount);
    board.AddCompleteLevel();
    // Recorded at the win already; this finds the level over and records nothing more.
    GameTools::GameOverSaveData(true);
    ReportWin(*current);
    // A list level prefetches nothing; the path and stage levels ask their mode for the next ones.
    if (IsStage(current->ActivityLevelType))
        WinServices::Instance().nextLevels().DownloadStageConfig();
    else if (current->ActivityLevelType != T::Normal)
        WinServices::Instance().nextLevels().DownloadMainPathConfig();
}

void GameScreenPanel::ReportWin(const LevelGameData& current) {
    const LevelGameSaveData& record = *current.LevelGameSaveData;
    WinCheck::FinishFacts facts;
    facts.type = current.ActivityLevelType;
    facts.totalTime = record.TotalTime;
    facts.sumCombo = record.TotalComoboCount;
    facts.maxCombo = record.MaxComboCount;
    facts.levelId = current.ID;
    facts.abTest = GameDataManager::Instance().KeepGameData.ABTestValue;
    if (facts.type == T::Normal) {
        facts.piecesNum = GameTools::GetPieceShowCount(&current);
        const int levelType = current.LevelInfoBaseData ? current.LevelInfoBaseData->LevelType : -1;
        facts.pictureType = PictureTypeOf(levelType);
        if (levelType == int(LevelType::Daily)) {
            facts.date = GameTools::NetworkDateDigits();
            const UserData* player = user();
            facts.firstCalendarPass = player && player->ModifyDailyLevelId == current.ID;
        }
    } else if (IsStage(facts.type)) {
        ILaunchStages& stages = LaunchServices::Instance().stages();
        facts.levelNum = stages.GetAllStageCompleteLevelCount();
        facts.stage = stages.CurrStage();
        facts.home = WinServices::Instance().nextLevels().CanShowMainNextLevel();
    } else {
        facts.levelNum = current.ActivityLevelIndex + 1;
        facts.home = WinServices::Instance().nextLevels().CanShowMainNextLevel();
    }
    for (const WinCheck::Report& report : WinCheck::FinishReports(facts))
        GameTools::PreSendEvent([&report](EventParameters& parameters, StringBuilder&) {
            parameters = report.parameters;
            GameTools::LogNameValueEvent(report.name, parameters, false);
        });
}

// ---- The hand-over -------------------------------------------------------------------------------

void GameScreenPanel::EnterContinue() {
    ++continueRequests_;
    // Once per win: the sequence and the tap may both come here.
    if (!continuePanel_.empty()) return;
    LevelGameData* current = level();
    const T type = current ? current->ActivityLevelType : T::Normal;
    continuePanel_ = WinCheck::ContinuePanelOf(type);
    std::shared_ptr<const LevelInfoBaseData> info = current ? current->LevelInfoBaseData : nullptr;
    const std::int64_t totalTime =
        current && current->LevelGameSaveData ? current->LevelGameSaveData->TotalTime : std::int64_t{0};
    UIManager::Instance().ShowPanelAsync(continuePanel_, {}, true, {}, {}, [info, totalTime](UIPanel*) {
        EventManager& events = EventManager::Instance();
        events.FireObjectEvent(EventName::ContinueLevelInfo, EventObject(info));
        events.FireValueEvent<std::int64_t>(EventName::ContinueCostTime, totalTime);
    });
}

// ---- The twins -----------------------------------------------------------------------------------

WinCheck::Completion GameUIPanel::CompletionTest(LevelGameData& level) { return WinCheck::GridCompletion(level); }

void GameUIPanel::SetViewWon() {
    if (GameView* view = gameView()) view->IsWin = true;
}

WinCheck::Completion GameForRoundUIPanel::CompletionTest(LevelGameData& level) {
    return WinCheck::RoundCompletion(level);
}

void GameForRoundUIPanel::SetViewWon() {
    if (GameViewForRound* view = gameView()) view->IsWin = true;
}

}  // namespace tessavel
