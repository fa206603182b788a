#pragma once
// The keyed asset store: every asset the game loads by string key.
//
// Keys resolve over, in order: registered template builders, the content folders (AddRoot), the
// mounted bundles, then the built-in folder. A key may carry a project prefix ("Assets/",
// "Assets/AssetBundles/") and an extension or not; "Config/Level", "Config/Level.txt" and
// "Assets/AssetBundles/Config/Level.txt" name one asset. docs/content.md has the whole mapping.
//
// Every load takes one reference on the cached asset; Release gives one back and the store drops
// the asset at the last one. Holders keep what they hold alive (assets are shared), so releasing
// early never frees memory under a holder. Asynchronous loads complete on the main thread on a
// later frame; requests for one asset while it loads share that load.
//
// Texture, sprite, atlas, font, audio, skeleton and animator assets are read by loaders that
// their modules register; text, JSON tables and templates are built in.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"

namespace engine {

class AssetBundles;
class AssetStore;
class BundleArchive;

struct AssetLocation {
    enum class Source { Builder, Folder, Bundle, Builtin };
    Source source = Source::Folder;
    std::string key;     // the key as asked for, normalised
    std::string path;    // the file relative to its source ("Config/Level.txt"); the key for builders
    std::string file;    // the file on disk (the bundle's archive for bundles)
    std::string bundle;  // the bundle's name, for bundle assets
    AssetType type = AssetType::Any;  // the type it loads as
};

// What a loader gets: where the asset is and its bytes.
struct AssetSource {
    const AssetLocation& location;
    const std::string& bytes;
    AssetStore& store;  // for assets made of other assets (an atlas and its texture)
    // What the loader's preparing step made of the bytes (see RegisterLoader); null without one.
    std::shared_ptr<void> prepared = nullptr;
};
// Returns the asset, or null with `error` set. Runs on the main thread.
using AssetLoader = std::function<std::shared_ptr<Asset>(const AssetSource& source, std::string& error)>;
// Heavy work on the bytes (decoding a picture), run on a worker thread for asynchronous loads and
// inline for blocking ones. It must not touch engine objects. Null with `error` set on failure.
using AssetPrepare = std::function<std::shared_ptr<void>(const std::string& bytes, std::string& error)>;

template <class T>
using AssetHandle = AsyncHandle<std::shared_ptr<T>>;

class AssetStore {
public:
    // The game's store.
    static AssetStore& Instance();

    AssetStore();
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // Folders searched for keys, in the order added. The index is read when a folder is added and
    // by Refresh().
    void AddRoot(const std::string& folder);
    // The built-in folder, searched last and alone by LoadBuiltin.
    void SetBuiltinFolder(const std::string& folder);
    // A project prefix keys may carry; "Assets/AssetBundles/" and "Assets/" are known from the start.
    void AddKeyPrefix(std::string prefix);
    void Refresh();
    void SetComponentRegistry(const ComponentRegistry* registry);
    const ComponentRegistry& componentRegistry() const;

    // Whether the key names an asset of that type. A bad key is logged and answers false.
    bool Exists(std::string_view key, AssetType type = AssetType::Any);
    // The key checked and without its project prefix ("Config/Level.txt"); false with `error` when refused.
    bool RelativeKey(std::string_view key, std::string& rel, std::string& error) const;
    std::optional<AssetLocation> Locate(std::string_view key, AssetType type = AssetType::Any);

    // Blocking load; null (with a logged error) when the key is bad, missing or unreadable.
    std::shared_ptr<Asset> Load(std::string_view key, AssetType type = AssetType::Any);
    template <class T>
    std::shared_ptr<T> Load(std::string_view key) {
        auto a = Load(key, AssetTraits<T>::type);
        auto typed = AssetCast<T>(a);
        if (a && !typed) ReleaseWrongType(a);
        return typed;
    }
    // A blocking load from the built-in folder alone; counted like other loads.
    std::shared_ptr<Asset> LoadBuiltin(std::string_view path, AssetType type = AssetType::Any);
    template <class T>
    std::shared_ptr<T> LoadBuiltin(std::string_view path) {
        auto a = LoadBuiltin(path, AssetTraits<T>::type);
        auto typed = AssetCast<T>(a);
        if (a && !typed) ReleaseWrongType(a);
        return typed;
    }

    // Asynchronous load. A bad or missing key gives a failed handle (and a logged error).
    AssetHandle<Asset> LoadAsync(std::string_view key, AssetType type = AssetType::Any);
    template <class T>
    AssetHandle<T> LoadAsync(std::string_view key) {
        auto op = std::make_shared<AsyncOperation<std::shared_ptr<T>>>(callbackQueue());
        StartAsync(key, AssetTraits<T>::type, op, [op](const std::shared_ptr<Asset>& a) {
            auto typed = AssetCast<T>(a);
            if (typed) return op->Succeed(std::move(typed)), true;
            return false;
        });
        return AssetHandle<T>(op);
    }

    // Gives back one reference taken by a load of this key (of the most recent type loaded when
    // `type` is Any). Unknown keys are ignored.
    void Release(std::string_view key, AssetType type = AssetType::Any);
    template <class T>
    void Release(const std::shared_ptr<T>& asset) {
        ReleaseObject(AssetValuePointer(asset.get()));
    }
    template <class T>
    void Release(const AsyncHandle<T>& handle) {
        handle.Release();
    }
    // A callable that gives back one reference on an asset, and does nothing once the store is gone.
    std::function<void(const std::shared_ptr<Asset>&)> Releaser() const;
    // Drops every cached asset whatever its count; loads in flight still complete.
    void ReleaseAll();
    // Drops every cached asset that nothing holds a reference on any more (loads in flight stay).
    // The handle completes on a later frame, with the number dropped.
    AsyncHandle<int> UnloadUnusedAssets();
    // References held on the asset the key names (0 when not loaded).
    int RefCount(std::string_view key, AssetType type = AssetType::Any);

    // A template made by C++ code, under its key (for example "Main/LanguageUIPanel").
    void RegisterTemplate(std::string_view key, TemplateBuilder builder);
    // The keys of the templates registered in C++, sorted.
    std::vector<std::string> RegisteredTemplateKeys() const;
    // With `prepare`, asynchronous loads run it off the main thread first and hand its result to
    // `loader` as source.prepared.
    void RegisterLoader(AssetType type, AssetLoader loader, AssetPrepare prepare = nullptr);

    AssetBundles& bundles();

    // Used by AssetBundles: a verified bundle's files join (or leave) the index.
    void MountBundle(const std::string& name, std::shared_ptr<BundleArchive> archive);
    void UnmountBundle(const std::string& name);
    bool IsMounted(const std::string& name) const;

    std::weak_ptr<detail::CallbackQueue> callbackQueue() const;

    // Test support: forgets folders, builders, cached assets, pending loads and bundles; loaders stay.
    void ResetForTests();

private:
    struct Impl;
    using Deliver = std::function<bool(const std::shared_ptr<Asset>&)>;
    void StartAsync(std::string_view key, AssetType type, const std::shared_ptr<AsyncOperationBase>& op,
                    Deliver deliver);
    void ReleaseObject(const void* value);
    void ReleaseWrongType(const std::shared_ptr<Asset>& a);

    std::shared_ptr<Impl> impl_;
    std::unique_ptr<AssetBundles> bundles_;
    int hookId_ = 0;
};

}  // namespace engine
