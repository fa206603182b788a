#include "board/core/PieceFlashClip.h"

#include <algorithm>
#include <cstring>

#include "board/core/JigsawPieceGraphic.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PieceShader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {

// The alpha of a texture's part `uv` (v up) at (u, v) in 0..1, v up; 1 without readable pixels.
float TextureAlpha(const engine::ITexture* texture, engine::Rect uv, float u, float v) {
    const uint8_t* px = texture ? texture->pixels() : nullptr;
    if (!px || texture->width() <= 0 || texture->height() <= 0) return 1.0f;
    const float tu = uv.x + u * uv.width, tv = uv.y + v * uv.height;
    const int x = std::clamp(int(tu * float(texture->width())), 0, texture->width() - 1);
    const int row = std::clamp(int((1.0f - tv) * float(texture->height())), 0, texture->height() - 1);
    return float(px[(size_t(row) * size_t(texture->width()) + size_t(x)) * 4 + 3]) / 255.0f;
}

bool Inside(Vector2 p, Vector2 centre, Vector2 half) {
    return std::abs(p.x - centre.x) <= half.x && std::abs(p.y - centre.y) <= half.y;
}

}  // namespace

template <class P>
PieceFlashClip* PieceFlashClip::Make(P& piece) {
    engine::Mask* mask = piece._maskIcon.get();
    engine::RectTransform* root = piece.RectTrans.get();
    if (!mask || !root) return nullptr;
    if (auto* clip = mask->gameObject()->template GetComponent<PieceFlashClip>()) return clip;
    auto* clip = mask->gameObject()->template AddComponent<PieceFlashClip>();
    clip->mask_ = mask;
    clip->flash_ = piece._imgBlink;
    clip->border_ = piece._blinkBorder;
    // The flash and border draw only through the composition.
    if (piece._imgBlink)
        if (auto* flashImage = piece._imgBlink->gameObject()->template GetComponent<engine::Image>())
            flashImage->SetEnabled(false);
    if (piece._blinkBorder) piece._blinkBorder->SetEnabled(false);

    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("FlashClip", root);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSiblingIndex(mask->transform()->GetSiblingIndex() + 1);
    auto* image = go->AddComponent<engine::RawImage>();
    image->SetRaycastTarget(false);
    clip->texture_ = std::make_shared<engine::Texture2D>(kSide, kSide);
    image->SetTexture(clip->texture_);
    image->SetEnabled(false);
    clip->image_ = image;
    return clip;
}

PieceFlashClip* PieceFlashClip::For(Piece& piece) {
    PieceFlashClip* clip = Make(piece);
    if (clip && !clip->piece_) {
        clip->piece_ = engine::Ref<Piece>(&piece);
        if (engine::Graphic* g = piece.refPiece())
            clip->outlineRect_ = static_cast<engine::RectTransform*>(g->transform());
    }
    return clip;
}

PieceFlashClip* PieceFlashClip::For(PieceForRound& piece) {
    PieceFlashClip* clip = Make(piece);
    if (clip && !clip->round_) {
        clip->round_ = engine::Ref<PieceForRound>(&piece);
        if (piece.rawIcon)
            clip->outlineRect_ = static_cast<engine::RectTransform*>(piece.rawIcon->transform());
    }
    return clip;
}

void PieceFlashClip::ReadOutline() {
    outline_.assign(size_t(kSide) * kSide, 1.0f);
    auto each = [&](auto alphaAt) {
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
                outline_[size_t(j) * kSide + size_t(i)] = alphaAt(
                    (float(i) + 0.5f) / kSide, piecepixels::RowFromTop((float(j) + 0.5f) / kSide, 1.0f));
    };
    if (Piece* piece = piece_.get()) {
        LevelGameData* level = piece->level();
        JigsawPieceGraphic* graphic = piece->pieceGraphic.get();
        if (graphic && level && level->GameTexture && level->UnitArrayHandle().IsValid() &&
            level->UnitArrayHandle().Result() && level->GameTexture->pixels()) {
            const PieceVectors vectors{graphic->sliceIndices, graphic->activeRegion, graphic->gameRect};
            const engine::ImageView picture(*level->GameTexture);
            const engine::Texture2DArray& unitArray = *level->UnitArrayHandle().Result();
            each([&](float u, float v) {
                return float(piecepixels::ShadePoint(vectors, {u, v}, picture, unitArray).a) / 255.0f;
            });
        } else if (auto* raw = dynamic_cast<engine::RawImage*>(piece->refPiece())) {
            each([&](float u, float v) { return TextureAlpha(raw->texture(), raw->uvRect(), u, v); });
        }
    } else if (PieceForRound* round = round_.get(); round && round->rawIcon) {
        engine::RawImage* raw = round->rawIcon.get();
        each([&](float u, float v) { return TextureAlpha(raw->texture(), raw->uvRect(), u, v); });
    }
    // The border lights the outline's edge: a pixel inside with a clear one two away.
    edge_.assign(outline_.size(), 0);
    auto clear = [&](int x, int y) {
        return x < 0 || y < 0 || x >= kSide || y >= kSide || outline_[size_t(y) * kSide + size_t(x)] < 0.5f;
    };
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
            edge_[size_t(j) * kSide + size_t(i)] =
                outline_[size_t(j) * kSide + size_t(i)] >= 0.5f &&
                (clear(i - 2, j) || clear(i + 2, j) || clear(i, j - 2) || clear(i, j + 2));
    composed_ = false;
}

void PieceFlashClip::LateUpdate() {
    engine::RawImage* image = image_.get();
    engine::RectTransform* outline = outlineRect_.get();
    if (!image || !outline) return;
    engine::Mask* mask = mask_.get();
    if (!mask || !mask->enabled()) {
        if (shown_) image->SetEnabled(false);
        shown_ = false;
        return;
    }
    if (outline_.empty()) ReadOutline();

    // The composition lies exactly over the piece image.
    auto* rect = static_cast<engine::RectTransform*>(image->transform());
    rect->SetSizeDelta(outline->sizeDelta());
    rect->SetLocalPosition(outline->localPosition());
    rect->SetLocalRotation(outline->localRotation());

    Look look;
    if (engine::RectTransform* flash = flash_.get(); flash && flash->gameObject()->activeInHierarchy()) {
        const auto* group = flash->gameObject()->GetComponent<engine::CanvasGroup>();
        const auto* flashImage = flash->gameObject()->GetComponent<engine::Image>();
        const float alpha = (flashImage ? flashImage->color().a : 1.0f) * (group ? group->alpha() : 1.0f);
        if (alpha > 0) {
            const Vector3 at = mask->transform()->localPosition() + flash->localPosition();
            const Vector2 size = outline->sizeDelta();
            const Vector3 origin = outline->localPosition();
            const engine::Quaternion turn = outline->localRotation();
            look.flashAlpha = alpha;
            look.flashCentre[0] = at.x, look.flashCentre[1] = at.y;
            look.flashHalf[0] = flash->sizeDelta().x * flash->localScale().x / 2;
            look.flashHalf[1] = flash->sizeDelta().y * flash->localScale().y / 2;
            look.size[0] = size.x, look.size[1] = size.y;
            look.origin[0] = origin.x, look.origin[1] = origin.y, look.origin[2] = origin.z;
            look.turn[0] = turn.x, look.turn[1] = turn.y, look.turn[2] = turn.z, look.turn[3] = turn.w;
        }
    }
    if (engine::Image* border = border_.get(); border && border->gameObject()->activeInHierarchy())
        if (const float alpha = border->color().a; alpha > 0) look.borderAlpha = alpha;

    if (!composed_ || std::memcmp(&look, &composedLook_, sizeof look) != 0) Compose(look);
    image->SetEnabled(true);
    shown_ = true;
}

void PieceFlashClip::Compose(const Look& look) {
    composedLook_ = look;
    composed_ = true;
    const float flashAlpha = look.flashAlpha, borderAlpha = look.borderAlpha;
    const Vector2 size(look.size[0], look.size[1]);
    const Vector3 origin(look.origin[0], look.origin[1], look.origin[2]);
    const engine::Quaternion turn(look.turn[0], look.turn[1], look.turn[2], look.turn[3]);
    const Vector2 flashCentre(look.flashCentre[0], look.flashCentre[1]);
    const Vector2 flashHalf(look.flashHalf[0], look.flashHalf[1]);

    std::span<uint8_t> out = texture_->GetPixelData();
    if (out.size() != size_t(kSide) * kSide * 4) return;
    for (size_t at = 0; at < out.size(); at += 4) out[at] = out[at + 1] = out[at + 2] = 255, out[at + 3] = 0;
    // Without a flash or a border every pixel stays clear.
    if (flashAlpha > 0 || borderAlpha > 0) {
        // Where the flash lies: an unturned outline maps its points as they are (the turn of a zero
        // axis adds exact zeros), so a pixel is inside when its column and its row are.
        auto local = [&](int i, int j) {
            return Vector3((float(i) + 0.5f) / kSide * size.x - size.x / 2,
                           size.y / 2 - (float(j) + 0.5f) / kSide * size.y, 0);
        };
        const bool turned = turn.x != 0 || turn.y != 0 || turn.z != 0;
        bool columnIn[kSide] = {}, rowIn[kSide] = {};
        if (flashAlpha > 0 && !turned)
            for (int k = 0; k < kSide; ++k) {
                const Vector3 p = origin + local(k, k);
                columnIn[k] = std::abs(p.x - flashCentre.x) <= flashHalf.x;
                rowIn[k] = std::abs(p.y - flashCentre.y) <= flashHalf.y;
            }
        const bool flashOnlyUnturned = !turned && !(borderAlpha > 0);
        for (int j = 0; j < kSide; ++j) {
            if (flashOnlyUnturned && !rowIn[j]) continue;  // a row the flash misses stays clear
            for (int i = 0; i < kSide; ++i) {
                const size_t at = size_t(j) * kSide + size_t(i);
                const float a = outline_[at];
                if (a <= 0) continue;
                float light = 0;
                if (flashAlpha > 0) {
                    bool inside = columnIn[i] && rowIn[j];
                    if (turned) {
                        const Vector3 p = origin + turn * local(i, j);
                        inside = Inside({p.x, p.y}, flashCentre, flashHalf);
                    }
                    if (inside) light += flashAlpha;
                }
                if (borderAlpha > 0 && edge_[at]) light += borderAlpha / 0.3f;
                out[at * 4 + 3] = uint8_t(std::clamp(light * a, 0.0f, 1.0f) * 255.0f);
            }
        }
    }
    texture_->Apply(false);
}

const engine::RawImage* PieceFlashClip::image() const {
    return image_.get();
}

void PieceFlashClip::OnDestroy() {
    piece_ = {};
    round_ = {};
}

}  // namespace tessavel
