/*
 * Keeps a catalogue of downloadable bundles, fetches the ones a key needs and mounts their
 * archives in the AssetStore. SetCatalog replaces catalog_, and key lookups, cache checks and
 * downloads work from it, so a catalogue has to be adopted before a key can match a bundle. A
 * download runs from Download through RunJob and FetchBundle to a content fetcher, whose callback
 * checks the file, moves it into the cache and mounts it. Such callbacks hold a weak reference to
 * alive_ and do nothing once it has expired. Poll drives the fetchers frame by frame; WaitFor does
 * so for a caller that blocks.
 */
#include "engine/assets/AssetBundles.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/HttpContentFetcher.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The shift gives 16,777,216 bytes (16 MiB). SetCatalog refuses longer text before parsing it.
constexpr size_t kMaxCatalogBytes = 16u << 20;
// Widened to 64 bits before the shift, because 4 << 30 is 4,294,967,296 and does not fit in 32
// bits. A bundle of exactly this size is still accepted.
constexpr uint64_t kMaxBundleSize = uint64_t(4) << 30;
constexpr auto kBlockingWaitLimit = std::chrono::seconds(120);

// The name becomes a file name in CachePath, so path separators and a leading dot are refused:
// "ui_icons-2" passes, "../x" and ".hidden" do not.
bool SafeBundleName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// Digests are compared as plain strings later, so the catalogue's spelling is lowered here. When a
// character is refused, `out` is left with the digits read before it.
bool HexDigest(const std::string& s, std::string& out) {
    if (s.size() != 64) return false;
    out.clear();
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return true;
}

// The raw tick count of the file clock, good for telling whether a file changed but not as a
// calendar time. Gives 0 when the time cannot be read.
int64_t ModifiedTime(const std::string& path) {
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    return ec ? 0 : static_cast<int64_t>(t.time_since_epoch().count());
}

// Comparing stems lets a key spelled with another known extension match: "UI/Shop.prefab" and
// "UI/Shop.prefab.json" both have the stem "UI/Shop".
bool SameAsset(const std::string& rel, const std::string& file) {
    return rel == file || SplitExtension(rel).stem == SplitExtension(file).stem;
}

}  // namespace

// One Download request: its bundles, fetched one after another.
struct AssetBundles::Job {
    std::shared_ptr<AsyncOperation<bool>> op;
    // Copies, not pointers into catalog_, so that a catalogue adopted in the middle of the job
    // does not disturb it.
    std::vector<BundleInfo> bundles;
    size_t next = 0;
    // Catalogue sizes of the bundles already finished; the running bundle's bytes are added on top
    // for progress.
    uint64_t doneBytes = 0;
    uint64_t totalBytes = 0;
};

AssetBundles::AssetBundles(AssetStore& store) : store_(store) {
    fetchers_.push_back(std::make_shared<HttpContentFetcher>());
    fetchers_.push_back(std::make_shared<FileContentFetcher>());
}

AssetBundles::~AssetBundles() = default;

// Trailing slashes go because the paths are joined with a "/" of their own.
void AssetBundles::SetContentUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    contentUrl_ = std::move(url);
}

void AssetBundles::SetCacheFolder(std::string folder) {
    cacheFolder_ = std::move(folder);
}

// The default is worked out on each call and not stored, so a folder set later takes effect at
// once. Files in the former folder are not moved.
std::string AssetBundles::cacheFolder() const {
    if (!cacheFolder_.empty()) return cacheFolder_;
    return (fs::path(Application::Instance().persistentDataPath()) / "Bundles").string();
}

// Inserted at the front because FetcherFor takes the first fetcher that handles a URL, which lets
// an added one override the built-in ones. Null is ignored.
void AssetBundles::AddFetcher(std::shared_ptr<IContentFetcher> fetcher) {
    if (fetcher) fetchers_.insert(fetchers_.begin(), std::move(fetcher));
}

void AssetBundles::SetUrlTransform(
    std::function<std::string(const BundleInfo&, const std::string&)> transform) {
    urlTransform_ = std::move(transform);
}

IContentFetcher* AssetBundles::FetcherFor(const std::string& url) const {
    for (const auto& f : fetchers_)
        if (f->Handles(url)) return f.get();
    return nullptr;
}

// Named after the bundle and not its digest, so a new version replaces the old file.
std::string AssetBundles::CachePath(const BundleInfo& b) const {
    return (fs::path(cacheFolder()) / (b.name + ".bundle")).string();
}

// Builds the whole list in a local vector first, so that an error on the way out leaves catalog_
// and the mounted bundles as they were.
bool AssetBundles::SetCatalog(const std::string& text, std::string& error) {
    if (text.size() > kMaxCatalogBytes) return error = "catalogue too large", false;
    // With exceptions turned off, malformed text comes back as a discarded value.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return error = "catalogue is not a JSON object", false;
    auto list = j.find("bundles");
    if (list == j.end() || !list->is_array()) return error = "catalogue has no \"bundles\" list", false;
    std::vector<BundleInfo> bundles;
    for (const auto& jb : *list) {
        BundleInfo b;
        if (!jb.is_object() || !jb.contains("name") || !jb["name"].is_string())
            return error = "a bundle needs a \"name\"", false;
        b.name = jb["name"].get<std::string>();
        if (!SafeBundleName(b.name)) return error = "bad bundle name \"" + b.name.substr(0, 64) + "\"", false;
        // The name is the key of verified_, inFlight_, the cache file and the store's mount, so
        // two bundles cannot share one.
        for (const auto& other : bundles)
            if (other.name == b.name) return error = "bundle \"" + b.name + "\" listed twice", false;
        std::string file = b.name + ".bundle";
        if (jb.contains("file")) {
            if (!jb["file"].is_string())
                return error = "bundle \"" + b.name + "\": \"file\" must be a string", false;
            file = jb["file"].get<std::string>();
        }
        std::string why;
        if (!NormalizeKey(file, b.file, why))
            return error = "bundle \"" + b.name + "\": file refused (" + why + ")", false;
        // The type test comes before get and turns down negative and fractional numbers, such as
        // -1 or 12.5.
        if (!jb.contains("size") || !jb["size"].is_number_unsigned() ||
            jb["size"].get<uint64_t>() > kMaxBundleSize)
            return error = "bundle \"" + b.name + "\": bad \"size\"", false;
        b.size = jb["size"].get<uint64_t>();
        if (!jb.contains("sha256") || !jb["sha256"].is_string() ||
            !HexDigest(jb["sha256"].get<std::string>(), b.sha256))
            return error = "bundle \"" + b.name + "\": bad \"sha256\"", false;
        // The list is optional; a bundle without it can still be found by its own name.
        if (jb.contains("files")) {
            if (!jb["files"].is_array())
                return error = "bundle \"" + b.name + "\": \"files\" must be a list", false;
            for (const auto& f : jb["files"]) {
                std::string normal;
                if (!f.is_string() || !NormalizeKey(f.get<std::string>(), normal, why))
                    return error = "bundle \"" + b.name + "\": bad file entry", false;
                b.files.push_back(std::move(normal));
            }
        }
        bundles.push_back(std::move(b));
    }
    // Bundles that changed or left the catalogue stop serving at once.
    for (const auto& old : catalog_) {
        auto now = std::find_if(bundles.begin(), bundles.end(),
                                [&](const BundleInfo& b) { return b.name == old.name; });
        if (now == bundles.end() || now->sha256 != old.sha256) store_.UnmountBundle(old.name);
    }
    // Pointers handed out by BundlesFor point into the old list and end here.
    catalog_ = std::move(bundles);
    hasCatalog_ = true;
    // Unchanged bundles are still mounted and are passed over. IsCached compares the others with
    // the new catalogue, and only a match is mounted.
    for (const auto& b : catalog_)
        if (!store_.IsMounted(b.name) && fs::exists(CachePath(b)) && IsCached(b)) Mount(b);
    return true;
}

AsyncHandle<bool> AssetBundles::LoadCatalog() {
    auto op = std::make_shared<AsyncOperation<bool>>(store_.callbackQueue());
    std::string url = contentUrl_ + "/catalog.json";
    IContentFetcher* fetcher = contentUrl_.empty() ? nullptr : FetcherFor(url);
    std::string saved = (fs::path(cacheFolder()) / "catalog.json").string();
    // Falls back to the saved catalogue. The operation fails with the first reason in either case,
    // so the caller can tell that the content may be old. The operation is passed in and not
    // captured.
    auto useSaved = [this, saved](const std::string& why, const std::shared_ptr<AsyncOperation<bool>>& op) {
        std::ifstream in(saved, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        // The buffer iterators above do not set the stream's end flag, so `in` tells here whether
        // the file could be opened.
        if (in && SetCatalog(text, error))
            Debug::LogWarning("AssetBundles: " + why + "; using the catalogue fetched before");
        else
            Debug::LogError("AssetBundles: " + why);
        op->Fail(why);
    };
    if (!fetcher) {
        useSaved(contentUrl_.empty() ? "no content URL set" : "no fetcher for " + url, op);
        return AsyncHandle<bool>(op);
    }
    std::weak_ptr<int> alive = alive_;
    fetcher->FetchText(url,
                       [this, alive, op, url, saved, useSaved](bool ok, std::string body, std::string error) {
                           // The object may have gone while the request ran, and then `this` must
                           // not be touched.
                           if (alive.expired()) return;
                           if (!ok) return useSaved("cannot fetch the catalogue: " + error, op);
                           if (!SetCatalog(body, error))
                               return useSaved("bad catalogue from " + url + ": " + error, op);
                           std::error_code ec;
                           fs::create_directories(cacheFolder(), ec);
                           // Written beside the real file and renamed when complete, so an
                           // interrupted write cannot leave half a catalogue under the name
                           // useSaved reads.
                           std::ofstream out(saved + ".tmp", std::ios::binary | std::ios::trunc);
                           out << body;
                           out.close();
                           // Tested after close, which flushes, so a full disk is noticed too. A
                           // failed save does not fail the load, since the catalogue is already in
                           // use.
                           if (out) fs::rename(saved + ".tmp", saved, ec);
                           op->Succeed(true);
                       });
    // The operation owns finishNow; a strong pointer inside it would keep the operation alive
    // through itself.
    std::weak_ptr<AsyncOperation<bool>> weakOp = op;
    op->finishNow = [this, alive, weakOp] {
        auto self = weakOp.lock();
        if (self && !alive.expired()) WaitFor(*self);
    };
    return AsyncHandle<bool>(op);
}

bool AssetBundles::ResolveKey(std::string_view key, std::string& rel, std::string& error) const {
    if (!store_.RelativeKey(key, rel, error)) return false;
    return true;
}

// A bundle is listed once, however many of its files match. The pointers stay good until the next
// SetCatalog. A refused key gives an empty list.
std::vector<const BundleInfo*> AssetBundles::BundlesFor(std::string_view key) const {
    std::vector<const BundleInfo*> out;
    std::string rel, error;
    if (!ResolveKey(key, rel, error)) return out;
    for (const auto& b : catalog_) {
        bool hit = b.name == rel;
        for (const auto& f : b.files) hit = hit || SameAsset(rel, f);
        if (hit) out.push_back(&b);
    }
    return out;
}

// Not a plain query: a file that fails the check is deleted and its bundle unmounted.
bool AssetBundles::IsCached(const BundleInfo& b) {
    std::string path = CachePath(b);
    std::error_code ec;
    uint64_t size = fs::file_size(path, ec);
    if (ec) return false;
    int64_t mtime = ModifiedTime(path);
    // Hashing a large file is slow, so the digest from the last check is reused while size and
    // modification time are unchanged.
    auto memo = verified_.find(b.name);
    if (memo != verified_.end() && memo->second.size == size && memo->second.mtime == mtime)
        return memo->second.sha256 == b.sha256;
    std::string digest;
    // The size is compared first, so a file of the wrong length is turned down without being
    // hashed.
    if (size != b.size || !Sha256File(path, digest) || digest != b.sha256) {
        Debug::LogWarning("AssetBundles: cached bundle " + b.name + " does not match the catalogue; deleted");
        verified_.erase(b.name);
        store_.UnmountBundle(b.name);
        fs::remove(path, ec);
        return false;
    }
    verified_[b.name] = {digest, size, mtime};
    return true;
}

void AssetBundles::Mount(const BundleInfo& b) {
    auto archive = std::make_shared<BundleArchive>();
    std::string error;
    if (!archive->Open(CachePath(b), error)) {
        Debug::LogError("AssetBundles: " + error);
        return;
    }
    store_.MountBundle(b.name, std::move(archive));
}

AsyncHandle<int64_t> AssetBundles::GetDownloadSize(std::string_view key) {
    auto op = std::make_shared<AsyncOperation<int64_t>>(store_.callbackQueue());
    std::string rel, error;
    if (!ResolveKey(key, rel, error)) {
        Debug::LogError("AssetBundles: " + error);
        op->Fail(error);
        return AsyncHandle<int64_t>(op);
    }
    auto bundles = BundlesFor(key);
    if (bundles.empty()) {
        // No bundle lists the key, but it may be served from elsewhere, and then nothing is owed.
        if (store_.Exists(key)) {
            op->Succeed(0);
        } else {
            error = hasCatalog_ ? "no bundle holds \"" + rel + "\"" : "no catalogue loaded";
            op->Fail(error);
        }
        return AsyncHandle<int64_t>(op);
    }
    int64_t owed = 0;
    // With bundles of 300 and 500 bytes of which the first is cached, 500 is owed.
    for (const auto* b : bundles)
        if (!IsCached(*b)) owed += static_cast<int64_t>(b->size);
    op->Succeed(owed);
    return AsyncHandle<int64_t>(op);
}

void AssetBundles::FetchBundle(const BundleInfo& b, std::function<void(uint64_t)> progress,
                               std::function<void(bool, const std::string&)> done) {
    // Two requests can need the same bundle at once. The second joins the running fetch and gets
    // its outcome, but no byte progress from it.
    auto waiting = inFlight_.find(b.name);
    if (waiting != inFlight_.end()) {
        waiting->second.push_back(std::move(done));
        return;
    }
    inFlight_[b.name].push_back(std::move(done));
    // The list is taken out and its name erased before the callbacks run, so a callback that asks
    // for the bundle again starts a new fetch.
    auto finish = [this, name = b.name](bool ok, const std::string& error) {
        auto callbacks = std::move(inFlight_[name]);
        inFlight_.erase(name);
        for (auto& cb : callbacks) cb(ok, error);
    };
    std::string url = contentUrl_ + "/" + b.file;
    if (urlTransform_) url = urlTransform_(b, url);
    IContentFetcher* fetcher = FetcherFor(url);
    // The callbacks run before FetchBundle returns in this case.
    if (!fetcher) return finish(false, "no fetcher for " + url);
    std::error_code ec;
    fs::create_directories(cacheFolder(), ec);
    std::string part = CachePath(b) + ".part";
    std::weak_ptr<int> alive = alive_;
    // The bundle is captured by value, because the caller's reference may not last as long as the
    // download.
    fetcher->Download(
        url, part,
        [alive, progress](uint64_t received, uint64_t) {
            if (!alive.expired() && progress) progress(received);
        },
        [this, alive, b, part, finish](bool ok, std::string error) {
            if (alive.expired()) return;
            std::error_code ec;
            if (!ok) {
                fs::remove(part, ec);
                return finish(false, "cannot download bundle " + b.name + ": " + error);
            }
            std::string digest;
            uint64_t size = fs::file_size(part, ec);
            if (ec || size != b.size || !Sha256File(part, digest) || digest != b.sha256) {
                fs::remove(part, ec);
                return finish(false, "bundle " + b.name + " does not match its catalogue digest");
            }
            BundleArchive check;
            // The digest proves the bytes are those listed; this proves they open as an archive
            // before the cached file is replaced.
            if (!check.Open(part, error)) {
                fs::remove(part, ec);
                return finish(false, error);
            }
            std::string target = CachePath(b);
            // The store stops serving the old archive before its file is replaced.
            store_.UnmountBundle(b.name);
            fs::rename(part, target, ec);
            if (ec) {
                fs::remove(part, ec);
                return finish(false, "cannot store bundle " + b.name);
            }
            // Records the digest just computed, with the time of the file in its final place, so
            // the next IsCached need not hash it again.
            verified_[b.name] = {digest, size, ModifiedTime(target)};
            Mount(b);
            finish(true, {});
        });
}

// Starts one bundle and is called again from its completion, so the bundles go one at a time until
// `next` reaches the end. A job with no bundles succeeds at once.
void AssetBundles::RunJob(const std::shared_ptr<Job>& job) {
    if (!job->op->valid()) return;
    if (job->next >= job->bundles.size()) {
        job->op->Succeed(true);
        return;
    }
    const BundleInfo& b = job->bundles[job->next];
    std::weak_ptr<int> alive = alive_;
    // With bundles of 300 and 500 bytes, 100 bytes into the second the progress reads 400 of 800.
    FetchBundle(
        b, [job](uint64_t received) { job->op->SetProgress(job->doneBytes + received, job->totalBytes); },
        [this, alive, job](bool ok, const std::string& error) {
            if (alive.expired()) return;
            // The first failure ends the job; bundles fetched before it stay cached and mounted.
            if (!ok) {
                Debug::LogError("AssetBundles: " + error);
                job->op->Fail(error);
                return;
            }
            job->doneBytes += job->bundles[job->next].size;
            job->op->SetProgress(job->doneBytes, job->totalBytes);
            ++job->next;
            RunJob(job);
        });
}

AsyncHandle<bool> AssetBundles::Download(std::string_view key) {
    auto op = std::make_shared<AsyncOperation<bool>>(store_.callbackQueue());
    std::string rel, error;
    if (!ResolveKey(key, rel, error)) {
        Debug::LogError("AssetBundles: " + error);
        op->Fail(error);
        return AsyncHandle<bool>(op);
    }
    auto bundles = BundlesFor(key);
    if (bundles.empty()) {
        if (store_.Exists(key))
            op->Succeed(true);
        else
            op->Fail(hasCatalog_ ? "no bundle holds \"" + rel + "\"" : "no catalogue loaded");
        return AsyncHandle<bool>(op);
    }
    auto job = std::make_shared<Job>();
    job->op = op;
    for (const auto* b : bundles) {
        // A cached bundle costs no download but may not be mounted yet.
        if (IsCached(*b)) {
            if (!store_.IsMounted(b->name)) Mount(*b);
            continue;
        }
        job->bundles.push_back(*b);
        job->totalBytes += b->size;
    }
    op->SetProgress(0, job->totalBytes);
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<AsyncOperation<bool>> weakOp = op;
    op->finishNow = [this, alive, weakOp] {
        auto self = weakOp.lock();
        if (self && !alive.expired()) WaitFor(*self);
    };
    RunJob(job);
    return AsyncHandle<bool>(op);
}

// Succeeds also when no bundle matches the key, as there is nothing to remove.
AsyncHandle<bool> AssetBundles::ClearCache(std::string_view key) {
    auto op = std::make_shared<AsyncOperation<bool>>(store_.callbackQueue());
    for (const auto* b : BundlesFor(key)) {
        store_.UnmountBundle(b->name);
        verified_.erase(b->name);
        std::error_code ec;
        fs::remove(CachePath(*b), ec);
    }
    op->Succeed(true);
    return AsyncHandle<bool>(op);
}

// Goes by the current catalogue and not by what lies in the folder.
void AssetBundles::ClearAllCache() {
    for (const auto& b : catalog_) {
        store_.UnmountBundle(b.name);
        std::error_code ec;
        fs::remove(CachePath(b), ec);
    }
    verified_.clear();
}

void AssetBundles::Poll() {
    for (const auto& f : fetchers_) f->Poll();
}

// Blocks the calling thread, so the frame loop's Poll cannot run meanwhile and the fetchers are
// polled here.
void AssetBundles::WaitFor(AsyncOperationBase& op) {
    auto until = std::chrono::steady_clock::now() + kBlockingWaitLimit;
    while (!op.IsDone()) {
        if (std::chrono::steady_clock::now() > until) {
            op.Fail("timed out");
            return;
        }
        bool busy = false;
        for (const auto& f : fetchers_) {
            f->Poll();
            busy = busy || f->busy();
        }
        // With every fetcher idle nothing could complete the operation any more, so it fails now
        // and not at the time limit. IsDone is asked again because a Poll above may just have
        // finished it.
        if (!busy && !op.IsDone()) {
            op.Fail("nothing left to wait for");
            return;
        }
        if (!op.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace engine
