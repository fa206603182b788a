#pragma once
// Texture helpers of the photo-crop screen, the water-mark routine and the triangle-piece set-up:
// scaling through a render target and saving as JPEG or PNG. Main thread (textures are engine
// objects); the background save writes on the task queue's worker.
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"

namespace tessavel {

class TextureTools {
public:
    // The source scaled into a new readable texture, applied with mipmaps; null for a size below 1.
    static std::unique_ptr<engine::Texture2D> ResizeToFormat(const engine::Texture2D& source, int newWidth,
                                                             int newHeight, engine::TextureFormat format);
    // As ResizeToFormat, applied (without mipmaps) only when `applyNow`.
    static std::unique_ptr<engine::Texture2D> ChangeSize(const engine::Texture2D& source, int newWidth,
                                                         int newHeight, engine::TextureFormat format,
                                                         bool applyNow, bool makeNoLongerReadable);
    // ".jpg" (quality 100) or ".png", matched exactly; any other extension writes nothing. The old
    // file is removed first.
    static void SaveCacheImage(const engine::Texture2D& textureNew, const std::string& imagePath,
                               bool inBackground);
};

}  // namespace tessavel
