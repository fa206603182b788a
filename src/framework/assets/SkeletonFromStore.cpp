#include "framework/assets/SkeletonFromStore.h"

#include <map>
#include <memory>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "framework/LogUtility.h"

namespace tessavel {

namespace {
// The skeletons some graphic still shows, by key: the store lets a picture go as soon as it is
// read, so a second graphic would decode every picture again and hold a second copy.
std::map<std::string, std::weak_ptr<const engine::SkeletonData>>& Shown() {
    static std::map<std::string, std::weak_ptr<const engine::SkeletonData>> shown;
    return shown;
}
}  // namespace

bool SetSkeletonFromStore(engine::SkeletonGraphic* graphic, const std::string& key) {
    auto& shown = Shown();
    if (auto it = shown.find(key); it != shown.end()) {
        if (auto data = it->second.lock()) {
            graphic->SetSkeletonData(std::move(data));
            return true;
        }
        shown.erase(it);
    }
    auto& store = engine::AssetStore::Instance();
    auto json = store.Load<engine::TextAsset>(key);
    if (!json) {
        LogUtility::LogWarning("missing skeleton " + key);
        return false;
    }
    std::string error;
    auto data = engine::SkeletonData::FromJson(
        json->text(),
        [](const std::string& picture) -> std::shared_ptr<const engine::ITexture> {
            auto& pictures = engine::AssetStore::Instance();
            auto texture = pictures.Load<engine::Texture2D>(picture);
            // The skeleton holds its pictures itself.
            if (texture) pictures.Release(texture);
            return texture;
        },
        &error);
    store.Release(json);
    if (!data) {
        LogUtility::LogWarning("skeleton " + key + ": " + error);
        return false;
    }
    shown[key] = data;
    graphic->SetSkeletonData(data);
    return true;
}

}  // namespace tessavel
