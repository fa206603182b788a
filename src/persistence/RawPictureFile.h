#pragma once
// The raw picture file (".qv"): a decoded picture kept so that it can be loaded again without
// decoding. A 12-byte header of three signed 32-bit little-endian numbers (width, height and the
// texture-format code), then the texture's raw pixel bytes for that format and size, no mipmaps.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"

namespace tessavel {

struct RawPictureFile {
    static constexpr size_t HeaderSize = 12;
    static constexpr int32_t MinSide = 1;
    static constexpr int32_t MaxSide = 32768;
    static constexpr uint64_t MaxBodyBytes = 2'147'483'647;

    static std::array<uint8_t, 4> ToBytes(int32_t value) {
        const auto u = static_cast<uint32_t>(value);
        return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                static_cast<uint8_t>(u >> 24)};
    }
    static int32_t FromBytes(const uint8_t* p) {
        return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                    static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    }
    static bool ValidSide(int32_t side) { return side >= MinSide && side <= MaxSide; }

    // Whether a picture of that size and format with `byteCount` pixel bytes makes a file the
    // reader accepts; the reason in `error` when not.
    static bool Check(int32_t width, int32_t height, int32_t format, uint64_t byteCount, std::string* error);

    struct LoadResult {
        std::unique_ptr<engine::Texture2D> texture;
        // Why the file was refused; the caller logs it (empty for a failed read) and deletes the
        // file. Empty with no texture when the file could not be opened at all.
        std::string error;
        bool rejected = false;
    };
    // Reads and checks a raw picture file: the length, then the header, then the exact body size
    // (before the pixels are read, so a lying header costs nothing). Main thread.
    static LoadResult Load(const std::string& filePath, bool applyNow, bool makeNoLongerReadable);
};

}  // namespace tessavel
