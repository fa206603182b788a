/*
 * Makes a shrunken, Gaussian-blurred copy of a texture on the CPU and puts it to two uses. The
 * copy is first scaled down through a render target, then blurred in place in two one-dimensional
 * passes that borrow working memory from the shared pools. The shader class makes its copy when
 * the blur first becomes visible, keeps it while the picture stays the same and varies just its
 * opacity. The capture class loads a level's saved picture from disk, blurs it once and hands the
 * result to a raw image.
 */
#include "framework/widgets/BlurUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/RenderTexture.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "framework/LogUtility.h"
#include "framework/widgets/ArrayPool.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"

namespace tessavel {

// The source is left unchanged and the caller owns the result. Null means the source was missing
// or unreadable.
std::unique_ptr<engine::Texture2D> BlurUtility::CreateBlurredTexture(const engine::Texture2D* source,
                                                                     int downscale, int blurRadius) {
    if (!source) {
        LogUtility::LogError("Source texture is null!");
        return nullptr;
    }
    if (!source->isReadable() || !source->pixels()) {
        LogUtility::LogError(
            "Source texture is not readable! Please enable 'Read/Write Enabled' in import settings.");
        return nullptr;
    }
    // A factor below 1 would divide by zero or enlarge; it means "as it is".
    downscale = std::max(1, downscale);
    // Integer division drops the remainder, and the lower bound keeps tiny pictures alive: 1081 /
    // 4 is 270, while 3 / 4 would be 0 and becomes 1.
    int w = std::max(1, source->width() / downscale);
    int h = std::max(1, source->height() / downscale);
    auto texture = std::make_unique<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    texture->SetLinear(false);
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    {
        // The inner block releases the render target before the blur starts. ReadPixels brings the
        // scaled picture into the texture's own pixels, which the blur then works on.
        engine::RenderTexture target(w, h);
        engine::RenderTexture::Blit(*source, target);
        texture->ReadPixels(target, engine::PixelRect{0, 0, w, h}, 0, 0);
        texture->Apply();
    }
    ApplyGaussianBlur(*texture, blurRadius);
    return texture;
}

void BlurUtility::GenerateGaussianKernel(int radius, float* kernel, int size) {
    if (size < 1 || !kernel) return;
    // A third of the radius puts the outermost taps at three sigma, where the weight is about 1%
    // of the centre's. Radius 3 gives sigma 1 and raw weights 1, 0.607, 0.135 and 0.011 going
    // outwards.
    float sigma = float(radius) / 3.0f;
    if (sigma <= 0.0f) {
        // No spread: all weight on the centre tap (the formula would divide by zero).
        for (int i = 0; i < size; ++i) kernel[i] = i == radius ? 1.0f : 0.0f;
        // The centre lies outside the array, so the first tap takes the weight and the sum is
        // still 1.
        if (radius < 0 || radius >= size) kernel[0] = 1.0f;
        return;
    }
    float sum = 0.0f;
    for (int i = 0; i < size; ++i) {
        float d = float(i - radius);
        kernel[i] = std::exp(-(d * d) / (2.0f * sigma * sigma));
        sum += kernel[i];
    }
    // Scales the weights to sum to 1, so the blur neither brightens nor darkens. For radius 3 the
    // sum is about 2.506 and the centre ends near 0.399.
    for (int i = 0; i < size; ++i) kernel[i] /= sum;
}

void BlurUtility::ApplyGaussianBlur(engine::Texture2D& tex, int radius) {
    // The texture stays as it is, so CreateBlurredTexture then returns a copy that is merely
    // scaled down.
    if (radius < 1) return;
    std::span<uint8_t> pixels = tex.GetPixelData();
    const int width = tex.width(), height = tex.height();
    if (pixels.empty() || width <= 0 || height <= 0) return;
    const int taps = 2 * radius + 1;
    {
        // A rented array can be longer than asked for and hold old data. That does no harm here:
        // the first pass writes every byte the second one reads. Both leases go back to their
        // pools at the end of this block.
        ArrayPool<uint8_t>::Lease buffer(ArrayPool<uint8_t>::Shared(), size_t(width) * size_t(height) * 4);
        ArrayPool<float>::Lease kernel(ArrayPool<float>::Shared(), size_t(taps));
        GenerateGaussianKernel(radius, kernel.data(), taps);
        const float* k = kernel.data();
        uint8_t* mid = buffer.data();
        uint8_t* px = pixels.data();
        // Horizontal pass, from the texture into the buffer; writing in place would mix already
        // blurred neighbours into later pixels. Splitting the blur in two costs 2 × 9 samples per
        // pixel at radius 4 instead of 9 × 9.
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = px + size_t(y) * size_t(width) * 4;
            uint8_t* out = mid + size_t(y) * size_t(width) * 4;
            for (int x = 0; x < width; ++x) {
                float r = 0, g = 0, b = 0, a = 0, wsum = 0;
                for (int t = 0; t < taps; ++t) {
                    // Taps beyond the border repeat the edge pixel. At x = 0 with radius 4, taps 0
                    // to 4 all read pixel 0.
                    int sx = std::clamp(x + t - radius, 0, width - 1);
                    const uint8_t* p = row + size_t(sx) * 4;
                    float wt = k[t];
                    r += p[0] * wt, g += p[1] * wt, b += p[2] * wt, a += p[3] * wt, wsum += wt;
                }
                uint8_t* o = out + size_t(x) * 4;
                // Dividing by the summed weights evens out float rounding in the kernel. A
                // weighted mean of bytes stays within a byte, and the cast drops the fraction.
                o[0] = uint8_t(r / wsum), o[1] = uint8_t(g / wsum), o[2] = uint8_t(b / wsum),
                o[3] = uint8_t(a / wsum);
            }
        }
        const size_t stride = size_t(width) * 4;
        // Vertical pass, from the buffer back into the texture, with the same kernel and the same
        // border rule along y.
        for (int y = 0; y < height; ++y) {
            uint8_t* out = px + size_t(y) * stride;
            for (int x = 0; x < width; ++x) {
                float r = 0, g = 0, b = 0, a = 0, wsum = 0;
                for (int t = 0; t < taps; ++t) {
                    int sy = std::clamp(y + t - radius, 0, height - 1);
                    const uint8_t* p = mid + size_t(sy) * stride + size_t(x) * 4;
                    float wt = k[t];
                    r += p[0] * wt, g += p[1] * wt, b += p[2] * wt, a += p[3] * wt, wsum += wt;
                }
                uint8_t* o = out + size_t(x) * 4;
                o[0] = uint8_t(r / wsum), o[1] = uint8_t(g / wsum), o[2] = uint8_t(b / wsum),
                o[3] = uint8_t(a / wsum);
            }
        }
    }
    tex.Apply();
}

float BlurSizeShader::OpacityFor(float size) {
    // Written as a negation so that NaN also counts as no blur.
    if (!(size > 0.0f)) return 0.0f;
    return std::min(1.0f, size / kFullSize);
}

bool BlurSizeShader::Bind(const engine::Material& material, const engine::VertexHelper&,
                          const engine::ITexture* mainTexture, Binding& out) {
    out.texture = mainTexture;
    const float opacity = OpacityFor(material.GetFloat(kSizeProperty, 0.0f));
    // Returns before any copy is made, so a graphic whose blur size stays at zero does not pay for
    // one.
    if (opacity <= 0.0f || !mainTexture) return true;
    // The picture the copy was made from, unless it has gone or the graphic draws another now.
    const bool same = sourceAddress_ == mainTexture && source_;
    if (!same) {
        blurred_.reset();
        unreadable_ = false;
        sourceAddress_ = mainTexture;
        // The cast is there because the reference type holds a non-const pointer; the picture is
        // just read. Anything other than a Texture2D gives null and is marked unreadable, so no
        // copy is tried.
        auto* picture = const_cast<engine::Texture2D*>(dynamic_cast<const engine::Texture2D*>(mainTexture));
        source_ = engine::Ref<engine::Texture2D>(picture);
        if (!picture) unreadable_ = true;
    }
    if (!blurred_ && !unreadable_) {
        blurred_ = BlurUtility::CreateBlurredTexture(source_.get(), downscale_, radius_);
        if (blurred_) ++copies_;
        // A picture whose pixels cannot be read is tried once; it draws without the copy.
        unreadable_ = !blurred_;
    }
    if (blurred_) {
        // A plain pointer into blurred_, valid until a later Bind with another picture drops the
        // copy or this object is destroyed.
        out.overlay = blurred_.get();
        out.overlayAlpha = opacity;
    }
    return true;
}

void CaptureBlurToRawImage::ApplyBlurToExternalTexture(int levelId) {
    std::unique_ptr<engine::Texture2D> source;
    // The raw file is tried first, and the JPEG when the raw one is absent or gives no texture.
    std::string rawPath = FileConfig::GetLevelImagePersistentRawDataFilePath(levelId, true);
    if (!rawPath.empty() && engine::File::Exists(rawPath))
        source = FileUtility::CreateTextureWithRawDataFile(rawPath, true, false);
    // A rejected raw file is deleted by the reader; the JPEG still shows the picture.
    if (!source) {
        std::string jpgPath = FileConfig::GetLevelImagePersistentPath(levelId, true);
        if (!jpgPath.empty() && engine::File::Exists(jpgPath))
            source = FileUtility::CreateTextureWithFile(jpgPath, true);
    }
    if (!source) {
        // No picture: hide the background rather than show an empty one.
        gameObject()->SetActive(false);
        return;
    }
    // Shrinks by 4 and blurs with radius 4, so a 1080 × 1920 picture becomes 270 × 480 and each
    // pixel mixes in about 16 source pixels to either side. If no copy can be made, the raw image
    // keeps what it showed.
    std::shared_ptr<engine::Texture2D> blurred = BlurUtility::CreateBlurredTexture(source.get(), 4, 4);
    if (blurred && rawImage) rawImage->SetTexture(blurred);
    // The source goes with `source`.
}

void CaptureBlurToRawImage::OnDestroy() {
    // The image may outlive this component, so its texture is cleared here.
    if (rawImage && rawImage->texture()) rawImage->SetTexture(nullptr);
}

}  // namespace tessavel
