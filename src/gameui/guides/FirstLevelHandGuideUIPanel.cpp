/*
 * Plays a looping hand gesture between two points and decides when the guide may go away. Each of
 * the two position events runs Begin, which blocks touches, stops the previous loop and places the
 * hand, and then builds a new looping sequence from NewLoop and StartLoop. Begin also schedules
 * HideForbidTouch, which sets _canClose; until then Update ignores touches and other panels. Close
 * asks the panel manager for removal, and OnDestroy reports the end through CloseCallback.
 */
#include "gameui/guides/FirstLevelHandGuideUIPanel.h"

#include <cmath>
#include <utility>

#include "engine/assets/FieldIO.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

// The hand is looked up by child name. If it is missing or has no RectTransform, the gesture
// handlers return early, though Begin still blocks touches and frees them later.
void FirstLevelHandGuideUIPanel::Awake() {
    UIPanel::Awake();
    if (engine::Transform* t = transform()->Find(kHandName)) {
        _skeletonGraphicGuide = dynamic_cast<engine::RectTransform*>(t);
        _skeletonGraphicGuideAnim = t->gameObject()->GetComponent<engine::SkeletonGraphic>();
    }
}

// Positions are heard only while the panel is enabled and are not stored, so a sender has to wait
// until it is open. OnDisable must name the same event and method pairs.
void FirstLevelHandGuideUIPanel::OnEnable() {
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::FirstLevelHandGuidePosition, this,
                    &FirstLevelHandGuideUIPanel::OnFirstLevelHandGuidePosition);
    e.RegisterEvent(EventName::FirstLevelHandPintPangGuidePosition, this,
                    &FirstLevelHandGuideUIPanel::OnFirstLevelHandPintPangGuidePosition);
}

void FirstLevelHandGuideUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::FirstLevelHandGuidePosition, this,
                      &FirstLevelHandGuideUIPanel::OnFirstLevelHandGuidePosition);
    e.UnRegisterEvent(EventName::FirstLevelHandPintPangGuidePosition, this,
                      &FirstLevelHandGuideUIPanel::OnFirstLevelHandPintPangGuidePosition);
}

// Goes from world to screen to the parent's rectangle, using the same camera for both steps. The
// parent's space is used because the result is set as the hand's local position. Without a
// RectTransform parent the world x and y are returned as they are.
Vector3 FirstLevelHandGuideUIPanel::ToHandSpace(Vector3 world) const {
    engine::RectTransform* handRect = _skeletonGraphicGuide.get();
    auto* parent = handRect ? dynamic_cast<engine::RectTransform*>(handRect->parent()) : nullptr;
    if (!parent) return {world.x, world.y, 0};
    UIRoot* root = UIRoot::Instance();
    const engine::Camera* camera = root ? root->Camera.get() : nullptr;
    const Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    Vector2 local{0, 0};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, camera, local);
    return {local.x, local.y, 0};
}

float FirstLevelHandGuideUIPanel::Begin(Vector3 start) {
    if (_gameForceGuideClick) {
        _gameForceGuideClick->swallowStep = GameForceGuideClick::kSwallowAll;
        _gameForceGuideClick->gameObject()->SetActive(true);
    }
    if (_forbidTouch) _forbidTouch->SetActive(true);
    // The old loop and any tween on the hand must stop before it is placed, or they would move it
    // away from the new start.
    _sequence.Kill();
    _sequence = nullptr;
    if (_skeletonGraphicGuide) {
        engine::Tween::Kill(_skeletonGraphicGuide.get());
        _skeletonGraphicGuide->SetLocalPosition(ToHandSpace(start));
    }
    // The delay can outlast the panel, so the reference is tested when it runs.
    engine::Ref<FirstLevelHandGuideUIPanel> self(this);
    DelayTimeToDo(kForbidSeconds, [self] {
        if (self) self->HideForbidTouch();
    });
    // With no animation the press lasts 0 seconds and the drag begins at once.
    return _skeletonGraphicGuideAnim ? _skeletonGraphicGuideAnim->GetAnimationDuration(guides::kHandPress) : 0.0f;
}

void FirstLevelHandGuideUIPanel::Press() {
    if (!_skeletonGraphicGuide) return;
    _skeletonGraphicGuide->gameObject()->SetActive(true);
    // Track 0 plays the press once; the sequence calls Press again at the start of each round.
    if (_skeletonGraphicGuideAnim) _skeletonGraphicGuideAnim->AnimationState().SetAnimation(0, guides::kHandPress, false);
}

void FirstLevelHandGuideUIPanel::Lift() {
    if (_skeletonGraphicGuide) _skeletonGraphicGuide->gameObject()->SetActive(false);
}

// The wait equals the press animation's length, so moves appended by the caller start when the
// press has finished.
engine::Sequence FirstLevelHandGuideUIPanel::NewLoop(float press) {
    engine::Ref<FirstLevelHandGuideUIPanel> self(this);
    return engine::Tween::Sequence()
        .AppendCallback([self] {
            if (self) self->Press();
        })
        .AppendInterval(press);
}

void FirstLevelHandGuideUIPanel::StartLoop(engine::Sequence loop) {
    _sequence = loop.SetLoops(-1).SetLink(gameObject());
}

// One round is press, drag, lift and a rest with the hand hidden. The drag time follows the
// distance, so the speed is the same for near and far targets.
void FirstLevelHandGuideUIPanel::OnFirstLevelHandGuidePosition(const FirstLevelGuidePositions& positions) {
    const float d = Begin(positions.StartPosition);
    engine::RectTransform* handRect = _skeletonGraphicGuide.get();
    if (!handRect) return;
    // Read after Begin, which has just moved the hand to the start.
    const Vector3 s = handRect->localPosition();
    const Vector3 end = positions.EndPosition;
    // An end closer than 0.00001 to the world origin counts as not given. The default drag is then
    // added in hand space without conversion: from (0, 0) the hand goes to (100, 300), about 316
    // units, in about 0.32 s.
    const bool zero = end.x * end.x + end.y * end.y + end.z * end.z < 1e-10f;
    const Vector3 e = zero ? Vector3{s.x + kDefaultDrag.x, s.y + kDefaultDrag.y, 0} : ToHandSpace(end);
    engine::Ref<FirstLevelHandGuideUIPanel> self(this);
    StartLoop(NewLoop(d)
                  .Append(engine::Tween::DOLocalMove(handRect, e, (e - s).magnitude() / kDragSpeed))
                  .AppendCallback([self] {
                      if (self) self->Lift();
                  })
                  .AppendInterval(kRest));
}

// The hand goes there and back twice and so ends each round where it began. For points 400 units
// apart each leg takes 2 s, so the moves take 8 s, followed by 0.5 s at rest and 3 s hidden. There
// is no default end here: a zero end is converted like any other point.
void FirstLevelHandGuideUIPanel::OnFirstLevelHandPintPangGuidePosition(const FirstLevelGuidePositions& positions) {
    const float d = Begin(positions.StartPosition);
    engine::RectTransform* handRect = _skeletonGraphicGuide.get();
    if (!handRect) return;
    const Vector3 a = handRect->localPosition();
    const Vector3 b = ToHandSpace(positions.EndPosition);
    const float t = (b - a).magnitude() / kPingPongSpeed;
    engine::Ref<FirstLevelHandGuideUIPanel> self(this);
    StartLoop(NewLoop(d)
                  .Append(engine::Tween::DOLocalMove(handRect, b, t))
                  .Append(engine::Tween::DOLocalMove(handRect, a, t))
                  .Append(engine::Tween::DOLocalMove(handRect, b, t))
                  .Append(engine::Tween::DOLocalMove(handRect, a, t))
                  .AppendInterval(kRest)
                  .AppendCallback([self] {
                      if (self) self->Lift();
                  })
                  .AppendInterval(kPingPongPause));
}

void FirstLevelHandGuideUIPanel::HideForbidTouch() {
    if (_forbidTouch) _forbidTouch->SetActive(false);
    // From here on Update reacts to touches and to other panels.
    _canClose = true;
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(false);
}

void FirstLevelHandGuideUIPanel::Close() {
    // Set before the removal, because Update may still run while the panel is closing and must not
    // ask for it again.
    _closing = true;
    UIManager::Instance().RemovePanel(guides::kFirstLevelHandPanelName);
}

void FirstLevelHandGuideUIPanel::Update() {
    // Before the block is lifted nothing closes the guide from here, not even a panel opening
    // above it.
    if (!_canClose || _closing) return;
    if (GameTools::TouchScreen()) {
        Close();
        return;
    }
    // Any panel over the level other than this guide closes it. A level shown outside the panels
    // (the guide alone is open) has nothing over it.
    UIManager& ui = UIManager::Instance();
    if (ui.openPanelCount() > 1 && !ui.CheckIsGameSinglePanel(guides::kFirstLevelHandPanelName)) Close();
}

void FirstLevelHandGuideUIPanel::OnDestroy() {
    // The loop stops before the callback runs, so it no longer moves the hand while outside code
    // is at work.
    _sequence.Kill();
    _sequence = nullptr;
    if (CloseCallback) {
        // Moved out and cleared before the call, so it runs once even if the callback leads back
        // here.
        auto close = std::move(CloseCallback);
        CloseCallback = nullptr;
        close();
    }
    if (_skeletonGraphicGuide) engine::Tween::Kill(_skeletonGraphicGuide.get());
    UIPanel::OnDestroy();
}

void FirstLevelHandGuideUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_graphicRaycaster", _graphicRaycaster);
    v.Field("_gameForceGuideClick", _gameForceGuideClick);
    v.Field("_forbidTouch", _forbidTouch);
}

// The opener keeps no pointer to the panel: opening and closing both go by name. `created` may be
// empty, so it is wrapped and tested, and the panel pointer passed by the manager is dropped.
void FirstLevelHandGuideOpener::Open(std::function<void()> created, std::function<void()> closed) {
    UIManager::Instance().ShowPanelAsync(guides::kFirstLevelHandPanelName, {}, true, {}, std::move(closed),
                                         [created = std::move(created)](UIPanel*) {
                                             if (created) created();
                                         });
}

void FirstLevelHandGuideOpener::Close() {
    UIManager::Instance().RemovePanel(guides::kFirstLevelHandPanelName, {}, false);
}

}  // namespace tessavel
