/*
 * Carries a freely shaped puzzle piece through a level: it adopts the current level, takes its
 * texture and saved links from it, then answers for its position, turn and completeness. LoadPiece
 * clears the links and group a pooled piece may have kept and sets up new ones, so joining relies
 * on it having run. Joined pieces share a single member table through PieceGroupOps, while each
 * piece keeps its own table of direct links, from which the group can be rebuilt. What must
 * survive a reload goes into LevelData, which may be null.
 */
#include <algorithm>
#include <cmath>

#include "board/core/BoardRules.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PieceGroupOps.h"
#include "board/core/PieceMoves.h"
#include "engine/render/BorrowTexture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Shadow.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {
engine::RectTransform* RectOf(const engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}
void AddIdOnce(PieceGameData* data, const std::string& id) {
    if (!data) return;
    if (!data->LinkIdList) data->LinkIdList = ListCache::GetFreeList<std::string>(512);
    auto& ids = *data->LinkIdList;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}
}  // namespace

// Group tables are keyed by this value and pieces are erased from them by it, so
// TemplateData.ImagePos must not change while the piece is listed in a group.
Vector2 PieceForRound::Key() const {
    return {float(TemplateData.ImagePos.x), float(TemplateData.ImagePos.y)};
}

void PieceForRound::AdoptLevel() {
    if (LevelGameData* level = CurrentLevelGameData()) {
        _levelGameData = level->Handle();
        _levelDifficultyData = level->LevelDifficultyData;
    }
}

void PieceForRound::Awake() {
    StateMachine =
        std::make_unique<StateMachineForRound>(this, std::make_unique<PieceStateFactoryForRound>());
    // Must come before the shadow distance below, which is worked out from the difficulty data
    // taken here.
    AdoptLevel();
    if (!RectTrans) RectTrans = dynamic_cast<engine::RectTransform*>(transform());
    _shadowDistance = PieceShadowDistance(_levelDifficultyData);
    if (_touchShadow) _touchShadow->SetEffectDistance({0, -_shadowDistance});
}

void PieceForRound::OnDestroy() {
    EndEffects(true);
    _correlationPieceTable.reset();
    // The table is shared with the other members, so the piece takes itself out before letting go
    // of it; resetting the pointer alone would leave its entry behind.
    if (group_) group_->members.erase(Key());
    group_.reset();
    if (StateMachine) StateMachine->Clear();
    StateMachine.reset();
    LevelData = nullptr;
    _levelGameData.reset();
    RectParent = {};
    engine::Tween::Kill(this);
    if (RectTrans) engine::Tween::Kill(RectTrans.get());
}

OrderedMap<std::string, engine::Ref<PieceForRound>>& PieceForRound::CorrelationPieceTable() {
    if (!_correlationPieceTable)
        _correlationPieceTable = std::make_unique<OrderedMap<std::string, engine::Ref<PieceForRound>>>();
    return *_correlationPieceTable;
}

// The reference points into the current group's table. Joining, leaving or rebuilding can give the
// piece another table or empty this one, so do not keep it across those calls.
const PieceForRound::Members& PieceForRound::JointPieces() {
    return PieceGroupOps::Of(this)->members;
}

void PieceForRound::LeaveGroup() {
    PieceGroupOps::Leave(this);
}

// Brings a new or pooled piece into play in a fixed order: old effects, links and tweens go first,
// then come the picture, the links, the position and the turn, so that the state machine enters
// its state on a piece already in place.
void PieceForRound::LoadPiece() {
    // A piece parked in the pool when its level was left serves the level now in play.
    if (!_levelGameData) AdoptLevel();
    gameObject()->SetActive(true);
    EndEffects(false);
    if (_maskIcon) _maskIcon->SetEnabled(false);
    if (_correlationPieceTable) _correlationPieceTable->clear();
    PieceGroupOps::Leave(this);
    if (RectTrans) engine::Tween::Kill(RectTrans.get());
    if (_clickMask) _clickMask->gameObject()->SetActive(false);

    LevelGameData* level = _levelGameData.get();
    const engine::Texture2D* texture = nullptr;
    if (level && level->PieceTextureMap)
        if (auto found = level->PieceTextureMap->find(TemplateData.Id);
            found != level->PieceTextureMap->end())
            texture = found->second.get();
    for (engine::RawImage* image : {rawIcon.get(), _clickMask.get()}) {
        if (!image) continue;
        // Without a texture this sets null, which drops the picture a pooled piece showed before;
        // the sizes are then left alone.
        image->SetTexture(texture ? engine::BorrowTexture(texture) : nullptr);
        if (auto* rt = RectOf(image)) {
            rt->SetAnchorMin({0.5f, 0.5f});
            rt->SetAnchorMax({0.5f, 0.5f});
        }
        if (texture) image->SetNativeSize();
    }
    if (RectTrans && texture)
        RectTrans->SetSizeDelta(
            {TemplateData.Scale * float(texture->width()), TemplateData.Scale * float(texture->height())});

    // Leave gave the piece an empty group, so it has to list itself before linking; the early
    // return in AddNewJoinPiece depends on finding it there.
    PieceGroupOps::Of(this)->members[Key()] = engine::Ref<PieceForRound>(this);
    if (LevelData) {
        if (!LevelData->LinkIdList) LevelData->LinkIdList = ListCache::GetFreeList<std::string>(512);
        // A copy: linking may add ids to the list being walked.
        const std::vector<std::string> ids = *LevelData->LinkIdList;
        for (const std::string& id : ids) {
            if (!TemplateData.linkIds || !TemplateData.LinkImagePoses) break;
            const auto& linkIds = *TemplateData.linkIds;
            const auto at = std::find(linkIds.begin(), linkIds.end(), id);
            if (at == linkIds.end()) continue;
            // The two lists run in parallel: if linkIds is {a, b} and the id is b, i is 1 and the
            // neighbour is looked up at LinkImagePoses[1].
            const size_t i = size_t(at - linkIds.begin());
            if (i >= TemplateData.LinkImagePoses->size() || !level || !level->PieceTableForRound) continue;
            auto* found = level->PieceTableForRound->find((*TemplateData.LinkImagePoses)[i]);
            PieceForRound* neighbour = found ? found->get() : nullptr;
            if (!neighbour) continue;
            // Written here because AddNewJoinPiece returns without recording the link when the
            // neighbour is already in the group by way of a third piece.
            CorrelationPieceTable()[id] = engine::Ref<PieceForRound>(neighbour);
            AddNewJoinPiece(neighbour);
            neighbour->AddNewJoinPiece(this);
        }
    }

    const int state = LevelData ? LevelData->PieceState : int(PieceStateID::Normal);
    if (state == int(PieceStateID::Complete) || state == int(PieceStateID::Normal)) {
        EventManager::Instance().FireObjectEvent(EventName::PlaceGameView,
                                                 EventObject(engine::Ref<PieceForRound>(this)));
        for (auto& [cell, member] : JointPieces())
            if (PieceForRound* m = member.get()) m->transform()->SetLocalScale({1, 1, 1});
        transform()->SetLocalScale({1, 1, 1});
        if (state == int(PieceStateID::Complete))
            transform()->SetAsFirstSibling();
        else
            transform()->SetAsLastSibling();
    }
    const Vector2 saved = LevelData ? LevelData->Position : Vector2();
    transform()->SetLocalPosition({saved.x, saved.y, 0});

    const int direction = LevelData ? LevelData->CurPieceDirection : 0;
    if (rawIcon) {
        rawIcon->transform()->SetRotation(engine::Quaternion::Euler(0, 0, float(direction)));
        if (_clickMask) _clickMask->transform()->SetRotation(rawIcon->transform()->rotation());
    }

    // Only 0 to 5 are cast to the enum; a saved value such as 9 or -1 falls back to Normal, and
    // the result is written back so that the data and the state machine agree.
    PieceStateID id = PieceStateID::Normal;
    if (state >= 0 && state <= 5) id = static_cast<PieceStateID>(state);
    if (LevelData) LevelData->PieceState = int(id);
    if (StateMachine) StateMachine->SetState(id);

    SetTopUI(false);
    SetFade(false);
    _targetScale = 0;
    _targetLocalPosition = {};
    if (_touchShadow) {
        _touchShadow->SetEnabled(true);
        if (TemplateData.IsBorder()) _touchShadow->SetEffectDistance({0, 0});
    }
}

// Merges the two groups and records the link on both sides, in the live tables and in the saved
// ids. Needs group_ to exist, which LoadPiece sees to before linking. A piece already in the group
// changes nothing, so the second of two mutual calls does no work.
void PieceForRound::AddNewJoinPiece(PieceForRound* piece) {
    if (!piece || !engine::Ref<PieceForRound>(piece)) return;
    if (group_->members.contains(piece->Key())) return;
    PieceGroupOps::Merge(this, piece);
    CorrelationPieceTable()[piece->TemplateData.Id] = engine::Ref<PieceForRound>(piece);
    AddIdOnce(LevelData, piece->TemplateData.Id);
    piece->CorrelationPieceTable()[TemplateData.Id] = engine::Ref<PieceForRound>(this);
    AddIdOnce(piece->LevelData, TemplateData.Id);
}

// Pulls in the piece and then whatever it links to. The recursion ends because Merge puts the
// visited piece into the shared table, where the membership test stops a second visit; a null link
// returns at once.
void PieceForRound::EachJoint(PieceForRound* piece) {
    if (!piece) return;
    if (PieceGroupOps::Of(this)->members.contains(piece->Key())) return;
    PieceGroupOps::Merge(this, piece);
    std::vector<PieceForRound*> links;
    for (auto& [id, linked] : piece->CorrelationPieceTable()) links.push_back(linked.get());
    for (PieceForRound* n : links) EachJoint(n);
}

// Makes the group match the links again, so pieces no longer reachable through them drop out, then
// orders the members among their siblings.
void PieceForRound::FindJointPieces() {
    PieceGroupOps::Rebuild(this, [](PieceForRound* p, std::vector<PieceForRound*>& links) {
        for (auto& [id, linked] : p->CorrelationPieceTable())
            if (PieceForRound* n = linked.get()) links.push_back(n);
    });
    std::vector<PieceForRound*> sorted;
    for (auto& [cell, member] : JointPieces())
        if (PieceForRound* m = member.get()) sorted.push_back(m);
    std::stable_sort(sorted.begin(), sorted.end(), [this](const PieceForRound* a, const PieceForRound* b) {
        return JoinPieceSort(a, b) < 0;
    });
    for (size_t i = 0; i < sorted.size(); ++i) {
        PieceForRound* m = sorted[i];
        if (m->TemplateData.IsBorder())
            m->transform()->SetSiblingIndex(0);
        else
            m->transform()->SetSiblingIndex(int(i) + sorted[0]->transform()->GetSiblingIndex() + 4);
    }
}

// Larger keys sort first, since the result is 1 when a is the smaller. With 10 columns, a piece at
// (0, 1) has key 20, one at (1, 1) has 19 and one at (0, 0) has 10, and they sort in that order.
int PieceForRound::JoinPieceSort(const PieceForRound* first, const PieceForRound* second) const {
    const float columns = float(_levelDifficultyData.ColumnCount);
    auto key = [columns](const PieceForRound* p) {
        const Vector3 w = p->transform()->position();
        return columns - w.x + w.y * columns;
    };
    const float a = key(first), b = key(second);
    return a < b ? 1 : (a > b ? -1 : 0);
}

Vector2 PieceForRound::GetStandardLocalPosition() const {
    return TemplateData.Pos;
}

void PieceForRound::SetCompletePosition() {
    transform()->SetLocalPosition(GetCompletePosition());
}

Vector3 PieceForRound::GetCompletePosition() const {
    return {TemplateData.Pos.x, TemplateData.Pos.y, 0};
}

// Measured in local units and strict: an offset of (0.5, 0.5) passes at about 0.71, while (1, 0)
// does not.
bool PieceForRound::IsAtCompletePosition() const {
    return Vector3::Distance(transform()->localPosition(), GetCompletePosition()) < 1.0f;
}

bool PieceForRound::CheckComplete() const {
    if (!LevelData) return false;
    if (LevelData->PieceState == int(PieceStateID::Complete)) return true;
    return IsAtCompletePosition() && LevelData->CurPieceDirection == 0;
}

void PieceForRound::SetSize(Vector2, float) {
    if (!RectTrans || !rawIcon || !rawIcon->texture()) return;
    const engine::ITexture* texture = rawIcon->texture();
    const Vector2 size(TemplateData.Scale * float(texture->width()),
                       TemplateData.Scale * float(texture->height()));
    RectTrans->SetSizeDelta(size);
    for (engine::RawImage* image : {rawIcon.get(), _clickMask.get()})
        if (auto* rt = RectOf(image)) rt->SetSizeDelta(size);
}

Vector2 PieceForRound::GetSize() const {
    if (auto* rt = RectOf(rawIcon.get())) return rt->sizeDelta();
    return {};
}
Vector2 PieceForRound::GetAnchorMin() const {
    if (auto* rt = RectOf(rawIcon.get())) return rt->anchorMin();
    return {};
}
Vector2 PieceForRound::GetAnchorMax() const {
    if (auto* rt = RectOf(rawIcon.get())) return rt->anchorMax();
    return {};
}
Vector3 PieceForRound::GetLocalScale() const {
    return rawIcon ? rawIcon->transform()->localScale() : Vector3(1, 1, 1);
}

namespace {
// 90, 270 and -90 count as sideways, 0 and 180 do not. A full 360 is not folded to 0, so
// directions are expected to stay below one turn.
bool Sideways(int direction) {
    const int a = std::abs(direction);
    return a != 0 && a != 180;
}
}  // namespace

Vector2 PieceForRound::GetTemplateSize() const {
    const int direction = LevelData ? LevelData->CurPieceDirection : 0;
    if (Sideways(direction)) return {TemplateData.height, TemplateData.width};
    return {TemplateData.width, TemplateData.height};
}

// CheckRotation keeps the root upright and turns only the icon, so the swap is made here: 100 by
// 60 at 90 degrees is reported as 60 by 100.
Vector2 PieceForRound::GetRectTransSize() const {
    const Vector2 size = RectTrans ? RectTrans->sizeDelta() : Vector2();
    const int direction = LevelData ? LevelData->CurPieceDirection : 0;
    if (Sideways(direction)) return {size.y, size.x};
    return size;
}

engine::Quaternion PieceForRound::GetRotation() const {
    return rawIcon ? rawIcon->transform()->rotation() : engine::Quaternion::identity();
}

// Changes only the saved direction, which may go below zero; CheckRotation must follow to wrap it
// and turn the icon.
void PieceForRound::RotateNext() {
    if (LevelData) LevelData->CurPieceDirection -= 90;
}

void PieceForRound::CheckRotation() {
    if (!LevelData) return;
    // From 0, one RotateNext gives -90, which becomes 270 here. A single addition is enough only
    // while the value has not dropped below -360.
    if (LevelData->CurPieceDirection < 0) LevelData->CurPieceDirection += 360;
    transform()->SetLocalRotation(engine::Quaternion::identity());
    if (rawIcon) {
        rawIcon->transform()->SetLocalRotation(
            engine::Quaternion::Euler(0, 0, float(LevelData->CurPieceDirection)));
        if (_clickMask) _clickMask->transform()->SetLocalRotation(rawIcon->transform()->localRotation());
    }
}

void PieceForRound::SetTopUI(bool isTop) {
    if (rawIcon) rawIcon->SetMaterial(isTop ? TopUI : engine::Material{});
}

void PieceForRound::SetRaycast(bool isRaycast) {
    if (rawIcon) rawIcon->SetRaycastTarget(isRaycast);
    transform()->SetAsFirstSibling();
}

// Clears the icon's material in both cases, so an earlier SetTopUI(true) is lost; call SetTopUI
// afterwards when both are wanted.
void PieceForRound::SetFade(bool isFade) {
    StopFlashes();
    if (canvasGroup) canvasGroup->SetAlpha(isFade ? 0.7f : 1.0f);
    if (rawIcon) rawIcon->SetMaterial(engine::Material{});
}

void PieceForRound::SavePieceData() {
    if (!LevelData) return;
    const LevelGameData* level = _levelGameData.get();
    LevelData->Position =
        BoardPositionOf(RectTrans ? RectTrans.get() : transform(), level ? level->ScaleRoot.get() : nullptr);
}

void PieceForRound::SetTargetScale(float scale, bool withAnim) {
    piecemoves::SetTargetScale(RectTrans.get(), _targetScale, scale, withAnim);
}

void PieceForRound::SetTargetLocalPosition(Vector3 localPosition, float time) {
    piecemoves::SetTargetLocalPosition(RectTrans.get(), _targetLocalPosition, localPosition, time);
}

void PieceForRound::SetTargetLocalPositionAndScaleWithEase(Vector3 localPosition, float scale, float time,
                                                           std::function<void(PieceForRound*)> callback) {
    piecemoves::MoveAndScaleWithEase(this, RectTrans.get(), localPosition, scale, time, std::move(callback));
}

}  // namespace tessavel
