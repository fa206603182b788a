#pragma once
// The store slot each asset class loads through, including the UI classes the asset library does
// not know (sprites, atlases), and the shader stand-in of the render layer.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Sprite.h"

namespace tessavel {

// A named material effect: what the game's shaders stand for.
class Shader {
public:
    Shader(std::string name, engine::Material material) : name_(std::move(name)), material_(material) {}
    const std::string& name() const { return name_; }
    const engine::Material& material() const { return material_; }

private:
    std::string name_;
    engine::Material material_;
};

template <class T>
struct AssetTypeOf {
    static constexpr engine::AssetType type = engine::AssetTraits<T>::type;
};
template <>
struct AssetTypeOf<engine::Sprite> {
    static constexpr engine::AssetType type = engine::AssetType::Sprite;
};
template <>
struct AssetTypeOf<engine::SpriteAtlas> {
    static constexpr engine::AssetType type = engine::AssetType::Atlas;
};

// Display objects load as templates.
template <class T>
inline constexpr bool IsDisplayObjectAsset = AssetTypeOf<T>::type == engine::AssetType::Template;

}  // namespace tessavel
