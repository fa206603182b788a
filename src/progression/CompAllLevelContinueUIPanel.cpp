/*
 * Drives the screen after a won stage level: it shows the running events' icons, plans an
 * interstitial, moves on by itself and then keeps the stage shine repeating until the panel is
 * destroyed. The entrance comes from the base class, which this code steers through overridden
 * steps. Both buttons are switched off on the first tap, so only one way out runs. The next-level
 * button asks the stage manager whether the stage is finished and then either enters a level or
 * closes the panel, leaving a flag for the home screen.
 */
#include "progression/CompAllLevelContinueUIPanel.h"

#include "board/core/LevelFlow.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/UIManager.h"
#include "level/finish/FinishServices.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

const SeamOwner kStageScreenSeams([] {
    FinishServices::Instance();
    LevelFlowServices::Instance();
});

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Alpha(engine::CanvasGroup* g, float a) {
    if (g) g->SetAlpha(a);
}

}  // namespace

namespace comp_continue {

// The repeating event has one id at a time, so the dig and merge icons exclude each other. With
// Merge running and all three events open, the result is merge and christmas, without wabao.
EventIcons IconsFor(LoopActvityId loop, bool wabaoOpen, bool newMergeOpen, bool christmasOpen) {
    EventIcons icons;
    icons.wabao = wabaoOpen && loop == LoopActvityId::Wabao;
    icons.newMerge = newMergeOpen && loop == LoopActvityId::Merge;
    icons.christmas = christmasOpen;
    return icons;
}

bool SmallWandTheme(int themeId) {
    return themeId == 10001 || themeId == 10002 || themeId == 10003;
}

}  // namespace comp_continue

// The address of the shine counter is the tag under which the repeat is queued, so this drops the
// pending repeat before the base class tears down. The delayed ad carries no tag and captures
// nothing, so it does not depend on the panel.
void CompAllLevelContinueUIPanel::OnDestroy() {
    DelayTaskManager::Instance().CancelAll(&_stageShines);
    ActivityContinueUIPanel::OnDestroy();
}

// ---- Start and preparation ---------------------------------------------------------------------------

void CompAllLevelContinueUIPanel::StartLayout() {
    if (_path.homeBtn)
        AddButtonClick(_path.homeBtn.get(), [this] {
            // Switched off before closing, so that a second tap on either button cannot start
            // another way out while the panel goes.
            SetButtonsInteractable(false);
            ClosePanel();
        });
    if (_path.nextLevelBtn) AddButtonClick(_path.nextLevelBtn.get(), [this] { OnNextLevelClick(); });
    ShowEventIcons();
}

// The icons, and the row that holds them, are switched both on and off here, so the result does
// not depend on how the template left them.
void CompAllLevelContinueUIPanel::ShowEventIcons() {
    const LevelFlowServices& flow = LevelFlowServices::Instance();
    const comp_continue::EventIcons icons =
        comp_continue::IconsFor(flow.loopMerge().GetLoopActvityId(), flow.dig().WaBaoIsOpen(),
                                flow.loopMerge().NewMergeIsOpen(), flow.boardGame().ChristmasIsOpen());
    const ILoopMergeLooks& looks = FinishServices::Instance().loopMergeLooks();
    const IDigLooks& wandLooks = FinishServices::Instance().digLooks();
    // Puts the sprite on the image through a SpriteKeeper on the panel's own object, added on
    // first use. With an empty key or no sprite found, the image keeps the picture it has.
    auto keep = [this](engine::Image* image, const std::string& key) {
        if (!image || key.empty()) return;
        auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
        if (!keeper) keeper = gameObject()->AddComponent<SpriteKeeper>();
        if (engine::Sprite* sprite = keeper->Keep(key)) image->SetSprite(sprite);
    };
    Show(_stage.wabaoRewardImage.get(), icons.wabao);
    if (icons.wabao && _stage.wabaoRewardImage) {
        keep(_stage.wabaoRewardImage.get(), wandLooks.WaBaoMagicSpriteKey());
        if (comp_continue::SmallWandTheme(looks.LoopEventThemeId()))
            _stage.wabaoRewardImage->transform()->SetLocalScale(engine::Vector3::one() * kSmallWandScale);
    }
    Show(_stage.newMergeRewardImage.get(), icons.newMerge);
    if (icons.newMerge) keep(_stage.newMergeRewardImage.get(), looks.MergeItemSpriteKey());
    Show(_stage.christmasRewardImage.get(), icons.christmas);
    Show(_stage.rewardRoot.get(), icons.any());
}

void CompAllLevelContinueUIPanel::PrepareButtons() {
    // Always the home and next-level row; no button parent is switched.
    _mainNextLayout = true;
    Alpha(_views.continueCanvasGroup.get(), 0);
    LowerHomeAndNext();
}

void CompAllLevelContinueUIPanel::AfterPrepare() {
    if (_stage.compAllLevelGamePlayShinyEffectForUgui)
        _stage.compAllLevelGamePlayShinyEffectForUgui->SetLocation(1);
}

// ---- After the title ---------------------------------------------------------------------------------

void CompAllLevelContinueUIPanel::ShowGetAward() {
    // A repeated call does nothing, so one panel plans at most one ad and fires the next-step
    // event once.
    if (_awardRequested) return;
    _awardRequested = true;
    if (FinishServices::Instance().interstitial().CanPlayIntAd(true)) {
        // Records that the ad was queued, not that it was shown, which happens kIntAdDelay later.
        _intAdPlanned = true;
        // The ad is not waited for: the panel goes on at once below.
        DelayTaskManager::Instance().DelayToDo(
            kIntAdDelay, [] { FinishServices::Instance().interstitial().ShowIntAd(kIntAdPlace, kIntAdPoint); });
    }
    EventManager::Instance().FireObjectEvent(EventName::ContinueGoonNextStep, EventObject());
}

// ---- The way on ------------------------------------------------------------------------------------

void CompAllLevelContinueUIPanel::MainNextLayoutArrived(bool) {
    Show(_views.checkGuideBtn.get(), false);
    _continueRisen = true;
    // Drops a repeat still queued from an earlier arrival. Without this, two chains would run and
    // the shine would play twice per period.
    DelayTaskManager::Instance().CancelAll(&_stageShines);
    LoopStageShine();
    Analytics("_DoNext end_mainnext");
}

// Plays once and queues itself again, so sweeps are due at 0, 5, 10 seconds and so on. A hidden
// button skips its sweep, but the chain goes on and resumes once it shows.
void CompAllLevelContinueUIPanel::LoopStageShine() {
    PlaySaoguangAnim();
    DelayTaskManager::Instance().DelayToDo(
        kShineRepeat, engine::Bind(this, &CompAllLevelContinueUIPanel::LoopStageShine), &_stageShines);
}

void CompAllLevelContinueUIPanel::PlaySaoguangAnim() {
    engine::ShineSweep* shine = _stage.compAllLevelGamePlayShinyEffectForUgui.get();
    if (!shine || !shine->gameObject()->activeInHierarchy()) return;
    // Counts sweeps really started; the calls turned away above are not counted.
    ++_stageShines;
    shine->Play(1.0f);
}

void CompAllLevelContinueUIPanel::SetButtonsInteractable(bool on) {
    if (_path.homeBtn) _path.homeBtn->SetInteractable(on);
    if (_path.nextLevelBtn) _path.nextLevelBtn->SetInteractable(on);
}

void CompAllLevelContinueUIPanel::OnNextLevelClick() {
    SetButtonsInteractable(false);
    CompAllLevelGamePlayManager& stages = CompAllLevelGamePlayManager::Instance();
    if (!stages.CheckCurStageAllOver()) {
        // GotoNextLevel returns silently when there is no entry, so the entry is checked first to
        // tell that case apart and go home.
        if (stages.GetNextLevelEntry()) {
            // Entering the level removes every panel but its loading screen, this one with them.
            stages.GotoNextLevel();
            // Offline without the picture, or short of memory, the entry only shows its tip: the
            // buttons take taps again.
            const UIManager& ui = UIManager::Instance();
            // A loading panel that is present or still being loaded means the entry went ahead,
            // and the buttons stay off.
            if (!ui.FindPanel(LevelSession::kLoadingPanel) && !ui.IsLoading(LevelSession::kLoadingPanel))
                SetButtonsInteractable(true);
            return;
        }
        // No stage or no row for its next level: home rather than a screen whose buttons are dead.
        LogUtility::LogWarning("CompAllLevelContinueUIPanel: no next stage level to enter, going home");
        ClosePanel();
        return;
    }
    // The stage is done: home, where the board opens again once the home panel has taken over.
    GameDataManager::Instance().KeepGameData.JumpToCompAllLevel = true;
    // Closed after the flag is set, so the request to reopen the board is already there when home
    // takes over.
    ClosePanel();
}

}  // namespace tessavel
