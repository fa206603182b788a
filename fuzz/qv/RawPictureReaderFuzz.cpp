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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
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
