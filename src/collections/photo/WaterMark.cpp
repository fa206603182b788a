/*
 * Stamps the mark into a decoded picture in memory and writes the result beside the original,
 * which is only read. Each step that fails returns at once with error set and path still empty, so
 * ok() is false.
 */
#include "collections/photo/WaterMark.h"

#include <filesystem>

#include "collections/photo/CropRules.h"
#include "engine/assets/ImageCodec.h"
#include "persistence/FileUtility.h"

namespace tessavel::photo {

WaterMarkCopy WriteWaterMarkCopy(const std::string& picturePath, const engine::PixelImage& mark) {
    WaterMarkCopy copy;
    const auto bytes = FileUtility::ReadBytesFromFile(picturePath);
    if (!bytes || bytes->empty()) {
        copy.error = "cannot read " + picturePath;
        return copy;
    }
    engine::DecodeResult decoded = engine::ImageCodec::Decode(*bytes);
    if (!decoded.ok()) {
        copy.error = "not a picture: " + picturePath + ": " + decoded.error;
        return copy;
    }
    if (!AddWaterMark(decoded.image, mark)) {
        copy.error = "the watermark could not be stamped";
        return copy;
    }
    engine::EncodeResult encoded = engine::ImageCodec::EncodeJpeg(decoded.image, kWaterMarkJpegQuality);
    if (!encoded.ok()) {
        copy.error = "cannot encode the watermarked picture: " + encoded.error;
        return copy;
    }
    const std::string path = WaterMarkPath(picturePath);
    std::error_code ec;
    // The size check catches a short write. The order matters: file_size sets ec, so ec is tested
    // after it, and a failed check deletes the partial copy.
    if (!FileUtility::WriteBytesToFile(encoded.bytes, path) || std::filesystem::file_size(path, ec) != encoded.bytes.size() ||
        ec) {
        std::filesystem::remove(path, ec);
        copy.error = "cannot write " + path;
        return copy;
    }
    copy.path = path;
    return copy;
}

}  // namespace tessavel::photo
