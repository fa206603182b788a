#pragma once
// The photo puzzles' code-built templates on the 1080 x 1920 canvas: "Main/CropImageUIPanel" (the
// picture under the 1024-unit frame with its corner handles, the four tools, cancel and done) and
// "Main/SaveImageUIPanel" (the picture over its blurred or tinted backdrop, the watermark on the
// preview, the two save buttons, the tip and the close).
namespace engine {
class AssetStore;
}

namespace tessavel {

inline constexpr int kCropTitleKey = 2010016;
inline constexpr int kCropDoneKey = 2010017;
inline constexpr int kSaveNoLogoKey = 2010018;
inline constexpr int kSaveKey = 1010025;
inline constexpr int kCropCancelKey = 1000002;

void RegisterPhotoTemplates(engine::AssetStore& store);

}  // namespace tessavel
