#pragma once
// A region of a texture with a pivot and a nine-slice border, and named atlases of sprites.
// A sprite keeps its texture alive; graphics keep weak Refs to sprites, so a released sprite just
// stops being drawn.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite final : public Object {
public:
    // rect: pixels of the texture, origin at its bottom left; border: left, bottom, right, top in
    // pixels; pivot: normalized within rect. A rect outside the texture is clipped to it.
    static std::unique_ptr<Sprite> Create(std::shared_ptr<const ITexture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {});
    // The whole texture.
    static std::unique_ptr<Sprite> Create(std::shared_ptr<const ITexture> texture);

    const ITexture* texture() const { return texture_.get(); }
    const std::shared_ptr<const ITexture>& sharedTexture() const { return texture_; }
    Rect rect() const { return rect_; }
    Rect textureRect() const { return rect_; }
    Vector4 border() const { return border_; }
    Vector2 pivot() const {
        return pivot_;
    }  // in pixels from the rect's bottom left, as the engine reports it
    Vector2 normalizedPivot() const { return normalizedPivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // UVs of the rect (v up, 0 at the texture's bottom).
    Vector4 outerUV() const;  // xMin, yMin, xMax, yMax
    Vector4 innerUV() const;  // the same, inside the border
    // The alpha of the sprite at a normalized point of its rect (0 when there are no pixels).
    float AlphaAt(Vector2 normalized) const;

private:
    Sprite() = default;
    std::shared_ptr<const ITexture> texture_;
    Rect rect_;
    Vector4 border_;
    Vector2 pivot_, normalizedPivot_;
    float pixelsPerUnit_ = 100.0f;
};

// Sprites packed into one texture, found by sprite name; atlases are found by their name.
class SpriteAtlas final : public Object {
public:
    explicit SpriteAtlas(std::string name);
    ~SpriteAtlas() override;

    // Adds (or replaces) a sprite under its name; returns it.
    Sprite* Add(std::string spriteName, std::unique_ptr<Sprite> sprite);
    Sprite* GetSprite(const std::string& spriteName) const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    std::vector<std::string> spriteNames() const;

    // Registered atlases live for the process unless unregistered; Find gives null for unknown names.
    static SpriteAtlas* Register(std::unique_ptr<SpriteAtlas> atlas);
    static void Unregister(const std::string& atlasName);
    static SpriteAtlas* Find(const std::string& atlasName);
    static void ResetForTests();

private:
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
};

}  // namespace engine
