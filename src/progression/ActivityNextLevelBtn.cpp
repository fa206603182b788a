/*
 * Drives the button that shows the current path level and enters it on a tap. Start draws the
 * level and leaves the button locked; the CheckShowLevelBtnChangeAnim event then unlocks it,
 * directly or after an animated change between two difficulty looks. LastShowLevelIndex, saved in
 * the fragment data, remembers the row drawn last and so decides whether that change is due.
 * Drawing goes through _looks, while the path itself is read from ActivityManager.
 */
#include "progression/ActivityNextLevelBtn.h"

#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/NotificationManager.h"
#include "board/core/LevelGameData.h"
#include "board/core/PlayCountServices.h"
#include "framework/EventName.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/ActivityManager.h"

namespace tessavel {

LevelButtonLookParams ActivityNextLevelBtn::LookParams() {
    LevelButtonLookParams p;
    p.baseScale = 1.0f;
    p.wandScales = {0.27f, 0.27f};
    p.particleEndAt = kTappableAt;
    return p;
}

void ActivityNextLevelBtn::Awake() {
    BaseMonoBehaviour::Awake();
    // May come back null when the object has no such component, so the methods below test _looks
    // before they draw.
    _looks = gameObject()->GetComponent<LevelButtonLooks>();
}

void ActivityNextLevelBtn::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    // Paired with OnDisable, so the event reaches the button only while it is enabled.
    EventManager::Instance().RegisterEvent(EventName::CheckShowLevelBtnChangeAnim, this,
                                           &ActivityNextLevelBtn::OnCheckShowLevelBtnChangeAnim);
}

void ActivityNextLevelBtn::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::CheckShowLevelBtnChangeAnim, this,
                                             &ActivityNextLevelBtn::OnCheckShowLevelBtnChangeAnim);
    BaseMonoBehaviour::OnDisable();
}

bool ActivityNextLevelBtn::RowExists(int index) const {
    return ActivityManager::Instance().GetLevelInfo(index) != nullptr;
}

void ActivityNextLevelBtn::Start() {
    BaseMonoBehaviour::Start();
    if (_looks && _looks->views().clickBtn) AddButtonClick(_looks->views().clickBtn.get(), [this] { OnClick(); });
    const ActivityManager& path = ActivityManager::Instance();
    const FragmentData* flags = GameDataManager::Instance().FragmentData.get();
    const int a = path.GetCurrentCanPlayIndex();
    const int s = flags ? flags->LastShowLevelIndex : 0;
    const LevelInfoActivityData* now = path.GetLevelInfo(a);
    const LevelInfoActivityData* last = path.GetLevelInfo(s);
    // The change is animated only when both rows exist and differ in difficulty. If row 4 was
    // shown last with difficulty 0 and row 5 is now current with difficulty 1, row 4 is drawn
    // again and waits for the event; with equal difficulties row 5 is drawn at once. On a finished
    // path the index is -1, so there is no current row and ShowLevel draws the no-level look.
    if (a != s && now && last && now->LevelDifficulty != last->LevelDifficulty) {
        ShowLevel(s);
        _waitShowChangeAnim = true;
    } else {
        ShowLevel(a);
    }
    // Comes after ShowLevel and holds in both cases; CheckChangeAnim turns touch on again.
    SetTouchEnable(false);
}

void ActivityNextLevelBtn::OnDestroy() {
    if (_looks) _looks->StopBubble(1.0f);
    BaseMonoBehaviour::OnDestroy();
}

void ActivityNextLevelBtn::SetTouchEnable(bool enable) {
    if (_looks && _looks->views().clickBtn) _looks->views().clickBtn->SetInteractable(enable);
}

bool ActivityNextLevelBtn::tappable() const {
    return _looks && _looks->views().clickBtn && _looks->views().clickBtn->interactable();
}

void ActivityNextLevelBtn::CheckHideTagAnim() {
    if (!_canShowBubbleAnim && _looks) _looks->SetTagAnimating(false);
}

engine::RectTransform* ActivityNextLevelBtn::GetShowNode(int levelDifficulty) const {
    return _looks ? _looks->GetShowNode(levelDifficulty) : nullptr;
}

// Draws the row and records it as the last one shown. Without a row it returns before that, so the
// saved index keeps pointing at the last level really drawn.
void ActivityNextLevelBtn::ShowLevel(int levelIndex) {
    if (!_looks) return;
    const LevelInfoActivityData* row = ActivityManager::Instance().GetLevelInfo(levelIndex);
    if (!row) {
        SetTouchEnable(false);
        _looks->ShowNoLevel(kNoLevelKey);
        _looks->ResetShines();
        return;
    }
    _looks->ShowLook(row->LevelDifficulty, LevelButtonLooks::LevelText(levelIndex));
    _looks->ShowPieceReward(row->LevelDifficulty != 0, row->PieceAward);
    auto& data = GameDataManager::Instance();
    if (data.FragmentData) {
        data.FragmentData->LastShowLevelIndex = levelIndex;
        data.SaveFragmentData();
    }
    UpdateActivityAward(levelIndex);
    _looks->ResetShines();
}

// Reads the event state anew on each call, so the badge can be refreshed without drawing the whole
// button again.
void ActivityNextLevelBtn::UpdateActivityAward(int levelIndex) {
    if (!_looks) return;
    const LevelInfoActivityData* row = ActivityManager::Instance().GetLevelInfo(levelIndex);
    if (!row) {
        _looks->HideEventBadge();
        return;
    }
    const level_button::EventState state = LevelButtonLooks::CurrentEventState();
    _looks->ShowEventBadge(level_button::PathLevelEventBadge(state, levelIndex, row->LevelDifficulty), state.themeId);
}

void ActivityNextLevelBtn::StartIdle(float delay) {
    // Cancelling first keeps one repeating timer of each kind, however often this is called.
    CancelInvoke(kSaoguang);
    CancelInvoke(kBubble);
    InvokeRepeating(kSaoguang, &ActivityNextLevelBtn::PlaySaoguangAnim, delay, level_button::kIdleRepeat);
    InvokeRepeating(kBubble, &ActivityNextLevelBtn::PlayBubbleAnim, delay, level_button::kIdleRepeat);
}

void ActivityNextLevelBtn::OnCheckShowLevelBtnChangeAnim(const EventObject&) { CheckChangeAnim(); }

void ActivityNextLevelBtn::CheckChangeAnim() {
    if (!_looks) return;
    const int a = ActivityManager::Instance().GetCurrentCanPlayIndex();
    // No change is due: the idle effects start at once, and touch comes on only if there is a
    // level to enter.
    if (!_waitShowChangeAnim) {
        if (_canShowBubbleAnim) StartIdle(0.0f);
        if (RowExists(a)) SetTouchEnable(true);
        return;
    }
    // Cleared before the animation starts, so one Start leads to at most one change.
    _waitShowChangeAnim = false;
    const FragmentData* flags = GameDataManager::Instance().FragmentData.get();
    // Must be read before the swap step runs, because ShowLevel overwrites LastShowLevelIndex with
    // the new row.
    const LevelInfoActivityData* last = ActivityManager::Instance().GetLevelInfo(flags ? flags->LastShowLevelIndex : 0);
    const LevelInfoActivityData* now = ActivityManager::Instance().GetLevelInfo(a);
    // A missing row falls back to the node of difficulty 0.
    engine::RectTransform* from = GetShowNode(last ? last->LevelDifficulty : 0);
    engine::RectTransform* to = GetShowNode(now ? now->LevelDifficulty : 0);
    // The steps may run after the button is gone, so each one tests this reference instead of
    // using the bare pointer.
    engine::Ref<ActivityNextLevelBtn> self(this);
    LookChangeSteps steps;
    steps.swap = [self, a] {
        if (self) self->ShowLevel(a);
    };
    steps.putBack = [self] {
        if (self && self->_canShowBubbleAnim) self->StartIdle(level_button::kIdleDelay);
    };
    steps.end = [self] {
        // The index is read again here instead of reusing `a`, so touch follows the path as it
        // stands when the animation ends.
        if (self && self->RowExists(ActivityManager::Instance().GetCurrentCanPlayIndex())) self->SetTouchEnable(true);
    };
    _looks->StartLookChange(from, to, std::move(steps));
}

void ActivityNextLevelBtn::PlaySaoguangAnim() {
    if (!_looks || ActivityManager::Instance().CheckAllOver()) return;
    _looks->PlayShines();
}

void ActivityNextLevelBtn::PlayBubbleAnim() {
    if (!_looks) return;
    // The running bubble is stopped even when the path is finished, so an old one does not stay on
    // screen.
    _looks->StopBubble(1.0f);
    if (!ActivityManager::Instance().CheckAllOver()) _looks->PlayBubble();
}

void ActivityNextLevelBtn::OnClick() {
    // Locked before anything else, so a second tap cannot start a second entry.
    SetTouchEnable(false);
    if (!GameTools::CheckCanEnterNextLevel()) return;
    const LevelGameData* level = CurrentLevelGameData();
    // The index comes from the level data held at the tap, or is 0 without any. It is reported one
    // higher: index 12 is logged as 13, and no level as 1.
    const int won = level ? level->ActivityLevelIndex : 0;
    GameTools::PreSendEvent([won](EventParameters& params, StringBuilder&) {
        params["level_num"] = std::to_string(won + 1);
        params["tap"] = "1";
        GameTools::LogNameValueEvent("show_home", params, false);
    });
    ActivityManager::Instance().EnterNextLevel();
    CheckUnlcokRank();
}

void ActivityNextLevelBtn::CheckUnlcokRank() {
    const int unlock = FunctionUnlcokManager::Instance().GetUnlockLevel(FunctionType::Rank);
    // The unlock level counts from 1 and the path index from 0: an unlock level of 20 matches
    // index 19. The test is for equality, so entering a later level does not open the ranking
    // here.
    if (unlock != ActivityManager::Instance().GetCurrentCanPlayIndex() + 1) return;
    ILeaderboardCounts& board = PlayCountServices::Instance().leaderboard();
    board.RankOpen();
    // The ranking rows are added again only when the shown list is empty, which leaves an existing
    // list alone.
    if (board.RankShownListEmpty()) board.ReAddRankData();
    NotificationManager::Instance().ReRegistNotification();
    GameTools::LogNameEvent("combo_unlock", false);
    auto& data = GameDataManager::Instance();
    if (data.FragmentData) {
        data.FragmentData->HaveShowRankIconUnlockAnim = true;
        data.SaveFragmentData();
    }
}

}  // namespace tessavel
