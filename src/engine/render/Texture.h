#pragma once
// What the renderer needs of a picture: RGBA8 pixels on the CPU and a version that moves on whenever
// they change, so that backends re-upload. Texture2D (assets) implements it; PixelTexture is a
// plain owner of pixels for generated pictures and tests.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class ITexture {
public:
    ITexture();
    ITexture(const ITexture&) = delete;
    ITexture& operator=(const ITexture&) = delete;
    virtual ~ITexture() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // width * height * 4 bytes, rows from the top; null when there are no pixels yet.
    virtual const uint8_t* pixels() const = 0;
    // Moves on with every change of the pixels or the size.
    virtual uint64_t version() const = 0;
    // Unique for the process, never reused: backends key their caches on it.
    uint64_t textureId() const { return textureId_; }

private:
    uint64_t textureId_;
};

class PixelTexture final : public ITexture {
public:
    PixelTexture(int width, int height, Color32 fill = Color32(255, 255, 255, 255));

    int width() const override { return width_; }
    int height() const override { return height_; }
    const uint8_t* pixels() const override { return pixels_.empty() ? nullptr : pixels_.data(); }
    uint64_t version() const override { return version_; }

    Color32 GetPixel(int x, int y) const;  // y from the top
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    // Marks the pixels as changed after a batch of SetPixel calls (SetPixel does it too).
    void Apply() { ++version_; }

    // The shared 1x1 white picture untextured graphics draw with.
    static const PixelTexture& White();

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine
