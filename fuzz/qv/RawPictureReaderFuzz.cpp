// Feeds arbitrary bytes to the raw picture reader as a file. A file it loads must give a texture of
// the header's size and format with the file's pixel bytes; anything else must be refused.
//
// A valid seed is a 12-byte header (width, height, format code; little-endian) followed by
// width * height * bytes-per-pixel bytes, e.g. 01000000 01000000 04000000 then 4 bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/assets/Texture2D.h"
#include "persistence/RawPictureFile.h"
#include "support/FuzzSupport.h"

namespace {

using tessavel::RawPictureFile;

const std::string& FuzzPath() {
    static const std::string path = [] {
        auto folder =
            std::filesystem::temp_directory_path() / ("tessavel-qv-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return (folder / "picture.qv").string();
    }();
    return path;
}

std::string RawFile(int32_t width, int32_t height, int32_t format, std::size_t pixelBytes) {
    std::string out;
    for (int32_t field : {width, height, format}) {
        auto bytes = RawPictureFile::ToBytes(field);
        out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    for (std::size_t i = 0; i < pixelBytes; ++i) out.push_back(static_cast<char>(i * 37));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    fuzz_support::WriteSeedsIfAsked({
        {"rgba_1x1.qv", RawFile(1, 1, 4, 4)},
        {"rgb_2x3.qv", RawFile(2, 3, 3, 18)},
        {"rgba_4x2.qv", RawFile(4, 2, 4, 32)},
        {"short_pixels.qv", RawFile(4, 4, 4, 10)},
        {"header_only.qv", RawFile(1, 1, 4, 0)},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = FuzzPath();
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) std::abort();
        if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
        std::fclose(f);
    }
    const bool applyNow = (size & 1) != 0;
    auto result = RawPictureFile::Load(path, applyNow, false);
    if (result.texture) {
        if (result.rejected || size <= RawPictureFile::HeaderSize) std::abort();
        if (result.texture->width() != RawPictureFile::FromBytes(data) ||
            result.texture->height() != RawPictureFile::FromBytes(data + 4) ||
            static_cast<int32_t>(result.texture->format()) != RawPictureFile::FromBytes(data + 8))
            std::abort();
        // Every format keeps exactly the bytes it was loaded from.
        auto raw = result.texture->GetRawTextureData();
        if (raw.size() != size - RawPictureFile::HeaderSize ||
            std::memcmp(raw.data(), data + RawPictureFile::HeaderSize, raw.size()) != 0)
            std::abort();
    } else if (!result.rejected) {
        std::abort();  // the file was written just now, so it can be opened
    }
    std::filesystem::remove(path);
    return 0;
}
