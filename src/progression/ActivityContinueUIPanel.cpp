/*
 * Drives the end screen of a path level from preparation to the player's way out. PrepareButtons
 * asks the activity manager which layout applies, keeps the answer in _mainNextLayout and hides
 * the buttons below their places; DoNext reads the same flag and raises them, so preparation has
 * to come first. The rise ends in ContinueLayoutArrived or MainNextLayoutArrived, and the latter
 * opens the home-button guide when the current path index calls for it. The home button logs the
 * tap and closes the panel, while destruction stops the home button's bubble animation and removes
 * the level's files.
 */
#include "progression/ActivityContinueUIPanel.h"

#include <string>

#include "base/const/AppConst.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/LevelGameData.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gameui/guides/GuideTypes.h"
#include "progression/ActivityManager.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "progression/LevelEndOffers.h"
#include "progression/PathEndServices.h"

namespace tessavel {

namespace {

using engine::Tween;
using engine::Vector3;

const SeamOwner kPathEndSeams([] { PathEndServices::Instance(); });

constexpr const char* kIgnoreTouch = "IgnoreTouchPanel";
// Seconds. Moves and fades share one length and run side by side, so a layout's closing step comes
// 0.2 + 0.5 = 0.7 s after DoNext.
constexpr float kRiseDelay = 0.2f;
constexpr float kRise = 0.5f;

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Alpha(engine::CanvasGroup* g, float a) {
    if (g) g->SetAlpha(a);
}

}  // namespace

namespace activity_continue {

// The flag counts at index 34 alone: 16 gives true whatever the flag, 34 follows it, and 35 gives
// false even during an event.
bool NeedShowFunctionUnlockGuide(int canPlayIndex, bool eventRunsNow) {
    switch (canPlayIndex) {
        case 16:
        case 19:
        case 24:
        case 29:
        case 39: return true;
        case 34: return eventRunsNow;
        default: return false;
    }
}

bool InChristmasWindow(std::int64_t nowMs) {
    // Both ends belong to the window: the exact start and end milliseconds give true.
    return nowMs >= AppConst::ChristmasStartTime && nowMs <= AppConst::ChristmasEndTime;
}

}  // namespace activity_continue

// ---- Life ------------------------------------------------------------------------------------------

void ActivityContinueUIPanel::OnEnable() {
    ContinueUIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::FunctionUnlcokGuideAnimSync, this,
                                           &ActivityContinueUIPanel::OnFunctionUnlcokGuideAnimSync);
}

void ActivityContinueUIPanel::OnDisable() {
    // Mirrors OnEnable: the same event, object and method are taken off before the base class
    // shuts down its own part.
    EventManager::Instance().UnRegisterEvent(EventName::FunctionUnlcokGuideAnimSync, this,
                                             &ActivityContinueUIPanel::OnFunctionUnlcokGuideAnimSync);
    ContinueUIPanel::OnDisable();
}

void ActivityContinueUIPanel::OnDestroy() {
    if (_path.homeBtn) GameTools::StopBubbleAnim(_path.homeBtn->transform(), _bubbleAnimData, 1.0f);
    // Runs before the base teardown because it asks the base class for the level. The call is
    // virtual, so a derived panel's own rule for the files applies here.
    RemoveLevelFiles();
    ContinueUIPanel::OnDestroy();
}

void ActivityContinueUIPanel::RemoveLevelFiles() {
    // The level's downloaded files go with the panel; a panel never told its level deletes nothing.
    if (const LevelInfoBaseData* level = levelInfo()) ActivityManager::Instance().RemoveUnusedImageAndConfig(level->ID);
}

int ActivityContinueUIPanel::LevelCoinAward() const {
    const LevelGameData* level = CurrentLevelGameData();
    const LevelInfoActivityData* row = level ? ActivityManager::Instance().GetLevelInfo(level->ActivityLevelIndex) : nullptr;
    // No current level, or no table row for its index, means an award of 0.
    return row ? row->CoinAward : 0;
}

// ---- Start and preparation ---------------------------------------------------------------------------

void ActivityContinueUIPanel::StartLayout() {
    if (_path.homeBtn) AddButtonClick(_path.homeBtn.get(), [this] { OnHomeClick(); });
}

void ActivityContinueUIPanel::AfterPrepare() {
    // Nothing is prepared while path levels remain.
    if (!ActivityManager::Instance().CheckAllOver()) return;
    // Marks that the preparation was requested, not that the load below has finished.
    _stagePrepared = true;
    // The callback does not touch the panel: it may come after the panel is gone.
    CompAllLevelGamePlayManager::Instance().LoadConfigAndCheckRes([](bool) {
        // Runs whatever result the load reports, as the flag is ignored. Old data is cleared
        // first, so the level check and the texture downloads after it work from a fresh state.
        CompAllLevelGamePlayManager& stages = CompAllLevelGamePlayManager::Instance();
        stages.ClearData();
        stages.CheckLevels();
        stages.CheckDownloadNewLevelsTexture();
    });
}

void ActivityContinueUIPanel::PrepareButtons() {
    // Decided once here and kept, so that the rows shown now and the buttons DoNext raises later
    // belong to the same layout.
    _mainNextLayout = ActivityManager::Instance().CanShowMainNextLevel();
    Show(_path.continueParent.get(), !_mainNextLayout);
    Show(_path.homeParent.get(), _mainNextLayout);
    Alpha(_views.continueCanvasGroup.get(), 0);
    if (!_mainNextLayout) {
        Alpha(_path.homeCanvasGroup.get(), 0);
        Alpha(_path.nextCanvasGroup.get(), 0);
        // An absolute position a quarter of the screen below the resting place at zero, to which
        // DoNext brings the button back. A screen height of 1920 gives y = -480.
        if (_views.continueBtn)
            _views.continueBtn->transform()->SetLocalPosition({0, -float(engine::Screen::height() / 4), 0});
        return;
    }
    LowerHomeAndNext();
}

// The shift is relative to each button's current place, so a second call would lower them again.
// With a height of 2048 a button at y 0 goes to -512; DoNext later moves y to 0 and leaves x as
// set here.
void ActivityContinueUIPanel::LowerHomeAndNext() {
    const int quarter = engine::Screen::height() / 4;
    Alpha(_path.homeCanvasGroup.get(), 0);
    Alpha(_path.nextCanvasGroup.get(), 0);
    const bool pad = UIRoot::IsLogicPad();
    for (auto [button, x] : {std::pair{_path.homeBtn.get(), -kTabletButtonX}, std::pair{_path.nextLevelBtn.get(), kTabletButtonX}}) {
        if (!button) continue;
        engine::Transform* t = button->transform();
        Vector3 p = t->localPosition();
        p.y -= float(quarter);
        // Tablets replace the template's x of 240 either side with 280; other screens keep it.
        if (pad) p.x = x;
        t->SetLocalPosition(p);
    }
}

// ---- The way on ------------------------------------------------------------------------------------

bool ActivityContinueUIPanel::NeedShowFunctionUnlockGuide() const {
    const int i = ActivityManager::Instance().GetCurrentCanPlayIndex();
    bool running = false;
    // The clock and the event windows are asked only at index 34, the one index whose answer
    // depends on them. Either window is enough.
    if (i == 34) {
        const std::int64_t now = NetClock::Instance().Now().Milliseconds();
        running = PathEndServices::Instance().loopEventWindow().LoopEventRunsAt(now) ||
                  activity_continue::InChristmasWindow(now);
    }
    return activity_continue::NeedShowFunctionUnlockGuide(i, running);
}

void ActivityContinueUIPanel::DoNext() {
    Analytics("_DoNext");
    if (ActivityManager::Instance().CheckAllOver() && _path.continueText) _path.continueText->SetKey(kFinishedPathKey);
    // The sequence may end after the panel is gone, so its callbacks test this reference before
    // they touch the panel.
    engine::Ref<ActivityContinueUIPanel> self(this);
    engine::Sequence s = Tween::Sequence().AppendInterval(kRiseDelay);
    if (!_mainNextLayout) {
        if (_views.continueBtn) {
            // Append places the move after the delay, and Join runs the fade alongside it. OutBack
            // carries the button slightly past its place before it settles.
            s.Append(Tween::DOLocalMove(_views.continueBtn->transform(), Vector3::zero(), kRise).SetEase(engine::Ease::OutBack));
            if (_views.continueCanvasGroup) s.Join(Tween::DOFade(_views.continueCanvasGroup.get(), 1, kRise));
        }
        s.AppendCallback([self] {
            if (self) self->ContinueLayoutArrived();
        });
        Track(s);
        return;
    }
    // Read once, so the next-level button's bubble, the touch cover and the closing step all
    // follow the same answer.
    const bool guide = NeedShowFunctionUnlockGuide();
    if (ActivityNextLevelBtn* next = _path.nextLevel.get()) {
        next->SetCanShowBubbleAnim(!guide);
        next->CheckHideTagAnim();
    }
    // The cover goes up before the buttons move and comes down in ShowUnlockGuide, once the guide
    // has been sent its data.
    if (guide) UIManager::Instance().ShowPanel(kIgnoreTouch, {}, false);
    if (_path.homeBtn) {
        engine::Transform* t = _path.homeBtn->transform();
        s.Append(Tween::DOLocalMoveY(t, 0, kRise).SetEase(engine::Ease::OutBack));
        if (_path.homeCanvasGroup) s.Join(Tween::DOFade(_path.homeCanvasGroup.get(), 1, kRise));
    }
    if (_path.nextLevelBtn) {
        engine::Transform* t = _path.nextLevelBtn->transform();
        // Joined to the home button's move so both rise together. The completion step captures
        // only the flag, not the panel, and announces the button's change animation only when no
        // guide is about to open.
        s.Join(Tween::DOLocalMoveY(t, 0, kRise).SetEase(engine::Ease::OutBack).OnComplete([guide] {
            if (!guide) EventManager::Instance().FireNameEvent(EventName::CheckShowLevelBtnChangeAnim);
        }));
        if (_path.nextCanvasGroup) s.Join(Tween::DOFade(_path.nextCanvasGroup.get(), 1, kRise));
    }
    s.AppendCallback([self, guide] {
        if (self) self->MainNextLayoutArrived(guide);
    });
    Track(s);
}

void ActivityContinueUIPanel::ContinueLayoutArrived() {
    Show(_views.checkGuideBtn.get(), false);
    _continueRisen = true;
    const LevelGameData* level = CurrentLevelGameData();
    const bool first = level && level->ActivityLevelIndex == 0;
    // The continue button pulses after the first path level (index 0) or once the whole path is
    // done; a win at index 5 with levels left gives no pulse.
    if ((first || ActivityManager::Instance().CheckAllOver()) && _views.continueBtn)
        _bubbleAnimData = GameTools::PlayBubbleAnim(_views.continueBtn->transform(), 1.0f, -1, false, 1.0f);
    Analytics("_DoNext end");
}

void ActivityContinueUIPanel::MainNextLayoutArrived(bool guide) {
    Show(_views.checkGuideBtn.get(), false);
    _continueRisen = true;
    if (guide) ShowUnlockGuide();
    Analytics("_DoNext end_mainnext");
}

// The order matters: the guide panel is opened, then the home button's place is sent to it, and
// only then is the touch cover removed.
void ActivityContinueUIPanel::ShowUnlockGuide() {
    _guideShown = true;
    UIManager::Instance().ShowPanel(guides::kForceGuidePanelName, {}, false);
    HelpEntranceGuideData data;
    if (auto* home = _path.homeBtn ? dynamic_cast<engine::RectTransform*>(_path.homeBtn->transform()) : nullptr) {
        // The layout is brought up to date first, since the position and size read below would
        // otherwise be those of the last layout pass.
        engine::UISystem::Instance().UpdateLayout();
        UIRoot* ui = UIRoot::Instance();
        data.position = engine::RectTransformUtility::WorldToScreenPoint(ui ? ui->Camera.get() : nullptr, home->position());
        data.size = {home->rect().width, home->rect().height};
    }
    data.showRoleNode = false;
    EventManager::Instance().FireValueEvent(EventName::NotifyFunctionUnlockGuideData, data);
    UIManager::Instance().RemovePanel(kIgnoreTouch);
}

void ActivityContinueUIPanel::OnFunctionUnlcokGuideAnimSync(const EventObject&) {
    // The animation's data is kept because OnDestroy needs it to stop the bubble.
    if (_path.homeBtn) _bubbleAnimData = GameTools::PlayBubbleAnim(_path.homeBtn->transform(), 1.0f, -1, false, 1.05f);
}

void ActivityContinueUIPanel::OnHomeClick() {
    // Both ways out are switched off at the first tap, so a second tap cannot log again or start
    // the next level while the panel closes.
    if (_path.homeBtn) _path.homeBtn->SetInteractable(false);
    if (_path.nextLevelBtn) _path.nextLevelBtn->SetInteractable(false);
    const LevelGameData* level = CurrentLevelGameData();
    const int won = level ? level->ActivityLevelIndex : 0;
    GameTools::PreSendEvent([won](EventParameters& params, StringBuilder&) {
        // Indices count from 0 and the log from 1: index 0 is sent as "1". A missing level is sent
        // as "1" too.
        params["level_num"] = std::to_string(won + 1);
        params["tap"] = "0";
        GameTools::LogNameValueEvent("show_home", params, false);
    });
    ClosePanel();
}

void ActivityContinueUIPanel::StartChecks() {
    LevelEndOffers::CheckAtStartStep(LevelEndOffers::CompletePanel::Path);
}

}  // namespace tessavel
