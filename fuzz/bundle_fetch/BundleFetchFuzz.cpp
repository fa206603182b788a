// Feeds arbitrary answers to the bundle fetcher (AssetBundles::Download of one bundle, through the
// file:// fetcher or the HTTP fetcher on a loopback server that sends the answer raw). The input:
//
//   byte 0  flags: 1 over HTTP, 2 the catalogue names the body's true size and digest (else one
//           byte more than the body and a digest of other bytes), 4 an earlier version of the
//           bundle is cached, 8 a second bundle is cached and mounted, 16 a stale ".part" file
//           is left from an interrupted fetch
//   byte 1  the answer: over file:// (low 2 bits) the body as a file, no file, a folder, or the
//           file read 7 bytes a poll; over HTTP (low 3 bits) the status 200, 206, 404, 500, 204,
//           304, 200 after an interim 100, or nothing made (the header text is the whole head
//           and the body follows it as it stands), and (bits 3-4) the length sent exactly, not at all (read to the close), one
//           byte short, or as one chunk
//   then    header lines sent after the made ones, up to the first NUL (HTTP only)
//   rest    the body
//
// Whatever comes, the fetch ends (no hang) and leaves in the cache folder only whole, verified
// bundles: a success only with the catalogue's size and digest, the cached file the body itself,
// mounted and read by the store as the archive reader reads it, and written back by the archive
// writer it opens again with the same files; a failure carries a reason and leaves no file of
// the bundle (nor its ".part") and nothing of it in the store. The other bundle stays mounted
// and untouched.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundles.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/HttpContentFetcher.h"
#include "engine/assets/Sha256.h"
#include "engine/net/HttpClient.h"
#include "support/FuzzSupport.h"
#include "support/RawHttpServer.h"

namespace {

namespace fs = std::filesystem;
using engine::BundleArchive;
using Files = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kName = "scene_3";
constexpr const char* kOtherName = "base";

enum Flag : uint8_t { kHttp = 1, kHonest = 2, kOldCached = 4, kOtherMounted = 8, kStalePart = 16 };
enum FileAnswer : uint8_t { kFile, kNoFile, kFolder, kSlowFile };
enum Length : uint8_t { kExact, kToClose, kShort, kChunked };
constexpr int kStatuses[] = {200, 206, 404, 500, 204, 304, 100, -1};  // 100: interim, then 200

const fs::path& Folder() {
    static const fs::path folder = fuzz_support::ScratchFolder("bundle_fetch");
    return folder;
}

engine::HttpClient& Client() {
    static engine::HttpClient* client = new engine::HttpClient(1);
    return *client;
}

std::string ArchiveBytes(const Files& files) {
    const fs::path path = Folder() / "made.bundle";
    std::string error;
    if (!BundleArchive::Write(path.string(), files, error)) std::abort();
    std::string bytes = fuzz_support::ReadFileOrDie(path);
    fs::remove(path);
    return bytes;
}

void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    fuzz_support::WriteFileOrDie(path, bytes.data(), bytes.size());
}

// The files of an archive as its reader reads them; false when it does not open.
bool ReadArchive(const std::string& path, Files& files) {
    BundleArchive archive;
    std::string error;
    if (!archive.Open(path, error)) return false;
    files.clear();
    for (const auto& e : archive.entries()) {
        std::string bytes;
        if (!archive.Read(e, bytes, error)) std::abort();
        files.emplace_back(e.path, std::move(bytes));
    }
    return true;
}

// A catalogue entry; its files are not listed (they may be any bytes, which JSON text cannot
// hold), so the download asks for the bundle by its name.
nlohmann::json Entry(const std::string& name, const std::string& bytes, bool honest) {
    return {{"name", name},
            {"file", name + ".bundle"},
            {"size", honest ? bytes.size() : bytes.size() + 1},
            {"sha256", engine::Sha256Hex(honest ? bytes : bytes + "?")}};
}

std::string Stem(const std::string& key) {
    return engine::SplitExtension(key).stem;
}

std::string Answer(int status, Length length, const std::string& headers, const std::string& body) {
    if (status == -1) return headers + "\r\n" + body;
    std::string head;
    if (status == 100) head = "HTTP/1.1 100 Continue\r\n\r\n";
    head += "HTTP/1.1 " + std::to_string(status == 100 ? 200 : status) + " Answer\r\n";
    std::string sent = body;
    switch (length) {
        case kExact: head += "Content-Length: " + std::to_string(body.size()) + "\r\n"; break;
        case kToClose: head += "Connection: close\r\n"; break;
        case kShort:
            head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
            if (!sent.empty()) sent.pop_back();
            break;
        case kChunked: {
            head += "Transfer-Encoding: chunked\r\n";
            char size[32];
            std::snprintf(size, sizeof size, "%zx", body.size());
            sent = body.empty() ? "0\r\n\r\n" : std::string(size) + "\r\n" + body + "\r\n0\r\n\r\n";
            break;
        }
    }
    return head + headers + "\r\n" + sent;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    using namespace std::string_literals;
    // The bundle of the store's tests: a help scene's prefab and its chapter cover.
    const std::string scene = ArchiveBytes({{"Res/Prefabs/UI/HelpScene/Scenes/HelpScene_3.prefab.json",
                                             R"({"name": "HelpScene_3", "children": [{"name": "Bed"}]})"},
                                            {"Res/Textures/NotAtlas/StoryScrollMap/SceneNew_3.txt",
                                             "cover of chapter 3"}});
    const std::string one = ArchiveBytes({{"Res/Base/notes.txt", "notes"}});
    auto seed = [](uint8_t flags, uint8_t answer, const std::string& headers, const std::string& body) {
        return std::string{static_cast<char>(flags), static_cast<char>(answer)} + headers + '\0' + body;
    };
    fuzz_support::WriteSeedsIfAsked({
        {"file_whole.bin", seed(kHonest | kOtherMounted, kFile, "", scene)},
        {"file_slow_old.bin", seed(kHonest | kOldCached | kStalePart, kSlowFile, "", scene)},
        {"file_wrong_digest.bin", seed(kOtherMounted, kFile, "", scene)},
        {"file_missing.bin", seed(kHonest | kOldCached, kNoFile, "", scene)},
        {"file_folder.bin", seed(kHonest, kFolder, "", one)},
        {"file_not_archive.bin", seed(kHonest, kFile, "", "TVBUNDLE\x01\0\0\0\x01\0\0\0"s)},
        {"http_whole.bin", seed(kHttp | kHonest | kOtherMounted, 0 | kExact << 3, "Content-Type: a\r\n", scene)},
        {"http_range.bin", seed(kHttp | kHonest, 1 | kExact << 3, "Content-Range: bytes 0-9/99\r\n", scene)},
        {"http_not_found.bin", seed(kHttp | kHonest | kOldCached, 2 | kExact << 3, "", "no such bundle")},
        {"http_error.bin", seed(kHttp | kHonest | kStalePart, 3 | kToClose << 3, "", scene)},
        {"http_no_content.bin", seed(kHttp | kHonest, 4 | kExact << 3, "", "")},
        {"http_interim.bin", seed(kHttp | kHonest | kOtherMounted, 6 | kChunked << 3, "", one)},
        {"http_short.bin", seed(kHttp | kHonest, 0 | kShort << 3, "", scene)},
        {"http_to_close.bin", seed(kHttp | kHonest, 0 | kToClose << 3, "", one)},
        {"http_wrong_digest.bin", seed(kHttp, 0 | kExact << 3, "", scene)},
        {"http_raw.bin", seed(kHttp | kHonest, 7,
                              "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(one.size()) + "\r\n", one)},
        {"http_raw_long.bin", seed(kHttp | kHonest, 7, "HTTP/1.0 200 OK\r\nContent-Length: 999999\r\n", one)},
    });
    fuzz_support::SharedRawServer();
    Client();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const uint8_t flags = data[0], answerKind = data[1];
    const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const size_t nul = rest.find('\0');
    const std::string headers = nul == std::string::npos ? std::string() : rest.substr(0, nul);
    const std::string body = nul == std::string::npos ? rest : rest.substr(nul + 1);
    const bool http = flags & kHttp, honest = flags & kHonest;

    fuzz_support::ClearFolder(Folder());
    const fs::path served = Folder() / "served", cache = Folder() / "cache";
    const fs::path cached = cache / (std::string(kName) + ".bundle");
    const fs::path part = cached.string() + ".part";
    fs::create_directories(served);
    fs::create_directories(cache);

    Files bodyFiles;
    const std::string bodyPath = (Folder() / "body.bin").string();
    Put(bodyPath, body);
    const bool bodyOpens = ReadArchive(bodyPath, bodyFiles);

    nlohmann::json catalog = {{"version", 1}, {"bundles", nlohmann::json::array()}};
    catalog["bundles"].push_back(Entry(kName, body, honest));
    const Files otherFiles{{"Res/Base/base.txt", "base"}};
    const std::string otherBytes = ArchiveBytes(otherFiles);
    const std::string oldBytes = ArchiveBytes({{"Res/Old/old.txt", "earlier version"}});
    if (flags & kOtherMounted) {
        Put(cache / (std::string(kOtherName) + ".bundle"), otherBytes);
        catalog["bundles"].push_back(Entry(kOtherName, otherBytes, true));
    }
    if (flags & kOldCached) Put(cached, oldBytes);
    if (flags & kStalePart) Put(part, "half of an earlier fetch");
    // A cached earlier version that is the body itself is the bundle already there.
    const bool alreadyCached = (flags & kOldCached) && honest && oldBytes == body;

    engine::AssetStore store;
    auto& bundles = store.bundles();
    bundles.SetCacheFolder(cache.string());
    const FileAnswer fileAnswer = static_cast<FileAnswer>(answerKind & 3);
    const int status = kStatuses[answerKind & 7];
    const Length length = static_cast<Length>((answerKind >> 3) & 3);
    if (http) {
        fuzz_support::SharedRawServer().SetAnswer(Answer(status, length, headers, body));
        engine::HttpOptions options;
        options.timeout = std::chrono::milliseconds(5000);
        bundles.AddFetcher(std::make_shared<engine::HttpContentFetcher>(&Client(), options));
        bundles.SetContentUrl("http://127.0.0.1:" + std::to_string(fuzz_support::SharedRawServer().port()));
    } else {
        const fs::path file = served / (std::string(kName) + ".bundle");
        if (fileAnswer == kFile || fileAnswer == kSlowFile) Put(file, body);
        if (fileAnswer == kFolder) fs::create_directories(file);
        if (fileAnswer == kSlowFile) bundles.AddFetcher(std::make_shared<engine::FileContentFetcher>(7));
        bundles.SetContentUrl("file://" + served.string());
    }
    std::string error;
    if (!bundles.SetCatalog(catalog.dump(), error)) std::abort();
    if ((flags & kOtherMounted) && !store.IsMounted(kOtherName)) std::abort();

    auto download = bundles.Download(kName);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!download.IsDone()) {
        if (std::chrono::steady_clock::now() > deadline) std::abort();  // a fetch that never ends
        bundles.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const bool ok = download.Succeeded();

    // Outcomes the answer decides: a plain whole answer is taken exactly when the catalogue
    // matches it and it is an archive; a wrong digest, a missing file or a failure status never.
    const bool plainAnswer = http ? (status == 200 || status == 206) && length == kExact && headers.empty()
                                  : fileAnswer == kFile || fileAnswer == kSlowFile;
    const bool refusedAnswer = http ? status == 404 || status == 500 : fileAnswer == kNoFile || fileAnswer == kFolder;
    if (!alreadyCached) {
        if (ok && (!honest || !bodyOpens || refusedAnswer)) std::abort();
        if (plainAnswer && ok != (honest && bodyOpens)) std::abort();
    }

    // The cache folder holds whole bundles and nothing else.
    std::set<std::string> want;
    if (ok) want.insert(cached.filename().string());
    if (flags & kOtherMounted) want.insert(std::string(kOtherName) + ".bundle");
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(cache)) found.insert(entry.path().filename().string());
    if (found != want) std::abort();

    std::set<std::string> otherStems;
    for (const auto& f : otherFiles) otherStems.insert(Stem(f.first));
    if (ok) {
        const std::string bytes = fuzz_support::ReadFileOrDie(cached);
        if (bytes != body || bytes.size() != catalog["bundles"][0]["size"].get<uint64_t>() ||
            engine::Sha256Hex(bytes) != catalog["bundles"][0]["sha256"].get<std::string>() ||
            !store.IsMounted(kName))
            std::abort();
        // The store serves each file as the archive reader reads it.
        Files files;
        if (!ReadArchive(cached.string(), files) || files != bodyFiles) std::abort();
        for (const auto& [path, content] : files) {
            if (otherStems.count(Stem(path))) continue;  // the other bundle may answer for it
            const auto where = store.Locate(path);
            if (!where || where->source != engine::AssetLocation::Source::Bundle || where->bundle != kName)
                std::abort();
            if (where->path != path) continue;  // another file of the same stem answers first
            if (engine::SplitExtension(path).extension == ".txt") {
                auto text = store.Load<engine::TextAsset>(path);
                if (!text || text->text() != content) std::abort();
            }
        }
        // Written back by the archive writer, the files open again as they were.
        const fs::path again = Folder() / "again.bundle";
        Files reread;
        if (!BundleArchive::Write(again.string(), files, error) || !ReadArchive(again.string(), reread) ||
            reread != files)
            std::abort();
    } else {
        if (download.Error().empty() || store.IsMounted(kName)) std::abort();
        for (const auto& [path, content] : bodyFiles) {
            if (otherStems.count(Stem(path))) continue;
            const auto where = store.Locate(path);
            if (where && where->bundle == kName) std::abort();
        }
    }
    if (flags & kOtherMounted) {
        if (!store.IsMounted(kOtherName) ||
            fuzz_support::ReadFileOrDie(cache / (std::string(kOtherName) + ".bundle")) != otherBytes)
            std::abort();
    }
    return 0;
}
