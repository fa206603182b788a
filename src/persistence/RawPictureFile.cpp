#include "persistence/RawPictureFile.h"

#include "engine/assets/TextureFormat.h"
#include "framework/StringFormat.h"

namespace tessavel {

bool RawPictureFile::Check(int32_t width, int32_t height, int32_t format, uint64_t byteCount,
                           std::string* error) {
    auto fail = [error](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    if (!ValidSide(width) || !ValidSide(height)) return fail(Format("无效纹理尺寸: {0}x{1}", width, height));
    auto textureFormat = engine::TextureFormatFromCode(format);
    if (!textureFormat) return fail(Format("无效 TextureFormat: {0}", format));
    if (byteCount < 1 || byteCount > MaxBodyBytes)
        return fail(Format("纹理数据体过大或无效: {0} 字节", static_cast<int64_t>(byteCount)));
    auto expected = engine::PixelDataSize(width, height, *textureFormat);
    if (!expected || *expected != byteCount)
        return fail(Format("{0} pixel bytes do not fit a {1}x{2} picture of format {3}",
                           static_cast<int64_t>(byteCount), width, height, format));
    return true;
}

}  // namespace tessavel
