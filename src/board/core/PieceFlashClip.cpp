#include "board/core/PieceFlashClip.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "board/core/JigsawPieceGraphic.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PieceShader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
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

// The clip's texture: it keeps the look asked for last and composes it when its pixels are read
// (by the backend that draws it, as the piece atlas does), so a frame that nobody draws composes
// nothing and a frame that draws composes once.
class FlashClipTexture final : public engine::ITexture {
public:
    static constexpr int kSide = PieceFlashClip::kSide;
    // Everything a composition depends on besides the outline, with what it cannot show zeroed
    // (the flash's place without a flash, the border's alpha without a border), compared bit for
    // bit: a frame that shows the same thing changes nothing.
    struct Look {
        float flashAlpha = 0, borderAlpha = 0;
        float size[2] = {}, origin[3] = {}, turn[4] = {}, flashCentre[2] = {}, flashHalf[2] = {};
    };

    int width() const override { return kSide; }
    int height() const override { return kSide; }
    const uint8_t* pixels() const override {
        if (pending_) Compose();
        return pixels_.data();
    }
    uint64_t version() const override { return version_; }

    // What the texture shows from now on.
    void Want(const Look& look) {
        if (known_ && std::memcmp(&look, &wanted_, sizeof look) == 0) return;
        wanted_ = look;
        known_ = pending_ = true;
        ++version_;
    }
    // The next look is taken afresh, even one equal to the last (the outline changed).
    void Forget() { known_ = false; }
    int compositions() const { return compositions_; }

    // The outline's alpha, kSide x kSide, rows from the top; empty until read.
    std::vector<float> outline;
    // Pixels on the outline's edge, where the border lights (read with the outline).
    std::vector<uint8_t> edge;

private:
    void Compose() const;

    mutable std::vector<uint8_t> pixels_ = std::vector<uint8_t>(size_t(kSide) * kSide * 4, 0);
    Look wanted_;
    bool known_ = false;
    mutable bool pending_ = false;
    mutable int compositions_ = 0;
    uint64_t version_ = 0;
};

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
    clip->texture_ = std::make_shared<FlashClipTexture>();
    image->SetTexture(clip->texture_);
    image->SetEnabled(false);
    clip->image_ = image;
    return clip;
}

template <class P>
PieceFlashClip* PieceFlashClip::For(P& piece) {
    PieceFlashClip* clip = Make(piece);
    if (clip && !clip->piece_) {
        clip->piece_ = engine::Ref<engine::Behaviour>(&piece);
        clip->readOutline_ = &ReadOutlineOf<P>;
        if (engine::Graphic* g = piece.refPiece())
            clip->outlineRect_ = static_cast<engine::RectTransform*>(g->transform());
    }
    return clip;
}

void PieceFlashClip::Invalidate() {
    if (!texture_) return;
    texture_->outline.clear();
    texture_->Forget();
}

int PieceFlashClip::compositions() const {
    return texture_ ? texture_->compositions() : 0;
}

const std::vector<float>& PieceFlashClip::outline() const {
    static const std::vector<float> none;
    return texture_ ? texture_->outline : none;
}

template <class P>
void PieceFlashClip::ReadOutlineOf(engine::Behaviour& owner, std::vector<float>& alpha) {
    P& piece = static_cast<P&>(owner);
    auto each = [&](auto alphaAt) {
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
                alpha[size_t(j) * kSide + size_t(i)] = alphaAt(
                    (float(i) + 0.5f) / kSide, piecepixels::RowFromTop((float(j) + 0.5f) / kSide, 1.0f));
    };
    // A grid piece in shader mode is cut on the GPU: its outline is the cut of its picture.
    if constexpr (std::is_same_v<P, Piece>) {
        LevelGameData* level = piece.level();
        JigsawPieceGraphic* graphic = piece.pieceGraphic.get();
        if (graphic && level && level->GameTexture && level->UnitArrayHandle().IsValid() &&
            level->UnitArrayHandle().Result() && level->GameTexture->pixels()) {
            const PieceVectors vectors{graphic->sliceIndices, graphic->activeRegion, graphic->gameRect};
            const engine::ImageView picture(*level->GameTexture);
            const engine::Texture2DArray& unitArray = *level->UnitArrayHandle().Result();
            each([&](float u, float v) {
                return float(piecepixels::ShadePoint(vectors, {u, v}, picture, unitArray).a) / 255.0f;
            });
            return;
        }
    }
    // Otherwise (an atlas cell, a shaped piece's texture) the outline is the alpha of the image.
    if (auto* raw = dynamic_cast<engine::RawImage*>(piece.refPiece()))
        each([&](float u, float v) { return TextureAlpha(raw->texture(), raw->uvRect(), u, v); });
}

void PieceFlashClip::ReadOutline() {
    std::vector<float>& alpha = texture_->outline;
    std::vector<uint8_t>& edge = texture_->edge;
    alpha.assign(size_t(kSide) * kSide, 1.0f);
    if (engine::Behaviour* owner = piece_.get(); owner && readOutline_) readOutline_(*owner, alpha);
    // The border lights the outline's edge: a pixel inside with a clear one two away, beyond the
    // image counting as clear. The inside is laid out with a clear margin of two pixels round it,
    // so that the four neighbours are read without bounds tests.
    constexpr int kMargin = 2, kWide = kSide + 2 * kMargin;
    std::vector<uint8_t> inside(size_t(kWide) * kWide, 0);
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
            inside[size_t(j + kMargin) * kWide + size_t(i + kMargin)] =
                alpha[size_t(j) * kSide + size_t(i)] >= 0.5f;
    edge.assign(alpha.size(), 0);
    for (int j = 0; j < kSide; ++j) {
        const uint8_t* row = &inside[size_t(j + kMargin) * kWide + kMargin];
        uint8_t* out = &edge[size_t(j) * kSide];
        for (int i = 0; i < kSide; ++i)
            out[i] = row[i] & uint8_t(!row[i - 2] | !row[i + 2] | !row[i - 2 * kWide] | !row[i + 2 * kWide]);
    }
    texture_->Forget();
}

void PieceFlashClip::LateUpdate() {
    engine::RawImage* image = image_.get();
    engine::RectTransform* outline = outlineRect_.get();
    if (!image || !outline || !texture_) return;
    engine::Mask* mask = mask_.get();
    if (!mask || !mask->enabled()) {
        if (shown_) image->SetEnabled(false);
        shown_ = false;
        return;
    }
    if (texture_->outline.empty()) ReadOutline();

    // The composition lies exactly over the piece image.
    auto* rect = static_cast<engine::RectTransform*>(image->transform());
    rect->SetSizeDelta(outline->sizeDelta());
    rect->SetLocalPosition(outline->localPosition());
    rect->SetLocalRotation(outline->localRotation());

    FlashClipTexture::Look look;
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

    texture_->Want(look);
    image->SetEnabled(true);
    shown_ = true;
}

void FlashClipTexture::Compose() const {
    pending_ = false;
    ++compositions_;
    const Look& look = wanted_;
    const float flashAlpha = look.flashAlpha, borderAlpha = look.borderAlpha;
    const Vector2 size(look.size[0], look.size[1]);
    const Vector3 origin(look.origin[0], look.origin[1], look.origin[2]);
    const engine::Quaternion turn(look.turn[0], look.turn[1], look.turn[2], look.turn[3]);
    const Vector2 flashCentre(look.flashCentre[0], look.flashCentre[1]);
    const Vector2 flashHalf(look.flashHalf[0], look.flashHalf[1]);

    std::vector<uint8_t>& out = pixels_;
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
                const float a = outline[at];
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
                if (borderAlpha > 0 && edge[at]) light += borderAlpha / 0.3f;
                out[at * 4 + 3] = uint8_t(std::clamp(light * a, 0.0f, 1.0f) * 255.0f);
            }
        }
    }
}

const engine::RawImage* PieceFlashClip::image() const {
    return image_.get();
}

void PieceFlashClip::OnDestroy() {
    piece_ = {};
    readOutline_ = nullptr;
}

template PieceFlashClip* PieceFlashClip::For(Piece& piece);
template PieceFlashClip* PieceFlashClip::For(PieceForRound& piece);

}  // namespace tessavel
