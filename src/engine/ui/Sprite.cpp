/*
 * Cuts sprites out of textures as pixel regions and keeps them in named atlases. Create settles
 * the rect and border once, and the UV getters then only divide them by the texture's size. An
 * atlas owns its sprites and a process-wide map owns the registered atlases, so the raw pointers
 * handed out by Add, GetSprite, Register and Find last only until their entry is replaced or
 * erased.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(std::shared_ptr<const ITexture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    std::unique_ptr<Sprite> s(new Sprite());
    float tw = texture ? float(texture->width()) : rect.width;
    float th = texture ? float(texture->height()) : rect.height;
    float x0 = std::clamp(rect.xMin(), 0.0f, tw), y0 = std::clamp(rect.yMin(), 0.0f, th);
    // Using x0 and y0 as lower bounds keeps the size from going negative. A rect from -10 to 50 on
    // a texture 40 pixels wide becomes 0 to 40.
    float x1 = std::clamp(rect.xMax(), x0, tw), y1 = std::clamp(rect.yMax(), y0, th);
    s->texture_ = std::move(texture);
    s->rect_ = Rect::MinMaxRect(x0, y0, x1, y1);
    s->normalizedPivot_ = pivot;
    // The pixel pivot is taken from the clipped size, so it can differ from the one the requested
    // rect would give.
    s->pivot_ = {pivot.x * s->rect_.width, pivot.y * s->rect_.height};
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    // Borders never overlap: each pair is limited to the rect's size.
    float bx = std::max(0.0f, border.x), bz = std::max(0.0f, border.z);
    float by = std::max(0.0f, border.y), bw = std::max(0.0f, border.w);
    if (bx + bz > s->rect_.width && bx + bz > 0) {
        // Both borders shrink by the same factor and keep their proportion: 30 and 10 on a rect 20
        // wide give k = 0.5, hence 15 and 5.
        float k = s->rect_.width / (bx + bz);
        bx *= k, bz *= k;
    }
    if (by + bw > s->rect_.height && by + bw > 0) {
        float k = s->rect_.height / (by + bw);
        by *= k, bw *= k;
    }
    s->border_ = {bx, by, bz, bw};
    return s;
}

std::unique_ptr<Sprite> Sprite::Create(std::shared_ptr<const ITexture> texture) {
    // Measured before the call below moves the texture away.
    Rect r = texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect();
    return Create(std::move(texture), r);
}

Vector4 Sprite::outerUV() const {
    if (!texture_) return {0, 0, 1, 1};
    float tw = float(texture_->width()), th = float(texture_->height());
    return {rect_.xMin() / tw, rect_.yMin() / th, rect_.xMax() / tw, rect_.yMax() / th};
}

Vector4 Sprite::innerUV() const {
    if (!texture_) return {0, 0, 1, 1};
    float tw = float(texture_->width()), th = float(texture_->height());
    return {(rect_.xMin() + border_.x) / tw, (rect_.yMin() + border_.y) / th, (rect_.xMax() - border_.z) / tw,
            (rect_.yMax() - border_.w) / th};
}

float Sprite::AlphaAt(Vector2 n) const {
    if (!texture_ || !texture_->pixels()) return 0.0f;
    int w = texture_->width(), h = texture_->height();
    // The clamp keeps a point on the far edge readable: on a full rect 64 pixels wide, n.x = 1
    // gives 64, which is held to column 63.
    int x = std::clamp(int(rect_.xMin() + n.x * rect_.width), 0, w - 1);
    int yUp = std::clamp(int(rect_.yMin() + n.y * rect_.height), 0, h - 1);
    int y = h - 1 - yUp;  // pixel rows run from the top
    // Four bytes per pixel with alpha last; the index is computed in size_t so that a large
    // texture does not overflow int.
    return texture_->pixels()[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] / 255.0f;
}

namespace {
std::map<std::string, std::unique_ptr<SpriteAtlas>>& Atlases() {
    // Atlases are engine objects: the object table must outlive this registry, so it is made first.
    [[maybe_unused]] static const bool tableFirst = (Object(), true);
    static std::map<std::string, std::unique_ptr<SpriteAtlas>> atlases;
    return atlases;
}
}  // namespace

SpriteAtlas::SpriteAtlas(std::string name) : Object(std::move(name)) {}
SpriteAtlas::~SpriteAtlas() = default;

Sprite* SpriteAtlas::Add(std::string spriteName, std::unique_ptr<Sprite> sprite) {
    if (!sprite) return nullptr;
    sprite->SetName(spriteName);
    Sprite* raw = sprite.get();
    // An earlier sprite of the same name is destroyed here, and raw pointers to it dangle.
    sprites_[std::move(spriteName)] = std::move(sprite);
    return raw;
}

Sprite* SpriteAtlas::GetSprite(const std::string& spriteName) const {
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : sprites_) out.push_back(k);
    return out;
}

SpriteAtlas* SpriteAtlas::Register(std::unique_ptr<SpriteAtlas> atlas) {
    if (!atlas) return nullptr;
    SpriteAtlas* raw = atlas.get();
    // The key is the atlas's name at this moment; renaming the atlas later does not move its
    // entry. An atlas already registered under that name is destroyed.
    Atlases()[raw->name()] = std::move(atlas);
    return raw;
}

void SpriteAtlas::Unregister(const std::string& atlasName) {
    Atlases().erase(atlasName);
}

SpriteAtlas* SpriteAtlas::Find(const std::string& atlasName) {
    auto it = Atlases().find(atlasName);
    return it == Atlases().end() ? nullptr : it->second.get();
}

void SpriteAtlas::ResetForTests() {
    Atlases().clear();
}

}  // namespace engine
