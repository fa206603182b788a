#pragma once
// Keeps the sprites a code-built template's images show for as long as the template's object
// lives: each Keep loads a sprite by key and holds the asset, and they are released together when
// the object goes. A key that names no sprite is logged and answers null (and holds nothing).
#include <memory>
#include <string>
#include <tuple>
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

    // The sprite of `key` cut for nine-slicing at `border` (left, bottom, right, top, in its
    // pixels): a copy over the same picture, made once per keeper and key, so a plate of any size
    // keeps corners of one size. Null, like Keep, for a key that names no sprite.
    engine::Sprite* KeepSliced(const std::string& key, engine::Vector4 border) {
        for (const auto& [k, b, sprite] : sliced_)
            if (k == key && b == border) return sprite.get();
        engine::Sprite* picture = Keep(key);
        if (!picture) return nullptr;
        std::shared_ptr<engine::Sprite> cut =
            engine::Sprite::Create(picture->sharedTexture(), picture->rect(), picture->normalizedPivot(),
                                   picture->pixelsPerUnit(), border);
        if (!cut) return picture;
        cut->SetName(picture->name());
        sliced_.push_back({key, border, cut});
        return cut.get();
    }

    // The sprites kept, with their keys, in the order kept.
    const std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>>& kept() const { return kept_; }

protected:
    void OnDestroy() override {
        for (auto& [key, asset] : kept_)
            engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
        kept_.clear();
        sliced_.clear();
    }

private:
    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> kept_;
    std::vector<std::tuple<std::string, engine::Vector4, std::shared_ptr<engine::Sprite>>> sliced_;
};

}  // namespace tessavel
