#include "framework/assets/SpriteAssetLoaders.h"

#include <cmath>
#include <span>

#include "engine/assets/AssetKey.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Sprite.h"

namespace tessavel {

namespace {

std::shared_ptr<engine::Asset> LoadSprite(const engine::AssetSource& source, std::string& error) {
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(source.bytes.data()), source.bytes.size());
    // Decoded on a worker already for an asynchronous load (DecodeSprite); here otherwise.
    auto* decoded = static_cast<engine::DecodeResult*>(source.prepared.get());
    std::unique_ptr<engine::Texture2D> texture = decoded && decoded->ok()
                                                     ? engine::Texture2D::FromImage(std::move(decoded->image))
                                                     : engine::Texture2D::FromEncoded(bytes, &error);
    if (!texture) return nullptr;
    texture->SetName(source.location.key);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply();
    std::unique_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(std::shared_ptr<engine::Texture2D>(std::move(texture)));
    if (!sprite) return error = "cannot make a sprite", nullptr;
    sprite->SetName(source.location.path);
    return engine::MakeBoxedAsset(std::shared_ptr<engine::Sprite>(std::move(sprite)));
}

// A number beyond the float range would come out infinite; it is refused like any other bad value.
bool ReadFloats(const nlohmann::json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

std::shared_ptr<engine::Asset> LoadAtlas(const engine::AssetSource& source, std::string& error) {
    const std::string& file = source.location.path;
    nlohmann::json doc = nlohmann::json::parse(source.bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return error = file + ": not a JSON object", nullptr;
    if (!doc.contains("texture") || !doc["texture"].is_string())
        return error = file + ": \"texture\" must be a key", nullptr;
    if (!doc.contains("sprites") || !doc["sprites"].is_array())
        return error = file + ": \"sprites\" must be a list", nullptr;
    std::string textureKey = doc["texture"].get<std::string>();
    // The atlas keeps its page alive itself; the store's count on it is given back at once.
    auto page = source.store.Load<engine::Texture2D>(textureKey);
    if (!page) return error = file + ": cannot load its texture \"" + textureKey + "\"", nullptr;
    source.store.Release(page);

    std::string name = engine::SplitExtension(file).stem;
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    auto atlas = std::make_shared<engine::SpriteAtlas>(name);
    atlas->SetName(name);
    for (const auto& s : doc["sprites"]) {
        float rect[4], pivot[2] = {0.5f, 0.5f}, border[4] = {0, 0, 0, 0};
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("rect") ||
            !ReadFloats(s["rect"], rect, 4))
            return error = file + ": each sprite needs a \"name\" and a \"rect\" [x, y, w, h]", nullptr;
        std::string spriteName = s["name"].get<std::string>();
        if ((s.contains("pivot") && !ReadFloats(s["pivot"], pivot, 2)) ||
            (s.contains("border") && !ReadFloats(s["border"], border, 4)))
            return error = file + ": sprite \"" + spriteName + "\": bad pivot or border", nullptr;
        if (rect[2] <= 0 || rect[3] <= 0)
            return error = file + ": sprite \"" + spriteName + "\": empty rect", nullptr;
        auto sprite = engine::Sprite::Create(page, engine::Rect(rect[0], rect[1], rect[2], rect[3]),
                                             engine::Vector2(pivot[0], pivot[1]), 100.0f,
                                             engine::Vector4(border[0], border[1], border[2], border[3]));
        if (!sprite) return error = file + ": sprite \"" + spriteName + "\" could not be made", nullptr;
        // The rect is clipped to the page; one wholly outside it would leave an empty sprite.
        if (!(sprite->rect().width > 0) || !(sprite->rect().height > 0))
            return error = file + ": sprite \"" + spriteName + "\" lies outside its texture", nullptr;
        sprite->SetName(spriteName);
        atlas->Add(spriteName, std::move(sprite));
    }
    return engine::MakeBoxedAsset(std::move(atlas));
}

}  // namespace

void RegisterSpriteAssetLoaders(engine::AssetStore& store) {
    engine::Texture2D::RegisterAssetLoader(store);
    // The decode of an asynchronous load runs on a worker, so a screen that fetches its sprites
    // ahead of its opening decodes none of them in a frame; bytes it cannot read are left to the
    // loader, which says why.
    store.RegisterLoader(engine::AssetType::Sprite, LoadSprite,
                         [](const std::string& bytes, std::string&) -> std::shared_ptr<void> {
                             return std::make_shared<engine::DecodeResult>(engine::ImageCodec::Decode(
                                 std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
                         });
    store.RegisterLoader(engine::AssetType::Atlas, LoadAtlas);
}

}  // namespace tessavel
