/*
 * Turns one tall picture into an array of square RGBA8 slices stacked from top to bottom. Encoded
 * bytes are decoded and then pass through the same strip checks as ready pixels, so the slice
 * arithmetic can rely on them. The pixels stay in one block, and a slice is just an offset into
 * it. The asset loader takes pixels decoded ahead when it has them, and otherwise decodes the
 * bytes itself.
 */
#include "engine/assets/Texture2DArray.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"

namespace engine {

std::unique_ptr<Texture2DArray> Texture2DArray::FromStrip(PixelImage strip, std::string* error) {
    // The width test comes first so the remainder never divides by zero. A 64x256 strip passes and
    // gives 4 slices; 64x100 leaves 36 rows over and is refused.
    if (strip.width <= 0 || strip.height < strip.width || strip.height % strip.width != 0) {
        if (error)
            *error = "an array strip of " + std::to_string(strip.width) + "x" + std::to_string(strip.height) +
                     " is not a stack of square slices";
        return nullptr;
    }
    // SlicePixels does no size check of its own, so this one keeps its offsets inside the data.
    if (strip.data.size() != size_t(strip.width) * size_t(strip.height) * 4) {
        if (error) *error = "an array strip whose pixels do not match its size";
        return nullptr;
    }
    auto out = std::unique_ptr<Texture2DArray>(new Texture2DArray());
    out->width_ = strip.width;
    out->height_ = strip.width;
    out->depth_ = strip.height / strip.width;
    out->strip_ = std::move(strip);
    return out;
}

std::unique_ptr<Texture2DArray> Texture2DArray::FromEncoded(std::span<const uint8_t> bytes,
                                                            std::string* error, const DecodeLimits& limits) {
    DecodeResult decoded = ImageCodec::Decode(bytes, limits);
    if (!decoded.ok()) {
        if (error) *error = decoded.error;
        return nullptr;
    }
    return FromStrip(std::move(decoded.image), error);
}

const uint8_t* Texture2DArray::SlicePixels(int index) const {
    if (index < 0 || index >= depth_) return nullptr;
    // With 64x64 slices, slice 2 starts at byte 2 * 64 * 64 * 4 = 32768.
    return strip_.data.data() + size_t(index) * size_t(width_) * size_t(height_) * 4;
}

Color32 Texture2DArray::GetPixel(int slice, int x, int y) const {
    const uint8_t* p = SlicePixels(slice);
    // A bad slice reads as transparent, while x and y are clamped to the nearest edge pixel.
    if (!p) return Color32(0, 0, 0, 0);
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    p += (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return Color32(p[0], p[1], p[2], p[3]);
}

void Texture2DArray::RegisterAssetLoader(AssetStore& store) {
    store.RegisterLoader(
        AssetType::TextureArray, [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
            auto bytes =
                std::span(reinterpret_cast<const uint8_t*>(source.bytes.data()), source.bytes.size());
            // The cast must match the type the second callback stores, since the void pointer
            // carries none.
            auto* decoded = static_cast<DecodeResult*>(source.prepared.get());
            std::unique_ptr<Texture2DArray> array = decoded && decoded->ok()
                                                        ? FromStrip(std::move(decoded->image), &error)
                                                        : FromEncoded(bytes, &error);  // says why
            if (!array) return nullptr;
            array->SetName(source.location.key);
            return MakeBoxedAsset(std::shared_ptr<Texture2DArray>(std::move(array)));
        },
        // The decode, off the main thread for asynchronous loads (a unit array is a strip of
        // dozens of piece shapes); bytes it cannot read are left to the loader, which says why.
        [](const std::string& bytes, std::string&) -> std::shared_ptr<void> {
            return std::make_shared<DecodeResult>(ImageCodec::Decode(
                std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
        });
}

}  // namespace engine
