// The in-level screen's entry: the board's load in slices, its final step, the hand-shake with
// the launch, the hand-over to play, the prop unlock and the first-time guides.
#include <chrono>
#include <utility>
#include <vector>

#include "base/const/AppConst.h"
#include "board/core/AreaData.h"
#include "board/core/BoardProgress.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/view/TouchZoom.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/guides/GuideTypes.h"
#include "level/screen/GameProgress.h"
#include "level/screen/GameScreenServices.h"
#include "level/screen/GameTopBar.h"
#include "level/screen/PropUnlockUIPanel.h"
#include "level/screen/GameUIPanel.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "level/session/LevelSession.h"
#include "board/core/LevelSignals.h"

namespace tessavel {

namespace {
constexpr int kAreaGuideKey = 2000039;
constexpr int kScaleGuideKey = 2000005;

// Falls back to the world origin when the reference is empty.
engine::Vector3 WorldOf(const engine::Ref<engine::RectTransform>& rect) {
    return rect ? rect->position() : engine::Vector3{0, 0, 0};
}
}  // namespace

std::int64_t GameScreenPanel::NowMs() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed, so differences between two
    // readings are sound; a single reading means nothing by itself.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Adds the time since startedMs to what this frame's loading has used, in seconds: 9 ms adds
// 0.009. When SliceIsFull finds the budget maxTime_ used up, the sum starts again at zero, a
// further load frame is counted and true is returned.
bool GameScreenPanel::SliceAfter(std::int64_t startedMs) {
    useTime_ += float(NowMs() - startedMs) / 1000.0f;
    if (!GameScreenRules::SliceIsFull(useTime_, maxTime_)) return false;
    useTime_ = 0.0f;
    ++loadFrames_;
    return true;
}

// Spreads the entry over several frames: the background guide, the game view, the board, then the
// final step. The level is looked up again after waits because it can end while the routine is
// suspended.
engine::Routine GameScreenPanel::WaitShowUI() {
    co_await engine::Wait::NextFrame();
    const UserData* player = user();
    if (player && player->CanShowChangeGameBgGuide)
        EventManager::Instance().PostNameEvent(EventName::ShowChangeGameBgGuide);
    co_await engine::Wait::NextFrame();
    LevelGameData* current = level();
    if (!current) co_return;
    LoadGameView();
    if (current->LevelGameSaveData) current->LevelGameSaveData->LevelState = int(LevelState::InProgress);
    co_await engine::Wait::NextFrame();
    if (!level()) co_return;
    // The slice counters and the budget must be set before LoadBoard, since SliceAfter works on
    // them.
    useTime_ = 0.0f;
    loadFrames_ = 1;
    const int fps = engine::Application::Instance().targetFrameRate();
    // One frame's length is the budget: a target of 30 gives about 0.033 s. A target of zero or
    // below counts as 60, which also avoids a division by zero.
    maxTime_ = 1.0f / float(fps > 0 ? fps : 60);
    const std::int64_t time1 = NowMs();
    co_await LoadBoard();
    if (AppConst::LogOpen) LogUtility::Log("加载图块总耗时 => " + std::to_string(NowMs() - time1) + " 毫秒");
    co_await engine::Wait::NextFrame();
    FinalStep();
}

// Runs after LoadBoard because the bar's Init counts the pieces in the level's tables. It sets up
// the bar and the area lock, then asks for the preview and the area choice, and reports to the
// hand-shake last, when the screen is ready to be handed over.
void GameScreenPanel::FinalStep() {
    LevelGameData* current = level();
    if (!current) return;
    if (GameTools::CanShowGameProgress()) {
        if (GameProgress* bar = views_.gameProgress) bar->Init();
        if (auto* fit = views_.gameProgressFit) fit->SetMinHeight(0);
    } else if (GameProgress* bar = views_.gameProgress) {
        // Here the whole object is switched off, unlike in GameProgress::Start, which leaves a
        // hidden bar active. Being inactive, it no longer listens for updates.
        bar->gameObject()->SetActive(false);
    }
    FitBoardArea();
    LevelGameSaveData* record = current->LevelGameSaveData.get();
    if (record) {
        // This can switch the lock on but not off, so a lock already in the save stays.
        if (GameScreenRules::LocksToArea(current->ActivityLevelType, _levelDifficultyData.AreaRow,
                                         _levelDifficultyData.AreaColumn))
            record->LockArea = true;
        if (record->LockArea) {
            const AreaData* areas = current->AreaData.get();
            const GameScreenRules::AreaResume resume = GameScreenRules::ResumeLockedArea(
                record->PreSelctAreaIndex, [areas](int area) { return areas && areas->CheckAreaComplete(area); });
            record->PreSelctAreaIndex = resume.index;
            // The index is stored first, so ResetTouchArea runs with the resumed area already in
            // the record.
            if (resume.endLock) ResetTouchArea();
        } else {
            ResetTouchArea();
        }
    }
    EventManager::Instance().PostNameEvent(EventName::CheckShowPreview);
    EventManager::Instance().PostNameEvent(EventName::CheckShowAreaSelect);
    handshake_.OnLoadOver();
}

// The launch's side of the hand-shake; FinalStep reports the board's side through OnLoadOver.
void GameScreenPanel::OnLoadingOver(const bool& needShowAd) { handshake_.OnLoadingOver(needShowAd); }

void GameScreenPanel::OnIntADLoadSuccess(const EventObject& data) {
    // The pointer form of any_cast gives null when the event carries something other than a
    // string, and such an event is ignored.
    const std::string* request = std::any_cast<std::string>(&data);
    if (!request) return;
    handshake_.OnAdOpened(*request);
}

// Checks the piece positions while the loading panel still covers the board, then removes both
// kinds of loading panel, so it need not know which one this launch used.
void GameScreenPanel::HandOverNow() {
    if (LevelGameData* current = level())
        if (TouchZoom* zoom = current->TouchZoom.get()) zoom->CheckPiecePosition();
    TextureLoadManager::Instance().ClearLockLoadLevelId();
    UIManager& ui = UIManager::Instance();
    ui.RemovePanel(LevelSession::kLoadingPanel, {}, true);
    ui.RemovePanel(LevelSession::kActivityLoadingPanel, {}, true);
    StartCoroutine(WaitDoEnterGameLogic());
}

engine::Routine GameScreenPanel::WaitDoEnterGameLogic() {
    LevelGameData* current = level();
    if (!current || !current->LevelGameSaveData) co_return;
    LevelGameSaveData& record = *current->LevelGameSaveData;
    // DefaultMagnet in the save makes this happen once per record, however often the level is
    // entered.
    if (record.FreeMagnetCount < 1 && _levelDifficultyData.ID >= -1 && !record.DefaultMagnet) {
        current->CanRecordUnCompletePieceList = true;
        record.DefaultMagnet = true;
    }
    co_await engine::Wait::Seconds(kUnlockDelay);
    // The level may have been left during the delay. The record reference taken above is not used
    // past this point for the same reason.
    if (!level()) co_return;
    engine::Ref<GameScreenPanel> self(this);
    // The guides follow the unlock panel when one is shown and come at once when none is due. The
    // code below does not wait for that panel. The callback holds a Ref because this screen may
    // close before it runs.
    CheckShowUnlockAnim([self] {
        if (GameScreenPanel* panel = self.get()) panel->EntryGuides();
    });
    // A saved board can be full on entry, with no piece left to place, so the win check is asked
    // for here.
    if (BoardFull()) EventManager::Instance().PostNameEvent(EventName::CheckWin, true);
    AfterEntry();
    GameDataManager::Instance().KeepGameData.CanLoadAd = true;
    entryOver_ = true;
    // Looked up once more because the calls above may have ended the level; the signal then stays
    // silent.
    if (LevelGameData* inPlay = level())
        LevelSignals::Instance().LevelInPlay.Emit({inPlay->ID, inPlay->ActivityLevelType});
}

void GameScreenPanel::CheckShowUnlockAnim(std::function<void()> callback) {
    GameDataManager& data = GameDataManager::Instance();
    FragmentData* fragment = data.FragmentData.get();
    IFeatureUnlocks& unlocks = GameDataServices::Instance().featureUnlocks();
    // The hint is tested first and blocks the preview: with both due, this entry unlocks the hint
    // and a later one the preview, as the hint's flag is set by then. Without fragment data
    // neither is due and the callback runs at once.
    const bool hint = fragment && unlocks.CheckCanUnlock(FunctionType::PropHint) && !fragment->HaveShowPropHintUnlockAnim;
    const bool preview =
        !hint && fragment && unlocks.CheckCanUnlock(FunctionType::PropPreview) && !fragment->HaveShowPropPreviewUnlockAnim;
    if (!hint && !preview) {
        if (callback) callback();
        return;
    }
    // One unlock per entry; the preview's waits for a later entry when both are due.
    engine::Ref<GameScreenPanel> self(this);
    UIManager::Instance().ShowPanelAsync(
        PropUnlockUIPanel::kPanelName, {}, true, {},
        [self, hint, callback] {
            // The panel and its top bar are checked again on closing, but the callback runs either
            // way so that the entry can go on.
            if (GameScreenPanel* panel = self.get())
                if (GameTopBar* bar = panel->views_.gameTopBar) {
                    if (hint)
                        bar->PlayHintSpineUnlockAnim();
                    else
                        bar->PlayPreviewSpineUnlockAnim();
                }
            if (callback) callback();
        },
        [hint](UIPanel* opened) {
            auto* unlock = dynamic_cast<PropUnlockUIPanel*>(opened);
            FragmentData* flags = GameDataManager::Instance().FragmentData.get();
            // The shown flag is set once the panel has really opened. If another kind of panel or
            // none arrives, the flag stays unset and the unlock is due again at the next entry.
            if (!unlock || !flags) return;
            unlock->UnlockProp(hint ? ItemType::Hint : ItemType::MonoType);
            if (hint)
                flags->SetHaveShowPropHintUnlockAnim(true, true);
            else
                flags->SetHaveShowPropPreviewUnlockAnim(true, true);
        });
}

// Opens the hand panel first and sends it the place and key a frame later, leaving it a frame to
// set itself up. With positionNextFrame the piece's position is also read in that later frame, for
// callers whose layout has not settled yet; otherwise it is read now and carried over.
void GameScreenPanel::ShowKindGuide(int key, std::function<void()> onClose, bool positionNextFrame) {
    UIManager::Instance().ShowPanel(guides::kSingleHandPanelName, {}, true, {}, std::move(onClose));
    auto fire = [](const engine::Vector3& at, int key) {
        LevelTypeGuideData data;
        data.WolrdPosition = at;
        data.Key = key;
        EventManager::Instance().FireValueEvent(EventName::ShowLevelTypGuide, data);
    };
    if (positionNextFrame) {
        NextFrame([fire, key](GameScreenPanel& panel) {
            // The level may be gone by the next frame, in which case the guide gets the origin.
            LevelGameData* current = panel.level();
            fire(current ? WorldOf(current->PieceMinY) : engine::Vector3{0, 0, 0}, key);
        });
        return;
    }
    LevelGameData* current = level();
    const engine::Vector3 at = current ? WorldOf(current->PieceMinY) : engine::Vector3{0, 0, 0};
    NextFrame([fire, at, key](GameScreenPanel&) { fire(at, key); });
}

void GameScreenPanel::ShowOnlyScaleGuide() { ShowKindGuide(kScaleGuideKey, {}); }

// The callback runs in both cases, on closing the guide when it is shown and at once when it is
// not, so a caller can chain its next step on it.
void GameScreenPanel::ShowAreaGuide(std::function<void()> callback) {
    GameDataManager& data = GameDataManager::Instance();
    FragmentData* fragment = data.FragmentData.get();
    if (_levelDifficultyData.ID > 1 && fragment && !fragment->HaveShowAreaGuide) {
        // The flag is set and saved before the panel opens, so a game closed while the guide shows
        // does not show it again.
        fragment->HaveShowAreaGuide = true;
        data.SaveFragmentData();
        UIManager::Instance().ShowPanel(guides::kSingleHandPanelName, {}, true, {}, std::move(callback));
        OtherGuideData guide;
        guide.WolrdPosition = views_.gameCenter ? views_.gameCenter->position() : engine::Vector3{0, 0, 0};
        guide.Tip = LocalizationManager::Instance().GetLocalizationString(kAreaGuideKey);
        // The guide data is captured by value, as the local is gone when the next frame comes.
        NextFrame([guide](GameScreenPanel&) { EventManager::Instance().FireValueEvent(EventName::AreaGuide, guide); });
        return;
    }
    if (callback) callback();
}

}  // namespace tessavel
