/*
 * Holds a CPU image of at least 1x1 pixels that other textures are scaled into. Clear and
 * DrawTexture raise version_ after they change pixels, and Blit gets the same by going through
 * DrawTexture.
 */
#include "engine/assets/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : image_(PixelImage::Blank(std::max(width, 1), std::max(height, 1))) {}

void RenderTexture::Clear(Color32 color) {
    image_ = PixelImage::Blank(image_.width, image_.height, color);
    ++version_;
}

void RenderTexture::Blit(const ITexture& source, RenderTexture& target) {
    target.DrawTexture(source, PixelRect{0, 0, target.width(), target.height()});
}

void RenderTexture::DrawTexture(const ITexture& source, PixelRect rect) {
    pixels::BlitScaled(ImageView(source), image_, rect);
    ++version_;
}

Color32 RenderTexture::GetPixel(int x, int y) const {
    // Coordinates outside the image read the nearest edge pixel; the constructor's minimum size
    // keeps the upper bound from dropping below zero.
    return image_.At(std::clamp(x, 0, width() - 1), std::clamp(y, 0, height() - 1));
}

std::unique_ptr<Texture2D> RenderTexture::ToTexture2D(TextureFormat format) const {
    auto texture = Texture2D::FromImage(image_, format);
    texture->Apply();
    return texture;
}

}  // namespace engine
