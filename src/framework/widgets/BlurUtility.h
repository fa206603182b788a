#pragma once
// A Gaussian blur of a picture on the processor, the component that shows a blurred copy of a
// level's little picture behind the continue and save-picture panels, and the material stand-in
// whose "_Size" fades a blurred copy of a graphic's picture in over it.
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/MaterialShader.h"
#include "engine/ui/RawImage.h"

namespace tessavel {

class BlurUtility {
public:
    // The source scaled down by `downscale` (at least 1 × 1) and blurred with `blurRadius`. Null
    // (logged) for no source or one whose pixels cannot be read.
    static std::unique_ptr<engine::Texture2D> CreateBlurredTexture(const engine::Texture2D* source,
                                                                   int downscale, int blurRadius);
    // Separable blur in place on the texture's pixels: σ = radius / 3 over 2 × radius + 1 taps, edge
    // pixels repeated, each channel truncated. Nothing for a radius below 1.
    static void ApplyGaussianBlur(engine::Texture2D& tex, int radius);
    // kernel[i] = exp(−(i − radius)² / 2σ²), normalised to sum 1. Nothing when size < 1.
    static void GenerateGaussianKernel(int radius, float* kernel, int size);
};

// A blur material on the processor: the graphic draws its own picture, and over it a blurred copy
// whose opacity is the material's "_Size" over kFullSize (0 nothing, kFullSize and above all of
// it). The copy is made once, on the first draw that shows it, from the picture the graphic draws;
// a graphic that changes its picture gets a new copy.
//
//   engine::Material m;
//   m.shader = std::make_shared<BlurSizeShader>();
//   m.SetFloat(BlurSizeShader::kSizeProperty, 0.0f);
//   image->SetMaterial(m);
class BlurSizeShader final : public engine::MaterialShader {
public:
    static constexpr const char* kSizeProperty = "_Size";
    static constexpr float kFullSize = 2.4f;

    explicit BlurSizeShader(int downscale = 4, int blurRadius = 4) : downscale_(downscale), radius_(blurRadius) {}

    bool Bind(const engine::Material& material, const engine::VertexHelper& mesh,
              const engine::ITexture* mainTexture, Binding& out) override;

    // The blurred copy's opacity for a "_Size".
    static float OpacityFor(float size);
    // The copy made so far (null before the first draw that shows it, or for a picture that cannot
    // be read), and how many were made.
    const engine::Texture2D* blurred() const { return blurred_.get(); }
    int copiesMade() const { return copies_; }

private:
    int downscale_;
    int radius_;
    engine::Ref<engine::Texture2D> source_;
    const engine::ITexture* sourceAddress_ = nullptr;
    std::shared_ptr<engine::Texture2D> blurred_;
    bool unreadable_ = false;
    int copies_ = 0;
};

class CaptureBlurToRawImage : public engine::Behaviour {
public:
    engine::Ref<engine::RawImage> rawImage;
    // The level's raw little picture (".qv"), else its little JPEG, blurred into the raw image;
    // with neither the object is hidden.
    void ApplyBlurToExternalTexture(int levelId);

protected:
    void OnDestroy() override;
};

}  // namespace tessavel
