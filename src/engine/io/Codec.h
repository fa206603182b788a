#pragma once
// Byte codecs: gzip (RFC 1952), MD5 digests and Base64 (RFC 4648, standard alphabet, padded).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Gzip {
    // One gzip member holding `data`.
    static std::vector<uint8_t> Compress(std::span<const uint8_t> data, int level = 6);
    // Inflates every member of a gzip stream. Damaged or truncated input, or output beyond
    // `maxOutput` bytes, gives nullopt and the reason in `error`.
    static std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> data,
                                                          std::string* error = nullptr,
                                                          size_t maxOutput = 256u << 20);
};

struct Md5 {
    using Digest = std::array<uint8_t, 16>;
    static Digest Compute(std::span<const uint8_t> data);
    // 32 hexadecimal digits, upper case unless asked otherwise.
    static std::string Hex(std::span<const uint8_t> data, bool upperCase = true);
    static std::string Hex(std::string_view text, bool upperCase = true);
    static std::string ToHex(const Digest& digest, bool upperCase = true);
    // Digest of a file's content, streamed; nullopt when it cannot be read.
    static std::optional<std::string> FileHex(const std::string& path, bool upperCase = true);
};

struct Base64 {
    static std::string Encode(std::span<const uint8_t> data);
    static std::string Encode(std::string_view text);
    // Rejects characters outside the alphabet, bad padding and lengths that are not a multiple
    // of four; ASCII white space is skipped.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
    static std::optional<std::string> DecodeToString(std::string_view text);
};

}  // namespace engine
