#pragma once
// What the asset store hands out. Assets are shared: a holder keeps its asset alive for as long as
// it holds it, while the store's reference count decides how long the store keeps it cached.
//
// Text, JSON tables and templates are assets of their own; other modules' types (textures, fonts,
// sounds) are carried in a BoxedAsset<T> and name their slot through AssetTraits<T>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

// New types go at the end, so that the earlier values stay as they were.
enum class AssetType {
    Any,
    Text,
    Json,
    Texture,
    Sprite,
    Atlas,
    Template,
    Font,
    Audio,
    Skeleton,
    Animator,
    TextureArray
};

std::string_view AssetTypeName(AssetType type);
// The type a name from AssetTypeName stands for; false for unknown names.
bool AssetTypeFromName(std::string_view name, AssetType& type);

class Asset {
public:
    virtual ~Asset() = default;

    // The key the asset was first loaded with, and the file (relative to its source) it came from.
    const std::string& key() const { return key_; }
    const std::string& path() const { return path_; }
    AssetType type() const { return type_; }

    // The object a holder sees; differs from `this` only for boxed values.
    virtual const void* value() const { return this; }
    // The engine object this asset is (a sprite, a texture), for reference fields; null otherwise.
    virtual Object* object() const { return nullptr; }

private:
    friend class AssetStore;
    std::string key_;
    std::string path_;
    AssetType type_ = AssetType::Any;
};

// A text file (also any file read as bytes).
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    const std::string& bytes() const { return text_; }

private:
    std::string text_;
};

// A parsed JSON table.
class JsonAsset : public Asset {
public:
    explicit JsonAsset(nlohmann::json data) : data_(std::move(data)) {}
    const nlohmann::json& data() const { return data_; }

private:
    nlohmann::json data_;
};

template <class T>
class BoxedAsset : public Asset {
public:
    explicit BoxedAsset(std::shared_ptr<T> v) : value_(std::move(v)) {}
    const std::shared_ptr<T>& get() const { return value_; }
    const void* value() const override { return value_.get(); }
    Object* object() const override {
        if constexpr (std::is_base_of_v<Object, T>)
            return value_.get();
        else
            return nullptr;
    }

private:
    std::shared_ptr<T> value_;
};

template <class T>
std::shared_ptr<Asset> MakeBoxedAsset(std::shared_ptr<T> v) {
    return std::make_shared<BoxedAsset<T>>(std::move(v));
}

// The slot an asset class is loaded through. Modules specialise it for their own types:
//   template <> struct engine::AssetTraits<engine::Texture2D> {
//       static constexpr engine::AssetType type = engine::AssetType::Texture; };
template <class T>
struct AssetTraits;

class Template;
template <>
struct AssetTraits<TextAsset> {
    static constexpr AssetType type = AssetType::Text;
};
template <>
struct AssetTraits<JsonAsset> {
    static constexpr AssetType type = AssetType::Json;
};
template <>
struct AssetTraits<Template> {
    static constexpr AssetType type = AssetType::Template;
};
template <>
struct AssetTraits<Asset> {
    static constexpr AssetType type = AssetType::Any;
};

// The typed view of a loaded asset, or null when it is of another type.
template <class T>
std::shared_ptr<T> AssetCast(const std::shared_ptr<Asset>& a) {
    if constexpr (std::is_base_of_v<Asset, T>) {
        return std::dynamic_pointer_cast<T>(a);
    } else {
        auto boxed = std::dynamic_pointer_cast<BoxedAsset<T>>(a);
        return boxed ? boxed->get() : nullptr;
    }
}

// The pointer AssetStore::Release(object) matches against Asset::value().
template <class T>
const void* AssetValuePointer(const T* p) {
    if constexpr (std::is_base_of_v<Asset, T>) {
        return p ? static_cast<const Asset*>(p)->value() : nullptr;
    } else {
        return p;
    }
}

}  // namespace engine
