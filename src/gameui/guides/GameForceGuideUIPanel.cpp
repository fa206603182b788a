/*
 * Points the player at one spot on the screen by darkening the rest around a mask that moves onto
 * it. Each notify event blocks touches, shows one of three masks, places the hidden hand at the
 * target and builds a sequence whose final callback leads to touches being freed. The two entrance
 * modes add a pulse and a repeating hand tap, started by sync events that this panel both sends
 * and hears. An element borrowed from elsewhere can be carried above the panel in a holder that
 * LateUpdate keeps on its anchor. It goes back to its own parent on reset, exit or destruction.
 */
#include "gameui/guides/GameForceGuideUIPanel.h"

#include <cmath>
#include <utility>

#include "engine/assets/FieldIO.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gameui/giftbox/RewardViewServices.h"
#include "gameui/guides/GuideServices.h"

namespace tessavel {

namespace guides {

// Themes 10002 and 10003 share a text. An unlisted theme gives 0, which GuideText turns into an
// empty string instead of a lookup.
int WaBaoGuideTextKey(int themeId) {
    switch (themeId) {
        case 10000:
            return 4040007;
        case 10001:
            return 4040059;
        case 10002:
        case 10003:
            return 4040094;
        default:
            return 0;
    }
}

// Converts into the space of the child's parent, the one its local position is measured in. A null
// child, or a parent that is not a RectTransform, gives (0, 0).
engine::Vector2 ScreenToSiblingSpace(const engine::Transform* child, engine::Vector2 screenPoint) {
    engine::Vector2 local{0, 0};
    auto* parent = child ? dynamic_cast<engine::RectTransform*>(child->parent()) : nullptr;
    if (!parent) return local;
    UIRoot* root = UIRoot::Instance();
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        parent, screenPoint, root ? root->Camera.get() : nullptr, local);
    return local;
}

std::string GuideText(int key) {
    return key == 0 ? std::string() : LocalizationManager::Instance().GetLocalizationString(key);
}

}  // namespace guides

namespace {

using engine::Vector2;
using engine::Vector3;

// The repeating tap is started and cancelled by this name, so both calls must use the same one.
constexpr const char* kPlayStartAnim = "PlayStartAnim";

// The width at which a circle centred on the screen just reaches its corners, used as the starting
// size of a closing mask. A 1080 by 1920 screen gives about 2203.
float ScreenDiagonal() {
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    return std::sqrt(w * w + h * h);
}

}  // namespace

// This list and the one in OnDisable must stay in step, event by event.
void GameForceGuideUIPanel::OnEnable() {
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::NotifyGuidePositionAndSize, this,
                    &GameForceGuideUIPanel::OnNotifyGuidePositionAndSize);
    e.RegisterEvent(EventName::NotifyHelpGameEntranceGuideData, this,
                    &GameForceGuideUIPanel::OnNotifyHelpGameEntranceGuideData);
    e.RegisterEvent(EventName::NotifyHelpGameEntranceGuideResetData, this,
                    &GameForceGuideUIPanel::OnNotifyHelpGameEntranceGuideResetData);
    e.RegisterEvent(EventName::HelpGameEntranceGuideAnimSync, this,
                    &GameForceGuideUIPanel::OnHelpGameEntranceGuideAnimSync);
    e.RegisterEvent(EventName::NotifyWaBaoGuidePositionAndSize, this,
                    &GameForceGuideUIPanel::OnNotifyWaBaoGuidePositionAndSize);
    e.RegisterEvent(EventName::NotifyFunctionUnlockGuideData, this,
                    &GameForceGuideUIPanel::OnNotifyFunctionUnlockGuideData);
    e.RegisterEvent(EventName::FunctionUnlcokGuideAnimSync, this,
                    &GameForceGuideUIPanel::OnFunctionUnlcokGuideAnimSync);
}

void GameForceGuideUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::NotifyGuidePositionAndSize, this,
                      &GameForceGuideUIPanel::OnNotifyGuidePositionAndSize);
    e.UnRegisterEvent(EventName::NotifyHelpGameEntranceGuideData, this,
                      &GameForceGuideUIPanel::OnNotifyHelpGameEntranceGuideData);
    e.UnRegisterEvent(EventName::NotifyHelpGameEntranceGuideResetData, this,
                      &GameForceGuideUIPanel::OnNotifyHelpGameEntranceGuideResetData);
    e.UnRegisterEvent(EventName::HelpGameEntranceGuideAnimSync, this,
                      &GameForceGuideUIPanel::OnHelpGameEntranceGuideAnimSync);
    e.UnRegisterEvent(EventName::NotifyWaBaoGuidePositionAndSize, this,
                      &GameForceGuideUIPanel::OnNotifyWaBaoGuidePositionAndSize);
    e.UnRegisterEvent(EventName::NotifyFunctionUnlockGuideData, this,
                      &GameForceGuideUIPanel::OnNotifyFunctionUnlockGuideData);
    e.UnRegisterEvent(EventName::FunctionUnlcokGuideAnimSync, this,
                      &GameForceGuideUIPanel::OnFunctionUnlcokGuideAnimSync);
}

// ---- Shared steps ----------------------------------------------------------------------------

Vector2 GameForceGuideUIPanel::LocalPoint(Vector2 screenPoint) const {
    // All modes measure in the circle mask's parent, even when another mask is shown. The hand and
    // the other masks therefore need that same parent for the point to fit them.
    return guides::ScreenToSiblingSpace(_circleMask ? _circleMask->transform() : nullptr, screenPoint);
}

void GameForceGuideUIPanel::ShowForbid(bool shown) {
    if (_forbidTouch) _forbidTouch->SetActive(shown);
}

// A null argument hides all three, since none of the masks present can match it.
void GameForceGuideUIPanel::ShowOnly(GuideSpotlight* light) {
    for (GuideSpotlight* s : {_circleMask.get(), _helpGameEntranceMask.get(), _waBaoGuideMask.get()})
        if (s) s->gameObject()->SetActive(s == light);
}

// The hidden hand also keeps the target: the entrance modes read its local position as the end
// point of the mask's move.
void GameForceGuideUIPanel::HideHandAt(Vector2 local) {
    if (!_handAnim) return;
    _handAnim->SetLocalPosition({local.x, local.y, 0});
    _handAnim->gameObject()->SetActive(false);
}

void GameForceGuideUIPanel::ShowHand() {
    if (_handAnim) _handAnim->gameObject()->SetActive(true);
}

// A new notification replaces the animation in progress, so two sequences never move the masks at
// once.
void GameForceGuideUIPanel::NewSequence() {
    _sequence.Kill();
    _sequence = engine::Tween::Sequence().SetLink(gameObject());
}

// Called by the repeating timer of StartPulse. The tap does not loop by itself; each call plays it
// once more.
void GameForceGuideUIPanel::PlayStartAnim() {
    ShowHand();
    if (_handSpineAnim) _handSpineAnim->AnimationState().SetAnimation(0, guides::kHandTap, false);
}

// ---- Mode 1: the circle ----------------------------------------------------------------------

void GameForceGuideUIPanel::OnNotifyGuidePositionAndSize(const GameForceGuideData& data) {
    ShowForbid(true);
    ShowOnly(_circleMask.get());
    if (_helpGameGuideNodeTransform) _helpGameGuideNodeTransform->gameObject()->SetActive(false);
    const Vector2 p = LocalPoint(data.ScreenPosition);
    HideHandAt(p);
    if (!_circleMask) return;
    engine::RectTransform* circle = _circleMask->rect();
    const float diagonal = ScreenDiagonal();
    // Starts as wide as the screen's diagonal, so the circle visibly closes in on the target.
    circle->SetSizeDelta({diagonal, diagonal});
    NewSequence();
    engine::Ref<GameForceGuideUIPanel> self(this);
    // The move and the shrink run side by side, and the callback follows when both are done. Until
    // then touches stay blocked and the hand hidden. The margin leaves some room around the
    // target.
    _sequence.Join(engine::Tween::DOLocalMove(circle, {p.x, p.y, 0}, kMoveSeconds))
        .Join(engine::Tween::DOSizeDelta(circle, data.Size + Vector2{kCircleMargin, kCircleMargin},
                                         kMoveSeconds))
        .AppendCallback([self] {
            if (!self) return;
            self->ShowHand();
            self->ShowForbid(false);
        });
}

// ---- Modes 2 and 4: the home button ----------------------------------------------------------

void GameForceGuideUIPanel::PlaceEntrance(const HelpEntranceGuideData& data) {
    // Both callers test the mask and the hand before coming here, as the mask is used without a
    // check. The mask itself is not moved: only its sprite, size and starting scale are set, and
    // the callers animate the rest.
    GuideSpotlight* light = _helpGameEntranceMask.get();
    light->SetHoleSprite(
        SpriteAtlasDataManager::Instance().GetSprite(guides::kCommonAtlas, guides::kHomeButtonMask));
    const Vector2 p = LocalPoint(data.position);
    // The hole is cut slightly smaller than the reported size: 116 by 115 becomes 100 by 100,
    // before scaling.
    light->rect()->SetSizeDelta({data.size.x - 16, data.size.y - 15});
    HideHandAt({p.x, p.y + 5});
    light->transform()->SetLocalScale({kEntranceStartScale, kEntranceStartScale, 1});
}

void GameForceGuideUIPanel::OnNotifyHelpGameEntranceGuideData(const HelpEntranceGuideData& data) {
    ShowForbid(true);
    ShowOnly(_helpGameEntranceMask.get());
    if (_helpGameGuideNodeTransform) _helpGameGuideNodeTransform->gameObject()->SetActive(true);
    if (!_helpGameEntranceMask || !_handAnim) return;
    PlaceEntrance(data);
    const Vector3 hand = _handAnim->localPosition();
    if (_tempNode) {
        // The spare node waits where the mask will arrive, already at its final scale, so a pulse
        // on either one starts from the same place and size.
        _tempNode->SetLocalPosition(hand);
        _tempNode->SetLocalScale({kEntranceScale, kEntranceScale, 1});
    }
    engine::Transform* light = _helpGameEntranceMask->transform();
    NewSequence();
    _sequence.Join(engine::Tween::DOLocalMove(light, hand, kMoveSeconds))
        .Join(engine::Tween::DOScale(light, kEntranceScale, kMoveSeconds));
    if (data.showRoleNode && _helpGameGuideNodeTransform) {
        const Vector3 at = _helpGameGuideNodeTransform->localPosition();
        // Only the height follows the target; x and depth stay as laid out.
        _helpGameGuideNodeTransform->SetLocalPosition({at.x, hand.y + kRoleRise, at.z});
    }
    // A new element first gives back one still borrowed.
    if (_helpSpine && _helpSpine.get() != data.roleSpine.get()) ReturnLifted();
    if (engine::Transform* role = data.roleSpine.get()) {
        // The parent is noted only when nothing is borrowed yet. If the same element is announced
        // again it already sits in the holder, and noting that parent would lose its real home.
        if (!_helpSpine) _helpSpinePreParent = role->parent();
        _helpSpine = role;
        // Until the pulse starts, the element follows the panel itself.
        CarryLifted(transform());
    }
    engine::Ref<GameForceGuideUIPanel> self(this);
    const bool speak = data.showRoleNode;
    _sequence.AppendCallback([self, speak] {
        if (!self) return;
        // Runs at once when there is nothing to say; otherwise it is passed to the speaking node.
        // The event goes out first and its listeners may remove this panel, so the reference is
        // tested again afterwards.
        auto arrived = [self] {
            EventManager::Instance().FireNameEvent(EventName::HelpGameEntranceGuideAnimSync);
            if (self) self->ShowForbid(false);
        };
        if (speak && self->_helpGameGuideNode)
            self->_helpGameGuideNode->Play(false, guides::GuideText(guides::kEntranceGuideText), arrived,
                                           false);
        else
            arrived();
    });
}

void GameForceGuideUIPanel::OnHelpGameEntranceGuideAnimSync(const EventObject&) {
    // During stage play the spare node pulses along with the mask and carries the borrowed
    // element; otherwise the mask carries it.
    const bool stage = GuideServices::Instance().stageMode().InGamePlay();
    StartPulse(stage);
}

void GameForceGuideUIPanel::OnNotifyHelpGameEntranceGuideResetData(const EventObject&) {
    if (_helpSpinePreParent && _helpSpine) ReturnLifted();
}

void GameForceGuideUIPanel::OnNotifyFunctionUnlockGuideData(const HelpEntranceGuideData& data) {
    // Differs from the help entrance in that nobody speaks, no element is borrowed, and the pulse
    // is started before the mask moves instead of on arrival.
    ShowForbid(true);
    ShowOnly(_helpGameEntranceMask.get());
    if (_helpGameGuideNodeTransform) _helpGameGuideNodeTransform->gameObject()->SetActive(false);
    if (!_helpGameEntranceMask || !_handAnim) return;
    PlaceEntrance(data);
    NewSequence();
    // The level-complete screen pulses its home button on it, and so does this panel.
    EventManager::Instance().FireNameEvent(EventName::FunctionUnlcokGuideAnimSync);
    engine::Transform* light = _helpGameEntranceMask->transform();
    engine::Ref<GameForceGuideUIPanel> self(this);
    _sequence.Join(engine::Tween::DOLocalMove(light, _handAnim->localPosition(), kMoveSeconds))
        .Join(engine::Tween::DOScale(light, kEntranceScale, kMoveSeconds))
        .AppendCallback([self] {
            if (self) self->ShowForbid(false);
        });
}

void GameForceGuideUIPanel::OnFunctionUnlcokGuideAnimSync(const EventObject&) {
    StartPulse(false);
}

void GameForceGuideUIPanel::StartPulse(bool onTempNode) {
    // Earlier pulses are stopped first, or a repeated sync event would leave two animations
    // scaling the same node.
    StopPulses();
    if (onTempNode && _tempNode) {
        // Anchoring the borrowed element to the pulsing node lets it grow and shrink in time with
        // it.
        CarryLifted(_tempNode.get());
        // Remembered so that StopPulses stops the animation on the node it was started on.
        _tempPulsed = _tempNode.get();
        _tempNodebubbleAnimData =
            GameTools::PlayBubbleAnim(_tempNode.get(), kPulseWait, -1, false, kEntranceScale);
    } else if (_helpGameEntranceMask) {
        CarryLifted(_helpGameEntranceMask->transform());
    }
    if (_helpGameEntranceMask)
        _bubbleAnimData = GameTools::PlayBubbleAnim(_helpGameEntranceMask->transform(), kPulseWait, -1, false,
                                                    kEntranceScale);
    // Cancelled before it is started, or each new pulse would add another tapping timer.
    CancelInvoke(kPlayStartAnim);
    InvokeRepeating(kPlayStartAnim, &GameForceGuideUIPanel::PlayStartAnim, kHandStartDelay, kHandRepeat);
}

// A set TotalSequence means that a pulse was started. The data is cleared afterwards, so a second
// call does nothing.
void GameForceGuideUIPanel::StopPulses() {
    if (_bubbleAnimData.TotalSequence && _helpGameEntranceMask)
        GameTools::StopBubbleAnim(_helpGameEntranceMask->transform(), _bubbleAnimData, 1.0f);
    _bubbleAnimData = {};
    if (_tempNodebubbleAnimData.TotalSequence && _tempPulsed)
        GameTools::StopBubbleAnim(_tempPulsed.get(), _tempNodebubbleAnimData, 1.0f);
    _tempNodebubbleAnimData = {};
    _tempPulsed = nullptr;
}

// ---- Mode 3: the dig event -------------------------------------------------------------------

void GameForceGuideUIPanel::OnNotifyWaBaoGuidePositionAndSize(const GameForceGuideData& data) {
    ShowForbid(true);
    ShowOnly(_waBaoGuideMask.get());
    const Vector2 p = LocalPoint(data.ScreenPosition);
    HideHandAt(p);
    if (!_waBaoGuideMask) return;
    engine::RectTransform* light = _waBaoGuideMask->rect();
    const float diagonal = ScreenDiagonal();
    // Closes in from the screen's diagonal like the circle, but ends at the exact reported size
    // with no margin.
    light->SetSizeDelta({diagonal, diagonal});
    // Looked up when the event arrives and captured by value, so the text belongs to the theme
    // that was current then.
    const int key = guides::WaBaoGuideTextKey(RewardViewServices::Instance().dig().ThemeId());
    NewSequence();
    _sequence.Join(engine::Tween::DOLocalMove(light, {p.x, p.y, 0}, kMoveSeconds))
        .Join(engine::Tween::DOSizeDelta(light, data.Size, kMoveSeconds));
    if (_helpGameGuideNodeTransform) {
        const Vector3 at = _helpGameGuideNodeTransform->localPosition();
        // The speaker is placed above the upper edge of the target: with the centre at y 100 and a
        // height of 80, that is 140 plus the fixed rise.
        _helpGameGuideNodeTransform->SetLocalPosition(
            {at.x, p.y + data.Size.y * 0.5f + kWaBaoRoleRise, at.z});
    }
    engine::Ref<GameForceGuideUIPanel> self(this);
    _sequence.AppendCallback([self, key] {
        if (!self) return;
        self->ShowHand();
        auto arrived = [self] {
            if (self) self->ShowForbid(false);
        };
        // Marks the guide as jumped over and removes the panel by name. It captures nothing, so it
        // does not depend on this object still being there.
        auto skip = [] {
            RewardViewServices::Instance().dig().SetJumpOverGuide(true);
            UIManager::Instance().RemovePanel(guides::kForceGuidePanelName);
        };
        if (self->_helpGameGuideNode)
            self->_helpGameGuideNode->Play(true, guides::GuideText(key), arrived, false, skip);
        else
            arrived();
    });
}

// ---- The lifted element ----------------------------------------------------------------------

void GameForceGuideUIPanel::CarryLifted(engine::Transform* anchor) {
    // Hangs the borrowed element on a new anchor without a visible jump. Nothing happens without
    // an element, an anchor or a parent above the panel.
    if (!_helpSpine || !anchor) return;
    engine::Transform* outside = transform()->parent();
    if (!outside) return;
    if (!_lift) {
        // The holder lies beside the panel, not inside it. It is made once and reused for later
        // anchors and elements.
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("GuideLiftedElement", outside);
        _lift = go->transform();
    }
    // Out of the holder, the holder onto its anchor, back into the holder: its place stays.
    _helpSpine->SetParent(outside, true);
    _liftAnchor = anchor;
    // Called directly so that the holder already has the new anchor's pose when the element goes
    // back in.
    LateUpdate();
    // Keeping the world pose turns the current distance into a fixed offset. With the anchor at x
    // 100 and the element at 130, moving the anchor to 150 shows the element at 180 if scales are
    // unchanged.
    _helpSpine->SetParent(_lift.get(), true);
}

// The holder copies the anchor's world pose instead of being its child, so the element can be
// drawn outside the panel and still follow. Moving it to the end of its siblings keeps it above
// them, the panel included.
void GameForceGuideUIPanel::LateUpdate() {
    engine::Transform* lift = _lift.get();
    engine::Transform* anchor = _liftAnchor.get();
    if (!lift || !anchor || !lift->parent()) return;
    lift->SetAsLastSibling();
    lift->SetPosition(anchor->position());
    lift->SetRotation(anchor->rotation());
    // The local scale is the anchor's world scale divided by that of the holder's parent: 1.2 over
    // 0.8 gives 1.5. A parent scale near zero gives 1, which avoids the division.
    const Vector3 a = anchor->lossyScale(), p = lift->parent()->lossyScale();
    auto ratio = [](float x, float y) { return std::fabs(y) > 1e-6f ? x / y : 1.0f; };
    lift->SetLocalScale({ratio(a.x, p.x), ratio(a.y, p.y), ratio(a.z, p.z)});
}

// Puts the element back under its first parent with its world pose kept. The references are
// cleared even if either object is gone, so another call does nothing; the holder stays for reuse.
void GameForceGuideUIPanel::ReturnLifted() {
    engine::Transform* element = _helpSpine.get();
    engine::Transform* parent = _helpSpinePreParent.get();
    if (element && parent) element->SetParent(parent, true);
    _helpSpine = nullptr;
    _helpSpinePreParent = nullptr;
    _liftAnchor = nullptr;
}

// ---- Leaving ---------------------------------------------------------------------------------

void GameForceGuideUIPanel::OnExit(Action onComplete, bool withAnim) {
    // Removed by the panel manager: the borrowed element is back before any closing effect.
    ReturnLifted();
    UIPanel::OnExit(std::move(onComplete), withAnim);
}

void GameForceGuideUIPanel::OnDestroy() {
    if (CloseCallback) {
        // Taken out of the field before the call, so it runs once even if the callback leads back
        // here.
        auto close = std::move(CloseCallback);
        CloseCallback = nullptr;
        close();
    }
    StopPulses();
    _sequence.Kill();
    _sequence = nullptr;
    CancelInvoke(kPlayStartAnim);
    // Needed here too, for a panel destroyed without OnExit. It has to come before the holder is
    // destroyed, or the borrowed element would be destroyed with it.
    ReturnLifted();
    // The holder is not a child of the panel, so it would outlive it without this.
    if (engine::Transform* lift = _lift.get()) engine::Destroy(lift->gameObject());
    _lift = nullptr;
    UIPanel::OnDestroy();
}

// The borrowed element, its holder, the sequence and the pulse data are working state and are not
// visited.
void GameForceGuideUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_circleMask", _circleMask);
    v.Field("_helpGameEntranceMask", _helpGameEntranceMask);
    v.Field("_waBaoGuideMask", _waBaoGuideMask);
    v.Field("_handAnim", _handAnim);
    v.Field("_handSpineAnim", _handSpineAnim);
    v.Field("_helpGameGuideNodeTransform", _helpGameGuideNodeTransform);
    v.Field("_helpGameGuideNode", _helpGameGuideNode);
    v.Field("_forbidTouch", _forbidTouch);
    v.Field("_tempNode", _tempNode);
}

}  // namespace tessavel
