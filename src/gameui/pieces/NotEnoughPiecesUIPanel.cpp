/*
 * Runs the dialog that turns a shortage of pieces into a number of levels and sends the player
 * into the next one. The texts are chosen when NotifyNotEnoughPiecesState arrives, which is heard
 * only between OnEnable and OnDisable, so the panel has to be showing before the event is fired.
 * Start wires the buttons and moves the home tutorial on, which may also pulse the play button,
 * block input and schedule the guide. The close button, the back key and play all leave through
 * ClosePanel, while OnExit and OnDestroy both reach LetGo, which takes down what the tutorial put
 * up.
 */
#include "gameui/pieces/NotEnoughPiecesUIPanel.h"

#include <utility>

#include "base/const/AppConst.h"
#include "engine/assets/FieldIO.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gameui/guides/GuideTypes.h"
#include "gameui/pieces/NextMainLevel.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

namespace {

constexpr const char* kPlayStartAnim = "PlayStartAnim";
constexpr int kGuideStepPlayButton = 3;

}  // namespace

// 3 and 4 levels share one format. The default takes 5 and more, and also 0, the answer for a
// finished path.
int NotEnoughPiecesUIPanel::ContentFormatKey(int levelCount) {
    switch (levelCount) {
        case 1: return 3000014;
        case 2: return 3000015;
        case 3:
        case 4: return 3000046;
        default: return 3000016;
    }
}

void NotEnoughPiecesUIPanel::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::NotifyNotEnoughPiecesState, this,
                                           &NotEnoughPiecesUIPanel::OnNotifyNotEnoughPiecesState);
}

void NotEnoughPiecesUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::NotifyNotEnoughPiecesState, this,
                                             &NotEnoughPiecesUIPanel::OnNotifyNotEnoughPiecesState);
}

// Picks the keys first and touches the labels only if they are wired, so titleKey, contentKey and
// levelCount answer even without them. With 0 missing the generic texts show and the count is -1;
// with a shortage worth 3 levels the content is key 3000046 filled in with 3.
void NotEnoughPiecesUIPanel::OnNotifyNotEnoughPiecesState(const int& missing) {
    if (missing < 1) {
        _titleKey = kTitleGeneric;
        _contentKey = kContentGeneric;
        _levelCount = -1;
        if (_titleText) _titleText->SetKey(_titleKey);
        if (_contentText) _contentText->SetKey(_contentKey);
    } else {
        _titleKey = kTitleMissing;
        _levelCount = NotEnoughPiecesServices::Instance().nextLevel().GetLevelCountWithPieceCount(missing);
        _contentKey = ContentFormatKey(_levelCount);
        if (_titleText) _titleText->SetKey(_titleKey);
        if (_contentText) {
            _contentText->SetText(GameTools::GetFormatStr(_contentKey, _levelCount), true);
            _contentText->SetSizeDeltaX(kContentWidth);
        }
    }
    if (_playText) _playText->SetKey(kPlayText);
}

void NotEnoughPiecesUIPanel::Start() {
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_solve) AddButtonClick(_solve.get(), [this] { OnPlay(); });
    if (_showDebugBtn) {
        AddButtonClick(_showDebugBtn.get(), [this] { OnDebug(); });
        _showDebugBtn->gameObject()->SetActive(AppConst::DebugMode);
    }
    UiServices::Instance().PlaySound(kPopUpSound);

    const int was = AdvanceTutorial();
    // This is the step before the advance: a tutorial found at 2 is already saved as 3 by now, so
    // testing the stored step here would miss it.
    if (was != int(HelpGameGuideStep::HelpGameGuideStep_2) && was != int(HelpGameGuideStep::HelpGameGuideStep_5))
        return;
    if (_solve) _bubbleAnimData = GameTools::PlayBubbleAnim(_solve->transform(), kPulseWait, -1, false, 1.0f);
    if (was != int(HelpGameGuideStep::HelpGameGuideStep_2)) return;
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
    // OpenGuide and Unblock both do nothing unless this is set, so it has to be true before the
    // delayed calls come due.
    _blocking = true;
    // Counted from here, the hand first taps at 0.7 s, the guide opens at 0.8 s, input is free at
    // 1.1 s and the second tap comes at 2.75 s.
    DelayTimeToDo(kGuideDelay, [this] { OpenGuide(); });
    InvokeRepeating(kPlayStartAnim, &NotEnoughPiecesUIPanel::PlayStartAnim, kHandStartDelay, kHandRepeat);
    // The tutorial is at step 3 now: the player must press play.
    if (_closeBtn) _closeBtn->gameObject()->SetActive(false);
}

// Returns the step found, not the one written. Without tutorial data it answers None, and a step
// other than 2 or 5 comes back with nothing changed or saved.
int NotEnoughPiecesUIPanel::AdvanceTutorial() {
    GameDataManager& data = GameDataManager::Instance();
    const tessavel::HelpGameData* help = data.HelpGameData();
    if (!help) return int(HelpGameGuideStep::HelpGameGuideStep_None);
    const HelpGameGuideStep step = help->mGuideStep;
    HelpGameGuideStep next;
    if (step == HelpGameGuideStep::HelpGameGuideStep_2)
        next = HelpGameGuideStep::HelpGameGuideStep_3;
    else if (step == HelpGameGuideStep::HelpGameGuideStep_5)
        next = HelpGameGuideStep::HelpGameGuideStep_6;
    else
        return int(step);
    // The stored data is read through a const pointer, so the change is made on a copy and handed
    // back whole.
    tessavel::HelpGameData changed = *help;
    changed.mGuideStep = next;
    data.SetHelpGameData(changed);
    // The tutorial's place is saved at once and goes to the cloud copy.
    data.SaveHelpGameData(true);
    records::MarkCloudDirty();
    return int(step);
}

void NotEnoughPiecesUIPanel::OpenGuide() {
    // The delayed call can come due after LetGo has run, and a guide opened then would have nobody
    // to remove it.
    if (_letGo || !_blocking) return;
    UIManager& ui = UIManager::Instance();
    HelpGameGuideData target;
    target.Step = kGuideStepPlayButton;
    target.WorldPosition = _solve ? _solve->transform()->position() : engine::Vector3{0, 0, 0};
    // Made at once, so the guide never appears after this dialog has gone.
    if (ui.ShowPanel(guides::kHelpForceGuidePanelName, {}, false))
        EventManager::Instance().FireValueEvent(EventName::NotifyHelpGuidePosition, target);
    _openedGuide = true;
    // Scheduled even when the guide could not be shown, so input does not stay blocked.
    DelayTimeToDo(kUnblockDelay, [this] { Unblock(); });
}

void NotEnoughPiecesUIPanel::Unblock() {
    // Reached from the delayed call and from LetGo; the flag lets only the first of them remove
    // the blocker.
    if (!_blocking) return;
    _blocking = false;
    UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
}

void NotEnoughPiecesUIPanel::PlayStartAnim() {
    if (_solveGuideSpine) {
        _solveGuideSpine->gameObject()->SetActive(true);
        _solveGuideSpine->SetAlpha(1.0f);
    }
    // Played without looping, since the repeats come from InvokeRepeating in Start.
    if (_solveGuideSpineAnim) _solveGuideSpineAnim->AnimationState().SetAnimation(0, guides::kHandTap, false);
}

void NotEnoughPiecesUIPanel::StopBubbleAnim() {
    if (_bubbleAnimData.TotalSequence && _solve) GameTools::StopBubbleAnim(_solve->transform(), _bubbleAnimData, 1.0f);
    // pulsing() reads this data, so clearing it also makes that answer false.
    _bubbleAnimData = {};
}

void NotEnoughPiecesUIPanel::ClosePanel() {
    UIManager::Instance().RemovePanel(kPanelName);
}

void NotEnoughPiecesUIPanel::LetGo() {
    // A normal close gets here from OnExit and again from OnDestroy; only the first call does the
    // work.
    if (_letGo) return;
    _letGo = true;
    // However the dialog goes, the blocker and the guide it opened go with it.
    Unblock();
    CancelInvoke(kPlayStartAnim);
    if (_openedGuide) UIManager::Instance().RemovePanel(guides::kHelpForceGuidePanelName, {}, false);
}

void NotEnoughPiecesUIPanel::OnExit(Action onComplete, bool withAnim) {
    // Done before the base class starts the exit, so the blocker and the guide do not wait for a
    // closing animation.
    LetGo();
    UIPanel::OnExit(std::move(onComplete), withAnim);
}

void NotEnoughPiecesUIPanel::OnPlay() {
    // The dialog closes even when the level cannot be entered. From here on the method uses only
    // singletons and the level path, no members of the panel.
    ClosePanel();
    INextMainLevel& next = NotEnoughPiecesServices::Instance().nextLevel();
    if (next.CheckCanEnterNextLevel()) {
        // Posted ahead of EnterNextLevel, and only once entry is certain.
        EventManager::Instance().PostNameEvent(EventName::ExitHelpMode);
        next.EnterNextLevel();
    }
    UIManager::Instance().RemovePanel(guides::kHelpForceGuidePanelName, {}, false);
}

void NotEnoughPiecesUIPanel::OnDebug() {
    GameDataManager::Instance().KeepGameData.ShowDebugBtn = true;
    EventManager::Instance().FireNameEvent(EventName::UpdateDebugBtnVisiblae);
}

void NotEnoughPiecesUIPanel::DoKeyBack(int64_t) {
    ClosePanel();
}

void NotEnoughPiecesUIPanel::OnDestroy() {
    StopBubbleAnim();
    // Destroyed without being removed: the blocker and the guide still go.
    LetGo();
    UIPanel::OnDestroy();
}

void NotEnoughPiecesUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_titleText", _titleText);
    v.Field("_contentText", _contentText);
    v.Field("_playText", _playText);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_solve", _solve);
    v.Field("_solveGuideSpine", _solveGuideSpine);
    v.Field("_solveGuideSpineAnim", _solveGuideSpineAnim);
    v.Field("_showDebugBtn", _showDebugBtn);
}

}  // namespace tessavel
