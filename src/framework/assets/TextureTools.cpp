/*
 * Makes scaled copies of textures and writes textures out as image files. Both resize methods go
 * through Scaled, which checks the size, resamples the pixels and builds a new texture that the
 * caller owns; they differ in how they apply it afterwards. Saving encodes on the calling thread,
 * then writes the bytes at once or hands them to the task queue.
 */
#include "framework/assets/TextureTools.h"

#include "engine/assets/RenderTexture.h"
#include "framework/LogUtility.h"
#include "persistence/FileUtility.h"
#include "persistence/TaskManager.h"
#include "persistence/FileTasks.h"

namespace tessavel {

namespace {

std::unique_ptr<engine::Texture2D> Scaled(const engine::Texture2D& source, int width, int height,
                                          engine::TextureFormat format) {
    // Both limits are inclusive: a side of 1 or of exactly kMaxRawPictureSize passes. Callers must
    // expect null for anything outside.
    if (width < 1 || height < 1 || width > engine::Texture2D::kMaxRawPictureSize ||
        height > engine::Texture2D::kMaxRawPictureSize) {
        LogUtility::LogError("纹理尺寸无效 " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    // What a blit into a width x height render target read back as a texture gives, without the
    // target's two extra copies of the picture: the bilinear scale, or transparent black when the
    // source has no pixels.
    engine::PixelImage scaled =
        engine::pixels::Resize(engine::ImageView(source), width, height, engine::ResizeFilter::Bilinear);
    if (scaled.empty()) scaled = engine::PixelImage::Blank(width, height);
    auto texture = engine::Texture2D::FromImage(std::move(scaled), format);
    texture->Apply();
    return texture;
}

std::string Extension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "cache.v2/photo" has its dot at 5 and its
    // slash at 8, so the result is empty, while "cache/photo.jpg" gives ".jpg".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

}  // namespace

std::unique_ptr<engine::Texture2D> TextureTools::ResizeToFormat(const engine::Texture2D& source, int newWidth,
                                                                int newHeight, engine::TextureFormat format) {
    auto texture = Scaled(source, newWidth, newHeight, format);
    if (texture) texture->Apply(true, false);
    return texture;
}

std::unique_ptr<engine::Texture2D> TextureTools::ChangeSize(const engine::Texture2D& source, int newWidth,
                                                            int newHeight, engine::TextureFormat format,
                                                            bool applyNow, bool makeNoLongerReadable) {
    auto texture = Scaled(source, newWidth, newHeight, format);
    // Without applyNow, makeNoLongerReadable has no effect.
    if (texture && applyNow) texture->Apply(false, makeNoLongerReadable);
    return texture;
}

void TextureTools::SaveCacheImage(const engine::Texture2D& textureNew, const std::string& imagePath,
                                  bool inBackground) {
    const std::string ext = Extension(imagePath);
    engine::EncodeResult encoded;
    if (ext == ".jpg") {
        encoded = textureNew.EncodeToJPG(100);
    } else if (ext == ".png") {
        encoded = textureNew.EncodeToPNG();
    } else {
        return;
    }
    // This check comes before the removal below, so a failed encode leaves the old file in place.
    if (!encoded.ok()) {
        LogUtility::LogError("图片编码失败 " + imagePath + " " + encoded.error);
        return;
    }
    FileUtility::RemoveFile(imagePath);
    if (!inBackground) {
        FileUtility::WriteBytesToFile(encoded.bytes, imagePath);
        return;
    }
    // The task owns the encoded bytes, so the texture may be destroyed before the worker runs.
    // Until it has written, no file exists at imagePath.
    TaskManager::Instance().AddThreadTask(
        std::make_shared<SaveFileTask>(std::move(encoded.bytes), imagePath));
}

}  // namespace tessavel
