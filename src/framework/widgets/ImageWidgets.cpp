/*
 * Draws mirrored images, gives an image a material with a grey switch, and swaps an image's sprite
 * from a list. ImageEx builds its own quads only when it has both a sprite and a mirror type, and
 * otherwise leaves the mesh to Image. QVImage loads its material in Awake and gives the resource
 * back in OnDestroy, with isLoad linking the two. ChangeSprite works on the Image of its own
 * object and does nothing to the picture when there is none.
 */
#include "framework/widgets/ImageWidgets.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "framework/LogUtility.h"
#include "framework/assets/ResourceManager.h"
#include "framework/assets/ShaderManager.h"

namespace tessavel {

namespace {

// A quad from corner a to corner b with coordinates ua/va at a and ub/vb at b.
void AddQuad(engine::VertexHelper& vh, engine::Vector2 a, engine::Vector2 b, engine::Vector2 uvA,
             engine::Vector2 uvB, engine::Color32 color) {
    // Indices count from the vertices already present, so several quads can share one mesh.
    // Swapping u or v between the corners mirrors the picture while the winding stays the same.
    int first = vh.currentVertCount();
    vh.AddVert({a.x, a.y, 0}, color, {uvA.x, uvA.y});
    vh.AddVert({a.x, b.y, 0}, color, {uvA.x, uvB.y});
    vh.AddVert({b.x, b.y, 0}, color, {uvB.x, uvB.y});
    vh.AddVert({b.x, a.y, 0}, color, {uvB.x, uvA.y});
    vh.AddTriangle(first, first + 1, first + 2);
    vh.AddTriangle(first + 2, first + 3, first);
}

}  // namespace

void ImageEx::SetMirrorType(ImageMirrorType type) {
    if (mirrorType_ == type) return;
    mirrorType_ = type;
    SetVerticesDirty();
}

void ImageEx::VisitFields(engine::FieldVisitor& v) {
    Image::VisitFields(v);
    v.Field("mirrorType", mirrorType_);
}

void ImageEx::OnPopulateMesh(engine::VertexHelper& vh) {
    engine::Sprite* s = overrideSprite();
    if (!s || mirrorType_ == ImageMirrorType::None) {
        Image::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    engine::Rect r = GetPixelAdjustedRect();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const float xm = (x0 + x1) * 0.5f, ym = (y0 + y1) * 0.5f;
    engine::Vector4 uv = s->outerUV();
    const float uL = uv.x, vB = uv.y, uR = uv.z, vT = uv.w;
    engine::Color32 c(color_);
    switch (mirrorType_) {
        case ImageMirrorType::Horizontal:
            // Each half shows the whole sprite, the right one with u reversed, so the sprite's
            // right edge meets itself at xm. In a rect from 0 to 100 that seam is at 50.
            if (type() == Type::Simple) {
                AddQuad(vh, {x0, y0}, {xm, y1}, {uL, vB}, {uR, vT}, c);
                AddQuad(vh, {xm, y0}, {x1, y1}, {uR, vB}, {uL, vT}, c);
            } else {
                engine::Vector4 border = s->border();  // left, bottom, right, top
                const float L = border.x, R = border.z;
                const float texW = s->texture() ? float(s->texture()->width()) : s->rect().width;
                const float spriteW = s->rect().width;
                const float uBorder = uL + L / texW;
                AddQuad(vh, {x0, y0}, {x0 + L, y1}, {uL, vB}, {uBorder, vT}, c);
                AddQuad(vh, {x0 + L, y0}, {x1 - L, y1}, {uL + (uR - uL) * L / spriteW, vB},
                        {uR - (uR - uL) * R / spriteW, vT}, c);
                AddQuad(vh, {x1 - R, y0}, {x1 - L, y1}, {uL, vB}, {uBorder, vT}, c);
            }
            break;
        case ImageMirrorType::Vertical:
            // The lower half is upside down and the upper one upright, so the sprite's bottom edge
            // meets itself at ym. The image type plays no part here or in Quarter.
            AddQuad(vh, {x0, y0}, {x1, ym}, {uL, vT}, {uR, vB}, c);
            AddQuad(vh, {x0, ym}, {x1, y1}, {uL, vB}, {uR, vT}, c);
            break;
        case ImageMirrorType::Quarter:
            // All four quads have the sprite's bottom right corner (uR, vB) at the centre of the
            // rect.
            AddQuad(vh, {x0, y0}, {xm, ym}, {uL, vT}, {uR, vB}, c);
            AddQuad(vh, {xm, y0}, {x1, ym}, {uR, vT}, {uL, vB}, c);
            AddQuad(vh, {x0, ym}, {xm, y1}, {uL, vB}, {uR, vT}, c);
            AddQuad(vh, {xm, ym}, {x1, y1}, {uR, vB}, {uL, vT}, c);
            break;
        case ImageMirrorType::None:
            break;
    }
}

void QVImage::Awake() {
    Image::Awake();
    // An image that already carries the material keeps it, and isLoad stays false, so OnDestroy
    // unloads nothing.
    if (material().name == MaterialName) return;
    std::shared_ptr<engine::JsonAsset> description;
    if (!ResourceManager::Inst().Load(MaterialPath, description) || !description) return;
    engine::Material m;
    std::string error;
    if (!ShaderManager::ParseMaterial(description->data(), m, error)) {
        LogUtility::LogError("QVImage: " + std::string(MaterialPath) + ": " + error);
        // isLoad is still false here, so OnDestroy would not give the description back.
        ResourceManager::Inst().UnLoad(MaterialPath, engine::AssetType::Json);
        return;
    }
    isLoad = true;
    SetMaterial(m);  // the image's own copy: its grey setting is its own
}

void QVImage::OnEnable() {
    Image::OnEnable();
    // Awake sets the material without looking at grey, so the flag is written into it here.
    ApplyGrey();
}

void QVImage::SetGrey(bool value) {
    grey = value;
    ApplyGrey();
}

void QVImage::ApplyGrey() {
    // Changes a copy and sets it back, which keeps the material's other values.
    engine::Material m = material();
    m.SetFloat("_Grey", grey ? 1.0f : 0.0f);
    SetMaterial(m);
}

void QVImage::OnDestroy() {
    if (isLoad) ResourceManager::Inst().UnLoad(MaterialPath, engine::AssetType::Json);
    // Cleared so that a second call cannot unload the resource twice.
    isLoad = false;
    Image::OnDestroy();
}

void ChangeSprite::Awake() {
    image = gameObject()->GetComponent<engine::Image>();
}

engine::Image* ChangeSprite::LookUpImage() {
    // Looks again when Awake found no image or has not run yet.
    if (!image) image = gameObject()->GetComponent<engine::Image>();
    return image.get();
}

void ChangeSprite::SetSpriteShow(bool enabled) {
    // Hiding makes the image transparent, not disabled. Showing sets plain white, so an earlier
    // tint is lost.
    if (engine::Image* img = LookUpImage())
        img->SetColor(enabled ? engine::Color::white() : engine::Color(0, 0, 0, 0));
}

void ChangeSprite::ChangeImageToIndex(int index, bool isNativesize) {
    // An index outside the list leaves the image as it is.
    if (SpriteArray.empty() || index < 0 || index >= int(SpriteArray.size())) return;
    engine::Image* img = LookUpImage();
    if (!img) return;
    img->SetSprite(SpriteArray[size_t(index)].get());
    if (isNativesize) img->SetNativeSize();
}

void ChangeSprite::ChangeImageToName(std::string_view name, bool isNativesize) {
    engine::Image* img = LookUpImage();
    if (!img) return;
    for (const auto& sprite : SpriteArray) {
        // Empty slots are skipped and the first match wins. Only a match enables the image;
        // without one it keeps its sprite.
        if (sprite && sprite->name() == name) {
            img->SetSprite(sprite.get());
            img->SetEnabled(true);
            break;
        }
    }
    if (isNativesize) img->SetNativeSize();
}

void ChangeSprite::SetSprite(int index, engine::Sprite* sprite) {
    // Replaces only the list entry; the image shows it after the next change to that index or
    // name.
    if (index >= 0 && index < int(SpriteArray.size())) SpriteArray[size_t(index)] = sprite;
}

void ChangeSprite::NativeSize() {
    if (engine::Image* img = LookUpImage()) img->SetNativeSize();
}

}  // namespace tessavel
