#pragma once
// Helpers shared by the engine's fuzz targets.
//
// Seeds are made in code from the readers' own writers, so the tree holds no binary seed files:
// run a target once with TESSAVEL_FUZZ_SEEDS=<folder> and it writes its seeds there and exits.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

namespace fuzz_support {

using Seed = std::pair<std::string, std::string>;  // file name, bytes

inline void WriteSeedsIfAsked(const std::vector<Seed>& seeds) {
    const char* folder = std::getenv("TESSAVEL_FUZZ_SEEDS");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds) {
        std::string path = (std::filesystem::path(folder) / name).string();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
        std::fclose(f);
    }
    std::printf("wrote %zu seeds to %s\n", seeds.size(), folder);
    std::exit(0);
}

// Readers log every refusal; at thousands of inputs a second that is all the fuzzer would do (and
// gigabytes of log). Every target calls this first in LLVMFuzzerInitialize. TESSAVEL_FUZZ_LOG=1
// keeps the log, for replaying one input.
inline void SilenceLog() {
    const char* keep = std::getenv("TESSAVEL_FUZZ_LOG");
    if (keep && *keep && std::string_view(keep) != "0") return;
    engine::Debug::SetSink([](engine::LogType, std::string_view) {});
}

// A folder of this process's own under the temporary folder.
inline const std::filesystem::path& ScratchFolder(const char* target) {
    static const std::filesystem::path folder = [target] {
        auto f = std::filesystem::temp_directory_path() /
                 (std::string("tessavel-") + target + "-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

// Empties a scratch folder, so each input starts from the same files.
inline void ClearFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

inline void WriteFileOrDie(const std::filesystem::path& path, const void* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || (size > 0 && std::fwrite(data, 1, size, f) != size)) std::abort();
    std::fclose(f);
}

inline std::string ReadFileOrDie(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) std::abort();
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    std::fclose(f);
    return out;
}

}  // namespace fuzz_support
