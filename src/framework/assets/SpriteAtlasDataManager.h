#pragma once
// Sprite atlases by key ("SpriteAtlas/Common"), loaded once and shared; single sprites are taken
// from the loaded atlas by name. An atlas released with UnLoadSpriteAtlas goes one frame later.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/ui/Sprite.h"
#include "framework/Singleton.h"

namespace tessavel {

class SpriteAtlasDataManager : public Singleton<SpriteAtlasDataManager> {
public:
    void LoadSpriteAtlas(std::string_view filePath);
    // Null when the atlas cannot be loaded or has no such sprite. The atlas owns the sprite.
    engine::Sprite* GetSprite(std::string_view atlasPath, std::string_view spriteName);
    void UnLoadSpriteAtlas(std::string_view filePath);
    // Releases every atlas at once.
    void Clear();

    bool IsLoaded(std::string_view filePath) const {
        return _spriteAtlasMap.count(std::string(filePath)) > 0;
    }
    std::shared_ptr<engine::SpriteAtlas> Atlas(std::string_view filePath) const;
    void ResetForTests() { _spriteAtlasMap.clear(); }

private:
    friend class Singleton<SpriteAtlasDataManager>;
    SpriteAtlasDataManager() = default;
    std::map<std::string, engine::AssetHandle<engine::Asset>> _spriteAtlasMap;
};

}  // namespace tessavel
