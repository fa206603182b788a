#pragma once
// The background of one tile slot, shown while the slot is empty or a dragged tile hovers over
// it: the board background's sprite ("GameBg" or, on triangle levels, "TriangleBg" followed by the
// player's background number), sized and turned like the slot's template; on triangle levels it
// also shows the tile's picture. The board view makes one per unfinished tile and keeps it in
// LevelGameData::TukuaiBgMap under the slot.
#include <string>

#include "board/core/LevelHandle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"

namespace engine {
class Image;
class RawImage;
class RectTransform;
}  // namespace engine

namespace tessavel {

class TukuaiPiece;

inline constexpr const char* kTukuaiBgItemTemplate = "Prefabs/TukuaiBgItem";

class TukuaiBgItem : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _rectTrans;
    engine::Ref<engine::RawImage> _tukuaiImage;
    engine::Ref<engine::Image> _bgImage;

    // Sets the item up for the slot `tukuaiPiece` occupies, at `rootLocalPosition` (`index` is not
    // used).
    void LoadData(int index, engine::Vector3 rootLocalPosition, const TukuaiPiece* tukuaiPiece);
    // Takes the current background sprite again, then shows or hides the item.
    void SetVisible(bool visible);
    // The sprite name for the level's shape and the player's background.
    std::string SpriteName() const;

protected:
    void Awake() override;

private:
    LevelHandle _levelGameData;
};

}  // namespace tessavel
