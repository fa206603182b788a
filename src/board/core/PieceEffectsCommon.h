#pragma once
// What the effects of both piece kinds share (their effect sources only): the particle slots and
// pools, the quality rule, the particle scales and the pivot moves that keep a rect in place.
#include <string_view>

#include "board/core/LevelGameData.h"
#include "board/core/PieceParticles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel::pieceeffects {

// Star, light and tap particles are only for devices of the high tier.
inline bool HighQuality() {
    return GameDataManager::Instance().QualityType != QualityType::Low;
}

// The star and light scale: the particles are authored for the Six grid's pieces.
inline float StarScale(const LevelGameData* level) {
    const auto six = GameDataManager::Instance().FindLevelDifficultyData(LevelDifficultyType::Six);
    if (!level || !six || six->ImageWidth <= 0) return 1.0f;
    return 3.0f * level->PieceSize.x / (2.0f * float(six->ImageWidth));
}

// The ripple's scale: finer grids have smaller pieces and smaller ripples.
inline float DiffuseScale(const LevelGameData* level) {
    const auto six = GameDataManager::Instance().FindLevelDifficultyData(LevelDifficultyType::Six);
    if (!level || !six || level->LevelDifficultyData.ColumnCount <= 0) return 1.0f;
    return 2.0f * float(six->ColumnCount) / float(level->LevelDifficultyData.ColumnCount);
}

// A particle from its pool, parented under `parent`; null when its template cannot load.
inline engine::Transform* TakeParticle(std::string_view key, std::string_view pool,
                                       engine::Transform* parent) {
    engine::GameObject* go = ObjectPoolManager::Instance().GetObj(key, pool);
    if (!go) return nullptr;
    go->transform()->SetParent(parent, false);
    return go->transform();
}

inline void ReturnParticle(engine::Ref<engine::Transform>& slot, std::string_view pool) {
    if (engine::Transform* t = slot.get()) ObjectPoolManager::Instance().RecycleObj(t->gameObject(), pool);
    slot = {};
}

inline void Place(engine::Transform* t, engine::Vector3 localPosition, engine::Vector3 scale) {
    t->SetLocalPosition(localPosition);
    t->SetLocalScale(scale);
}

// Changes the rect's pivot without moving what it shows.
inline void MovePivotInPlace(engine::RectTransform* rect, engine::Vector2 pivot) {
    const engine::Vector2 old = rect->pivot(), size = rect->rect().size();
    rect->SetPivot(pivot);
    const engine::Vector3 p = rect->localPosition();
    rect->SetLocalPosition({p.x + (pivot.x - old.x) * size.x, p.y + (pivot.y - old.y) * size.y, p.z});
}

// Puts a pulsed rect's pivot back at its centre without moving it.
inline void RestoreCentrePivot(engine::RectTransform* rect) {
    if (!rect || (rect->pivot() - engine::Vector2(0.5f, 0.5f)).sqrMagnitude() < 1e-10f) return;
    MovePivotInPlace(rect, {0.5f, 0.5f});
}

// The pulse of a group turns about the group's centre: the pivot goes there, the rect stays.
inline void PivotOntoCentre(engine::RectTransform* rect, engine::Vector3 centre) {
    const engine::Vector2 size = rect->rect().size();
    if (size.x == 0 || size.y == 0) return;
    const engine::Vector3 p = rect->localPosition();
    const engine::Vector2 pivot =
        rect->pivot() - engine::Vector2((p.x - centre.x) / size.x, (p.y - centre.y) / size.y);
    MovePivotInPlace(rect, pivot);
}

}  // namespace tessavel::pieceeffects
