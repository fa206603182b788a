// Feeds arbitrary answers to the resumable downloader (DownloadWithProgressMgr). The input chooses
// one of two runs:
//
//   - the answer handling alone (DownloadBreakResumeHandler): a partial file left by an earlier
//     attempt, progress reports, and an answer that is a range (206, with its Content-Range), a
//     whole file (200, or 0 for file:// links) or a failure with its status. A range that starts
//     where the partial bytes end (or names no start) is appended to them, one from 0 or a whole
//     file replaces them, a range from anywhere else fails and drops them; a failure keeps them
//     for the next attempt unless the server has refused the range itself (416), and progress
//     stays within 0..1 while the bytes received stay within the announced length;
//   - a whole DownLoad over a file:// link, with whatever "cache/cache.bin" holds: the partial
//     bytes are resumed only when it names the requested version, which it names afterwards, and
//     the saved file is the served one.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "framework/assets/DownloadWithProgressMgr.h"
#include "support/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using tessavel::DownloadBreakResumeHandler;
using tessavel::DownloadWithProgressMgr;

const fs::path& Folder() {
    static const fs::path folder = fuzz_support::ScratchFolder("download");
    return folder;
}

std::string ReadOr(const fs::path& path, const std::string& missing) {
    return fs::exists(path) ? fuzz_support::ReadFileOrDie(path) : missing;
}

void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    fuzz_support::WriteFileOrDie(path, bytes.data(), bytes.size());
}

// Where a "bytes <first>-<last>/<length>" range starts, -1 when the text names no start; starts
// beyond 9223372036854775799 are not read (the reader stops before its number could overflow).
int64_t RangeStartOf(std::string_view range) {
    while (!range.empty() && range.front() == ' ') range.remove_prefix(1);
    if (!range.starts_with("bytes ")) return -1;
    range.remove_prefix(6);
    unsigned __int128 first = 0;
    size_t digits = 0;
    while (digits < range.size() && range[digits] >= '0' && range[digits] <= '9') {
        first = first * 10 + static_cast<unsigned>(range[digits] - '0');
        if (first > 9223372036854775799ull) return -1;
        ++digits;
    }
    if (digits == 0 || digits >= range.size() || range[digits] != '-') return -1;
    return static_cast<int64_t>(first);
}

struct Reports {
    std::vector<int64_t> totals, contents;
    std::vector<float> progress;
    std::vector<std::string> completed;
};

void CheckAnswer(FuzzedDataProvider& in) {
    const fs::path save = Folder() / "out/picture.bin";
    const fs::path temp = save.string() + ".temp";
    const fs::path chunk = temp.string() + ".chunk";
    const bool hadTemp = in.ConsumeBool();
    const bool removeOld = in.ConsumeBool();
    static constexpr long kCodes[] = {206, 200, 0, 416, 404, 500};
    const long code = kCodes[in.ConsumeIntegralInRange<size_t>(0, std::size(kCodes) - 1)];
    struct Step {
        uint64_t received;
        int64_t total;
    };
    std::vector<Step> steps(in.ConsumeIntegralInRange<size_t>(0, 4));
    for (auto& s : steps) {
        s.received = in.ConsumeIntegralInRange<uint64_t>(0, 1u << 20);
        s.total = in.ConsumeIntegralInRange<int64_t>(-1, 1 << 20);
    }
    const std::string partial = in.ConsumeRandomLengthString(256);
    // The Content-Range of a 206: none, from where the partial bytes end, from 0, or any text.
    const int rangeKind = in.ConsumeIntegralInRange<int>(0, 3);
    std::string range;
    if (rangeKind == 3) range = in.ConsumeRandomLengthString(48);
    const std::string body = in.ConsumeRemainingBytesAsString();

    if (hadTemp) Put(temp, partial);
    Reports r;
    DownloadBreakResumeHandler handler(
        save.string(), removeOld, [&](int64_t n) { r.totals.push_back(n); },
        [&](int64_t n) { r.contents.push_back(n); }, [&](float p) { r.progress.push_back(p); },
        [&](const std::string& p) { r.completed.push_back(p); });
    const std::string before = hadTemp && !removeOld ? partial : std::string();
    if (rangeKind == 1) range = "bytes " + std::to_string(before.size()) + "-" + std::to_string(before.size() + body.size()) + "/*";
    if (rangeKind == 2) range = "bytes 0-" + std::to_string(body.size()) + "/" + std::to_string(body.size() + 1);
    if (handler.DownloadFileLength != static_cast<int64_t>(before.size()) ||
        fs::exists(temp) != (hadTemp && !removeOld) || handler.FileName != "picture.bin")
        std::abort();

    int64_t announced = -1;
    for (const auto& s : steps) {
        const size_t reportsBefore = r.progress.size();
        handler.OnProgress(s.received, s.total);
        if (announced < 0 && s.total >= 0) announced = s.total;
        if (announced >= 0 &&
            (r.totals.size() != 1 || r.contents.size() != 1 ||
             r.totals[0] != static_cast<int64_t>(before.size()) + announced || r.contents[0] != announced))
            std::abort();
        if (r.progress.size() > reportsBefore && s.received <= static_cast<uint64_t>(announced) &&
            !(r.progress.back() >= 0.0f && r.progress.back() <= 1.0f))
            std::abort();
    }

    if (code == 0 || code == 200 || code == 206) {
        Put(chunk, body);
        handler.OnComplete(chunk.string(), code, range);
        const int64_t first = code == 206 ? RangeStartOf(range) : 0;
        const bool joins = code == 206 && (first < 0 || first == static_cast<int64_t>(before.size()));
        if (joins || first == 0) {
            const std::string want = joins ? before + body : body;
            if (!handler.Success || ReadOr(save, "<none>") != want || fs::exists(temp) || fs::exists(chunk) ||
                r.completed != std::vector<std::string>{save.string()})
                std::abort();
        } else {
            // A range that cannot be joined: nothing saved, the partial bytes gone, no completion.
            if (handler.Success || fs::exists(save) || fs::exists(temp) || fs::exists(chunk) ||
                !r.completed.empty() || handler.DownloadFileLength != 0)
                std::abort();
        }
    } else {
        handler.OnError(code);
        // A refused range must not be asked for again; any other failure keeps the bytes to resume.
        const bool kept = code != 416 && hadTemp && !removeOld;
        if (fs::exists(save) || !r.completed.empty() || fs::exists(temp) != kept ||
            (kept && ReadOr(temp, "") != partial))
            std::abort();
    }
}

engine::HttpClient& Client() {
    static engine::HttpClient client(2);
    return client;
}

DownloadWithProgressMgr& Manager() {
    static DownloadWithProgressMgr* mgr = [] {
        auto* m = engine::GameObject::Create("Progress")->AddComponent<DownloadWithProgressMgr>();
        m->SetHttpClient(&Client());
        return m;
    }();
    return *mgr;
}

void CheckDownload(FuzzedDataProvider& in) {
    const fs::path cacheFile = Folder() / "data" / DownloadWithProgressMgr::DownloadCacheFolderName /
                               DownloadWithProgressMgr::DownloadCacheFileName;
    const fs::path save = Folder() / "data/out/level.bin";
    const fs::path temp = save.string() + ".temp";
    const bool hadSave = in.ConsumeBool();
    const bool hadCache = in.ConsumeBool();
    const bool hadTemp = in.ConsumeBool();
    const std::string stored = in.ConsumeRandomLengthString(32);
    const std::string version = in.ConsumeRandomLengthString(32);
    const std::string partial = in.ConsumeRandomLengthString(256);
    const std::string served = in.ConsumeRemainingBytesAsString();

    if (hadSave) Put(save, "saved before");
    if (hadCache) Put(cacheFile, stored);
    if (hadTemp) Put(temp, partial);
    Put(Folder() / "served/level.bin", served);

    Reports r;
    tessavel::DownloadTaskData task;
    task.Link = "file://" + (Folder() / "served/level.bin").string();
    task.SaveFilePath = save.string();
    Manager().DownLoad(
        task, version, [&](int64_t n) { r.totals.push_back(n); }, [&](int64_t n) { r.contents.push_back(n); },
        [&](float p) { r.progress.push_back(p); }, [&](const std::string& p) { r.completed.push_back(p); });
    if (hadSave) {
        // A file already there is the answer; nothing else is touched.
        if (Manager().isDownloading() || r.completed != std::vector<std::string>{save.string()} ||
            ReadOr(save, "") != "saved before" || fs::exists(cacheFile) != hadCache ||
            (hadCache && ReadOr(cacheFile, "") != stored) || fs::exists(temp) != hadTemp)
            std::abort();
        return;
    }
    if (!Client().WaitAll(std::chrono::seconds(20)) || Manager().isDownloading()) std::abort();

    // The version file is read as text, a missing one as empty. A file:// answer is always the
    // whole file, so the resume decision shows only in the total announced: the partial bytes
    // count towards it when they were kept. An empty file announces no length.
    const bool resumed = hadTemp && (hadCache ? stored : std::string()) == version;
    const std::vector<int64_t> total{static_cast<int64_t>((resumed ? partial.size() : 0) + served.size())};
    if (ReadOr(cacheFile, "") != version || r.completed != std::vector<std::string>{save.string()} ||
        ReadOr(save, "<none>") != served || fs::exists(temp) ||
        (r.totals != total && !(served.empty() && r.totals.empty())))
        std::abort();
    for (const auto& entry : fs::directory_iterator(save.parent_path()))
        if (entry.path() != save) std::abort();  // no partial, chunk or part file left
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::SilenceLog();
    using namespace std::string_literals;
    // The provider takes the fixed-size choices from the end of the input and the texts from its
    // start, so any bytes make an input; these reach both runs and each answer kind.
    fuzz_support::WriteSeedsIfAsked({
        {"answer_range.bin", "partial bytes\0served body of the range"s + "\x01\x00\x00\x00"s},
        {"answer_whole.bin", "old\0new whole file"s + "\x01\x01\x01\x00"s},
        {"answer_range_from_end.bin", "part\0more"s + "\x01\x00\x00\x00\x01\x00"s},
        {"answer_range_elsewhere.bin", "partial\0bytes 3-9/10\0tail"s + "\x03\x00\x00\x00\x01\x00"s},
        {"answer_refused.bin", "kept\0"s + "\x03\x03\x00\x00\x01\x00"s},
        {"download_resume.bin", "v1\0v1\0part\0served"s + "\x01\x01\x00\x01"s},
        {"download_other.bin", "v1\0v2\0part\0served"s + "\x01\x01\x00\x01"s},
        {"download_saved.bin", "x\0y\0z\0w"s + "\x00\x01\x01\x01"s},
    });
    engine::Application::Instance().SetPersistentDataPath((Folder() / "data").string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::ClearFolder(Folder());
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool())
        CheckDownload(in);
    else
        CheckAnswer(in);
    return 0;
}
