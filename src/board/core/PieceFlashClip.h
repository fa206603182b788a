#pragma once
// The join flash and the border flash drawn inside a piece's outline. The engine's masks clip to
// rectangles, so the flash and border images draw nothing themselves: each frame while the
// piece's mask is on, this composes them on the CPU into one small texture, weighted by the
// piece's own alpha (the cut piece in shader mode, its atlas cell, or a shaped piece's texture),
// and shows it over the piece image.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Image;
class Mask;
class RawImage;
class RectTransform;
class Texture2D;
}  // namespace engine

namespace tessavel {

class Piece;
class PieceForRound;

class PieceFlashClip : public engine::Behaviour {
public:
    // The side of the composed texture, in pixels.
    static constexpr int kSide = 96;

    // The piece's clip, made on first use beside its mask; its outline is read again after each
    // (re)load of the piece.
    static PieceFlashClip* For(Piece& piece);
    static PieceFlashClip* For(PieceForRound& piece);

    // Forgets the outline; the next composition reads it afresh.
    void Invalidate() { outline_.clear(), composed_ = false; }
    // The composed image and the outline's alpha, kSide x kSide rows from the top (tests).
    const engine::RawImage* image() const;
    const std::vector<float>& outline() const { return outline_; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    template <class P>
    static PieceFlashClip* Make(P& piece);
    void ReadOutline();

    // Everything a composition depends on besides the outline, with what it cannot show zeroed
    // (the flash's place without a flash, the border's alpha without a border), compared bit for
    // bit: a frame that shows the same thing composes nothing.
    struct Look {
        float flashAlpha = 0, borderAlpha = 0;
        float size[2] = {}, origin[3] = {}, turn[4] = {}, flashCentre[2] = {}, flashHalf[2] = {};
    };
    void Compose(const Look& look);

    engine::Ref<engine::Mask> mask_;
    engine::Ref<engine::RectTransform> outlineRect_;
    engine::Ref<engine::RectTransform> flash_;
    engine::Ref<engine::Image> border_;
    engine::Ref<engine::RawImage> image_;
    std::shared_ptr<engine::Texture2D> texture_;
    // The outline's alpha, kSide x kSide, rows from the top; empty until read.
    std::vector<float> outline_;
    // Pixels on the outline's edge, where the border lights (read with the outline).
    std::vector<uint8_t> edge_;
    Look composedLook_;
    bool composed_ = false;
    // How the outline is read: from the piece that owns the clip.
    engine::Ref<Piece> piece_;
    engine::Ref<PieceForRound> round_;
    bool shown_ = false;
};

}  // namespace tessavel
