#include "board/core/PiecePositionRecalc.h"

#include <algorithm>

#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIRoot.h"
#include "persistence/base/CollectionCaches.h"

namespace tessavel::GameTools {

using engine::Vector2;
using engine::Vector3;

namespace {

bool SamePoint(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

bool Contains(const std::vector<Vector2>& cells, Vector2 cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

const engine::Camera* UiCamera() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->Camera.get() : nullptr;
}

// The template offset (dx, dy) turned by a piece's direction.
Vector2 Turned(Vector2 d, int direction) {
    switch (direction) {
        case 90:
            return {-d.y, d.x};
        case 180:
            return {-d.x, -d.y};
        case 270:
            return {d.y, -d.x};
    }
    return d;
}

int DirectionOf(const PieceGameData* data) {
    return data ? data->CurPieceDirection : 0;
}

// Places the whole group at once so that `owner` stands at `position`.
void PlaceGroup(const LevelGameData& level, Vector3 position, const std::vector<Piece*>& members,
                Piece* owner) {
    for (Piece* p : members) {
        const Vector2 o = Turned(p->TemplateData.Pos - owner->TemplateData.Pos, DirectionOf(p->LevelData));
        p->transform()->SetLocalPosition(
            {position.x + o.x * level.PieceSize.x, position.y + o.y * level.PieceSize.y, 0});
    }
}
void PlaceGroup(const LevelGameData&, Vector3 position, const std::vector<PieceForRound*>& members,
                PieceForRound* owner) {
    for (PieceForRound* p : members) {
        const Vector2 o = Turned(p->TemplateData.Pos - owner->TemplateData.Pos, DirectionOf(p->LevelData));
        p->transform()->SetLocalPosition({position.x + o.x, position.y + o.y, 0});
    }
}

// One pass over a table of either piece kind; `keyOf` is the key compared with the group's
// extremes.
template <class P>
void RecalculatePass(LevelGameData& level, const std::vector<Vector2>& toCheck,
                     const OrderedMap<Vector2, engine::Ref<P>>& pieces, std::vector<Vector2>& handled) {
    for (auto& [key, ref] : pieces) {
        P* piece = ref.get();
        if (!piece || !Contains(toCheck, key)) continue;
        piece->gameObject()->SetActive(true);
        if (!piece->LevelData || piece->LevelData->PieceState != int(PieceStateID::Normal)) continue;
        if (Contains(handled, key)) continue;
        const auto& joint = piece->JointPieces();
        if (joint.size() <= 1) {
            handled.push_back(key);
            piece->transform()->SetLocalPosition(
                ClampIntoVisibleBoard(level, piece->transform()->localPosition()));
            continue;
        }
        auto members = ListCache::GetFreeList<P*>(int(joint.size()));
        // The extremes start at the first member's key, so a group far from the origin still
        // finds its lowest column and row among its own members.
        Vector2 low = joint.begin()->first, high = joint.begin()->first;
        for (auto& [cell, member] : joint) {
            handled.push_back(cell);
            low = {std::min(low.x, cell.x), std::min(low.y, cell.y)};
            high = {std::max(high.x, cell.x), std::max(high.y, cell.y)};
            if (P* m = member.get()) members->push_back(m);
        }
        bool checkedX = false, checkedY = false;
        auto check = [&](P* member) {
            const Vector3 now = member->transform()->localPosition();
            const Vector3 clamped = ClampIntoVisibleBoard(level, now);
            if (!SamePoint(clamped, now)) PlaceGroup(level, clamped, *members, member);
        };
        for (P* member : *members) {
            const Vector2 k = member->Key();
            if (!checkedX && (k.x == low.x || k.x == high.x)) {
                checkedX = true;
                check(member);
            }
            if (!checkedY && (k.y == low.y || k.y == high.y)) {
                checkedY = true;
                check(member);
            }
            if (checkedX && checkedY) break;
        }
        ListCache::RecycleList(std::move(members));
    }
}

bool InLockedArea(Vector2 cell) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->AreaData || !level->AreaData->LockArea()) return true;
    return Contains(level->AreaData->CurrentAreaPoses(), cell);
}

}  // namespace

Vector3 ClampIntoVisibleBoard(const LevelGameData& level, Vector3 p) {
    const engine::RectTransform* root = level.ScaleRoot.get();
    if (!root) return p;
    const engine::Camera* camera = UiCamera();
    const float midY = float(engine::Screen::height() / 2);
    Vector2 left, right;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, {0, midY}, camera, left);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        root, {float(engine::Screen::width()), midY}, camera, right);
    auto boundY = [&](const engine::RectTransform* bound, float fallback) {
        if (!bound) return fallback;
        const Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, bound->position());
        Vector2 local;
        if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, screen, camera, local))
            return fallback;
        return local.y;
    };
    const float bottom = boundY(level.PieceMinY.get(), p.y), top = boundY(level.PieceMaxY.get(), p.y);
    const Vector2 half = level.PieceSize / 2;
    if (p.x < left.x + half.x)
        p.x = left.x + half.x;
    else if (p.x > right.x - half.x)
        p.x = right.x - half.x;
    if (p.y < bottom + half.y)
        p.y = bottom + half.y;
    else if (p.y > top - half.y)
        p.y = top - half.y;
    return p;
}

void ReCalculatePiecePosition() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) return;
    auto toCheck = ListCache::GetFreeList<Vector2>(LevelGameData::GridCapacity);
    auto handled = ListCache::GetFreeList<Vector2>(LevelGameData::GridCapacity);
    const bool round = level->IsRound();
    if (level->AreaData && level->AreaData->LockArea()) {
        const auto& area = level->AreaData->CurrentAreaPoses();
        toCheck->assign(area.begin(), area.end());
    } else if (!round && level->PieceTable) {
        for (auto& [key, piece] : *level->PieceTable) toCheck->push_back(key);
    } else if (round && level->PieceTableForRound) {
        for (auto& [key, piece] : *level->PieceTableForRound) toCheck->push_back(key);
    }
    if (!round && level->PieceTable)
        ReCalculatePiecePositionForPiece(*level, *toCheck, *level->PieceTable, *handled);
    else if (round && level->PieceTableForRound)
        ReCalculatePiecePositionForPieceForRound(*level, *toCheck, *level->PieceTableForRound, *handled);
    ListCache::RecycleList(std::move(toCheck));
    ListCache::RecycleList(std::move(handled));
}

void ReCalculatePiecePositionForPiece(LevelGameData& level, const std::vector<Vector2>& toCheck,
                                      const OrderedMap<Vector2, engine::Ref<Piece>>& pieces,
                                      std::vector<Vector2>& handled) {
    RecalculatePass(level, toCheck, pieces, handled);
}

void ReCalculatePiecePositionForPieceForRound(LevelGameData& level, const std::vector<Vector2>& toCheck,
                                              const OrderedMap<Vector2, engine::Ref<PieceForRound>>& pieces,
                                              std::vector<Vector2>& handled) {
    RecalculatePass(level, toCheck, pieces, handled);
}

bool CanClearPiece(const PieceMaskData& pieceTemplate) {
    return InLockedArea(pieceTemplate.Pos);
}

bool CanClearPieceForRound(const PieceMaskDataForRound& pieceTemplate) {
    return InLockedArea({float(pieceTemplate.ImagePos.x), float(pieceTemplate.ImagePos.y)});
}

}  // namespace tessavel::GameTools
