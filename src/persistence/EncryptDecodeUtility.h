#pragma once
// Digests and byte codecs of the game. Nothing is encrypted: the name is historical.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/StringBuilder.h"

namespace tessavel {

class EncryptDecodeUtility {
public:
    // 32 upper-case hex digits in a builder borrowed from StringBuilderCache; the caller gives it
    // back with RecycleStringBuilder after reading it.
    static std::unique_ptr<StringBuilder> Md5Encode(std::span<const uint8_t> bytes);

    static std::string Base64Encode(std::string_view text);
    static std::string Base64EncodeBytes(std::span<const uint8_t> bytes);
    // Text that is not Base64 logs an error and gives nullopt.
    static std::optional<std::string> Base64Decode(std::string_view decryptText);
    static std::optional<std::vector<uint8_t>> Base64DecodeToBytes(std::string_view decryptText);

    // One gzip member.
    static std::vector<uint8_t> CompressBytes(std::span<const uint8_t> bytes);
    // Damaged, truncated or oversized input logs an error and gives nullopt; the size in the
    // trailer is checked by the inflater rather than trusted for the allocation.
    static std::optional<std::vector<uint8_t>> DecompressBytes(std::span<const uint8_t> bytes);
};

}  // namespace tessavel
