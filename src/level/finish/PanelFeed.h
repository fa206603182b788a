#pragma once
// What the finish panels take from the events that feed them and hand to their raw images: the
// level from an object event (a shared descriptor, or a copy of one), and a texture the level owns
// shown without taking it over.
#include <any>
#include <memory>

#include "engine/render/BorrowTexture.h"
#include "engine/render/Texture.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel::finish {

inline std::shared_ptr<const LevelInfoBaseData> LevelOf(const std::any& data) {
    if (auto* p = std::any_cast<std::shared_ptr<const LevelInfoBaseData>>(&data)) return *p;
    if (auto* p = std::any_cast<std::shared_ptr<LevelInfoBaseData>>(&data)) return *p;
    if (auto* p = std::any_cast<std::shared_ptr<const LevelInfoActivityData>>(&data)) return *p;
    if (auto* p = std::any_cast<std::shared_ptr<LevelInfoActivityData>>(&data)) return *p;
    if (auto* p = std::any_cast<LevelInfoBaseData>(&data)) return std::make_shared<LevelInfoBaseData>(*p);
    if (auto* p = std::any_cast<LevelInfoActivityData>(&data)) return std::make_shared<LevelInfoActivityData>(*p);
    return nullptr;
}

}  // namespace tessavel::finish
