/*
 * Wraps the engine's MD5, Base64 and gzip codecs in one place. The encoders hand back the codec's
 * result, the digest in a borrowed builder; the decoders log a failure and pass on the empty
 * optional, so callers must test the result before using it.
 */
#include "persistence/EncryptDecodeUtility.h"

#include "engine/io/Codec.h"
#include "framework/LogUtility.h"
#include "framework/StringBuilderCache.h"

namespace tessavel {

std::unique_ptr<StringBuilder> EncryptDecodeUtility::Md5Encode(std::span<const uint8_t> bytes) {
    auto sb = StringBuilderCache::GetFreeStringBuilder();
    sb->Append(engine::Md5::Hex(bytes, true));
    return sb;
}

std::string EncryptDecodeUtility::Base64Encode(std::string_view text) {
    return engine::Base64::Encode(text);
}

std::string EncryptDecodeUtility::Base64EncodeBytes(std::span<const uint8_t> bytes) {
    return engine::Base64::Encode(bytes);
}

std::optional<std::string> EncryptDecodeUtility::Base64Decode(std::string_view decryptText) {
    auto text = engine::Base64::DecodeToString(decryptText);
    // This tests the optional, not the string, so an empty decoded text does not count as a
    // failure.
    if (!text) LogUtility::LogError("Base64Decode: not Base64 text");
    return text;
}

std::optional<std::vector<uint8_t>> EncryptDecodeUtility::Base64DecodeToBytes(std::string_view decryptText) {
    auto bytes = engine::Base64::Decode(decryptText);
    if (!bytes) LogUtility::LogError("Base64DecodeToBytes: not Base64 text");
    return bytes;
}

std::vector<uint8_t> EncryptDecodeUtility::CompressBytes(std::span<const uint8_t> bytes) {
    return engine::Gzip::Compress(bytes);
}

std::optional<std::vector<uint8_t>> EncryptDecodeUtility::DecompressBytes(std::span<const uint8_t> bytes) {
    // Input this short is turned away before the codec runs, so an empty span ends here with its
    // own message.
    if (bytes.size() < 4) {
        LogUtility::LogError("DecompressBytes: fewer than 4 bytes");
        return std::nullopt;
    }
    std::string error;
    auto out = engine::Gzip::Decompress(bytes, &error);
    if (!out) LogUtility::LogError("DecompressBytes: " + error);
    return out;
}

}  // namespace tessavel
