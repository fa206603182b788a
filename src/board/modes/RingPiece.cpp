/*
 * Runs one ring of a ring level: loading it, turning it under the finger, and on release merging
 * it with a neighbouring free ring or locking it upright. A drag passes through OnBeginDrag,
 * OnDrag and OnEndDrag, with _dragSelf marking that this ring accepted it; Release then compares
 * angles and Lock records the result. LevelData carries the saved state, where Position.x is 1 for
 * a locked ring and Position.y is the angle of a free one. Rings find each other through the
 * level's RingPieceTable, and LoadPiece must have set the tolerance before a release is judged.
 */
#include "board/modes/RingPiece.h"

#include <cmath>
#include <memory>
#include <string>

#include "board/core/BoardPlayServices.h"
#include "board/core/LevelGameData.h"
#include "board/core/PieceEffectOps.h"
#include "board/core/PieceEffectsCommon.h"
#include "board/core/PieceParticles.h"
#include "board/modes/RingPieces.h"
#include "board/modes/RingRaycastFilter.h"
#include "engine/render/BorrowTexture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;

namespace {

// An index outside the list reads as 0, so a short difficulty row gives zero sizes instead of a
// bad access.
int At(const std::vector<std::int32_t>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : 0;
}

int MidRadius(const RingDifficultyData& row, int i) {
    return (At(row.TouchMinSize, i) + At(row.TouchMaxSize, i)) / 2;
}

// The ring table is keyed by cell, and ring i is stored under (i, i).
engine::Vector2 Key(int i) {
    return {float(i), float(i)};
}

void SetAngle(engine::Transform* t, float degrees) {
    if (t) t->SetLocalEulerAngles({0, 0, degrees});
}

// The signed angle in degrees from v to p, positive counter-clockwise.
float SignedAngle(Vector2 v, Vector2 p) {
    const float lengths = v.magnitude() * p.magnitude();
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
    const float cosine = engine::Mathf::Clamp(Vector2::Dot(v, p) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 57.29578f;
    return v.x * p.y - v.y * p.x >= 0 ? angle : -angle;
}

// The turn of at most 180 degrees either way that takes `from` to `to`.
float ShortestTurn(float from, float to) {
    // Wraps the difference into 0 to 360 first. From 350 to 10, -340 becomes 20; from 10 to 350,
    // 340 becomes -20 in the last step.
    float d = (to - from) - std::floor((to - from) / 360.0f) * 360.0f;
    d = engine::Mathf::Clamp(d, 0.0f, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace

float RingCompleteAngle(const RingDifficultyData& row, int index) {
    // These reads are harmless even with no rings, since At answers 0 for index -1.
    const int first = MidRadius(row, 0);
    const int last = MidRadius(row, row.RingCount - 1);
    // One ring, or a first and last ring of the same mid radius, leave nothing to interpolate
    // over: the widest tolerance then, never a division by zero.
    if (row.RingCount < 1 || last == first) return kRingMaxCompleteAngle;
    // Linear in the mid radius: with mid radii 100, 200 and 300, ring 0 gets the widest tolerance,
    // ring 2 the narrowest and ring 1 the value halfway between.
    return kRingMaxCompleteAngle + (kRingMinCompleteAngle - kRingMaxCompleteAngle) *
                                       float(MidRadius(row, index) - first) / float(last - first);
}

RingPiece* FindRing(const LevelGameData* level, int index) {
    if (!level || !level->RingPieceTable) return nullptr;
    const engine::Ref<RingPiece>* found = level->RingPieceTable->find(Key(index));
    return found ? found->get() : nullptr;
}

// ---- Life ---------------------------------------------------------------------------------------

void RingPiece::Awake() {
    _maxCompleteAngle = kRingMaxCompleteAngle;
    _minCompleteAngle = kRingMinCompleteAngle;
    AdoptLevel();
}

// Copies the difficulty row, so the ring keeps its own sizes and count until the next call. With
// no level in play both the handle and the row are reset.
void RingPiece::AdoptLevel() {
    LevelGameData* current = CurrentLevelGameData();
    _levelGameData = current ? current->Handle() : LevelHandle();
    _ringDifficultyData = current ? current->RingDifficultyData : RingDifficultyData{};
}

void RingPiece::OnDestroy() {
    _levelGameData.reset();
    RectParent = {};
    LevelData = nullptr;
    pieceeffects::ReturnParticle(_particleTransform, kPieceParticleStarPool);
    // Tweens on these targets are stopped so that none goes on driving a component of the
    // destroyed ring.
    engine::Tween::Kill(transform());
    if (canvasGroup) engine::Tween::Kill(canvasGroup.get());
    if (rawIcon) engine::Tween::Kill(rawIcon->transform());
}

// Reads PieceState, while LoadPiece reads Position.x; Lock writes both, and they have to stay in
// step.
bool RingPiece::IsComplete() const {
    return LevelData && LevelData->PieceState == int(PieceStateID::Complete);
}

float RingPiece::Angle() const {
    return rawIcon ? rawIcon->transform()->localEulerAngles().z : 0.0f;
}

Vector2 RingPiece::GetSize() const {
    return rawIcon ? rawIcon->rectTransform()->sizeDelta() : Vector2();
}

void RingPiece::SetRaycast(bool isRaycast) {
    if (rawIcon) rawIcon->SetRaycastTarget(isRaycast);
    if (RectTrans) RectTrans->SetAsFirstSibling();
}

// ---- Setting up ---------------------------------------------------------------------------------

void RingPiece::LoadPiece() {
    // A pooled ring may come from an earlier level: it plays the level in play now.
    AdoptLevel();
    LevelGameData* lv = level();
    gameObject()->SetActive(true);
    if (RectTrans) engine::Tween::Kill(RectTrans.get());
    // A reused ring may have faded out with its earlier level.
    if (canvasGroup) {
        engine::Tween::Kill(canvasGroup.get());
        canvasGroup->SetAlpha(1);
    }
    if (TouchRect) TouchRect->gameObject()->SetActive(true);

    const engine::Texture2D* texture = nullptr;
    if (lv && lv->PieceTextureMap)
        if (auto it = lv->PieceTextureMap->find(std::to_string(Index)); it != lv->PieceTextureMap->end())
            texture = it->second.get();
    if (rawIcon) rawIcon->SetTexture(texture ? engine::BorrowTexture(texture) : nullptr);

    const RingDifficultyData& row = _ringDifficultyData;
    const Vector2 size(float(At(row.ImageWidth, Index)), float(At(row.ImageHeight, Index)));
    if (rawIcon) rawIcon->rectTransform()->SetSizeDelta(size);
    if (TouchRect) {
        TouchRect->SetSizeDelta(size);
        auto* filter = TouchRect->gameObject()->GetComponent<RingRaycastFilter>();
        // A pooled ring may already carry the filter, so one is added only when it is missing.
        if (!filter) filter = TouchRect->gameObject()->AddComponent<RingRaycastFilter>();
        filter->touchWidth = {At(row.TouchMinSize, Index), At(row.TouchMaxSize, Index)};
    }
    // A locked ring shows angle 0, as does one without level data; a free ring returns to its
    // saved angle.
    const bool locked = LevelData && LevelData->Position.x == 1.0f;
    if (rawIcon) SetAngle(rawIcon->transform(), locked || !LevelData ? 0.0f : LevelData->Position.y);

    // The listeners run inside this call and may destroy the ring. The reference is therefore
    // tested before another member is touched.
    engine::Ref<RingPiece> self(this);
    EventManager::Instance().FireValueEvent(EventName::PlaceRingGameView, self);
    if (!self) return;

    transform()->SetLocalScale({1, 1, 1});
    // Drawn behind the rings loaded before it: loaded in index order, ring 0 is in front.
    transform()->SetAsFirstSibling();
    _currComplateAngle = RingCompleteAngle(row, Index);
    if (RectTrans) RectTrans->SetLocalPosition({0, 0, 0});
    if (rawIcon) rawIcon->SetMaterial(engine::Material{});
}

// ---- Turning ------------------------------------------------------------------------------------

bool RingPiece::FingerInImage(const engine::PointerEventData& e, Vector2& local) const {
    if (!rawIcon) return false;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        rawIcon->rectTransform(), e.position, e.pressEventCamera(), local);
}

// The starting angle and finger point are the baseline for the first OnDrag. A drag refused here
// leaves _dragSelf unset, so its later events do not turn the ring.
void RingPiece::OnBeginDrag(engine::PointerEventData& e) {
    LevelGameData* lv = level();
    if (!lv || lv->IsPlayAnim || GameTools::IsMutiTouch()) return;
    _dragSelf = true;
    startRotationZ = currentAngle = Angle();
    FingerInImage(e, startVector);
}

void RingPiece::OnDrag(engine::PointerEventData& e) {
    LevelGameData* lv = level();
    if (!lv || lv->IsPlayAnim || GameTools::IsMutiTouch() || !_dragSelf) return;
    lv->CanAutoHint = false;
    lv->CanRecordTime = true;
    Vector2 p;
    if (!FingerInImage(e, p)) return;
    currentAngle = Turn(p, engine::Time::deltaTime());
    SetAngle(rawIcon ? rawIcon->transform() : nullptr, currentAngle);
    // The finger is measured in the image's own space, which has just turned. Both baselines are
    // taken again; an old startVector would mix coordinates from before and after the turn.
    startRotationZ = currentAngle = Angle();
    FingerInImage(e, startVector);
}

float RingPiece::Turn(Vector2 finger, float deltaTime) {
    // The ring turns twice as far as the finger moves round its centre.
    targetAngle = startRotationZ + 2.0f * SignedAngle(startVector, finger);
    // The goal is given as currentAngle plus the shortest turn, so smoothing crosses 360 the short
    // way. From 350 with the finger moved by 10 degrees, the target is 370 and the turn is 20.
    // SmoothDamp keeps its speed in rotationVelocity between calls.
    const float delta = ShortestTurn(currentAngle, targetAngle);
    return engine::Mathf::SmoothDamp(currentAngle, currentAngle + delta, rotationVelocity, smoothTime,
                                     deltaTime);
}

// ---- Releasing ----------------------------------------------------------------------------------

void RingPiece::OnEndDrag(engine::PointerEventData&) {
    LevelGameData* lv = level();
    if (!lv || lv->IsPlayAnim || !_dragSelf) return;
    const float a = std::fmod(Angle(), 360.0f);
    GameDataManager& data = GameDataManager::Instance();
    // With several touches the ring is saved as free at its present angle, and no merge is tried.
    if (GameTools::IsMutiTouch()) {
        lv->ResetCombo(false);
        if (LevelData) LevelData->Position = {0, a};
        data.SaveLevelData(false);
    } else {
        Release(a);
    }
    PlayInputLock(kRingDragEndLock);
    _dragSelf = false;
}

// Compares the released angle with the nearest free ring on each side, skipping locked ones: ring
// 2 looks at ring 0 when ring 1 is locked. The two sides are tested independently, so one release
// can lock both the lower ring and this one. OnEndDrag has already made sure there is a level.
void RingPiece::Release(float a) {
    LevelGameData* lv = level();
    const int count = _ringDifficultyData.RingCount;
    // The free rings next to this one; angles are compared without wrapping at 360.
    RingPiece* lower = nullptr;
    for (int i = Index - 1; i >= 0 && !lower; --i)
        if (RingPiece* r = FindRing(lv, i); r && !r->IsComplete()) lower = r;
    RingPiece* upper = nullptr;
    for (int i = Index + 1; i < count && !upper; ++i)
        if (RingPiece* r = FindRing(lv, i); r && !r->IsComplete()) upper = r;

    bool locked = false;
    engine::Transform* image = rawIcon ? rawIcon->transform() : nullptr;
    // The lower ring merges into this one.
    if (lower && std::fabs(std::fmod(lower->Angle(), 360.0f) - a) < lower->_currComplateAngle) {
        SetAngle(image, lower->Angle());
        Lock(lower);
        locked = true;
    }
    if (upper) {
        // Here this ring is the one that goes, judged by its own tolerance; the lower merge uses
        // the lower ring's. The test uses the angle at release, not the one just snapped to.
        if (std::fabs(std::fmod(upper->Angle(), 360.0f) - a) < _currComplateAngle) {
            SetAngle(image, upper->Angle());
            Lock(this);
            locked = true;
        }
    } else if (std::fabs(a) < _currComplateAngle || std::fabs(a - 360.0f) < _currComplateAngle) {
        SetAngle(image, 0);
        Lock(this);
        locked = true;
    }
    // A ring left free keeps the angle it shows, so a reopened level shows it there.
    if (!IsComplete() && LevelData) LevelData->Position = {0, std::fmod(Angle(), 360.0f)};

    GameDataManager& data = GameDataManager::Instance();
    // A release that locks nothing ends the combo and posts no win check.
    if (!locked) {
        lv->ResetCombo(false);
        data.SaveLevelData(false);
        return;
    }
    PieceEffectOps::PlayCompleteFeedback();
    data.SaveLevelData(false);
    DelayTaskManager::Instance().DelayToDo(
        0.5f, [] { EventManager::Instance().PostNameEvent(EventName::CheckWin, true); }, lv->taskOwner());
}

// Saves the locked state before the fade starts, so IsComplete and the save in Release see it at
// once. The touch area goes off immediately, so a fading ring cannot be grabbed through it.
void RingPiece::Lock(RingPiece* ring) {
    if (!ring || !ring->LevelData) return;
    LevelGameData* lv = ring->level();
    ring->LevelData->Position = {1, 0};
    ring->LevelData->PieceState = int(PieceStateID::Complete);
    if (ring->TouchRect) ring->TouchRect->gameObject()->SetActive(false);
    engine::Ref<RingPiece> self(ring);
    // The callback holds a reference and tests it, because the ring may be gone when the fade
    // ends.
    if (engine::CanvasGroup* group = ring->canvasGroup.get())
        engine::Tween::DOFade(group, 0.0f, kRingFadeTime).OnComplete([self] {
            if (self) self->gameObject()->SetActive(false);
        });
    const int index = ring->Index;
    // Without a level the ring still locks and fades, but no combo is counted and no particle
    // event is sent.
    if (!lv) return;
    lv->CurrPiecePos = Key(index);
    lv->AddCombo();
    // Captures the index by value, so the event next frame does not depend on the ring still
    // existing.
    DelayTaskManager::Instance().DoNextFrame(
        [index] { EventManager::Instance().FireValueEvent(EventName::ShowRingComplateParticle, index); },
        lv->taskOwner());
}

}  // namespace tessavel
