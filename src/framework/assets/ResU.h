#pragma once
// The keyed loader without reference counts: one table entry per key and type, shared by every
// caller, merged concurrent requests, clones under a parent, immediate or delayed release.
//
// Each table entry holds exactly one store reference; UnloadAsset gives it back for all callers.
// Keys go to the store as they are, so a key that could leave its root fails its load (logged)
// and its callbacks get nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/PathU.h"
#include "framework/Singleton.h"
#include "framework/StringBuilder.h"
#include "framework/assets/AssetTypeOf.h"
#include "base/data/CollectionCaches.h"

namespace tessavel {

class ResUnloadMgr;

class ResU {
public:
    template <class T>
    using Callback = std::function<void(const std::string& key, std::shared_ptr<T> asset)>;
    // What Instantiate hands back: the clone's root, or the clone's component of type T.
    template <class T>
    using InstantiateCallback = std::function<void(const std::string& key, T* clone)>;
    using WaitCallback =
        std::function<void(const std::string& key, const std::shared_ptr<engine::Asset>& asset)>;

    static inline bool UnloadDelay = false;
    static inline float loadDelayT = 0.0f;

    template <class T>
    static std::shared_ptr<T> LoadAsset(std::string_view path) {
        return engine::AssetCast<T>(LoadNow(MapKey<T>(path), AssetTypeOf<T>::type));
    }

    template <class T>
    static void LoadAsset(std::string_view path, Callback<T> callback) {
        Request(MapKey<T>(path), AssetTypeOf<T>::type, Typed<T>(std::move(callback)), false);
    }

    template <class T>
    static void LoadAssetByLocation(std::string_view path, Callback<T> callback) {
        Request(MapKey<T>(path), AssetTypeOf<T>::type, Typed<T>(std::move(callback)), true);
    }

    // T is engine::GameObject (the clone's root) or a component type found on the clone's root.
    template <class T = engine::GameObject>
    static void Instantiate(std::string_view path, engine::Transform* parent,
                            std::type_identity_t<InstantiateCallback<T>> callback = {}) {
        InstantiateAny(path, parent,
                       [callback = std::move(callback)](const std::string& key, engine::GameObject* clone) {
                           if (!callback) return;
                           if constexpr (std::is_same_v<T, engine::GameObject>)
                               callback(key, clone);
                           else
                               callback(key, clone ? clone->GetComponent<T>() : nullptr);
                       });
    }

    // One load of its own: no table, no merging; the completion gets the handle.
    template <class T>
    static void Load(std::string_view path,
                     std::function<void(engine::AssetHandle<engine::Asset>)> completion) {
        auto handle = engine::AssetStore::Instance().LoadAsync(path, AssetTypeOf<T>::type);
        if (completion) handle.Completed(std::move(completion));
    }

    // Sets the image's sprite from "Assets/ResourcesAssets/Textures/Atlas/<fileName>/<resName>";
    // returns the key at once.
    static std::string LoadSpriteFromAtlas(engine::Image* image, std::string_view fileName,
                                           std::string_view resName, std::function<void()> callback = {},
                                           bool isNativeSize = false);

    static void UnloadAsset(std::string_view path);
    static void UnloadAssetWithoutDelay(std::string_view path);
    static void Clear();
    // Stores (key, asset) when the key holds nothing of that type yet.
    static void CheckAsset(std::string_view path, const std::shared_ptr<engine::Asset>& _object);
    static bool Exists(std::string_view) { return true; }
    static StringBuilder& GetBuilder();

    // Queries for tests and the debug panel.
    static bool IsLoaded(std::string_view path, engine::AssetType type);
    static bool IsLoading(std::string_view path, engine::AssetType type);
    static size_t LoadedCount();
    static void ResetForTests();

private:
    using Id = std::pair<std::string, engine::AssetType>;
    struct Entry {
        std::shared_ptr<engine::Asset> asset;
        engine::AssetHandle<engine::Asset> handle;
    };
    struct State {
        std::map<Id, Entry> _objectAsync;
        std::map<Id, ListCache::List<WaitCallback>> loadActionDict;
        StringBuilder builder;
    };
    static State& state();

    template <class T>
    static std::string MapKey(std::string_view path) {
        if constexpr (IsDisplayObjectAsset<T>)
            return PathU::GetResPath(path);
        else
            return std::string(path);
    }
    template <class T>
    static WaitCallback Typed(Callback<T> callback) {
        if (!callback) return {};
        return [callback = std::move(callback)](const std::string& key,
                                                const std::shared_ptr<engine::Asset>& a) {
            callback(key, engine::AssetCast<T>(a));
        };
    }

    static std::shared_ptr<engine::Asset> LoadNow(const std::string& key, engine::AssetType type);
    static void Request(const std::string& key, engine::AssetType type, WaitCallback callback,
                        bool byLocation);
    static void Join(const Id& id, WaitCallback callback);
    static void OnLoaded(const Id& id, engine::AssetHandle<engine::Asset> handle);
    static void InstantiateAny(std::string_view path, engine::Transform* parent,
                               std::function<void(const std::string&, engine::GameObject*)> callback);
    static engine::GameObject* Clone(const std::shared_ptr<engine::Asset>& asset, engine::Transform* parent);
    static void CancelDelayedUnload(const std::string& key);
};

// Releases keys one second (of game time) after UnloadAsset in delayed mode, unless they are
// asked for again meanwhile.
class ResUnloadMgr : public MonoSingleton<ResUnloadMgr> {
public:
    static constexpr bool debugUnload = false;
    static constexpr float kUnloadDelay = 1.0f;

    void AddUnload(const std::string& realPath);
    void RemoveUnload(const std::string& realPath);
    void UnloadAll();
    bool IsWaiting(const std::string& realPath) const;

    std::vector<float> waitUnloadTimeList;
    std::vector<std::string> waitUnloadPathList;

protected:
    void Update() override;
    void OnDestroy() override;
};

enum class CallbackType { None = 0, PathGameObject = 1, Action = 2 };

// Counts a group's pending loads and calls back when the last one is done.
class ResQueue {
public:
    static constexpr bool debugQueue = false;
    using PathGameObjectCallback = std::function<void(const std::string& key, engine::GameObject* obj)>;

    void AddQueueLoad();
    void RemoveQueueLoad();
    void RemoveQueueLoad(const std::string& p, engine::Object* obj);
    void RemoveEndQueueLoad(const std::string& p, engine::Object* obj);
    void SetQueueEnd(std::function<void()> callback);
    void SetQueueEnd(PathGameObjectCallback callback);
    void OnGet();
    void OnRecycle();

    CallbackType callbackType = CallbackType::None;
    int count = 0;
    std::string path;
    engine::Ref<engine::Object> obj;
    bool isInuse = false;

private:
    void CheckEnd();
    std::function<void()> action_;
    PathGameObjectCallback pathCallback_;
};

class ResQueueU {
public:
    static std::shared_ptr<ResQueue> GetQueue();
    static void Recycle(std::shared_ptr<ResQueue> queue);
    static size_t PooledCount();
    static void ResetForTests();

private:
    static std::vector<std::shared_ptr<ResQueue>>& pool();
};

// Key prefixes of the decoration scene assets.
struct ResPath {
    static constexpr std::string_view HelpSceneRoot = "Assets/Res/Prefabs/UI/HelpScene";
    static constexpr std::string_view HelpScene = "Assets/Res/Prefabs/UI/HelpScene/Scenes";
    static constexpr std::string_view HelpScene_Prefab_Common = "Assets/Res/Prefabs/UI/HelpScene/Common";
    static constexpr std::string_view HelpScene_Prefab_UI = "Assets/Res/Prefabs/UI/HelpScene/UI";
    static constexpr std::string_view HelpScene_Spine_Share =
        "Assets/ResourcesAssets/Spine/HelpScene/Common_Share";
    static constexpr std::string_view HelpScene_Spine_Common =
        "Assets/ResourcesAssets/Spine/HelpScene/Common";
    static constexpr std::string_view HelpScene_Animation_Common =
        "Assets/ResourcesAssets/Animations/HelpScene/Common";
};

}  // namespace tessavel
