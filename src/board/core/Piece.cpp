// The piece model both kinds share (PieceOf<P>); what the kinds do apart is in PieceKinds.cpp.
#include "board/core/Piece.h"

#include <algorithm>
#include <cmath>

#include "board/core/LevelGameData.h"
#include "board/core/PieceGroupOps.h"
#include "board/core/PieceMoves.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Shadow.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

// The keys are angles, so opposites lie half a turn apart: up 0 with down 180, left 90 with right
// 270.
int OppositeJoint(int key) {
    switch (key) {
        case kJointUp:
            return kJointDown;
        case kJointDown:
            return kJointUp;
        case kJointLeft:
            return kJointRight;
        case kJointRight:
            return kJointLeft;
    }
    // A key that is none of the four directions comes back unchanged.
    return key;
}

Vector2 BoardPositionOf(const engine::Transform* rect, const engine::Transform* boardLayer) {
    if (!rect) return {};
    const Vector3 local = rect->localPosition();
    const engine::Transform* parent = rect->parent();
    // Directly under the board layer the local position is already the answer, and with no layer
    // or no parent there is nothing to convert against. In the remaining case the position goes
    // through world space. Depth is dropped either way.
    if (!boardLayer || parent == boardLayer || !parent) return {local.x, local.y};
    const Vector3 onBoard = boardLayer->InverseTransformPoint(rect->position());
    return {onBoard.x, onBoard.y};
}

// Shorter on finer grids: the Six grid's columns over the level's, at most 1, times 2.
float PieceShadowDistance(const LevelDifficultyData& level) {
    // If the Six grid had 6 columns, a level of 12 would give 2 * 0.5 = 1, and one of 3 would be
    // capped at 2. A missing Six entry or a column count of zero or less falls back to 2, which
    // also keeps the division valid.
    const auto six = GameDataManager::Instance().FindLevelDifficultyData(LevelDifficultyType::Six);
    if (!six || level.ColumnCount <= 0) return 2.0f;
    return 2.0f * std::min(float(six->ColumnCount) / float(level.ColumnCount), 1.0f);
}

// With no current level both fields keep what they had. The difficulty data is a copy, so it stays
// readable once the level handle reads null.
template <class P>
void PieceOf<P>::AdoptLevel() {
    if (LevelGameData* level = CurrentLevelGameData()) {
        _levelGameData = level->Handle();
        _levelDifficultyData = level->LevelDifficultyData;
    }
}

template <class P>
void PieceOf<P>::Awake() {
    StateMachine =
        std::make_unique<BasicStateMachine<P>>(&self(), std::make_unique<typename Kind::StateFactory>());
    AdoptLevel();
    if (!RectTrans) RectTrans = dynamic_cast<engine::RectTransform*>(this->transform());
    // Works from the grid size AdoptLevel has just copied, so it must come after that call.
    _shadowDistance = PieceShadowDistance(_levelDifficultyData);
    if (_touchShadow) _touchShadow->SetEffectDistance({0, -_shadowDistance});
}

template <class P>
void PieceOf<P>::OnDestroy() {
    this->EndEffects(true);
    _correlationPieceTable.reset();
    // The member table is shared with the pieces that stay, so the entry has to be erased before
    // this piece gives up its share of the group.
    if (group_) group_->members.erase(self().Key());
    group_.reset();
    if (StateMachine) StateMachine->Clear();
    StateMachine.reset();
    LevelData = nullptr;
    _levelGameData.reset();
    RectParent = {};
    // Tweens are killed by target, and the piece and its rect are two targets, so each needs its
    // own call.
    engine::Tween::Kill(this);
    if (RectTrans) engine::Tween::Kill(RectTrans.get());
}

// Built on first use. OrderedMap walks keys in the order they were added, so the order in which a
// grid piece's four sides are inserted is also the order in which LinksOf, and the group walks
// built on it, visit the neighbours.
template <class P>
typename PieceOf<P>::Links& PieceOf<P>::CorrelationPieceTable() {
    if (!_correlationPieceTable) {
        _correlationPieceTable = std::make_unique<Links>();
        // A grid piece has a slot on each side from the start, in this order.
        if constexpr (!kShaped)
            for (int key : {kJointUp, kJointLeft, kJointDown, kJointRight})
                (*_correlationPieceTable)[key] = {};
    }
    return *_correlationPieceTable;
}

// Hands out the group's own table, not a copy. Adding or erasing a member can invalidate iterators
// into it, so a caller must not join or remove pieces while walking it.
template <class P>
const typename PieceOf<P>::Members& PieceOf<P>::JointPieces() {
    return PieceGroupOps::Of(&self())->members;
}

template <class P>
void PieceOf<P>::LeaveGroup() {
    PieceGroupOps::Leave(&self());
}

// Brings a new or pooled piece into play. Traces of its last use go first, then come the picture,
// its entry in a group, the saved links, and finally place, turn and state. With no save entry it
// loads as a Normal piece at the origin, unturned and without links.
template <class P>
void PieceOf<P>::LoadPiece() {
    P& piece = self();
    // A piece parked in the pool when its level was left serves the level now in play.
    if (!_levelGameData) AdoptLevel();
    this->gameObject()->SetActive(true);
    this->EndEffects(false);
    if (this->_maskIcon) this->_maskIcon->SetEnabled(false);
    if (_correlationPieceTable) {
        // Shaped link keys are neighbour ids, so the table is emptied. A grid piece keeps its four
        // side keys and only blanks the values, which preserves their order.
        if constexpr (kShaped)
            _correlationPieceTable->clear();
        else
            for (auto& [key, linked] : *_correlationPieceTable) linked = {};
    }
    LeaveGroup();
    if (RectTrans) engine::Tween::Kill(RectTrans.get());
    if (engine::Graphic* mask = piece.refPieceMask()) mask->gameObject()->SetActive(false);

    piece.LoadPicture();
    // The piece is entered in its own group, so JointPieces holds it even when it has no links.
    PieceGroupOps::Of(&piece)->members[piece.Key()] = engine::Ref<P>(&piece);
    if (LevelData) piece.LoadLinks();

    engine::Transform* t = this->transform();
    const int state = LevelData ? LevelData->PieceState : int(PieceStateID::Normal);
    const Vector2 saved = LevelData ? LevelData->Position : Vector2();
    const bool onBoard = state == int(PieceStateID::Complete) || state == int(PieceStateID::Normal);
    if (onBoard) {
        EventManager::Instance().FireObjectEvent(EventName::PlaceGameView,
                                                 EventObject(engine::Ref<P>(&piece)));
        for (auto& [key, member] : JointPieces())
            if (P* m = member.get()) m->transform()->SetLocalScale({1, 1, 1});
        t->SetLocalScale({1, 1, 1});
        // Siblings draw in order, so finished pieces go to the back and loose ones in front of
        // them.
        if (state == int(PieceStateID::Complete))
            t->SetAsFirstSibling();
        else
            t->SetAsLastSibling();
    }
    // A finished grid piece goes to its home cell; a shaped one lies where it was saved.
    if (!kShaped && state == int(PieceStateID::Complete))
        SetCompletePosition();
    else
        t->SetLocalPosition({saved.x, saved.y, 0});

    const int direction = LevelData ? LevelData->CurPieceDirection : 0;
    if (engine::Graphic* image = piece.refPiece()) {
        image->transform()->SetRotation(engine::Quaternion::Euler(0, 0, float(direction)));
        if (engine::Graphic* mask = piece.refPieceMask())
            mask->transform()->SetRotation(image->transform()->rotation());
    }

    PieceStateID id = PieceStateID::Normal;
    // A saved state outside 0 to 5, such as 7, becomes Normal, and the line after writes that back
    // to the save entry.
    if (state >= 0 && state <= 5) id = static_cast<PieceStateID>(state);
    if (LevelData) LevelData->PieceState = int(id);
    if (StateMachine) StateMachine->SetState(id);

    piece.SetTopUI(false);
    SetFade(false);
    // The targets of the last use are cleared, because SetTargetScale and SetTargetLocalPosition
    // pass these fields on with each new move.
    _targetScale = 0;
    _targetLocalPosition = {};
    if (_touchShadow) {
        _touchShadow->SetEnabled(true);
        // A shaped frame piece casts no shadow.
        if constexpr (kShaped)
            if (this->TemplateData.IsBorder()) _touchShadow->SetEffectDistance({0, 0});
    }
}

// A null or destroyed piece is ignored. A piece already in the group returns before Link, so no
// link is recorded for it: if B brought C into the group, a later call with C changes nothing.
template <class P>
void PieceOf<P>::AddNewJoinPiece(P* piece) {
    auto& group = PieceGroupOps::Of(&self());
    if (!piece || !engine::Ref<P>(piece)) return;
    if (group->members.contains(piece->Key())) return;
    PieceGroupOps::Merge(&self(), piece);
    self().Link(piece);
}

namespace {
// The pieces a piece links to, in its link table's order (a grid piece's empty sides as null).
template <class P>
std::vector<P*> LinksOf(P* piece) {
    // The links are copied out, so the recursion in EachJoint holds no iterator into a link table
    // while groups are being merged.
    std::vector<P*> links;
    for (auto& [key, linked] : piece->CorrelationPieceTable()) links.push_back(linked.get());
    return links;
}
}  // namespace

// Walks the links depth first, merging each newly met piece into this piece's group. The
// membership test ends the recursion: in a square of four linked pieces the walk comes back to a
// member and stops. Null is accepted because LinksOf returns a grid piece's empty sides too.
template <class P>
void PieceOf<P>::EachJoint(P* piece) {
    if (!piece) return;
    if (PieceGroupOps::Of(&self())->members.contains(piece->Key())) return;
    PieceGroupOps::Merge(&self(), piece);
    for (P* n : LinksOf(piece)) EachJoint(n);
}

// Rebuilds the group from the direct links alone, then restacks its live members in JoinPieceSort
// order.
template <class P>
void PieceOf<P>::FindJointPieces() {
    PieceGroupOps::Rebuild(&self(), [](P* p, std::vector<P*>& links) {
        for (P* n : LinksOf(p))
            if (n) links.push_back(n);
    });
    std::vector<P*> sorted;
    for (auto& [key, member] : JointPieces())
        if (P* m = member.get()) sorted.push_back(m);
    // A negative result means the first argument goes ahead, which gives the sort its strict
    // ordering. Being stable, it leaves members with equal keys in join order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const P* a, const P* b) { return JoinPieceSort(a, b) < 0; });
    // The first member's index is read again on each pass because the moves can shift it: with the
    // first at 5, taking a member from 2 to 6 leaves the first at 4.
    for (size_t i = 0; i < sorted.size(); ++i) {
        P* m = sorted[i];
        // Each member follows where the first one stands now. Shaped frame pieces draw behind
        // the rest, which keep clear of the frame's slots.
        const int first = sorted[0]->transform()->GetSiblingIndex();
        if constexpr (kShaped) {
            if (m->TemplateData.IsBorder())
                m->transform()->SetSiblingIndex(0);
            else
                m->transform()->SetSiblingIndex(int(i) + first + 4);
        } else {
            m->transform()->SetSiblingIndex(int(i) + first);
        }
    }
}

// Orders by world position, larger key first, with y weighing as much as a full row of x: higher
// pieces lead and, at equal height, the one further left. With 10 columns, (2, 1) gives 10 - 2 +
// 10 = 18 and (3, 1) gives 17, so the result is -1 and (2, 1) goes first.
template <class P>
int PieceOf<P>::JoinPieceSort(const P* first, const P* second) const {
    const float columns = float(_levelDifficultyData.ColumnCount);
    auto key = [columns](const P* p) {
        const Vector3 w = p->transform()->position();
        return columns - w.x + w.y * columns;
    };
    const float a = key(first), b = key(second);
    return a < b ? 1 : (a > b ? -1 : 0);
}

template <class P>
void PieceOf<P>::SetCompletePosition() {
    this->transform()->SetLocalPosition(self().GetCompletePosition());
}

// Tests position only, not turn or state. A distance of exactly one unit already fails.
template <class P>
bool PieceOf<P>::IsAtCompletePosition() const {
    return Vector3::Distance(this->transform()->localPosition(), self().GetCompletePosition()) < 1.0f;
}

// The size is that of the image, not of the piece's own rect, and zero when there is no image.
template <class P>
Vector2 PieceOf<P>::GetSize() const {
    engine::Graphic* g = self().refPiece();
    if (!g) return {};
    if constexpr (kShaped) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(g->transform())) return rect->sizeDelta();
        return {};
    } else {
        // This cast is unchecked, so a grid piece's image must sit on a RectTransform.
        return static_cast<engine::RectTransform*>(g->transform())->sizeDelta();
    }
}

template <class P>
engine::Quaternion PieceOf<P>::GetRotation() const {
    if (engine::Graphic* g = self().refPiece()) return g->transform()->rotation();
    return engine::Quaternion::identity();
}

// Changes only the saved direction; nothing on screen turns here. From 0 it goes to -90, which
// CheckRotation later brings to 270.
template <class P>
void PieceOf<P>::RotateNext() {
    if (LevelData) LevelData->CurPieceDirection -= 90;
}

template <class P>
void PieceOf<P>::CheckRotation() {
    if (!LevelData) return;
    // One full turn is added at most, so this covers values down to -360, four quarter turns from
    // 0.
    if (LevelData->CurPieceDirection < 0) LevelData->CurPieceDirection += 360;
    // The image and its mask carry the turn, while the piece itself is kept upright.
    this->transform()->SetLocalRotation(engine::Quaternion::identity());
    if (engine::Graphic* image = self().refPiece()) {
        image->transform()->SetLocalRotation(
            engine::Quaternion::Euler(0, 0, float(LevelData->CurPieceDirection)));
        if (engine::Graphic* mask = self().refPieceMask())
            mask->transform()->SetLocalRotation(image->transform()->localRotation());
    }
}

// Whichever flag is passed, the piece also moves behind its siblings.
template <class P>
void PieceOf<P>::SetRaycast(bool isRaycast) {
    if (engine::Graphic* image = self().refPiece()) image->SetRaycastTarget(isRaycast);
    this->transform()->SetAsFirstSibling();
}

// Flashes stop first, so none runs on over the alpha and material set here. LoadPiece passes false
// to return a pooled piece to full opacity.
template <class P>
void PieceOf<P>::SetFade(bool isFade) {
    this->StopFlashes();
    if (canvasGroup) canvasGroup->SetAlpha(isFade ? 0.7f : 1.0f);
    // The shaped image drops a flash's or a lift's material.
    if constexpr (kShaped)
        if (self().rawIcon) self().rawIcon->SetMaterial(engine::Material{});
}

// Writes the board position and, for a grid piece on a block level, the flag that it lies on the
// board. PieceState is not touched here.
template <class P>
void PieceOf<P>::SavePieceData() {
    if (!LevelData) return;
    const LevelGameData* level = _levelGameData.get();
    // A grid piece on a block board lies on the board, not in a slot.
    if constexpr (!kShaped)
        if (level && (level->ActivityLevelType == ActivityLevelType::Block ||
                      level->ActivityLevelType == ActivityLevelType::CanjuBlock))
            LevelData->BlockInTable = true;
    // Without a level there is no board layer to convert to, and the local position is saved as it
    // is.
    LevelData->Position = BoardPositionOf(RectTrans ? RectTrans.get() : this->transform(),
                                          level ? level->ScaleRoot.get() : nullptr);
}

template <class P>
void PieceOf<P>::SetTargetScale(float scale, bool withAnim) {
    piecemoves::SetTargetScale(RectTrans.get(), _targetScale, scale, withAnim);
}

template <class P>
void PieceOf<P>::SetTargetLocalPosition(Vector3 localPosition, float time) {
    piecemoves::SetTargetLocalPosition(RectTrans.get(), _targetLocalPosition, localPosition, time);
}

template <class P>
void PieceOf<P>::SetTargetLocalPositionAndScaleWithEase(Vector3 localPosition, float scale, float time,
                                                        std::function<void(P*)> callback) {
    // Unlike the two moves above, this one neither reads nor updates the stored targets.
    piecemoves::MoveAndScaleWithEase(&self(), RectTrans.get(), localPosition, scale, time,
                                     std::move(callback));
}

// The template bodies stand in this source file and the header declares both instantiations
// extern, so these lines are what supplies their code. Another piece kind would need its own line
// here.
template class PieceOf<Piece>;
template class PieceOf<PieceForRound>;

}  // namespace tessavel
