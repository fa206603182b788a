/*
 * Turns the two height markers and the screen's sides into a rectangle in the local space of the
 * level's ScaleRoot, then walks the piece table of the current mode and shifts loose pieces that
 * stick out of it. The bounds are compared with local positions as they stand, so the pieces'
 * layer has to share that space.
 */
#include "board/view/CheckPiecePosition.h"

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/view/TouchZoom.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessavel::GameTools {

using engine::Vector2;
using engine::Vector3;

namespace {

struct Band {
    Vector2 lo, hi;
};

// Moves the piece's whole group so that the piece lies inside the band, half a piece in.
template <class P>
void PullIntoBand(P* piece, Vector2 half, const Band& band) {
    const Vector3 p = piece->transform()->localPosition();
    float dx = 0, dy = 0;
    if (p.x < band.lo.x + half.x) dx = band.lo.x + half.x - p.x;
    // With a band from -500 to 500 and a half width of 50, a piece at x = -600 gets dx = 150 and
    // ends at -450.
    if (p.y < band.lo.y + half.y) dy = band.lo.y + half.y - p.y;
    // The right and top edges win when the band is narrower than the piece.
    if (p.x > band.hi.x - half.x) dx = band.hi.x - half.x - p.x;
    if (p.y > band.hi.y - half.y) dy = band.hi.y - half.y - p.y;
    if (dx == 0 && dy == 0) return;
    for (auto& [cell, member] : piece->JointPieces())
        if (P* m = member.get()) {
            const Vector3 q = m->transform()->localPosition();
            m->transform()->SetLocalPosition({q.x + dx, q.y + dy, q.z});
        }
}

template <class P, class HalfOf>
void PullTable(const OrderedMap<Vector2, engine::Ref<P>>& table, const Band& band, HalfOf halfOf) {
    // Each piece is measured after the moves made for those before it. In a group wider than the
    // band, the later members in table order therefore settle where it ends.
    for (auto& [key, ref] : table) {
        P* piece = ref.get();
        // Finished pieces keep their place; a piece without LevelData counts as loose.
        if (!piece || (piece->LevelData && piece->LevelData->PieceState == int(PieceStateID::Complete)))
            continue;
        PullIntoBand(piece, halfOf(piece), band);
    }
}

}  // namespace

void CheckPiecePosition(TouchZoom*, float) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->ScaleRoot || !level->PieceMinY || !level->PieceMaxY) return;
    const engine::RectTransform* root = level->ScaleRoot.get();
    const engine::Camera* camera = TouchZoom::UiCamera(root);
    const float low =
        engine::RectTransformUtility::WorldToScreenPoint(camera, level->PieceMinY->position()).y;
    const float high =
        engine::RectTransformUtility::WorldToScreenPoint(camera, level->PieceMaxY->position()).y;
    Band band;
    // Lower left and upper right screen corners give lo and hi. If either can't be mapped, no
    // piece moves.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, {0, low}, camera, band.lo) ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            root, {float(engine::Screen::width()), high}, camera, band.hi))
        return;
    const bool grid = !level->LevelGameSaveData || level->LevelGameSaveData->GameMode == 0;
    if (grid) {
        if (!level->PieceTable) return;
        const Vector2 half = level->PieceSize / 2;
        PullTable(*level->PieceTable, band, [&](Piece*) { return half; });
    } else {
        if (!level->PieceTableForRound) return;
        PullTable(*level->PieceTableForRound, band,
                  [](PieceForRound* p) { return p->GetRectTransSize() / 2; });
    }
}

}  // namespace tessavel::GameTools
