#pragma once
// The join flash and the border flash drawn inside a piece's outline. The engine's masks clip to
// rectangles, so the flash and border images draw nothing themselves: while the piece's mask is
// on, this composes them on the CPU into one small texture, weighted by the piece's own alpha (the
// cut piece in shader mode, its atlas cell, or a shaped piece's texture), and shows it over the
// piece image. Each frame notes what the texture must show; the pixels are composed when they are
// read (by the draw, at most once a frame), so a texture that is not drawn costs no composition.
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

class FlashClipTexture;

class PieceFlashClip : public engine::Behaviour {
public:
    // The side of the composed texture, in pixels.
    static constexpr int kSide = 96;

    // The clip of a piece of either kind (Piece, PieceForRound), made on first use beside its mask;
    // its outline is read again after each (re)load of the piece.
    template <class P>
    static PieceFlashClip* For(P& piece);

    // Forgets the outline; the next composition reads it afresh.
    void Invalidate();
    // The composed image and the outline's alpha, kSide x kSide rows from the top (tests).
    const engine::RawImage* image() const;
    const std::vector<float>& outline() const;
    // How many times the texture was composed (tests).
    int compositions() const;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    template <class P>
    static PieceFlashClip* Make(P& piece);
    // Fills `alpha` with the outline of the piece `owner`, of kind P.
    template <class P>
    static void ReadOutlineOf(engine::Behaviour& owner, std::vector<float>& alpha);
    void ReadOutline();

    engine::Ref<engine::Mask> mask_;
    engine::Ref<engine::RectTransform> outlineRect_;
    engine::Ref<engine::RectTransform> flash_;
    engine::Ref<engine::Image> border_;
    engine::Ref<engine::RawImage> image_;
    // Holds the outline and composes from it; shared with the image that shows it.
    std::shared_ptr<FlashClipTexture> texture_;
    // How the outline is read: from the piece that owns the clip, by its kind's reader.
    engine::Ref<engine::Behaviour> piece_;
    void (*readOutline_)(engine::Behaviour& owner, std::vector<float>& alpha) = nullptr;
    bool shown_ = false;
};

}  // namespace tessavel
