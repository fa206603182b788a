#pragma once
// Textures kept on the CPU as RGBA8 (what the renderer uploads), with the format, sampling settings
// and readable flag the game sets, plus the picture operations the game does on the CPU: resizing,
// cropping and composing with masks. Rows run from the top (y = 0 is the first row).
//
// Texture2D and RenderTexture are engine objects: make and use them on the main thread. PixelImage,
// PreparedImage and the functions in engine::pixels are plain data and work on any thread (decode
// and compose off the main thread, then wrap the result with Texture2D::FromImage, or run
// Texture2D::PrepareImage there too and wrap with FromPrepared).
//
// Pixel writes (SetPixel, SetPixels32, LoadRawTextureData, ReadPixels) reach the renderer at the
// next Apply(); LoadImage applies by itself.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/TextureFormat.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {

class AssetStore;

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };
enum class ResizeFilter { Bilinear, Area };

// A read-only look at RGBA8 pixels owned elsewhere.
struct ImageView {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;

    ImageView() = default;
    ImageView(const uint8_t* d, int w, int h) : data(d), width(w), height(h) {}
    ImageView(const PixelImage& image)
        : data(image.data.data()), width(image.width), height(image.height) {}  // NOLINT
    ImageView(const ITexture& texture)
        : data(texture.pixels()), width(texture.width()), height(texture.height()) {}  // NOLINT
    bool empty() const { return !data || width <= 0 || height <= 0; }
};

namespace pixels {

// Scales to width x height. Bilinear samples between the four nearest pixels; Area averages every
// source pixel a target pixel covers (the better choice when shrinking).
PixelImage Resize(ImageView source, int width, int height, ResizeFilter filter = ResizeFilter::Bilinear);
// The rectangle of the source; parts outside the source are transparent.
PixelImage Crop(ImageView source, PixelRect rect);
// A piece cut from `source`: the pixels of `region` (transparent outside the source) multiplied,
// channel by channel, by the mask (scaled to the region's size when it differs). The result has
// the region's size. Every channel is round(a * b / 255).
PixelImage ComposeMasked(ImageView source, PixelRect region, ImageView mask);
// Multiplies `target` by `mask` of the same size, channel by channel.
bool MultiplyInPlace(PixelImage& target, ImageView mask);
// Copies `source` scaled into `rect` of `target` (bilinear), without blending.
void BlitScaled(ImageView source, PixelImage& target, PixelRect rect);

}  // namespace pixels

// Pixels made ready for a texture of one format (Texture2D::PrepareImage): plain data, made on any
// thread, so that the main thread only wraps them (Texture2D::FromPrepared).
class PreparedImage {
public:
    PreparedImage() = default;
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    TextureFormat format() const { return format_; }

private:
    friend class Texture2D;
    PixelImage image_;
    TextureFormat format_ = TextureFormat::RGBA32;
};

class Texture2D : public Object, public ITexture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    // Large pixels go to the freeing thread (DeferredFree.h): a scene's pictures let go together
    // would otherwise unmap tens of megabytes in one frame.
    ~Texture2D() override;
    // Takes an RGBA32 image as the texture's pixels.
    static std::unique_ptr<Texture2D> FromImage(PixelImage image, TextureFormat format = TextureFormat::RGBA32);
    // FromImage's pixel work (to RGBA8, then what the format holds) without making the texture:
    // any thread may run it, a decode worker say. FromPrepared then only wraps the pixels, so
    // FromPrepared(PrepareImage(image, f)) is FromImage(image, f).
    static PreparedImage PrepareImage(PixelImage image, TextureFormat format = TextureFormat::RGBA32);
    static std::unique_ptr<Texture2D> FromPrepared(PreparedImage prepared);
    // Decodes PNG or JPEG bytes; null with the reason in `error` for bad data.
    static std::unique_ptr<Texture2D> FromEncoded(std::span<const uint8_t> bytes,
                                                  std::string* error = nullptr,
                                                  const DecodeLimits& limits = {});
    // Builds a texture from raw bytes in `format` (as GetRawTextureData gives them); null with the
    // reason in `error` when the size, format or byte count are wrong.
    static std::unique_ptr<Texture2D> FromRawData(std::span<const uint8_t> bytes, int width, int height,
                                                  int32_t formatCode, std::string* error = nullptr);

    // A raw picture file: width, height and format code as little-endian 32-bit integers (12
    // bytes), then exactly the raw pixel bytes. Sizes run from 1 to kMaxRawPictureSize.
    static constexpr int kMaxRawPictureSize = 32768;
    static std::unique_ptr<Texture2D> FromRawPicture(std::span<const uint8_t> file,
                                                     std::string* error = nullptr);
    // The file bytes of this texture as a raw picture; empty when not readable.
    std::vector<uint8_t> EncodeRawPicture() const;

    int width() const override { return image_.width; }
    int height() const override { return image_.height; }
    const uint8_t* pixels() const override { return image_.data.empty() ? nullptr : image_.data.data(); }
    uint64_t version() const override { return version_; }

    TextureFormat format() const { return format_; }
    bool mipmap() const { return mipChain_; }
    int mipmapCount() const;
    // False after Apply(..., makeNoLongerReadable = true): the pixels stay for drawing only.
    bool isReadable() const { return readable_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    bool isLinear() const { return linear_; }
    void SetLinear(bool linear) { linear_ = linear; }

    // Reads answer empty (and log) on a texture that is not readable.
    std::vector<Color32> GetPixels32() const;
    std::vector<Color32> GetPixels32(PixelRect block) const;
    Color32 GetPixel(int x, int y) const;  // coordinates outside are clamped
    // u, v in 0..1 from the top-left corner; follows the wrap mode.
    Color GetPixelBilinear(float u, float v) const;
    bool SetPixels32(std::span<const Color32> colors);
    bool SetPixels32(PixelRect block, std::span<const Color32> colors);
    void SetPixel(int x, int y, Color32 color);

    // The RGBA8 pixels themselves, for work in place (a blur, say); empty when not readable.
    // Writes must keep what the format holds (opaque for RGB24) and reach the renderer at Apply.
    std::span<uint8_t> GetPixelData();

    // The pixels in format(), width * height * BytesPerPixel bytes, no mipmaps.
    std::vector<uint8_t> GetRawTextureData() const;
    // Exactly width * height * BytesPerPixel(format()) bytes.
    bool LoadRawTextureData(std::span<const uint8_t> bytes, std::string* error = nullptr);

    // Hands the pixels to the renderer (which uploads them on the next draw).
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // New size (and format), cleared to transparent; needs Apply.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    // Replaces size and pixels with a decoded PNG or JPEG; the texture keeps its format. A bad
    // picture leaves the texture unchanged.
    bool LoadImage(std::span<const uint8_t> bytes, bool markNonReadable = false, std::string* error = nullptr,
                   const DecodeLimits& limits = {});
    EncodeResult EncodeToJPG(int quality = 75) const;
    EncodeResult EncodeToPNG() const;

    // Copies a rectangle of any texture (a RenderTexture, say) into this one at (destX, destY).
    void ReadPixels(const ITexture& source, PixelRect rect, int destX, int destY);

    std::unique_ptr<Texture2D> Resized(int width, int height,
                                       ResizeFilter filter = ResizeFilter::Bilinear) const;
    std::unique_ptr<Texture2D> Cropped(PixelRect rect) const;
    std::unique_ptr<Texture2D> ComposeMasked(PixelRect region, const ITexture& mask) const;

    // The RGBA8 pixels, rows from the top.
    const PixelImage& image() const { return image_; }

    // Makes the store read AssetType::Texture keys (PNG, JPEG or raw picture files) as Texture2D. Loads run
    // where the store runs its loaders, which must be the main thread.
    static void RegisterAssetLoader(AssetStore& store);

private:
    bool CheckReadable(const char* what) const;
    // Makes the stored pixels what the format can hold (opaque for RGB24, white for Alpha8).
    void Normalize(size_t firstPixel, size_t count);
    std::unique_ptr<Texture2D> Derived(PixelImage image) const;

    PixelImage image_;
    TextureFormat format_;
    bool mipChain_;
    bool readable_ = true;
    bool linear_ = false;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    uint64_t version_ = 1;
};

template <>
struct AssetTraits<Texture2D> {
    static constexpr AssetType type = AssetType::Texture;
};

}  // namespace engine
