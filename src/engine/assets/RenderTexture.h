#pragma once
// An offscreen target kept on the CPU: blits draw into it and its pixels read back at no cost
// (Texture2D::ReadPixels or ToTexture2D). It is also a texture the renderer can draw.
#include <memory>

#include "engine/assets/Texture2D.h"

namespace engine {

class RenderTexture : public Object, public ITexture {
public:
    RenderTexture(int width, int height);

    int width() const override { return image_.width; }
    int height() const override { return image_.height; }
    const uint8_t* pixels() const override { return image_.data.data(); }
    uint64_t version() const override { return version_; }

    void Clear(Color32 color);
    // The whole source scaled onto the whole target, as a full-screen copy does.
    static void Blit(const ITexture& source, RenderTexture& target);
    // The source scaled into `rect` of this target, replacing what is there.
    void DrawTexture(const ITexture& source, PixelRect rect);
    Color32 GetPixel(int x, int y) const;

    std::unique_ptr<Texture2D> ToTexture2D(TextureFormat format = TextureFormat::RGBA32) const;
    const PixelImage& image() const { return image_; }

private:
    PixelImage image_;
    uint64_t version_ = 1;
};

}  // namespace engine
