#pragma once
// Keeps the sprites a code-built template's images show for as long as the template's object
// lives: each Keep loads a sprite by key and holds the asset, and they are released together when
// the object goes. A key that names no sprite is logged and answers null (and holds nothing).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"

namespace tessavel {

class SpriteKeeper final : public engine::Behaviour {
public:
    engine::Sprite* Keep(const std::string& key) {
        auto asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
        auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
        if (!sprite) {
            LogUtility::LogWarning("missing sprite " + key);
            if (asset) engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
            return nullptr;
        }
        kept_.push_back({key, std::move(asset)});
        return sprite;
    }

    // The sprites kept, with their keys, in the order kept.
    const std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>>& kept() const { return kept_; }

protected:
    void OnDestroy() override {
        for (auto& [key, asset] : kept_)
            engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
        kept_.clear();
    }

private:
    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> kept_;
};

}  // namespace tessavel
