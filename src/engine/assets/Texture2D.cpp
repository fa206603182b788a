/*
 * Implements CPU pixel operations and the texture class built on them. Whatever format_ says,
 * image_ holds RGBA8 pixels; the format decides what Normalize forces into them and how raw data
 * is converted on the way in and out. Edits change image_ at once, but version_ moves only in
 * Apply, so callers finish a batch of edits with it. Once readable_ is false, the pixel accessors
 * refuse through CheckReadable until the contents are replaced as a whole.
 */
#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Debug.h"
#include "engine/core/DeferredFree.h"
#include "engine/core/ParallelFor.h"

namespace engine {
namespace pixels {
namespace {

// Rows of a resize pass below which another thread costs more than it saves.
constexpr int kResizeRowsPerBand = 64;

// Multiplies two values on the 0 to 255 scale, rounded and without a division. For 255 and 255, t
// is 65153, adding t >> 8 (254) gives 65407, and the shift yields 255, so full times full stays
// full.
inline uint8_t Mul255(unsigned a, unsigned b) {
    unsigned t = a * b + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// For each target index: the first source index and the weights of the source run it covers.
struct AxisWeights {
    std::vector<int> start;
    std::vector<int> count;
    std::vector<float> weights;  // count[i] entries for each i, concatenated
    // Where each target index's run begins in weights; runs can differ in length, so it can't be
    // computed from the index.
    std::vector<size_t> offset;
};

// Weights for blending the two source pixels nearest to each target pixel.
AxisWeights BilinearAxis(int src, int dst) {
    AxisWeights w;
    double scale = static_cast<double>(src) / dst;
    for (int i = 0; i < dst; ++i) {
        // Maps pixel centres, not corners. From 2 to 4 pixels, target 1 falls at 0.25 and takes
        // 0.75 of source 0 and 0.25 of source 1; target 0 falls at -0.25 and is clamped to source
        // 0.
        double s = (i + 0.5) * scale - 0.5;
        s = std::clamp(s, 0.0, static_cast<double>(src - 1));
        int s0 = static_cast<int>(std::floor(s));
        int s1 = std::min(s0 + 1, src - 1);
        float f = static_cast<float>(s - s0);
        w.offset.push_back(w.weights.size());
        w.start.push_back(s0);
        // At the last pixel or exactly on a pixel one weight is enough, which spares the passes a
        // read that would add nothing.
        if (s1 == s0 || f == 0.0f) {
            w.count.push_back(1);
            w.weights.push_back(1.0f);
        } else {
            w.count.push_back(2);
            w.weights.push_back(1.0f - f);
            w.weights.push_back(f);
        }
    }
    return w;
}

// Weights each source pixel by how much of it the target pixel covers, so that none is skipped
// when shrinking. From 3 to 2 pixels, target 0 spans 0 to 1.5 and gets weights 2/3 and 1/3.
AxisWeights AreaAxis(int src, int dst) {
    // When the size does not shrink, a target pixel spans no more than one source pixel, and
    // blending neighbours takes over.
    if (dst >= src) return BilinearAxis(src, dst);
    AxisWeights w;
    double scale = static_cast<double>(src) / dst;
    for (int i = 0; i < dst; ++i) {
        double a = i * scale, b = (i + 1) * scale;
        int s0 = static_cast<int>(std::floor(a));
        // Rounding in (i + 1) * scale may push the end just past src, and ceil would then name a
        // pixel beyond the last one.
        int s1 = std::min(static_cast<int>(std::ceil(b)), src);
        w.offset.push_back(w.weights.size());
        w.start.push_back(s0);
        w.count.push_back(s1 - s0);
        for (int s = s0; s < s1; ++s) {
            double cover = std::min<double>(b, s + 1) - std::max<double>(a, s);
            w.weights.push_back(static_cast<float>(cover / scale));
        }
    }
    return w;
}

}  // namespace

// Resizes in two passes, columns first and rows second, with the weights of each axis computed
// once. Source rows must be packed at four bytes per pixel without padding. An empty source or a
// size that is not positive gives an empty image.
PixelImage Resize(ImageView source, int width, int height, ResizeFilter filter) {
    if (source.empty() || width <= 0 || height <= 0) return PixelImage{};
    // The same size returns an exact copy and skips the float work.
    if (width == source.width && height == source.height) {
        PixelImage copy;
        copy.width = width, copy.height = height;
        copy.data.assign(source.data, source.data + static_cast<size_t>(width) * height * 4);
        return copy;
    }
    auto wx =
        filter == ResizeFilter::Area ? AreaAxis(source.width, width) : BilinearAxis(source.width, width);
    auto wy =
        filter == ResizeFilter::Area ? AreaAxis(source.height, height) : BilinearAxis(source.height, height);

    // Horizontal pass into floats, then vertical into bytes. Both passes go by rows in bands on
    // the worker threads (joined before each pass returns): a level picture is millions of
    // pixels, and a row's result does not depend on how the rows are split. Every float of `mid`
    // is written by the first pass, so it is not cleared first.
    const size_t midStride = static_cast<size_t>(width) * 4;
    std::unique_ptr<float[]> mid(new float[midStride * static_cast<size_t>(source.height)]);
    ParallelFor(
        source.height,
        [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                const uint8_t* row = source.data + static_cast<size_t>(y) * source.width * 4;
                float* out = &mid[static_cast<size_t>(y) * midStride];
                for (int x = 0; x < width; ++x) {
                    float r = 0, g = 0, b = 0, a = 0;
                    // Points at this column's run of weights; p walks the matching source pixels
                    // in step.
                    const float* k = &wx.weights[wx.offset[x]];
                    const uint8_t* p = row + static_cast<size_t>(wx.start[x]) * 4;
                    for (int i = 0; i < wx.count[x]; ++i, p += 4) {
                        r += k[i] * p[0], g += k[i] * p[1], b += k[i] * p[2], a += k[i] * p[3];
                    }
                    out[x * 4] = r, out[x * 4 + 1] = g, out[x * 4 + 2] = b, out[x * 4 + 3] = a;
                }
            }
        },
        kResizeRowsPerBand);
    PixelImage result;
    result.width = width, result.height = height;
    result.data.resize(static_cast<size_t>(width) * height * 4);
    ParallelFor(
        height,
        [&](int first, int end) {
            // One buffer per band, so threads share no scratch memory; it is cleared again for
            // each row.
            std::vector<float> acc(midStride);
            for (int y = first; y < end; ++y) {
                std::fill(acc.begin(), acc.end(), 0.0f);
                const float* k = &wy.weights[wy.offset[y]];
                // Adds up whole rows of `mid` instead of going down one column at a time, which
                // keeps memory access sequential.
                for (int i = 0; i < wy.count[y]; ++i) {
                    const float* row = &mid[static_cast<size_t>(wy.start[y] + i) * midStride];
                    for (size_t j = 0; j < midStride; ++j) acc[j] += k[i] * row[j];
                }
                uint8_t* out = &result.data[static_cast<size_t>(y) * midStride];
                // Adding 0.5 before the cast rounds to nearest: 127.6 becomes 128. The clamp keeps
                // 255 plus 0.5 within a byte.
                for (size_t j = 0; j < midStride; ++j)
                    out[j] = static_cast<uint8_t>(std::clamp(acc[j] + 0.5f, 0.0f, 255.0f));
            }
        },
        kResizeRowsPerBand);
    return result;
}

// The result has the size of rect even where rect reaches outside the source; those pixels keep
// what Blank gave them.
PixelImage Crop(ImageView source, PixelRect rect) {
    if (rect.width <= 0 || rect.height <= 0) return PixelImage{};
    PixelImage out = PixelImage::Blank(rect.width, rect.height);
    if (source.empty()) return out;
    // The source columns that exist. With rect.x = -2, width 5 and a source 10 wide, x0 is 0 and
    // x1 is 3, and the copy lands in columns 2 to 4 of the result.
    int x0 = std::max(rect.x, 0), x1 = std::min(rect.x + rect.width, source.width);
    if (x1 <= x0) return out;
    for (int y = 0; y < rect.height; ++y) {
        int sy = rect.y + y;
        if (sy < 0 || sy >= source.height) continue;
        std::copy_n(source.data + (static_cast<size_t>(sy) * source.width + x0) * 4,
                    static_cast<size_t>(x1 - x0) * 4,
                    &out.data[(static_cast<size_t>(y) * rect.width + (x0 - rect.x)) * 4]);
    }
    return out;
}

// Multiplies all four channels, alpha included. When the sizes differ it returns false and leaves
// the target as it was.
bool MultiplyInPlace(PixelImage& target, ImageView mask) {
    if (mask.empty() || mask.width != target.width || mask.height != target.height) return false;
    uint8_t* d = target.data.data();
    const uint8_t* m = mask.data;
    const size_t n = target.data.size();
    for (size_t i = 0; i < n; ++i) d[i] = Mul255(d[i], m[i]);
    return true;
}

PixelImage ComposeMasked(ImageView source, PixelRect region, ImageView mask) {
    PixelImage out = Crop(source, region);
    if (out.empty()) return out;
    // An empty mask gives a blank picture, not the unmasked region.
    if (mask.empty()) return PixelImage::Blank(region.width, region.height);
    if (mask.width == region.width && mask.height == region.height) {
        MultiplyInPlace(out, mask);
    } else {
        // The mask covers the region, not the source, so it is stretched to the region's size.
        PixelImage scaled = Resize(mask, region.width, region.height, ResizeFilter::Bilinear);
        MultiplyInPlace(out, scaled);
    }
    return out;
}

void BlitScaled(ImageView source, PixelImage& target, PixelRect rect) {
    if (source.empty() || rect.width <= 0 || rect.height <= 0) return;
    // The source is scaled to the full rect before clipping, so a rect that hangs over the edge
    // shows a cut picture and not a squeezed one.
    PixelImage scaled = Resize(source, rect.width, rect.height, ResizeFilter::Bilinear);
    for (int y = 0; y < rect.height; ++y) {
        int ty = rect.y + y;
        if (ty < 0 || ty >= target.height) continue;
        for (int x = 0; x < rect.width; ++x) {
            int tx = rect.x + x;
            if (tx < 0 || tx >= target.width) continue;
            target.Set(tx, ty, scaled.At(x, y));
        }
    }
}

}  // namespace pixels

namespace {

// Makes RGBA8 pixels what `format` can hold (opaque for RGB24, white for Alpha8).
void NormalizePixels(std::vector<uint8_t>& data, TextureFormat format, size_t firstPixel, size_t count) {
    // firstPixel and count are in pixels, not bytes. Formats not named here pass through
    // unchanged.
    if (format == TextureFormat::RGB24) {
        for (size_t i = firstPixel; i < firstPixel + count; ++i) data[i * 4 + 3] = 255;
    } else if (format == TextureFormat::Alpha8) {
        for (size_t i = firstPixel; i < firstPixel + count; ++i)
            data[i * 4] = data[i * 4 + 1] = data[i * 4 + 2] = 255;
    }
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : format_(format), mipChain_(mipChain) {
    // At least one pixel each way, which the clamps in the pixel getters depend on.
    image_ = PixelImage::Blank(std::max(width, 1), std::max(height, 1));
    Normalize(0, static_cast<size_t>(image_.width) * image_.height);
}

Texture2D::~Texture2D() {
    FreeLater(image_.data);
}

std::unique_ptr<Texture2D> Texture2D::FromImage(PixelImage image, TextureFormat format) {
    return FromPrepared(PrepareImage(std::move(image), format));
}

// Works on its argument alone and touches no texture, so conversion and normalising can be done
// apart from creating the Texture2D.
PreparedImage Texture2D::PrepareImage(PixelImage image, TextureFormat format) {
    PreparedImage prepared;
    prepared.format_ = format;
    if (image.format != TextureFormat::RGBA32) {
        image.data = ConvertPixels(image.data.data(), static_cast<size_t>(image.width) * image.height,
                                   image.format, TextureFormat::RGBA32);
        image.format = TextureFormat::RGBA32;
    }
    // An empty picture leaves prepared.image_ empty, and FromPrepared then returns its 1x1
    // texture, not null.
    if (image.empty()) return prepared;
    prepared.image_ = std::move(image);
    NormalizePixels(prepared.image_.data, format, 0,
                    static_cast<size_t>(prepared.image_.width) * prepared.image_.height);
    return prepared;
}

std::unique_ptr<Texture2D> Texture2D::FromPrepared(PreparedImage prepared) {
    // Starts at 1x1 so that no full-size blank image is made only to be replaced.
    auto texture = std::make_unique<Texture2D>(1, 1, prepared.format_);
    if (prepared.image_.empty()) return texture;
    texture->image_ = std::move(prepared.image_);
    return texture;
}

std::unique_ptr<Texture2D> Texture2D::FromEncoded(std::span<const uint8_t> bytes, std::string* error,
                                                  const DecodeLimits& limits) {
    DecodeResult decoded = ImageCodec::Decode(bytes, limits);
    if (!decoded.ok()) {
        if (error) *error = decoded.error;
        return nullptr;
    }
    return FromImage(std::move(decoded.image));
}

// Takes pixels without a header, in the layout that formatCode names. The length must match
// exactly; both shorter and longer data are refused.
std::unique_ptr<Texture2D> Texture2D::FromRawData(std::span<const uint8_t> bytes, int width, int height,
                                                  int32_t formatCode, std::string* error) {
    auto format = TextureFormatFromCode(formatCode);
    if (!format) {
        if (error) *error = "unknown texture format " + std::to_string(formatCode);
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        if (error) *error = "bad texture size " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    // Checked before any allocation: a damaged header may announce a picture of gigabytes.
    auto expected = PixelDataSize(width, height, *format);
    if (!expected || bytes.size() != *expected) {
        if (error)
            *error = "raw data of " + std::to_string(bytes.size()) + " bytes does not fit a " +
                     std::to_string(width) + "x" + std::to_string(height) + " " +
                     std::string(TextureFormatName(*format)) + " texture";
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>(1, 1, *format);
    texture->image_.width = width;
    texture->image_.height = height;
    texture->image_.data =
        ConvertPixels(bytes.data(), static_cast<size_t>(width) * height, *format, TextureFormat::RGBA32);
    return texture;
}

// Reads a header of three little-endian 32-bit integers, width, height and format code, followed
// by the pixels.
std::unique_ptr<Texture2D> Texture2D::FromRawPicture(std::span<const uint8_t> file, std::string* error) {
    if (file.size() < 12) {
        if (error) *error = "raw picture of " + std::to_string(file.size()) + " bytes has no 12-byte header";
        return nullptr;
    }
    // Puts the value together low byte first, so it does not depend on the machine: bytes 0, 1, 0,
    // 0 give 256. A set top bit makes the number negative, and the size check below refuses that.
    auto field = [&](size_t at) {
        return static_cast<int32_t>(
            static_cast<uint32_t>(file[at]) | static_cast<uint32_t>(file[at + 1]) << 8 |
            static_cast<uint32_t>(file[at + 2]) << 16 | static_cast<uint32_t>(file[at + 3]) << 24);
    };
    int32_t width = field(0), height = field(4), code = field(8);
    if (width < 1 || height < 1 || width > kMaxRawPictureSize || height > kMaxRawPictureSize) {
        if (error) *error = "bad raw picture size " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    return FromRawData(file.subspan(12), width, height, code, error);
}

// Writes what FromRawPicture reads, with pixels in the texture's own format. The result is empty
// when the texture is not readable.
std::vector<uint8_t> Texture2D::EncodeRawPicture() const {
    std::vector<uint8_t> pixels = GetRawTextureData();
    if (pixels.empty()) return {};
    std::vector<uint8_t> out;
    out.reserve(12 + pixels.size());
    // Low byte first, matching how the header is read back.
    for (int32_t v : {width(), height(), static_cast<int32_t>(format_)})
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// Counts halvings of the longer side down to 1: 256x64 gives 9 levels, 5x3 gives 3 (5, 2, 1). It
// is a computed number; image_ holds just the full-size picture.
int Texture2D::mipmapCount() const {
    if (!mipChain_) return 1;
    int n = 1;
    for (int size = std::max(width(), height()); size > 1; size /= 2) ++n;
    return n;
}

// Logs with the calling method's name, so callers simply return an empty result.
bool Texture2D::CheckReadable(const char* what) const {
    if (readable_) return true;
    Debug::LogError(std::string("Texture2D::") + what + ": \"" + name() + "\" is not readable");
    return false;
}

void Texture2D::Normalize(size_t firstPixel, size_t count) {
    NormalizePixels(image_.data, format_, firstPixel, count);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    return GetPixels32(PixelRect{0, 0, width(), height()});
}

std::vector<Color32> Texture2D::GetPixels32(PixelRect block) const {
    if (!CheckReadable("GetPixels32")) return {};
    // A block must lie wholly inside and hold at least one pixel; nothing is clipped.
    if (block.x < 0 || block.y < 0 || block.width <= 0 || block.height <= 0 ||
        block.x + block.width > width() || block.y + block.height > height()) {
        Debug::LogError("Texture2D::GetPixels32: block outside the texture");
        return {};
    }
    std::vector<Color32> out;
    out.reserve(static_cast<size_t>(block.width) * block.height);
    // Row by row from the block's first corner, the same order in which SetPixels32 takes its
    // colours.
    for (int y = block.y; y < block.y + block.height; ++y)
        for (int x = block.x; x < block.x + block.width; ++x) out.push_back(image_.At(x, y));
    return out;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (!CheckReadable("GetPixel")) return {};
    // Outside coordinates read the nearest edge pixel, whereas SetPixel ignores them.
    return image_.At(std::clamp(x, 0, width() - 1), std::clamp(y, 0, height() - 1));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!CheckReadable("GetPixelBilinear")) return {};
    // Brings a neighbour's index back into 0 to n - 1 according to the wrap mode.
    auto wrap = [this](int i, int n) {
        switch (wrapMode_) {
            case TextureWrapMode::Repeat:
                // In C++ the remainder of a negative number is not positive, hence the added n:
                // with n = 4, index -1 gives 3.
                return ((i % n) + n) % n;
            case TextureWrapMode::Mirror: {
                // The pattern repeats after the image and its reflection. With n = 4, index 4
                // gives 3 and index -1 gives 0, so edge pixels appear twice in a row.
                int period = 2 * n;
                int m = ((i % period) + period) % period;
                return m < n ? m : period - 1 - m;
            }
            case TextureWrapMode::MirrorOnce: {
                // Reflects once about zero, -1 to 0 and -2 to 1, and holds the last pixel beyond
                // that.
                int m = i < 0 ? -i - 1 : i;
                return std::min(m, n - 1);
            }
            case TextureWrapMode::Clamp:
                break;
        }
        return std::clamp(i, 0, n - 1);
    };
    // Pixel centres lie at half steps. At width 4, u = 0.5 gives 1.5, midway between pixels 1 and
    // 2; u = 0 gives -0.5, so the blend reaches across the edge and the wrap mode matters.
    float fx = u * width() - 0.5f, fy = v * height() - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) { return Color(image_.At(wrap(x, width()), wrap(y, height()))); };
    Color top = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    Color bottom = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(top, bottom, ty);
}

bool Texture2D::SetPixels32(std::span<const Color32> colors) {
    return SetPixels32(PixelRect{0, 0, width(), height()}, colors);
}

// Checks everything before the first write, so a refused call changes nothing. The new pixels do
// not raise the version until Apply.
bool Texture2D::SetPixels32(PixelRect block, std::span<const Color32> colors) {
    if (!CheckReadable("SetPixels32")) return false;
    if (block.x < 0 || block.y < 0 || block.width <= 0 || block.height <= 0 ||
        block.x + block.width > width() || block.y + block.height > height() ||
        colors.size() != static_cast<size_t>(block.width) * block.height) {
        Debug::LogError("Texture2D::SetPixels32: block or colour count does not match the texture");
        return false;
    }
    size_t i = 0;
    for (int y = block.y; y < block.y + block.height; ++y) {
        for (int x = block.x; x < block.x + block.width; ++x) image_.Set(x, y, colors[i++]);
        // Normalises just the part of the row written, since the caller's colours may hold an
        // alpha or a colour that the format can't.
        Normalize(static_cast<size_t>(y) * width() + block.x, static_cast<size_t>(block.width));
    }
    return true;
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (!CheckReadable("SetPixel") || x < 0 || y < 0 || x >= width() || y >= height()) return;
    image_.Set(x, y, color);
    Normalize(static_cast<size_t>(y) * width() + x, 1);
}

// A view straight into image_, in RGBA8 whatever the format. Writes through it bypass Normalize,
// so the caller must keep alpha at 255 for RGB24 and colour at white for Alpha8. Don't hold the
// span across a call that replaces the image.
std::span<uint8_t> Texture2D::GetPixelData() {
    if (!CheckReadable("GetPixelData")) return {};
    return image_.data;
}

// Unlike GetPixelData, this returns a copy converted to the texture's own format.
std::vector<uint8_t> Texture2D::GetRawTextureData() const {
    if (!CheckReadable("GetRawTextureData")) return {};
    return ConvertPixels(image_.data.data(), static_cast<size_t>(width()) * height(), TextureFormat::RGBA32,
                         format_);
}

// Replaces all pixels but keeps size and format. Readability isn't required, as no old pixel is
// read.
bool Texture2D::LoadRawTextureData(std::span<const uint8_t> bytes, std::string* error) {
    auto expected = PixelDataSize(width(), height(), format_);
    if (!expected || bytes.size() != *expected) {
        if (error)
            *error = "raw data of " + std::to_string(bytes.size()) + " bytes does not fit a " +
                     std::to_string(width()) + "x" + std::to_string(height()) + " " +
                     std::string(TextureFormatName(format_)) + " texture";
        return false;
    }
    image_.data =
        ConvertPixels(bytes.data(), static_cast<size_t>(width()) * height(), format_, TextureFormat::RGBA32);
    readable_ = true;
    return true;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    // Raised whether or not the pixels differ; holders of an older number can tell that the
    // texture moved on.
    ++version_;
    // The pixels stay in image_; it is the methods behind CheckReadable that start to refuse.
    if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::Reinitialize(int width, int height) {
    return Reinitialize(width, height, format_, mipChain_);
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    // Tested with RGBA32 because that is how image_ is stored, whatever format is asked for. A
    // refusal happens before any member changes.
    if (width <= 0 || height <= 0 || !PixelDataSize(width, height, TextureFormat::RGBA32)) return false;
    format_ = format;
    mipChain_ = mipChain;
    FreeLater(image_.data);
    image_ = PixelImage::Blank(width, height);
    Normalize(0, static_cast<size_t>(width) * height);
    readable_ = true;
    return true;
}

// Takes over the size of the decoded picture. Decoding comes first, so a failure leaves the
// texture as it was.
bool Texture2D::LoadImage(std::span<const uint8_t> bytes, bool markNonReadable, std::string* error,
                          const DecodeLimits& limits) {
    DecodeResult decoded = ImageCodec::Decode(bytes, limits);
    if (!decoded.ok()) {
        if (error) *error = decoded.error;
        return false;
    }
    // Formats this texture cannot hold a picture in become RGBA32, as a decoder would make them.
    if (format_ == TextureFormat::Alpha8) format_ = TextureFormat::RGBA32;
    FreeLater(image_.data);
    image_ = std::move(decoded.image);
    // An RGB24 texture keeps its format, so any alpha that came with the picture is set to 255
    // here.
    Normalize(0, static_cast<size_t>(width()) * height());
    readable_ = true;
    // Must follow the readable_ line above, because markNonReadable may clear that flag again.
    Apply(true, markNonReadable);
    return true;
}

EncodeResult Texture2D::EncodeToJPG(int quality) const {
    if (!CheckReadable("EncodeToJPG")) return EncodeResult{{}, "texture is not readable"};
    return ImageCodec::EncodeJpeg(image_, quality);
}

EncodeResult Texture2D::EncodeToPNG() const {
    if (!CheckReadable("EncodeToPNG")) return EncodeResult{{}, "texture is not readable"};
    return ImageCodec::EncodePng(image_);
}

// Copies a block of the source to destX, destY and drops what falls outside this texture. Parts of
// rect outside the source arrive as the blank pixels Crop gives and overwrite what was here.
void Texture2D::ReadPixels(const ITexture& source, PixelRect rect, int destX, int destY) {
    if (!CheckReadable("ReadPixels")) return;
    // Crop makes a separate copy, so the source may be this very texture.
    PixelImage part = pixels::Crop(ImageView(source), rect);
    for (int y = 0; y < part.height; ++y) {
        int ty = destY + y;
        if (ty < 0 || ty >= height()) continue;
        for (int x = 0; x < part.width; ++x) {
            int tx = destX + x;
            if (tx >= 0 && tx < width()) image_.Set(tx, ty, part.At(x, y));
        }
        // The columns written in this row: destX = -2 with a part 5 wide covers columns 0 to 2.
        int x0 = std::max(destX, 0), x1 = std::min(destX + part.width, width());
        if (x1 > x0) Normalize(static_cast<size_t>(ty) * width() + x0, static_cast<size_t>(x1 - x0));
    }
}

// The new texture takes over format, filter, wrap mode and the linear flag, but not the name.
std::unique_ptr<Texture2D> Texture2D::Derived(PixelImage image) const {
    auto texture = FromImage(std::move(image), format_);
    texture->filterMode_ = filterMode_;
    texture->wrapMode_ = wrapMode_;
    texture->linear_ = linear_;
    return texture;
}

// Works on a texture that is not readable too, since it does not go through CheckReadable; the
// same holds for Cropped and ComposeMasked.
std::unique_ptr<Texture2D> Texture2D::Resized(int width, int height, ResizeFilter filter) const {
    if (width <= 0 || height <= 0) return nullptr;
    return Derived(pixels::Resize(image_, width, height, filter));
}

std::unique_ptr<Texture2D> Texture2D::Cropped(PixelRect rect) const {
    if (rect.width <= 0 || rect.height <= 0) return nullptr;
    return Derived(pixels::Crop(image_, rect));
}

std::unique_ptr<Texture2D> Texture2D::ComposeMasked(PixelRect region, const ITexture& mask) const {
    if (region.width <= 0 || region.height <= 0) return nullptr;
    return Derived(pixels::ComposeMasked(image_, region, ImageView(mask)));
}

// Registers two callbacks: the second decodes ahead of time, and the first turns that result or
// the bytes themselves into a texture.
void Texture2D::RegisterAssetLoader(AssetStore& store) {
    store.RegisterLoader(
        AssetType::Texture,
        [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
            auto bytes =
                std::span(reinterpret_cast<const uint8_t*>(source.bytes.data()), source.bytes.size());
            const std::string& path = source.location.path;
            // Chosen by the end of the path alone, and case matters. It is tested ahead of the
            // prepared result, as a raw picture has no usable decode.
            bool raw = path.size() >= 3 && path.compare(path.size() - 3, 3, ".qv") == 0;
            std::unique_ptr<Texture2D> texture;
            // The cast relies on the callback below having made this pointer; it is null when
            // nothing was prepared. Using the result moves its pixels out, so it serves one load.
            auto* decoded = static_cast<DecodeResult*>(source.prepared.get());
            if (raw)
                texture = FromRawPicture(bytes, &error);
            else if (decoded && decoded->ok())
                texture = FromImage(std::move(decoded->image));
            else
                texture = FromEncoded(bytes, &error);  // says why the bytes are no picture
            if (!texture) return nullptr;
            texture->SetName(source.location.key);
            texture->SetWrapMode(TextureWrapMode::Clamp);
            texture->Apply();
            return MakeBoxedAsset(std::shared_ptr<Texture2D>(std::move(texture)));
        },
        // The decode, off the main thread for asynchronous loads: a mask atlas is tens of
        // megabytes of pixels. Bytes it cannot read (a raw picture among them) are left to the
        // loader, which says why.
        [](const std::string& bytes, std::string&) -> std::shared_ptr<void> {
            // A failed decode is returned as a result whose ok() is false, not through the error
            // argument, so the loader goes on to decode the bytes again for the message.
            return std::make_shared<DecodeResult>(ImageCodec::Decode(
                std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
        });
}

}  // namespace engine
