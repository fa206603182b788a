#pragma once
// Remote bundles: data (pictures, tables, prefab JSON) downloaded from the content server.
//
// The server's catalogue ("catalog.json" under the content URL) lists each bundle with its files,
// size and SHA-256. Bundles are cached in the save area; a cached bundle is used only after its
// digest matches the catalogue's, and a mismatch deletes it. The size still owed for a key is the
// size of its bundles that are not cached (or cached in another version). docs/content.md has the
// formats.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AsyncOperation.h"
#include "engine/assets/ContentFetcher.h"

namespace engine {

class AssetStore;

struct BundleInfo {
    std::string name;
    std::string file;  // relative to the content URL
    uint64_t size = 0;
    std::string sha256;  // lower-case hex
    std::vector<std::string> files;
};

class AssetBundles {
public:
    explicit AssetBundles(AssetStore& store);
    ~AssetBundles();
    AssetBundles(const AssetBundles&) = delete;
    AssetBundles& operator=(const AssetBundles&) = delete;

    // Where the catalogue and the bundles are, as a URL ("file:///…", or http(s) once a fetcher
    // for it is added).
    void SetContentUrl(std::string url);
    const std::string& contentUrl() const { return contentUrl_; }
    // Defaults to "Bundles" in the application's persistent data folder.
    void SetCacheFolder(std::string folder);
    std::string cacheFolder() const;
    // Fetchers are asked newest first; http(s) (the game's HTTP client) and file:// ones are there
    // from the start.
    void AddFetcher(std::shared_ptr<IContentFetcher> fetcher);
    // Rewrites a bundle's URL before it is fetched (for example to a local copy when one exists).
    void SetUrlTransform(std::function<std::string(const BundleInfo&, const std::string& url)> transform);

    // Fetches the catalogue and mounts the cached bundles that still match it. When the server
    // cannot be reached the last catalogue fetched is used, and the handle still reads as failed.
    AsyncHandle<bool> LoadCatalog();
    // Adopts a catalogue given as JSON text; false (catalogue unchanged) when it is malformed.
    bool SetCatalog(const std::string& json, std::string& error);
    const std::vector<BundleInfo>& catalog() const { return catalog_; }
    bool hasCatalog() const { return hasCatalog_; }

    // The bundles holding a key (or named by it).
    std::vector<const BundleInfo*> BundlesFor(std::string_view key) const;
    // Bytes still to download for a key; 0 when everything is cached or the key is shipped.
    // Fails for a key neither the catalogue nor the store knows.
    AsyncHandle<int64_t> GetDownloadSize(std::string_view key);
    // Downloads the key's missing bundles, checks and mounts them. Progress is by bytes.
    AsyncHandle<bool> Download(std::string_view key);
    // Forgets the key's cached bundles (deletes and unmounts them).
    AsyncHandle<bool> ClearCache(std::string_view key);
    void ClearAllCache();

    // Moves downloads on; the store calls it every frame.
    void Poll();

private:
    struct Job;
    bool IsCached(const BundleInfo& b);
    void Mount(const BundleInfo& b);
    std::string CachePath(const BundleInfo& b) const;
    bool ResolveKey(std::string_view key, std::string& rel, std::string& error) const;
    IContentFetcher* FetcherFor(const std::string& url) const;
    void FetchBundle(const BundleInfo& b, std::function<void(uint64_t)> progress,
                     std::function<void(bool, const std::string&)> done);
    void RunJob(const std::shared_ptr<Job>& job);
    void WaitFor(AsyncOperationBase& op);

    AssetStore& store_;
    std::string contentUrl_;
    std::string cacheFolder_;
    std::vector<std::shared_ptr<IContentFetcher>> fetchers_;
    std::function<std::string(const BundleInfo&, const std::string&)> urlTransform_;
    std::vector<BundleInfo> catalog_;
    bool hasCatalog_ = false;
    struct Verified {
        std::string sha256;
        uint64_t size;
        int64_t mtime;
    };
    std::map<std::string, Verified> verified_;
    std::map<std::string, std::vector<std::function<void(bool, const std::string&)>>> inFlight_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
