/*
 * Checks and loads raw picture files. Check tests a picture against the same limits Load applies
 * when reading, so the two must change together. Load ends in one of three ways: a texture;
 * rejected set, with or without a reason; or neither, when the file could not be opened or
 * measured.
 */
#include "persistence/RawPictureFile.h"

#include <cstdio>
#include <vector>

#include "engine/assets/TextureFormat.h"
#include "engine/io/File.h"

namespace tessavel {

namespace {

std::string SizeText(int32_t width, int32_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string MismatchText(uint64_t byteCount, int32_t width, int32_t height, int32_t format) {
    return std::to_string(byteCount) + " pixel bytes for a " + SizeText(width, height) +
           " picture of format " + std::to_string(format);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// fread may deliver less than asked, so it is repeated until it gives nothing. A result below
// count means end of file or an error, which the callers treat alike.
size_t ReadUpTo(std::FILE* f, uint8_t* out, size_t count) {
    size_t total = 0;
    while (total < count) {
        size_t n = std::fread(out + total, 1, count - total, f);
        if (n == 0) break;
        total += n;
    }
    return total;
}

}  // namespace

bool RawPictureFile::Check(int32_t width, int32_t height, int32_t format, uint64_t byteCount,
                           std::string* error) {
    auto fail = [error](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    if (!ValidSide(width) || !ValidSide(height)) return fail("无效纹理尺寸: " + SizeText(width, height));
    auto textureFormat = engine::TextureFormatFromCode(format);
    if (!textureFormat) return fail("无效 TextureFormat: " + std::to_string(format));
    if (byteCount < 1 || byteCount > MaxBodyBytes)
        return fail("纹理数据体过大或无效: " + std::to_string(byteCount) + " 字节");
    auto expected = engine::PixelDataSize(width, height, *textureFormat);
    // The size must match exactly: if the format needs 64 bytes for a 4x4 picture, 63 and 65 are
    // both refused.
    if (!expected || *expected != byteCount) return fail(MismatchText(byteCount, width, height, format));
    return true;
}

RawPictureFile::LoadResult RawPictureFile::Load(const std::string& filePath, bool applyNow,
                                                bool makeNoLongerReadable) {
    LoadResult result;
    // Moves result out, so its value has to be returned at once and result not used afterwards.
    auto reject = [&result](std::string message) {
        result.error = std::move(message);
        result.rejected = true;
        return std::move(result);
    };
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(filePath.c_str(), "rb"));
    auto size = engine::File::Size(filePath);
    // Leaves rejected false, so a file that could not be opened is not marked for deletion.
    if (!file || !size) return result;
    const uint64_t length = *size;
    // Must come before the subtraction, which is unsigned and would wrap for a shorter file.
    // Exactly 12 bytes gives a body of 0, refused next.
    if (length < HeaderSize) return reject("文件 " + filePath + " 长度不足12字节，无法解析纹理头信息");
    const uint64_t body = length - HeaderSize;
    if (body < 1 || body > MaxBodyBytes)
        return reject("纹理数据体过大或无效: " + std::to_string(body) + " 字节");

    uint8_t header[HeaderSize];
    if (ReadUpTo(file.get(), header, sizeof header) != sizeof header) return reject({});
    const int32_t width = FromBytes(header);
    const int32_t height = FromBytes(header + 4);
    const int32_t format = FromBytes(header + 8);
    if (!ValidSide(width) || !ValidSide(height)) return reject("无效纹理尺寸: " + SizeText(width, height));
    auto textureFormat = engine::TextureFormatFromCode(format);
    if (!textureFormat) return reject("无效 TextureFormat: " + std::to_string(format));
    auto expected = engine::PixelDataSize(width, height, *textureFormat);
    if (!expected || *expected != body)
        return reject("CreateTextureWithRawData " + filePath + ": " +
                      MismatchText(body, width, height, format));

    // At most MaxBodyBytes by now, and equal to what the header calls for.
    std::vector<uint8_t> pixels(static_cast<size_t>(body));
    if (ReadUpTo(file.get(), pixels.data(), pixels.size()) != pixels.size()) return reject({});
    std::string error;
    result.texture = engine::Texture2D::FromRawData(pixels, width, height, format, &error);
    if (!result.texture) return reject("CreateTextureWithRawData " + error);
    result.texture->SetFilterMode(engine::FilterMode::Bilinear);
    result.texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    // makeNoLongerReadable counts only together with applyNow.
    if (applyNow) result.texture->Apply(false, makeNoLongerReadable);
    return result;
}

}  // namespace tessavel
