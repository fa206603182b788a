/*
 * Gives textures process-wide ids and keeps a CPU pixel buffer whose version rises with each
 * write. Reads outside the picture take the nearest edge pixel, while writes there are ignored and
 * leave the version alone.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

ITexture::ITexture() : textureId_(g_nextTextureId.fetch_add(1)) {}

// Sizes below 1 become 1, so the buffer holds at least one pixel and GetPixel has a valid range to
// clamp to.
PixelTexture::PixelTexture(int width, int height, Color32 fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    Fill(fill);
}

Color32 PixelTexture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PixelTexture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    ++version_;
}

void PixelTexture::Fill(Color32 c) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r, pixels_[i + 1] = c.g, pixels_[i + 2] = c.b, pixels_[i + 3] = c.a;
    }
    ++version_;
}

const PixelTexture& PixelTexture::White() {
    static const PixelTexture white(1, 1);
    return white;
}

}  // namespace engine
