#pragma once
// An array texture: `depth` slices of one size, kept on the CPU as RGBA8. It is stored as a PNG
// strip of square slices stacked from the top (slice 0 is the top square), so a strip of width w
// and height d * w holds d slices. width() and height() are one slice's.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {

class AssetStore;

class Texture2DArray : public Object {
public:
    // Null, with the reason in `error`, unless the strip's height is a whole number (at least one)
    // of its width.
    static std::unique_ptr<Texture2DArray> FromStrip(PixelImage strip, std::string* error = nullptr);
    static std::unique_ptr<Texture2DArray> FromEncoded(std::span<const uint8_t> bytes,
                                                       std::string* error = nullptr,
                                                       const DecodeLimits& limits = {});

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    // Slice `index`'s width * height * 4 bytes, rows from the top; null for an index out of range.
    const uint8_t* SlicePixels(int index) const;
    // A pixel of a slice, y from the top; coordinates outside the slice are clamped.
    Color32 GetPixel(int slice, int x, int y) const;

    // Makes the store read AssetType::TextureArray keys (PNG strips) as Texture2DArray.
    static void RegisterAssetLoader(AssetStore& store);

private:
    PixelImage strip_;
    int width_ = 0, height_ = 0, depth_ = 0;
};

template <>
struct AssetTraits<Texture2DArray> {
    static constexpr AssetType type = AssetType::TextureArray;
};

}  // namespace engine
