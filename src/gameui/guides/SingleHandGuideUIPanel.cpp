/*
 * Shows whichever guide an event asks for: the hand on a point, a speech over a darkened screen, a
 * spotlight closing onto an element, or a hand that drags. Handlers take theme-dependent texts and
 * sizes from the guides functions, then go through Speak, or through Spotlight and then
 * PlaySpeech. Guides that block touches free them through HideForbidTouch or
 * HideForbidTouchAndLaterClose, which set _canClose; Update turns the next touch into a skip or
 * into ClosePanel. The guides share one hand, one main sequence and one late-close flag, and
 * NewSequence drops the running sequence before another starts. OnDestroy stops the tweens and
 * returns a lifted element.
 */
#include "gameui/guides/SingleHandGuideUIPanel.h"

#include <cmath>
#include <utility>

#include "board/core/LevelGameData.h"
#include "engine/assets/FieldIO.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/giftbox/RewardViewServices.h"
#include "gameui/guides/GuideServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace guides {

namespace {
// Rich-text tags filled into a text's placeholders: the theme's opening tag goes into the first,
// this closing tag into the second.
constexpr const char* kColourEnd = "</color>";
constexpr const char* kGreen = "<color=#27ac43>";
constexpr const char* kLeaf = "<color=#3bb151>";
constexpr const char* kPink = "<color=#f665cb>";
constexpr const char* kBlue = "<color=#387aff>";
}  // namespace

// Theme 10000 has its own text and the three later themes share one. Any other theme gives 0,
// which becomes an empty speech.
int WaBaoBookTextKey(int themeId) {
    switch (themeId) {
        case 10000:
            return 4040008;
        case 10001:
        case 10002:
        case 10003:
            return 4040060;
        default:
            return 0;
    }
}

// The last two values of an entry are the skip flag and the spotlight's width. Theme 20002, for
// example, speaks text 4080008 in green, offers the skip and widens the spotlight to 800, while
// 20000 has no colour, no skip and a width of 640.
ThemeSpeech NewMergeProgressSpeech(int themeId) {
    switch (themeId) {
        case 20000:
            return {4050011, {}, false, 640};
        case 20001:
            return {4070008, {}, true, 800};
        case 20002:
            return {4080008, kGreen, true, 800};
        case 20003:
            return {4070008, kLeaf, true, 800};
        case 20004:
            return {4070008, kPink, true, 800};
        case 20005:
            return {4080008, kBlue, true, 800};
        case 20006:
            return {4080008, kPink, true, 800};
        default:
            return {};
    }
}

// Picks the speech, the spotlight's side and its final scale. The payload's scale is kept for
// themes 20001 to 20006; 20000 uses 1.07 on a long screen and 1 otherwise, and an unknown theme
// falls back to 1.
LittleGoldGuide NewMergeLittleGoldSpeech(int themeId, bool longScreen, float payloadScale) {
    // The side for themes 20002, 20005 and 20006, whose spotlight grows on a long screen from 140
    // to 159.6; 20001, 20003 and 20004 use 200 on both.
    const float s = longScreen ? 159.6f : 140.0f;
    LittleGoldGuide g;
    g.endScale = payloadScale;
    switch (themeId) {
        case 20000:
            g.speech.key = 4050016;
            g.endScale = longScreen ? 1.07f : 1.0f;
            break;
        case 20001:
            g.speech.key = 4070009, g.side = 200;
            break;
        case 20002:
            g.speech = {4080009, kGreen}, g.side = s;
            break;
        case 20003:
            g.speech = {4070034, kLeaf}, g.side = 200;
            break;
        case 20004:
            g.speech = {4070034, kPink}, g.side = 200;
            break;
        case 20005:
            g.speech = {4070034, kBlue}, g.side = s;
            break;
        case 20006:
            g.speech = {4070034, kPink}, g.side = s;
            break;
        default:
            g.endScale = 1.0f;
            break;
    }
    return g;
}

// Half the length of the sideways swipe, since the hand goes from the centre minus this to the
// centre plus this: 66 gives a swipe of 132. A theme that is not listed gives 0, and the hand then
// presses without travelling.
float NewMergeHDragDistance(int themeId, bool longScreen) {
    switch (themeId) {
        case 20000:
            return 66.0f;
        case 20002:
        case 20005:
        case 20006:
            return longScreen ? 79.8f : 70.0f;
        default:
            return 0.0f;
    }
}

std::string ColouredText(int key, const std::string& colour) {
    return LocalizationManager::FormatLocalized(GuideText(key), colour, std::string(kColourEnd));
}

std::string ThemeText(const ThemeSpeech& speech) {
    // Key 0 means no text, so it ends here before any lookup or formatting.
    if (speech.key == 0) return {};
    // A text without a colour drops the colour placeholders.
    return speech.colour.empty() ? LocalizationManager::FormatLocalized(GuideText(speech.key))
                                 : ColouredText(speech.key, speech.colour);
}

int DailyProgressMonthKey(int year, int month) {
    // The month texts were written for these six months only.
    if (year != 2026 || month < 4 || month > 9) return 0;
    // Month keys lie 100 apart: April gives 2260400, July 2260400 + 3 * 100 = 2260700 and
    // September 2260900.
    return kFirstMonthText + (month - 4) * 100;
}

std::string DailyProgressText(int year, int month) {
    // The month's text fills the first placeholder of the format. Outside the six months its key
    // is 0, so the format is filled with an empty string.
    return LocalizationManager::FormatLocalized(GuideText(kDailyProgressFormat),
                                                GuideText(DailyProgressMonthKey(year, month)));
}

}  // namespace guides

namespace {

// InvokeRepeating and CancelInvoke find the repeating tap by this name, so both must use the same
// one.
constexpr const char* kPlayStartAnim = "PlayStartAnim";

const engine::Camera* UICamera() {
    UIRoot* root = UIRoot::Instance();
    // Null until a UI root exists; the screen conversions are then called without a camera.
    return root ? root->Camera.get() : nullptr;
}

Vector2 ScreenOfWorld(Vector3 world) {
    return engine::RectTransformUtility::WorldToScreenPoint(UICamera(), world);
}

bool NearRightEdge(float screenX) {
    // Measured in screen pixels, not in the panel's units. The comparison is strict, so a point
    // exactly kMirrorEdge from the right side is not mirrored.
    return screenX > float(engine::Screen::width()) - SingleHandGuideUIPanel::kMirrorEdge;
}

bool TouchInside(const engine::RectTransform* rect, Vector2 screen) {
    // A missing rectangle counts as not touched, which lets Update ask about a skip button that
    // may not be there.
    return rect && engine::RectTransformUtility::RectangleContainsScreenPoint(rect, screen, UICamera());
}

}  // namespace

// ---- Life ------------------------------------------------------------------------------------

void SingleHandGuideUIPanel::Awake() {
    UIPanel::Awake();
    // The hand is looked up by name here instead of arriving through VisitFields. If it is not
    // found, both references stay null, which is why the hand's users test them first.
    if (engine::Transform* t = transform()->Find(kHandName)) {
        _skeletonGraphicGuide = dynamic_cast<engine::RectTransform*>(t);
        _handSpineAnim = t->gameObject()->GetComponent<engine::SkeletonGraphic>();
    }
    // Tip and character start hidden; their own events bring them up.
    if (_tipBg) _tipBg->gameObject()->SetActive(false);
    ShowHolder(false);
}

void SingleHandGuideUIPanel::Start() {
    UIPanel::Start();
    engine::Ref<SingleHandGuideUIPanel> self(this);
    // The button ends the guide in the same way as a touch elsewhere, callback included. The
    // callback holds a Ref and tests it, because the panel may be gone by then.
    if (_confirmBTN)
        AddButtonClick(_confirmBTN.get(), [self] {
            if (self) self->ClosePanel(true);
        });
}

void SingleHandGuideUIPanel::OnEnable() {
    // The panel listens only while enabled. Every registration here has its counterpart in
    // OnDisable, and a new event must be added to both lists.
    auto& e = EventManager::Instance();
    using P = SingleHandGuideUIPanel;
    e.RegisterEvent(EventName::SingleHandGuidePosition, this, &P::OnSingleHandGuidePosition);
    e.RegisterEvent(EventName::SingleHandGuidePositionAlwaysTouch, this,
                    &P::OnSingleHandGuidePositionAlwaysTouch);
    e.RegisterEvent(EventName::SingleHandGuidePositionDonotSwallow, this,
                    &P::OnSingleHandGuidePositionDonotSwallow);
    e.RegisterEvent(EventName::HideHandAnim, this, &P::OnHideHandAnim);
    e.RegisterEvent(EventName::SingleHandGuideTipData, this, &P::OnSingleHandGuideTipData);
    e.RegisterEvent(EventName::SingleHandShowLongPress, this, &P::OnSingleHandShowLongPress);
    e.RegisterEvent(EventName::HelpGameGuideAnimSync, this, &P::OnHelpGameGuideAnimSync);
    e.RegisterEvent(EventName::ShowLevelTypGuide, this, &P::OnShowLevelTypGuide);
    e.RegisterEvent(EventName::RealShowDailyUnlockStep2, this, &P::OnRealShowDailyUnlockStep2);
    e.RegisterEvent(EventName::RealShowDailyUnlockStep3, this, &P::OnRealShowDailyUnlockStep3);
    e.RegisterEvent(EventName::RealShowCollectionsUnlockStep2, this, &P::OnRealShowCollectionsUnlockStep2);
    e.RegisterEvent(EventName::RealShowPhotoUnlockStep2, this, &P::OnRealShowPhotoUnlockStep2);
    e.RegisterEvent(EventName::AreaGuide, this, &P::OnAreaGuide);
    e.RegisterEvent(EventName::ShowFlipHand, this, &P::OnShowFlipHand);
    e.RegisterEvent(EventName::WaBaoGuide, this, &P::OnWaBaoGuide);
    e.RegisterEvent(EventName::NewMergeProgressGuide, this, &P::OnNewMergeProgressGuide);
    e.RegisterEvent(EventName::DailyProgressGuide, this, &P::OnDailyProgressGuide);
    e.RegisterEvent(EventName::NotifyNewMergeShowTopWidget, this, &P::OnNotifyNewMergeShowTopWidget);
    e.RegisterEvent(EventName::NewMergeEarthGuide, this, &P::OnNewMergeEarthGuide);
    e.RegisterEvent(EventName::NewMergeLittleGoldGuide, this, &P::OnNewMergeLittleGoldGuide);
    e.RegisterEvent(EventName::NewMergeQipaoGuide, this, &P::OnNewMergeQipaoGuide);
    e.RegisterEvent(EventName::NewMergeHMerge, this, &P::OnNewMergeHMerge);
    e.RegisterEvent(EventName::NewMergeVMerge, this, &P::OnNewMergeVMerge);
    e.RegisterEvent(EventName::DragNewMergeItem, this, &P::OnDragNewMergeItem);
    e.RegisterEvent(EventName::CompAwardGuide, this, &P::OnCompAwardGuide);
}

void SingleHandGuideUIPanel::OnDisable() {
    // Mirrors the list in OnEnable, event for event and handler for handler.
    auto& e = EventManager::Instance();
    using P = SingleHandGuideUIPanel;
    e.UnRegisterEvent(EventName::SingleHandGuidePosition, this, &P::OnSingleHandGuidePosition);
    e.UnRegisterEvent(EventName::SingleHandGuidePositionAlwaysTouch, this,
                      &P::OnSingleHandGuidePositionAlwaysTouch);
    e.UnRegisterEvent(EventName::SingleHandGuidePositionDonotSwallow, this,
                      &P::OnSingleHandGuidePositionDonotSwallow);
    e.UnRegisterEvent(EventName::HideHandAnim, this, &P::OnHideHandAnim);
    e.UnRegisterEvent(EventName::SingleHandGuideTipData, this, &P::OnSingleHandGuideTipData);
    e.UnRegisterEvent(EventName::SingleHandShowLongPress, this, &P::OnSingleHandShowLongPress);
    e.UnRegisterEvent(EventName::HelpGameGuideAnimSync, this, &P::OnHelpGameGuideAnimSync);
    e.UnRegisterEvent(EventName::ShowLevelTypGuide, this, &P::OnShowLevelTypGuide);
    e.UnRegisterEvent(EventName::RealShowDailyUnlockStep2, this, &P::OnRealShowDailyUnlockStep2);
    e.UnRegisterEvent(EventName::RealShowDailyUnlockStep3, this, &P::OnRealShowDailyUnlockStep3);
    e.UnRegisterEvent(EventName::RealShowCollectionsUnlockStep2, this, &P::OnRealShowCollectionsUnlockStep2);
    e.UnRegisterEvent(EventName::RealShowPhotoUnlockStep2, this, &P::OnRealShowPhotoUnlockStep2);
    e.UnRegisterEvent(EventName::AreaGuide, this, &P::OnAreaGuide);
    e.UnRegisterEvent(EventName::ShowFlipHand, this, &P::OnShowFlipHand);
    e.UnRegisterEvent(EventName::WaBaoGuide, this, &P::OnWaBaoGuide);
    e.UnRegisterEvent(EventName::NewMergeProgressGuide, this, &P::OnNewMergeProgressGuide);
    e.UnRegisterEvent(EventName::DailyProgressGuide, this, &P::OnDailyProgressGuide);
    e.UnRegisterEvent(EventName::NotifyNewMergeShowTopWidget, this, &P::OnNotifyNewMergeShowTopWidget);
    e.UnRegisterEvent(EventName::NewMergeEarthGuide, this, &P::OnNewMergeEarthGuide);
    e.UnRegisterEvent(EventName::NewMergeLittleGoldGuide, this, &P::OnNewMergeLittleGoldGuide);
    e.UnRegisterEvent(EventName::NewMergeQipaoGuide, this, &P::OnNewMergeQipaoGuide);
    e.UnRegisterEvent(EventName::NewMergeHMerge, this, &P::OnNewMergeHMerge);
    e.UnRegisterEvent(EventName::NewMergeVMerge, this, &P::OnNewMergeVMerge);
    e.UnRegisterEvent(EventName::DragNewMergeItem, this, &P::OnDragNewMergeItem);
    e.UnRegisterEvent(EventName::CompAwardGuide, this, &P::OnCompAwardGuide);
}

void SingleHandGuideUIPanel::Update() {
    // Closing needs both a finished guide and a touch. The flag is cleared at once, so one touch
    // is acted on once.
    if (!_canClose || !GameTools::TouchScreen()) return;
    _canClose = false;
    const Vector2 touch = engine::Input::GetTouch(0).position;
    // The confirm button is tested first and only while it is visible. _canClose is set again, so
    // the panel still answers a touch if this one does not become a click.
    if (_confirmBTN && _confirmBTN->gameObject()->activeInHierarchy() &&
        TouchInside(dynamic_cast<engine::RectTransform*>(_confirmBTN->transform()), touch)) {
        // The button's own click closes the panel.
        _canClose = true;
        return;
    }
    // A touch on the skip button runs the guide's skip action in place of ClosePanel, so
    // CloseCallback is not called from here. _canClose stays false, and later touches are ignored.
    if (_guideNode && TouchInside(_guideNode->GetJumpBtnTransfrom(), touch)) {
        _guideNode->InvokeJumpCallback();
        return;
    }
    ClosePanel(true);
}

// Runs once: _closing turns away further calls, including those made during the late-close delay.
// With canCallback false the panel goes without telling its opener.
void SingleHandGuideUIPanel::ClosePanel(bool canCallback) {
    if (_closing) return;
    _closing = true;
    engine::Ref<SingleHandGuideUIPanel> self(this);
    auto close = [self, canCallback] {
        if (!self) return;
        if (canCallback)
            if (Action callback = std::exchange(self->CloseCallback, nullptr)) callback();
        UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
    };
    // Guides that set _lateClosePanel stay up for kLateCloseSeconds after the closing touch; the
    // others go at once.
    if (_lateClosePanel)
        DelayTimeToDo(kLateCloseSeconds, std::move(close));
    else
        close();
}

void SingleHandGuideUIPanel::OnDestroy() {
    // Stops everything that could still move the panel's parts or call back into it before they
    // are torn down.
    _sequence.Kill();
    _sequence = nullptr;
    _longPress.Kill();
    _longPress = nullptr;
    _tipFade.Kill();
    _confirmGrow.Kill();
    CancelInvoke(kPlayStartAnim);
    // ClickAndDrag's swipe moves are not part of _sequence, so they are killed through their
    // target, the hand.
    if (_skeletonGraphicGuide) engine::Tween::Kill(_skeletonGraphicGuide.get());
    // The borrowed element has to leave _topShow before the panel's hierarchy goes, or it would be
    // destroyed with it.
    ReturnLifted();
    // Removed without its closing touch: the opener's callback is not run.
    CloseCallback = nullptr;
    UIPanel::OnDestroy();
}

// ---- Shared steps ----------------------------------------------------------------------------

Vector2 SingleHandGuideUIPanel::ScreenToParent(const engine::Transform* element, Vector2 screen) const {
    return guides::ScreenToSiblingSpace(element, screen);
}

Vector3 SingleHandGuideUIPanel::WorldToParent(const engine::Transform* element, Vector3 world) const {
    // Goes from world to screen pixels through the UI camera, then into the element's parent
    // space. The result's z is always 0, so the depth of the target is dropped.
    const Vector2 local = ScreenToParent(element, ScreenOfWorld(world));
    return {local.x, local.y, 0};
}

void SingleHandGuideUIPanel::ShowForbid(bool shown) {
    if (_forbidTouch) _forbidTouch->SetActive(shown);
}

void SingleHandGuideUIPanel::ShowHand(bool shown) {
    if (_skeletonGraphicGuide) _skeletonGraphicGuide->gameObject()->SetActive(shown);
}

void SingleHandGuideUIPanel::ShowHolder(bool shown) {
    if (_guideNodeTransform) _guideNodeTransform->gameObject()->SetActive(shown);
}

void SingleHandGuideUIPanel::MirrorHand() {
    // Negative x scale flips the hand. It stays flipped until PlaceHand or Spotlight sets the
    // scale again for a guide that mirrors near the edge.
    if (_skeletonGraphicGuide) _skeletonGraphicGuide->SetLocalScale({-1, 1, 1});
}

void SingleHandGuideUIPanel::NewSequence() {
    // The old sequence goes first, so its end callback cannot start a speech or a drag that
    // belongs to an earlier guide.
    _sequence.Kill();
    _sequence = engine::Tween::Sequence().SetLink(gameObject());
}

// Calls a member function after a delay, provided the panel still exists. No handle is kept, so a
// step scheduled here is not taken back when another guide starts.
void SingleHandGuideUIPanel::LaterDo(float seconds, void (SingleHandGuideUIPanel::*step)()) {
    engine::Ref<SingleHandGuideUIPanel> self(this);
    DelayTimeToDo(seconds, [self, step] {
        if (self) (self.get()->*step)();
    });
}

void SingleHandGuideUIPanel::PlaceHand(Vector3 world, bool mirrorNearEdge) {
    if (!_skeletonGraphicGuide) return;
    _skeletonGraphicGuide->SetLocalPosition(WorldToParent(_skeletonGraphicGuide.get(), world));
    // With the check on, both directions are written, which also undoes an earlier flip. With it
    // off the scale is left alone, so a mirror set by ShowFlipHand survives the placing.
    if (mirrorNearEdge)
        _skeletonGraphicGuide->SetLocalScale(NearRightEdge(ScreenOfWorld(world).x) ? Vector3{-1, 1, 1}
                                                                                   : Vector3{1, 1, 1});
}

// Frees the screen completely: with the raycaster off, the panel's graphics no longer catch the
// touch and it can reach the UI beneath. Update reads the input directly, so the same touch still
// closes the panel.
void SingleHandGuideUIPanel::HideForbidTouch() {
    ShowForbid(false);
    _canClose = true;
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(false);
}

// Lets the next touch close the panel but leaves the raycaster on, so the panel's own graphics
// keep receiving touches. The confirm button depends on that for its click.
void SingleHandGuideUIPanel::HideForbidTouchAndLaterClose() {
    ShowForbid(false);
    _canClose = true;
}

// ---- The hand on a point ---------------------------------------------------------------------

void SingleHandGuideUIPanel::OnSingleHandGuidePosition(const Vector3& world) {
    // Blocks every touch for kForbidSeconds, then lets the next one through to the target and
    // closes on it. The hand keeps its current direction.
    PlaceHand(world, false);
    ShowForbid(true);
    LaterDo(kForbidSeconds, &SingleHandGuideUIPanel::HideForbidTouch);
}

void SingleHandGuideUIPanel::OnSingleHandGuidePositionAlwaysTouch(const Vector3& world) {
    // No blocking time: the target can be touched as soon as the hand is placed, and the hand
    // turns round near the right edge.
    PlaceHand(world, true);
    HideForbidTouch();
}

void SingleHandGuideUIPanel::OnSingleHandGuidePositionDonotSwallow(const Vector3& world) {
    PlaceHand(world, false);
    ShowForbid(true);
    // Waits as the plain version does, but the raycaster stays on after the wait.
    LaterDo(kForbidSeconds, &SingleHandGuideUIPanel::HideForbidTouchAndLaterClose);
}

void SingleHandGuideUIPanel::OnHideHandAnim(const EventObject&) {
    // Hides the hand without stopping what drives it: a running long press or swipe shows it again
    // at its next press. HideAnimi also ends the long press.
    ShowHand(false);
}

void SingleHandGuideUIPanel::OnShowFlipHand(const EventObject&) {
    MirrorHand();
}

void SingleHandGuideUIPanel::OnSingleHandGuideTipData(const SingleHandTipData& data) {
    if (!_tipBg) return;
    // The bubble hangs on the hand's current y, so the event that places the hand has to come
    // before this one. Only the sign of offset counts: 1 and 50 both put the bubble kTipOffset
    // above the hand, 0 and -1 the same distance below.
    const float handY = _skeletonGraphicGuide ? _skeletonGraphicGuide->localPosition().y : 0.0f;
    const Vector3 at = _tipBg->localPosition();
    _tipBg->SetLocalPosition({at.x, handY + (data.offset > 0 ? kTipOffset : -kTipOffset), at.z});
    _tipBg->gameObject()->SetActive(true);
    if (_tipText) _tipText->SetKey(data.TipKey);
    // A repeated tip restarts the fade from transparent. Without a canvas group the bubble simply
    // appears.
    if (auto* group = _tipBg->gameObject()->GetComponent<engine::CanvasGroup>()) {
        _tipFade.Kill();
        group->SetAlpha(0);
        _tipFade = engine::Tween::DOFade(group, 1.0f, kTipFadeSeconds).SetLink(gameObject());
    }
}

void SingleHandGuideUIPanel::PlayStartAnim() {
    ShowHand(true);
    // Played once per call; the repetition comes from InvokeRepeating.
    if (_handSpineAnim) _handSpineAnim->AnimationState().SetAnimation(0, guides::kHandTap, false);
}

void SingleHandGuideUIPanel::Press() {
    ShowHand(true);
    if (_handSpineAnim) _handSpineAnim->AnimationState().SetAnimation(0, guides::kHandPress, false);
}

void SingleHandGuideUIPanel::OnSingleHandShowLongPress(const EventObject&) {
    ShowLoopLongPressAnim();
}

void SingleHandGuideUIPanel::ShowLoopLongPressAnim() {
    // A second event replaces the running loop, so two loops never take turns with the hand.
    _longPress.Kill();
    // Without a skeleton the press counts as 0 s long and only the fixed pauses remain.
    const float press = _handSpineAnim ? _handSpineAnim->GetAnimationDuration(guides::kHandPress) : 0.0f;
    engine::Ref<SingleHandGuideUIPanel> self(this);
    // One round lasts the press plus kLongPressRestart: the hand shows for the press and
    // kLongPressHide, then stays hidden for the rest. kLongPressRestart therefore must not be
    // shorter than kLongPressHide.
    _longPress = engine::Tween::Sequence()
                     .AppendCallback([self] {
                         if (self) self->Press();
                     })
                     .AppendInterval(press + kLongPressHide)
                     .AppendCallback([self] {
                         if (self) self->ShowHand(false);
                     })
                     .AppendInterval(kLongPressRestart - kLongPressHide)
                     .SetLoops(-1)
                     .SetLink(gameObject());
}

void SingleHandGuideUIPanel::HideAnimi() {
    // The loop is killed before the hand is hidden, since its next round would show the hand
    // again.
    _longPress.Kill();
    _longPress = nullptr;
    ShowHand(false);
}

void SingleHandGuideUIPanel::OnHelpGameGuideAnimSync(const EventObject&) {
    // Drops a repeating tap that is already running, so a second event restarts the rhythm and
    // does not add a second one.
    CancelInvoke(kPlayStartAnim);
    InvokeRepeating(kPlayStartAnim, &SingleHandGuideUIPanel::PlayStartAnim, kTapStartDelay, kTapRepeat);
}

// ---- Speech ----------------------------------------------------------------------------------

void SingleHandGuideUIPanel::Speak(Vector3 world, float dy, const std::string& text, bool moveDown,
                                   std::function<void()> arrived) {
    // The common path of the guides that speak without a spotlight. It darkens the screen, blocks
    // touches and places the character; freeing the touches is left to `arrived`, so each caller
    // has to do that there.
    _lateClosePanel = true;
    if (_gameForceGuideClick) {
        // The filter is set to swallow everything, so nothing under the darkening reacts while the
        // character speaks.
        _gameForceGuideClick->gameObject()->SetActive(true);
        _gameForceGuideClick->SetEnabled(true);
        _gameForceGuideClick->swallowStep = GameForceGuideClick::kSwallowAll;
    }
    ShowForbid(true);
    if (_fadeBgTransform) _fadeBgTransform->gameObject()->SetActive(true);
    if (!_guideNodeTransform) return;
    const Vector3 p = WorldToParent(_guideNodeTransform.get(), world);
    // The holder is centred sideways and only its height follows the target: a target at y 500
    // with dy 300 puts it at 800.
    _guideNodeTransform->SetLocalPosition({0, p.y + dy, 0});
    ShowHolder(true);
    // Without a character the guide counts as arrived at once, so the caller's next step still
    // runs.
    if (_guideNode)
        _guideNode->Play(true, text, std::move(arrived), moveDown);
    else if (arrived)
        arrived();
}

// Moves the lower edge of the darkening and leaves the other edges. A larger offset raises that
// edge and uncovers more of the bottom of the screen.
void SingleHandGuideUIPanel::LowerDark(float offset) {
    if (!_fadeBgTransform) return;
    const Vector2 min = _fadeBgTransform->offsetMin();
    _fadeBgTransform->SetOffsetMin({min.x, offset});
}

void SingleHandGuideUIPanel::OnShowLevelTypGuide(const LevelTypeGuideData& data) {
    engine::Ref<SingleHandGuideUIPanel> self(this);
    // The darkening is cut back and the confirm button appears only once the text is in place. The
    // raycaster stays on so that the button can be clicked.
    Speak(data.WolrdPosition, 300.0f, guides::GuideText(data.Key), false, [self] {
        if (!self) return;
        self->HideForbidTouchAndLaterClose();
        self->LevelTypeExtras();
    });
}

void SingleHandGuideUIPanel::LevelTypeExtras() {
    const LevelGameData* level = CurrentLevelGameData();
    // Without a current level the darkening keeps its size and the confirm button stays as it is.
    if (!level) return;
    switch (level->ActivityLevelType) {
        case ActivityLevelType::Normal:
        case ActivityLevelType::Canju:
        case ActivityLevelType::Block:
        case ActivityLevelType::Blank:
        case ActivityLevelType::CanjuBlock:
        case ActivityLevelType::CompAllLevelGamePlayBlank:
            LowerDark(kDarkLowered);
            break;
        case ActivityLevelType::Tukuai:
        case ActivityLevelType::Ring:
        case ActivityLevelType::CompAllLevelGamePlayRing: {
            // Only the top of the screen stays dark.
            UIRoot* root = UIRoot::Instance();
            // Screen height brought into the panel's units, with a factor of 1 when there is no UI
            // root. For a height of 2400 at factor 0.5 the lower edge goes to 1200 - kDarkTopKept.
            const float scale = root ? root->ScaleFactor().x : 1.0f;
            LowerDark(scale * float(engine::Screen::height()) - kDarkTopKept);
            break;
        }
    }
    // The button appears only when the saved flag asks for it. Otherwise a touch on the screen is
    // the way on.
    if (!GameDataManager::Instance().KeepGameData.ShowMainLevelGuideBtn || !_confirmBTN) return;
    engine::Transform* button = _confirmBTN->transform();
    button->gameObject()->SetActive(true);
    // Starts at zero size and grows with a slight overshoot. Activating it first makes it
    // touchable while it grows.
    button->SetLocalScale({0, 0, 1});
    // Read after Speak has placed the holder, so the button sits kConfirmBelow under the
    // character's final place and not under the prefab's.
    const float characterY = _guideNodeTransform ? _guideNodeTransform->localPosition().y : 0.0f;
    const Vector3 at = button->localPosition();
    button->SetLocalPosition({at.x, characterY - kConfirmBelow, at.z});
    _confirmGrow.Kill();
    _confirmGrow = engine::Tween::DOScale(button, 1.0f, kConfirmGrow)
                       .SetEase(engine::Ease::OutBack)
                       .SetLink(gameObject());
}

void SingleHandGuideUIPanel::OnRealShowDailyUnlockStep2(const OtherGuideData& data) {
    engine::Ref<SingleHandGuideUIPanel> self(this);
    // The character stands 200 under the target. kUnblockDelay after the text is in place the
    // raycaster goes off and touches reach the screen beneath.
    Speak(data.WolrdPosition, -200.0f, data.Tip, true, [self] {
        if (self) self->LaterDo(kUnblockDelay, &SingleHandGuideUIPanel::HideForbidTouch);
    });
}

void SingleHandGuideUIPanel::OnRealShowDailyUnlockStep3(const OtherGuideData& data) {
    // Step 3 differs only in the point and the text its sender passes.
    OnRealShowDailyUnlockStep2(data);
}

void SingleHandGuideUIPanel::OnRealShowCollectionsUnlockStep2(const OtherGuideData& data) {
    engine::Ref<SingleHandGuideUIPanel> self(this);
    // Speaks level with the target and keeps the raycaster on, so the closing touch can still land
    // on the panel.
    Speak(data.WolrdPosition, 0.0f, data.Tip, false, [self] {
        if (self) self->LaterDo(kUnblockDelay, &SingleHandGuideUIPanel::HideForbidTouchAndLaterClose);
    });
}

void SingleHandGuideUIPanel::OnRealShowPhotoUnlockStep2(const OtherGuideData& data) {
    engine::Ref<SingleHandGuideUIPanel> self(this);
    // Speaks 400 above the target, and the closing touch may pass through to it.
    Speak(data.WolrdPosition, 400.0f, data.Tip, false, [self] {
        if (self) self->LaterDo(kUnblockDelay, &SingleHandGuideUIPanel::HideForbidTouch);
    });
}

void SingleHandGuideUIPanel::OnAreaGuide(const OtherGuideData& data) {
    engine::Ref<SingleHandGuideUIPanel> self(this);
    Speak(data.WolrdPosition, 0.0f, data.Tip, false, [self] {
        if (!self) return;
        // The lower part of the screen is uncovered as soon as the text is in place, while touches
        // stay blocked for kUnblockDelay longer.
        self->LowerDark(kDarkLowered);
        self->LaterDo(kUnblockDelay, &SingleHandGuideUIPanel::HideForbidTouchAndLaterClose);
    });
}

// ---- Spotlights ------------------------------------------------------------------------------

void SingleHandGuideUIPanel::Spotlight(const GameForceGuideData& data, const LightStep& step,
                                       std::function<void()> atEnd) {
    // The common path of the spotlight guides. Touches are blocked here and not freed again:
    // atEnd, which runs when the light has arrived, must do that, through PlaySpeech or by itself.
    ShowForbid(true);
    _lateClosePanel = step.lateClose;
    GuideSpotlight* light = step.light;
    if (light) light->gameObject()->SetActive(true);
    // One point, converted in the parent space of the light or, without one, of the hand, then
    // places light, hand and holder alike, so their parents need a matching space.
    Vector2 p = ScreenToParent(light ? light->transform() : _skeletonGraphicGuide.get(), data.ScreenPosition);
    // Centres the light and the hand together; only the target's height is followed.
    if (step.forceCentreX) p.x = 0;
    if (_skeletonGraphicGuide) {
        _skeletonGraphicGuide->SetLocalPosition({p.x, p.y, 0});
        if (step.mirrorNearEdge)
            _skeletonGraphicGuide->SetLocalScale(NearRightEdge(data.ScreenPosition.x) ? Vector3{-1, 1, 1}
                                                                                      : Vector3{1, 1, 1});
    }
    // The hand is placed but stays hidden, and nothing in this method brings it back. A tap, a
    // press or a drag shows it later.
    ShowHand(false);
    NewSequence();
    if (light) {
        engine::Transform* t = light->transform();
        t->SetLocalScale({step.startScale, step.startScale, 1});
        // raise shifts the light alone: with p.y at 100 and a raise of 6 the light ends at 106,
        // while the hand stays at 100.
        _sequence.Join(engine::Tween::DOLocalMove(t, {p.x, p.y + step.raise, 0}, kLightSeconds))
            .Join(engine::Tween::DOScale(t, step.endScale, kLightSeconds));
    } else {
        // Without a light the sequence still takes kLightSeconds, so atEnd runs at the usual time.
        _sequence.AppendInterval(kLightSeconds);
    }
    ShowHolder(step.holderShown);
    if (step.holderShown && _guideNodeTransform) {
        const Vector3 at = _guideNodeTransform->localPosition();
        // The holder's height is set from the point itself, without the light's raise, and it
        // keeps its own x and z.
        _guideNodeTransform->SetLocalPosition({at.x, p.y + step.dy, at.z});
    }
    // Appended after the joined tweens, so it runs when both the move and the scale are done.
    _sequence.AppendCallback(std::move(atEnd));
}

// The second half of a spotlight guide, called from atEnd. `unblock` chooses whether the closing
// touch may pass through the panel, and `skip` is the action handed to the character for its skip
// button.
void SingleHandGuideUIPanel::PlaySpeech(const std::string& text, bool moveDown,
                                        void (SingleHandGuideUIPanel::*unblock)(),
                                        std::function<void()> skip) {
    engine::Ref<SingleHandGuideUIPanel> self(this);
    auto arrived = [self, unblock] {
        if (!self) return;
        // The blocker goes as soon as the text is in place, but _canClose is set only
        // kUnblockDelay later, so a hasty touch does not close the guide.
        self->ShowForbid(false);
        self->LaterDo(kUnblockDelay, unblock);
    };
    if (_guideNode)
        _guideNode->Play(true, text, std::move(arrived), moveDown, std::move(skip));
    else
        arrived();
}

void SingleHandGuideUIPanel::OnWaBaoGuide(const GameForceGuideData& data) {
    const int key = guides::WaBaoBookTextKey(RewardViewServices::Instance().dig().ThemeId());
    // The light is scaled to the target's width against a base of 162, so a width of 324 gives
    // scale 2. The holder goes 150 under the target's lower edge: for a height of 200, -100 - 150
    // = -250.
    LightStep step{
        .light = _waBaoGuideMask.get(), .endScale = data.Size.x / 162.0f, .dy = -data.Size.y * 0.5f - 150.0f};
    engine::Ref<SingleHandGuideUIPanel> self(this);
    Spotlight(data, step, [self, key] {
        if (!self) return;
        self->PlaySpeech(guides::GuideText(key), true, &SingleHandGuideUIPanel::HideForbidTouch, [] {
            // Skipping records the choice and removes the panel directly, so the opener's
            // CloseCallback is not run.
            RewardViewServices::Instance().dig().SetJumpOverGuide(true);
            UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
        });
    });
}

namespace {
// The skip action of the merge guides: it marks the tutorial as jumped over and as finished before
// the panel goes, so both flags are set by the time anything reacts to its removal.
void SkipMergeTutorial() {
    IMergeTutorialFlags& flags = GuideServices::Instance().mergeTutorial();
    flags.SetJumpOverGuide(true);
    flags.SetGuideStep(IMergeTutorialFlags::kTutorialDone);
    UIManager::Instance().RemovePanel(guides::kSingleHandPanelName, {}, false);
}
}  // namespace

void SingleHandGuideUIPanel::OnNewMergeProgressGuide(const GameForceGuideData& data) {
    const guides::ThemeSpeech speech =
        guides::NewMergeProgressSpeech(RewardViewServices::Instance().loopMerge().ThemeId());
    GuideSpotlight* light = _newMergeProgressGuideMask.get();
    // The theme sets the width only; the light keeps the height it has. A width of 0 leaves the
    // size untouched.
    if (light && speech.width > 0) {
        const Vector2 size = light->rect()->sizeDelta();
        light->rect()->SetSizeDelta({speech.width, size.y});
    }
    LightStep step{.light = light, .endScale = UIRoot::IsLongScreen() ? 1.07f : 1.0f, .dy = -300.0f};
    engine::Ref<SingleHandGuideUIPanel> self(this);
    Spotlight(data, step, [self, speech] {
        if (!self) return;
        // Themes without a skip pass an empty function, so there is no action behind the button.
        self->PlaySpeech(guides::ThemeText(speech), true, &SingleHandGuideUIPanel::HideForbidTouch,
                         speech.skip ? std::function<void()>(SkipMergeTutorial) : std::function<void()>());
    });
}

void SingleHandGuideUIPanel::OnDailyProgressGuide(const GameForceGuideData& data) {
    // The month is taken from the net clock when the event arrives, and the finished text is
    // carried into the callback, so a month change during the light's move does not alter it.
    const DateTime now = NetClock::Instance().Now();
    const std::string text = guides::DailyProgressText(now.Year(), now.Month());
    LightStep step{.light = _dailyProgressGuideMask.get(), .dy = -300.0f, .forceCentreX = true};
    engine::Ref<SingleHandGuideUIPanel> self(this);
    Spotlight(data, step, [self, text] {
        if (self) self->PlaySpeech(text, true, &SingleHandGuideUIPanel::HideForbidTouchAndLaterClose);
    });
}

void SingleHandGuideUIPanel::OnNewMergeEarthGuide(const GameForceGuideData& data) {
    // Closes the circle to half its size, with the character 400 above the target.
    LightStep step{.light = _circleMask.get(), .endScale = 0.5f, .lateClose = true, .dy = 400.0f};
    engine::Ref<SingleHandGuideUIPanel> self(this);
    Spotlight(data, step, [self] {
        if (self)
            self->PlaySpeech(guides::GuideText(4050013), false,
                             &SingleHandGuideUIPanel::HideForbidTouchAndLaterClose);
    });
}

void SingleHandGuideUIPanel::OnNewMergeLittleGoldGuide(const GameForceGuideData& data) {
    // The theme is read once here; the text and the size of one guide therefore always belong
    // together.
    const guides::LittleGoldGuide guide = guides::NewMergeLittleGoldSpeech(
        RewardViewServices::Instance().loopMerge().ThemeId(), UIRoot::IsLongScreen(), data.Scale);
    GuideSpotlight* light = _singleMask.get();
    // The side is set before the scale is animated and the two multiply: a side of 200 with a
    // payload scale of 1.1 ends 220 wide.
    if (light && guide.side > 0) light->rect()->SetSizeDelta({guide.side, guide.side});
    LightStep step{
        .light = light, .endScale = guide.endScale, .lateClose = true, .dy = 400.0f, .mirrorNearEdge = true};
    engine::Ref<SingleHandGuideUIPanel> self(this);
    const std::string text = guides::ThemeText(guide.speech);
    Spotlight(data, step, [self, text] {
        if (self) self->PlaySpeech(text, false, &SingleHandGuideUIPanel::HideForbidTouchAndLaterClose);
    });
}

void SingleHandGuideUIPanel::OnNewMergeQipaoGuide(const GameForceGuideData& data) {
    // The larger light is used only for theme 20000 on a long screen; one condition alone keeps
    // scale 1.
    const bool wide = RewardViewServices::Instance().loopMerge().ThemeId() == 20000 && UIRoot::IsLongScreen();
    LightStep step{
        .light = _qipaoMask.get(), .endScale = wide ? 1.07f : 1.0f, .dy = 400.0f, .mirrorNearEdge = true};
    engine::Ref<SingleHandGuideUIPanel> self(this);
    Spotlight(data, step, [self] {
        if (self)
            self->PlaySpeech(guides::GuideText(4050019), false, &SingleHandGuideUIPanel::HideForbidTouch);
    });
}

void SingleHandGuideUIPanel::MergePairGuide(const GameForceGuideData& data, GuideSpotlight* light,
                                            float distance, bool vertical) {
    // The pair's spotlight stays at scale 0: no darkening, its move only delays the hand.
    LightStep step{.light = light, .startScale = 0, .endScale = 0, .lateClose = true, .holderShown = false};
    engine::Ref<SingleHandGuideUIPanel> self(this);
    Spotlight(data, step, [self, distance, vertical] {
        if (!self) return;
        // No speech follows, so the blocker goes here and the swipe starts from the point where
        // Spotlight left the hand. Closing becomes possible kUnblockDelay later, while the swipe
        // goes on.
        self->ShowForbid(false);
        if (self->_skeletonGraphicGuide)
            self->StartCoroutine(
                self->ClickAndDrag(self->_skeletonGraphicGuide->localPosition(), distance, vertical));
        self->LaterDo(kUnblockDelay, &SingleHandGuideUIPanel::HideForbidTouchAndLaterClose);
    });
}

void SingleHandGuideUIPanel::OnNewMergeHMerge(const GameForceGuideData& data) {
    // The sideways distance comes from the theme's table, and the payload's scale is not used for
    // it.
    const float distance = guides::NewMergeHDragDistance(RewardViewServices::Instance().loopMerge().ThemeId(),
                                                         UIRoot::IsLongScreen());
    MergePairGuide(data, _mergeHMask.get(), distance, false);
}

void SingleHandGuideUIPanel::OnNewMergeVMerge(const GameForceGuideData& data) {
    // Half of 213 scaled by the payload: a scale of 1 gives 106.5 to each side of the centre, a
    // swipe of 213 in all.
    MergePairGuide(data, _mergeVMask.get(), data.Scale * 213.0f * 0.5f, true);
}

void SingleHandGuideUIPanel::OnCompAwardGuide(const GameForceGuideData& data) {
    GuideSpotlight* light = _compAwardGuideMask.get();
    if (light)
        light->SetHoleSprite(
            SpriteAtlasDataManager::Instance().GetSprite(guides::kStageAtlas, guides::kStageFrameMask));
    LightStep step{.light = light, .dy = -500.0f, .raise = 6.0f};
    engine::Ref<SingleHandGuideUIPanel> self(this);
    Spotlight(data, step, [self] {
        if (self)
            self->PlaySpeech(guides::GuideText(2000044), true,
                             &SingleHandGuideUIPanel::HideForbidTouchAndLaterClose);
    });
}

// ---- Drags -----------------------------------------------------------------------------------

void SingleHandGuideUIPanel::ShowClickAndDragH(Vector3 centerPos, float distance) {
    StartCoroutine(ClickAndDrag(centerPos, distance, false));
}

void SingleHandGuideUIPanel::ShowClickAndDragV(Vector3 centerPos, float distance) {
    StartCoroutine(ClickAndDrag(centerPos, distance, true));
}

// Repeats a press and a swipe through the centre for as long as the hand exists. A centre x of 100
// with a distance of 66 runs from 34 to 166; the vertical form moves upwards in the same way.
// Points are in the hand's parent space.
engine::Routine SingleHandGuideUIPanel::ClickAndDrag(Vector3 centre, float distance, bool vertical) {
    KeepGameData& keep = GameDataManager::Instance().KeepGameData;
    auto wait = keep.GetWaitForSeconds(kSwipeWait);
    auto pause = keep.GetWaitForSeconds(kSwipePause);
    while (_skeletonGraphicGuide) {
        engine::RectTransform* h = _skeletonGraphicGuide.get();
        h->SetLocalPosition(vertical ? Vector3{centre.x, centre.y - distance, centre.z}
                                     : Vector3{centre.x - distance, centre.y, centre.z});
        Press();
        co_await *wait;
        // The hand may have been destroyed during the wait, so it is tested again before the raw
        // pointer is used.
        if (!_skeletonGraphicGuide) break;
        if (vertical)
            engine::Tween::DOLocalMoveY(h, centre.y + distance, kSwipeMove).SetLink(gameObject());
        else
            engine::Tween::DOLocalMoveX(h, centre.x + distance, kSwipeMove).SetLink(gameObject());
        // The hand is hidden kSwipeWait after the move starts, so kSwipeMove has to fit into that
        // time for the whole swipe to be seen.
        co_await *wait;
        ShowHand(false);
        co_await *pause;
    }
}

void SingleHandGuideUIPanel::OnDragNewMergeItem(const FirstLevelGuidePositions& positions) {
    engine::RectTransform* h = _skeletonGraphicGuide.get();
    if (!h) return;
    // Both ends are world points and go straight into the hand's parent space, without passing
    // through the screen. Without a parent they are used as they are.
    engine::Transform* parent = h->parent();
    const Vector3 start =
        parent ? parent->InverseTransformPoint(positions.StartPosition) : positions.StartPosition;
    const Vector3 end = parent ? parent->InverseTransformPoint(positions.EndPosition) : positions.EndPosition;
    ShowForbid(true);
    // Touches are freed on a timer of their own, so the player can act while the loop is still
    // running.
    LaterDo(kForbidSeconds, &SingleHandGuideUIPanel::HideForbidTouch);
    ShowHand(false);
    h->SetLocalPosition(start);
    const float press = _handSpineAnim ? _handSpineAnim->GetAnimationDuration(guides::kHandPress) : 0.0f;
    engine::Ref<SingleHandGuideUIPanel> self(this);
    NewSequence();
    _sequence
        .AppendCallback([self, start] {
            // Each round puts the hand back at the start before it shows, because the previous
            // round left it at the end.
            if (!self || !self->_skeletonGraphicGuide) return;
            self->_skeletonGraphicGuide->SetLocalPosition(start);
            self->Press();
        })
        .AppendInterval(press)
        .Append(engine::Tween::DOLocalMove(h, end, (end - start).magnitude() / kDragSpeed))
        .AppendInterval(kDragRest)
        .AppendCallback([self] {
            if (self) self->ShowHand(false);
        })
        .AppendInterval(kDragPause)
        .SetLoops(-1);
}

// ---- The lifted element ----------------------------------------------------------------------

void SingleHandGuideUIPanel::OnNotifyNewMergeShowTopWidget(const EventObject& data) {
    engine::Transform* element = nullptr;
    // The pointer form of any_cast gives null on a mismatch and does not throw. It matches the
    // stored type exactly, so a RectTransform pointer is not found as a Transform pointer and
    // needs its own try.
    if (auto* t = std::any_cast<engine::Transform*>(&data))
        element = *t;
    else if (auto* r = std::any_cast<engine::RectTransform*>(&data))
        element = *r;
    // An unusable payload, a missing top layer or the element that is already lifted changes
    // nothing.
    if (!element || !_topShow || element == _lifted.get()) return;
    // Only one element is lifted at a time, so the previous one goes home first. The parent has to
    // be noted before SetParent replaces it.
    ReturnLifted();
    _lifted = element;
    _liftedParent = element->parent();
    element->SetParent(_topShow.get(), true);
}

void SingleHandGuideUIPanel::ReturnLifted() {
    engine::Transform* element = _lifted.get();
    engine::Transform* parent = _liftedParent.get();
    // Back where it came from, where it was on the screen; with its parent gone it goes with the panel.
    if (element && parent && element->parent() == _topShow.get()) element->SetParent(parent, true);
    _lifted = nullptr;
    _liftedParent = nullptr;
}

void SingleHandGuideUIPanel::VisitFields(engine::FieldVisitor& v) {
    // The hand and its skeleton are missing from this list because Awake finds them by name.
    UIPanel::VisitFields(v);
    v.Field("_circleMask", _circleMask);
    v.Field("_waBaoGuideMask", _waBaoGuideMask);
    v.Field("_newMergeProgressGuideMask", _newMergeProgressGuideMask);
    v.Field("_dailyProgressGuideMask", _dailyProgressGuideMask);
    v.Field("_compAwardGuideMask", _compAwardGuideMask);
    v.Field("_singleMask", _singleMask);
    v.Field("_qipaoMask", _qipaoMask);
    v.Field("_mergeHMask", _mergeHMask);
    v.Field("_mergeVMask", _mergeVMask);
    v.Field("_topShow", _topShow);
    v.Field("_fadeBgTransform", _fadeBgTransform);
    v.Field("_graphicRaycaster", _graphicRaycaster);
    v.Field("_gameForceGuideClick", _gameForceGuideClick);
    v.Field("_tipBg", _tipBg);
    v.Field("_tipText", _tipText);
    v.Field("_guideNodeTransform", _guideNodeTransform);
    v.Field("_guideNode", _guideNode);
    v.Field("_forbidTouch", _forbidTouch);
    v.Field("_confirmBTN", _confirmBTN);
}

}  // namespace tessavel
