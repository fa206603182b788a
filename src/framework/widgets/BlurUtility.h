#pragma once
// A Gaussian blur of a picture on the processor, and the component that shows a blurred copy of a
// level's little picture behind the continue and save-picture panels.
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/core/Behaviour.h"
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
