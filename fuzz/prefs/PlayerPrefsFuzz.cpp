// Feeds arbitrary bytes to the preferences reader as the main file, the backup, or both (the
// first byte chooses; with both, the rest is split in half). Whatever it reads must survive a
// save and a restart unchanged: the second save writes the same file as the first.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/FuzzSupport.h"

namespace {

using engine::PlayerPrefs;
namespace fs = std::filesystem;

constexpr const char* kMarker = "fuzz.marker";

// Loads whatever is on disk, then changes one key of its own so the save really writes.
std::string LoadAndSave(int marker) {
    PlayerPrefs::ResetForTests();
    PlayerPrefs::DeleteKey(kMarker);
    PlayerPrefs::SetInt(kMarker, marker);
    if (!PlayerPrefs::Save()) std::abort();
    return fuzz_support::ReadFileOrDie(PlayerPrefs::FilePath());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    engine::Application::Instance().SetPersistentDataPath(fuzz_support::ScratchFolder("prefs").string());
    fuzz_support::WriteSeedsIfAsked({
        {"main", std::string("\x00", 1) +
                     R"({"version":1,"int":{"level":12,"coins":-3},"float":{"volume":0.75},)"
                     R"("string":{"name":"Ada","lang":"zh-Hans"}})"},
        {"backup", "\x01" + std::string(R"({"version":1,"int":{"a":2147483647},"float":{"b":1e-7}})")},
        {"both", "\x02" + std::string(R"({"version":1,"int":{"x":1}}{"version":1,"string":{"y":"z"}})")},
        {"wrong-version", std::string("\x00", 1) + R"({"version":2,"int":{"x":1}})"},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string main = PlayerPrefs::FilePath();
    const std::string backup = engine::File::BackupPath(main);
    fs::remove(main);
    fs::remove(backup);
    const uint8_t* body = data + 1;
    size_t length = size - 1;
    switch (data[0] % 3) {
        case 0: fuzz_support::WriteFileOrDie(main, body, length); break;
        case 1: fuzz_support::WriteFileOrDie(backup, body, length); break;
        default:
            fuzz_support::WriteFileOrDie(main, body, length / 2);
            fuzz_support::WriteFileOrDie(backup, body + length / 2, length - length / 2);
            break;
    }
    std::string first = LoadAndSave(1);
    std::string second = LoadAndSave(1);
    if (first != second) std::abort();
    return 0;
}
