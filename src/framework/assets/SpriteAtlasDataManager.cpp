/*
 * Keeps sprite atlases loaded by key, one store handle each, and hands out sprites from them.
 * GetSprite loads the atlas on first use, so callers need no LoadSpriteAtlas beforehand. A key is
 * in the map only while its load has succeeded and it has not been unloaded.
 */
#include "framework/assets/SpriteAtlasDataManager.h"

#include "base/const/AppConst.h"
#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"

namespace tessavel {

void SpriteAtlasDataManager::LoadSpriteAtlas(std::string_view filePath) {
    std::string key(filePath);
    if (_spriteAtlasMap.count(key)) return;
    auto handle = engine::AssetStore::Instance().LoadAsync(key, engine::AssetType::Atlas);
    // Blocks until the load ends, so the caller can use the atlas at once.
    handle.WaitForCompletion();
    if (!handle.Succeeded()) {
        // Nothing is kept, so the next request tries again.
        handle.Release();
        return;
    }
    _spriteAtlasMap[key] = handle;
}

std::shared_ptr<engine::SpriteAtlas> SpriteAtlasDataManager::Atlas(std::string_view filePath) const {
    auto it = _spriteAtlasMap.find(std::string(filePath));
    if (it == _spriteAtlasMap.end()) return nullptr;
    return engine::AssetCast<engine::SpriteAtlas>(it->second.Result());
}

engine::Sprite* SpriteAtlasDataManager::GetSprite(std::string_view atlasPath, std::string_view spriteName) {
    LoadSpriteAtlas(atlasPath);
    auto atlas = Atlas(atlasPath);
    if (!atlas) {
        if (AppConst::LogOpen) LogUtility::LogWarning("{0}中没有找到{1}", atlasPath, spriteName);
        return nullptr;
    }
    return atlas->GetSprite(std::string(spriteName));
}

void SpriteAtlasDataManager::UnLoadSpriteAtlas(std::string_view filePath) {
    auto it = _spriteAtlasMap.find(std::string(filePath));
    if (it == _spriteAtlasMap.end()) return;
    engine::AssetHandle<engine::Asset> handle = it->second;
    // The key is gone at once, only the release waits: a GetSprite later this frame loads under a
    // new handle, which the delayed release does not touch.
    _spriteAtlasMap.erase(it);
    // A frame's grace, so images set this frame from the atlas are not left without it mid-frame.
    DelayTaskManager::Instance().DoNextFrame([handle] {
        if (handle.IsValid()) handle.Release();
    });
}

void SpriteAtlasDataManager::Clear() {
    // The handles are moved out first, so the member map is already empty while they are released.
    auto map = std::move(_spriteAtlasMap);
    _spriteAtlasMap.clear();
    for (auto& [key, handle] : map)
        if (handle.IsValid()) handle.Release();
}

}  // namespace tessavel
