// Feeds arbitrary app packages to the copy of a built-in level's files out of the package
// (GameTools::CopyAssetFromStreamingAssets) over a level list of one row. The input:
//
//   byte 0    what the package holds for the thumbnail (bits 0-1), the picture (2-3) and the
//             configuration (4-5): the bytes as a file, nothing, a folder, or an empty file
//   byte 1    which of the three the device already has (bits 0-2)
//   bytes 2-5 the row's level id (little-endian)
//   then      the package folder's name, up to the first NUL ("/" read as "_")
//   then      the thumbnail's bytes up to the next NUL, the picture's up to the next, the
//             configuration the rest
//
// Whatever comes, the copy ends and calls back; a file the device had stays as it was; a missing
// one becomes the package's file exactly when the package holds it with bytes, and stays missing
// otherwise (no empty or partial file, no temporary left); nothing is written anywhere but the
// three destinations, and the package is left as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "framework/ManagerFrameDriver.h"
#include "persistence/FileConfig.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/TaskManager.h"
#include "progression/ActivityManager.h"
#include "support/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace tessavel;

enum Kind : uint8_t { kBytes, kNothing, kFolder, kEmpty };

struct CopyHost : engine::Behaviour {};

const fs::path& Folder() {
    static const fs::path folder = fuzz_support::ScratchFolder("package_copy");
    return folder;
}

engine::testing::FrameStepper& Frames() {
    static auto* frames = new engine::testing::FrameStepper();
    return *frames;
}

CopyHost& Host() {
    static CopyHost* host = engine::GameObject::Create("CopyHost")->AddComponent<CopyHost>();
    return *host;
}

// Every regular file below `folder` with its bytes, by path.
std::map<fs::path, std::string> FilesBelow(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) files[entry.path()] = fuzz_support::ReadFileOrDie(entry.path());
    return files;
}

void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    fuzz_support::WriteFileOrDie(path, bytes.data(), bytes.size());
}

bool Step(const std::function<bool()>& done) {
    return Frames().StepUntil(done, {.frames = 600, .seconds = 20});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    using namespace std::string_literals;
    auto seed = [](uint8_t kinds, uint8_t had, int32_t id, const std::string& name, const std::string& thumbnail,
                   const std::string& picture, const std::string& config) {
        std::string s{static_cast<char>(kinds), static_cast<char>(had)};
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(id) >> (8 * i)) & 0xFF));
        return s + name + '\0' + thumbnail + '\0' + picture + '\0' + config;
    };
    // The files of the path tests' package: level 7003's thumbnail, picture and configuration.
    fuzz_support::WriteSeedsIfAsked({
        {"whole.bin", seed(0, 0, 7003, "package", "thumbnail 7003", "picture 7003", R"({"ID":7003})")},
        {"picture_missing_config_empty.bin",
         seed(kNothing << 2 | kEmpty << 4, 0, 7003, "package", "thumbnail 7003", "", "")},
        {"had_some.bin", seed(kFolder, 2 | 4, 7004, "package", "", "picture 7004", R"({"ID":7004})")},
        {"negative_id.bin", seed(0, 1, -7, "package", "t", "p", "c")},
        {"odd_package_name.bin",
         seed(0, 0, 7005, "Tessavel 1.0 #2 100%25 ?x", "thumbnail 7005", "picture 7005", R"({"ID":7005})")},
        {"dots_package_name.bin", seed(0, 0, 12, "..", "thumbnail", "picture", "{}")},
    });
    fs::create_directories(Folder() / "data");
    engine::Application::Instance().SetPersistentDataPath((Folder() / "data").string());
    FileConfig::ResetForTests();
    TaskManager::Instance().ResetForTests();
    TaskManager::Instance().Init();
    engine::AssetStore::Instance().ResetForTests();
    fs::create_directories(Folder() / "content");
    engine::AssetStore::Instance().AddRoot((Folder() / "content").string());
    auto& driver = ManagerFrameDriver::Instance();
    driver.ClearSteps();
    ManagerFrameDriver::AddFrameworkSteps();
    PersistenceFrameSteps::Add();
    driver.Install();
    Frames();
    Host();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    const uint8_t kinds = data[0], had = data[1];
    int32_t id;
    std::memcpy(&id, data + 2, 4);
    std::string rest(reinterpret_cast<const char*>(data) + 6, size - 6);
    auto take = [&rest](bool last) {
        const size_t nul = last ? std::string::npos : rest.find('\0');
        std::string part = rest.substr(0, nul);
        rest = nul == std::string::npos ? std::string() : rest.substr(nul + 1);
        return part;
    };
    std::string name = take(false);
    for (char& c : name)
        if (c == '/') c = '_';
    const std::string contents[3] = {take(false), take(false), take(true)};

    const fs::path data_ = Folder() / "data", content = Folder() / "content";
    // The package lies beside the data folder; "", "." and ".." name no folder of their own.
    const fs::path package = Folder() / "packages" / ("pkg" + name);
    for (const auto& entry : fs::directory_iterator(Folder()))
        if (entry.path() != content) fs::remove_all(entry.path());
    fs::create_directories(data_);
    fs::create_directories(package);
    // A content change the store must see: its index is read by Refresh.
    Put(content / "Config/Levels/LevelList_6.txt",
        "[{\"ID\":" + std::to_string(id) + ",\"LevelType\":6,\"CoinAward\":20,\"PieceAward\":1,\"LevelDifficulty\":0}]");
    engine::AssetStore::Instance().Refresh();
    engine::Application::Instance().SetStreamingAssetsPath(package.string());
    FileConfig::ResetForTests();

    const std::string file = std::to_string(id) + ".jpg";
    const std::string relative[3] = {"DownLoad/LittleImage/" + file, "DownLoad/NormalImage/" + file,
                                     "DownLoad/Activities/Level_" + std::to_string(id) + ".txt"};
    const std::string destination[3] = {FileConfig::GetLevelImagePersistentPath(id, true),
                                        FileConfig::GetLevelImagePersistentPath(id, false),
                                        FileConfig::GetActivityLevelConfigPersistentPath(id)};
    for (int i = 0; i < 3; ++i) {
        const auto kind = static_cast<Kind>((kinds >> (2 * i)) & 3);
        const fs::path source = package / relative[i];
        if (kind == kBytes) Put(source, contents[i]);
        if (kind == kEmpty) Put(source, "");
        if (kind == kFolder) fs::create_directories(source);
        if (had & (1 << i)) Put(destination[i], "had before");
    }
    const auto packageBefore = FilesBelow(package);

    ActivityManager& manager = ActivityManager::Instance();
    manager.ResetForTests();
    bool loaded = false, over = false;
    manager.LoadData(&Host(), [&] { loaded = true; });
    if (!Step([&] { return loaded; }) || !manager.GetLevelInfo(0) || manager.GetLevelInfo(0)->ID != id)
        std::abort();
    Host().StartCoroutine(GameTools::CopyAssetFromStreamingAssets(0, [&] { over = true; }));
    if (!Step([&] { return over; })) std::abort();  // the copy never called back

    std::map<fs::path, std::string> want = packageBefore;
    want[content / "Config/Levels/LevelList_6.txt"] = fuzz_support::ReadFileOrDie(content / "Config/Levels/LevelList_6.txt");
    for (int i = 0; i < 3; ++i) {
        const auto kind = static_cast<Kind>((kinds >> (2 * i)) & 3);
        if (had & (1 << i))
            want[destination[i]] = "had before";
        else if (kind == kBytes && !contents[i].empty())
            want[destination[i]] = contents[i];
    }
    const auto found = FilesBelow(Folder());
    if (found != want) {
        if (std::getenv("TESSAVEL_FUZZ_LOG")) {
            for (const auto& [path, bytes] : found)
                if (!want.count(path) || want[path] != bytes) std::fprintf(stderr, "found %s\n", path.c_str());
            for (const auto& [path, bytes] : want)
                if (!found.count(path) || found.at(path) != bytes) std::fprintf(stderr, "wanted %s\n", path.c_str());
        }
        std::abort();
    }
    manager.ResetForTests();
    return 0;
}
