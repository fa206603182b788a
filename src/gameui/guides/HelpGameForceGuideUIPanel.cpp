/*
 * Runs the home-screen guide that a notification asks for. HelpGuideStepFor turns a step number
 * and an event theme into a description, which OnNotifyHelpGuidePosition applies: it blocks
 * touches, leaves one spotlight active, places the hand and the character's holder, and tweens the
 * spotlight onto the target. When that tween ends, Arrive shows the hand, starts the speech and
 * frees the touches. Steps that end by touch then set _canClose, the flag Update waits for before
 * it calls ClosePanel. The opener's CloseCallback runs from OnDestroy, so it fires however the
 * panel goes.
 */
#include "gameui/guides/HelpGameForceGuideUIPanel.h"

#include <utility>

#include "engine/assets/FieldIO.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/giftbox/RewardViewServices.h"

namespace tessavel {

namespace guides {

namespace {

// Added to the target point's y, so a negative value sets the holder lower than the target: with
// the target at 600 the holder lands at 200. FeatureButton adds its extra on top.
constexpr float kHolderDy = -400.0f;
constexpr float kSettingsHolderDy = -200.0f;
constexpr float kFeatureTargetDy = -20.0f;
constexpr float kFeatureScale = 1.1f;
constexpr float kAvatarScale = 0.66f;

// Themes 10002 and 10003 share one text. A theme outside the list gives 0, which GuideText turns
// into an empty string; the step still counts as a speaking one.
int DigUnlockText(int theme) {
    switch (theme) {
        case 10000:
            return 4040006;
        case 10001:
            return 4040058;
        case 10002:
        case 10003:
            return 4040126;
        default:
            return 0;
    }
}

int MergeUnlockText(int theme) {
    switch (theme) {
        case 20000:
            return 4050008;
        case 20001:
            return 4070005;
        case 20002:
            return 4080006;
        case 20003:
            return 4070033;
        case 20004:
            return 4070042;
        case 20005:
            return 4080021;
        case 20006:
            return 4080029;
        default:
            return 0;
    }
}

// Raises the holder for the merge themes: 20000 ends at -400 + 150 = -250, 20001 to 20006 at -300,
// and an unlisted theme stays at -400.
float MergeHolderExtra(int theme) {
    if (theme == 20000) return 150;
    return theme >= 20001 && theme <= 20006 ? 100 : 0;
}

// A home feature button on unlock: the circle a little below the button, a little larger, the
// character speaking above.
HelpGuideStep FeatureButton(int textKey, bool moveDown, float holderExtra = 0) {
    // known stays false here; HelpGuideStepFor sets it for every step that leaves its switch by a
    // break.
    HelpGuideStep s;
    s.light = HelpGuideLight::Circle;
    s.targetDy = kFeatureTargetDy;
    s.endScale = kFeatureScale;
    s.holderShown = true;
    s.holderDy = kHolderDy + holderExtra;
    s.speaks = true;
    s.textKey = textKey;
    s.moveDown = moveDown;
    s.showHand = true;
    s.lateClose = true;
    return s;
}

}  // namespace

// A pure lookup without side effects. themeId matters only to the dig step and step 15. A new step
// must end in break, because the default branch returns early with known still false, and the
// panel then shows nothing.
HelpGuideStep HelpGuideStepFor(int step, int themeId) {
    HelpGuideStep s;
    switch (step) {
        case 1:
            s.light = HelpGuideLight::Circle;
            s.holderShown = true;
            s.holderDy = kHolderDy;
            s.speaks = true;
            s.textKey = 3000003;
            s.moveDown = true;
            s.showHand = true;
            break;
        case 2:
            s.light = HelpGuideLight::Circle;
            s.clearDark = true;
            s.showHand = true;
            break;
        case 3:
            s.light = HelpGuideLight::Button;
            s.clearDark = true;
            break;
        case 4:
            s = FeatureButton(2010006, true);
            s.endsByTouch = true;
            break;
        case 5:
            s = FeatureButton(2040037, true);
            break;
        case 6:
            s = FeatureButton(2020007, true);
            break;
        case 7:
            s = FeatureButton(2010007, true);
            break;
        case 8:
            s = FeatureButton(4010011, true);
            break;
        case 12:
            s = FeatureButton(4020002, true);
            break;
        case kDigUnlockStep:
            s = FeatureButton(DigUnlockText(themeId), false, 100);
            break;
        case 14:
            s = FeatureButton(2010010, true);
            break;
        case 15:
            s = FeatureButton(MergeUnlockText(themeId), true, MergeHolderExtra(themeId));
            s.liftLongText = true;
            break;
        case 16:
            s = FeatureButton(4060006, false);
            break;
        case 9:
        case 10:
            s.light = HelpGuideLight::Rectangle;
            s.rectSize = step == 9 ? engine::Vector2{200, 480} : engine::Vector2{860, 230};
            s.holderShown = true;
            s.holderDy = kHolderDy;
            s.speaks = true;
            s.textKey = step == 9 ? 4010012 : 4010013;
            s.moveDown = true;
            s.lateClose = true;
            s.endsByTouch = true;
            break;
        case 11:
            s.light = HelpGuideLight::Circle;
            s.endScale = kAvatarScale;
            s.holderShown = true;
            s.holderDy = kSettingsHolderDy;
            s.speaks = true;
            s.textKey = 1010029;
            s.moveDown = true;
            s.showHand = true;
            s.lateClose = true;
            break;
        case 17:
            // Step 17 keeps the feature button's circle, hand and late closing but stays silent,
            // so Arrive frees the touches without playing the character.
            s = FeatureButton(0, false);
            s.speaks = false;
            break;
        default:
            return s;
    }
    s.known = true;
    return s;
}

}  // namespace guides

using engine::Vector2;
using engine::Vector3;

void HelpGameForceGuideUIPanel::OnEnable() {
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::NotifyHelpGuidePosition, this,
                    &HelpGameForceGuideUIPanel::OnNotifyHelpGuidePosition);
    e.RegisterEvent(EventName::ShowFlipHand, this, &HelpGameForceGuideUIPanel::OnShowFlipHand);
}

void HelpGameForceGuideUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::NotifyHelpGuidePosition, this,
                      &HelpGameForceGuideUIPanel::OnNotifyHelpGuidePosition);
    e.UnRegisterEvent(EventName::ShowFlipHand, this, &HelpGameForceGuideUIPanel::OnShowFlipHand);
}

// The circle's parent stands for the whole panel: the same point also places the hand, the other
// two spotlights and the holder's y, so these need parents with a matching space.
Vector2 HelpGameForceGuideUIPanel::LocalPoint(Vector2 screenPoint) const {
    return guides::ScreenToSiblingSpace(_circleMask ? _circleMask->transform() : nullptr, screenPoint);
}

GuideSpotlight* HelpGameForceGuideUIPanel::Light(guides::HelpGuideLight light) const {
    switch (light) {
        case guides::HelpGuideLight::Circle:
            return _circleMask.get();
        case guides::HelpGuideLight::Button:
            return _buttonMask.get();
        case guides::HelpGuideLight::Rectangle:
            return _rectTangleMask.get();
        case guides::HelpGuideLight::None:
            break;
    }
    return nullptr;
}

void HelpGameForceGuideUIPanel::ShowForbid(bool shown) {
    if (_forbidTouch) _forbidTouch->SetActive(shown);
}

void HelpGameForceGuideUIPanel::ShowHand(bool shown) {
    if (_handAnim) _handAnim->gameObject()->SetActive(shown);
}

void HelpGameForceGuideUIPanel::OnNotifyHelpGuidePosition(const HelpGameGuideData& data) {
    _data = data;
    // The dig event's unlock speaks of the dig theme; every other themed step of the merge event's.
    RewardViewServices& events = RewardViewServices::Instance();
    const int theme =
        data.Step == guides::kDigUnlockStep ? events.dig().ThemeId() : events.loopMerge().ThemeId();
    const guides::HelpGuideStep step = guides::HelpGuideStepFor(data.Step, theme);
    _textKey = step.speaks ? step.textKey : 0;
    ShowForbid(true);
    // An earlier step's sequence would go on moving its spotlight and then call Arrive for the old
    // step, so it is killed before anything new is set up.
    _sequence.Kill();
    _sequence = nullptr;
    _gameForceGuideClick = nullptr;
    _canClose = false;
    GuideSpotlight* light = Light(step.light);
    // Exactly the chosen spotlight stays active. With light null, as for an unknown step, all
    // three are switched off.
    for (GuideSpotlight* s : {_circleMask.get(), _buttonMask.get(), _rectTangleMask.get()})
        if (s) s->gameObject()->SetActive(s == light);
    if (!step.known) {
        // Nothing to show: the blocker must not stay over the screen.
        LogUtility::LogWarning("home guide: no guide for step {0}", data.Step);
        ShowForbid(false);
        if (_helpGameGuideNodeTransform) _helpGameGuideNodeTransform->gameObject()->SetActive(false);
        ShowHand(false);
        return;
    }

    UIRoot* root = UIRoot::Instance();
    const Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(
        root ? root->Camera.get() : nullptr, data.WorldPosition);
    const Vector2 p = LocalPoint(screen);
    if (_handAnim) _handAnim->SetLocalPosition({p.x, p.y, 0});
    // The hand is already in place but stays hidden while the spotlight travels; Arrive shows it
    // if the step wants it.
    ShowHand(false);
    _lateClosePanel = step.lateClose;

    if (light) {
        light->SetDarkAlpha(step.clearDark ? 0.0f : 1.0f);
        if (step.light == guides::HelpGuideLight::Rectangle) {
            light->rect()->SetSizeDelta(step.rectSize);
            // Only the rectangle steps set the touch filter to swallow everything, and only they
            // leave touchFilter() non-null.
            if (GameForceGuideClick* filter = light->click()) {
                filter->SetEnabled(true);
                filter->swallowStep = GameForceGuideClick::kSwallowAll;
                _gameForceGuideClick = filter;
            }
        }
        engine::Transform* t = light->transform();
        // The spotlight starts 20 times its size and closes in: a hole 100 wide begins at 2000 and
        // ends at 110 for a feature button's scale of 1.1. Move and scale are joined, so both take
        // the same half second.
        t->SetLocalScale({kStartScale, kStartScale, 1});
        _sequence = engine::Tween::Sequence().SetLink(gameObject());
        _sequence.Join(engine::Tween::DOLocalMove(t, {p.x, p.y + step.targetDy, 0}, kMoveSeconds))
            .Join(engine::Tween::DOScale(t, step.endScale, kMoveSeconds));
    }
    if (_helpGameGuideNodeTransform) {
        _helpGameGuideNodeTransform->gameObject()->SetActive(step.holderShown);
        // Only y follows the target; the holder keeps its own x and z.
        const Vector3 at = _helpGameGuideNodeTransform->localPosition();
        if (step.holderShown)
            _helpGameGuideNodeTransform->SetLocalPosition({at.x, p.y + step.holderDy, at.z});
    }
    engine::Ref<HelpGameForceGuideUIPanel> self(this);
    auto arrive = [self, step] {
        if (self) self->Arrive(step);
    };
    // Appended last, the callback runs after the joined move and scale. Without a spotlight there
    // is nothing to wait for and the step arrives within this call.
    if (_sequence)
        _sequence.AppendCallback(std::move(arrive));
    else
        arrive();
}

void HelpGameForceGuideUIPanel::Arrive(const guides::HelpGuideStep& step) {
    if (step.showHand) ShowHand(true);
    // A silent step frees the touches here. A speaking one keeps the blocker until the character
    // reports that its text is in place.
    if (!step.speaks || !_helpGameGuideNode) {
        ShowForbid(false);
        return;
    }
    engine::Ref<HelpGameForceGuideUIPanel> self(this);
    const bool endsByTouch = step.endsByTouch;
    auto arrived = [self, endsByTouch] {
        if (!self) return;
        self->ShowForbid(false);
        // _canClose follows 0.1 s after the blocker goes, so a touch made in between does not
        // close the panel.
        if (endsByTouch)
            self->DelayTimeToDo(kTouchFreeDelay, [self] {
                if (self) self->HideForbidTouchAndLaterClose();
            });
    };
    _helpGameGuideNode->Play(true, guides::GuideText(step.textKey), std::move(arrived), step.moveDown);
    // The height is measured one frame after Play was given the text, not in the same frame.
    if (step.liftLongText)
        DelayFrameToDo(1, [self] {
            if (self) self->LiftTallText();
        });
}

void HelpGameForceGuideUIPanel::LiftTallText() {
    if (!_helpGameGuideNode || !_helpGameGuideNodeTransform) return;
    // A text 260 high lifts the holder by 60; one of exactly 200 leaves it where it is.
    const float height = _helpGameGuideNode->GetTextSize().y;
    if (height <= kTallText) return;
    const Vector3 at = _helpGameGuideNodeTransform->localPosition();
    _helpGameGuideNodeTransform->SetLocalPosition({at.x, at.y + (height - kTallText), at.z});
}

void HelpGameForceGuideUIPanel::OnShowFlipHand(const EventObject&) {
    if (_handAnim) _handAnim->SetLocalScale({-1, 1, 1});
}

void HelpGameForceGuideUIPanel::HideForbidTouchAndLaterClose() {
    ShowForbid(false);
    _canClose = true;
}

void HelpGameForceGuideUIPanel::ClosePanel() {
    // Latches the first request, so later calls during the 0.2 s wait schedule no second removal.
    if (_closing) return;
    _closing = true;
    auto remove = [] { UIManager::Instance().RemovePanel(guides::kHelpForceGuidePanelName, {}, false); };
    if (_lateClosePanel)
        DelayTimeToDo(kLateCloseSeconds, remove);
    else
        remove();
}

void HelpGameForceGuideUIPanel::Update() {
    if (!_canClose || !GameTools::TouchScreen()) return;
    // Cleared before closing, so one touch makes one request.
    _canClose = false;
    ClosePanel();
}

void HelpGameForceGuideUIPanel::OnDestroy() {
    _sequence.Kill();
    _sequence = nullptr;
    // The opener hears once that its guide is gone.
    if (Action close = std::exchange(CloseCallback, nullptr)) close();
    UIPanel::OnDestroy();
}

void HelpGameForceGuideUIPanel::VisitFields(engine::FieldVisitor& v) {
    // Only the references to the panel's parts are visited; running state such as _sequence and
    // _canClose is left out.
    UIPanel::VisitFields(v);
    v.Field("_circleMask", _circleMask);
    v.Field("_buttonMask", _buttonMask);
    v.Field("_rectTangleMask", _rectTangleMask);
    v.Field("_handAnim", _handAnim);
    v.Field("_handSpineAnim", _handSpineAnim);
    v.Field("_helpGameGuideNodeTransform", _helpGameGuideNodeTransform);
    v.Field("_helpGameGuideNode", _helpGameGuideNode);
    v.Field("_forbidTouch", _forbidTouch);
}

}  // namespace tessavel
