#include "framework/assets/SkeletonFromStore.h"

#include <memory>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "framework/LogUtility.h"

namespace tessavel {

bool SetSkeletonFromStore(engine::SkeletonGraphic* graphic, const std::string& key) {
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
    graphic->SetSkeletonData(data);
    return true;
}

}  // namespace tessavel
