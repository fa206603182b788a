#include "framework/assets/ResU.h"

#include <algorithm>
#include <exception>

#include "base/const/AppConst.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "framework/LogUtility.h"
#include "framework/StringFormat.h"

namespace tessavel {

namespace {

constexpr int kCallbackListCapacity = 128;
constexpr std::string_view kLoadFailed = "加载资源失败，路径：{0}，异常 {1}";

}  // namespace

ResU::State& ResU::state() {
    static State s;
    return s;
}

StringBuilder& ResU::GetBuilder() {
    return state().builder.Clear();
}

void ResU::CancelDelayedUnload(const std::string& key) {
    if (!UnloadDelay) return;
    if (ResUnloadMgr* mgr = ResUnloadMgr::Instance()) mgr->RemoveUnload(key);
}

void ResU::CheckAsset(std::string_view path, const std::shared_ptr<engine::Asset>& _object) {
    if (!_object) return;
    Id id{std::string(path), _object->type()};
    auto& table = state()._objectAsync;
    if (!table.count(id)) table[id] = Entry{_object, {}};
}

std::shared_ptr<engine::Asset> ResU::LoadNow(const std::string& key, engine::AssetType type) {
    auto& table = state()._objectAsync;
    Id id{key, type};
    if (auto it = table.find(id); it != table.end()) {
        CancelDelayedUnload(key);
        return it->second.asset;
    }
    if (AppConst::LogOpen) LogUtility::Log(std::string("同步加载资源：") + key);
    auto handle = engine::AssetStore::Instance().LoadAsync(key, type);
    handle.WaitForCompletion();
    if (!handle.Succeeded() || !handle.Result()) {
        LogUtility::LogError(Format(kLoadFailed, key, handle.Error()));
        handle.Release();
        return nullptr;
    }
    auto asset = handle.Result();
    // Another load may have stored the key meanwhile; the first one stays and this reference goes.
    if (auto it = table.find(id); it != table.end()) {
        handle.Release();
        return it->second.asset;
    }
    table[id] = Entry{asset, handle};
    return asset;
}

void ResU::Request(const std::string& key, engine::AssetType type, WaitCallback callback, bool byLocation) {
    Id id{key, type};
    auto& table = state()._objectAsync;
    if (auto it = table.find(id); it != table.end()) {
        CancelDelayedUnload(key);
        if (callback) callback(key, it->second.asset);
        return;
    }
    if (byLocation && !state().loadActionDict.count(id)) {
        auto& store = engine::AssetStore::Instance();
        std::string rel, error;
        if (!store.RelativeKey(key, rel, error)) {
            // Answered with nothing rather than never, so a caller counting its loads still ends.
            LogUtility::LogError(Format(kLoadFailed, key, error));
            if (callback) callback(key, nullptr);
            return;
        }
        // A key with no location is an expected miss, not an error.
        if (!store.Exists(key, type)) {
            if (callback) callback(key, nullptr);
            return;
        }
    }
    Join(id, std::move(callback));
}

void ResU::Join(const Id& id, WaitCallback callback) {
    auto& pending = state().loadActionDict;
    if (auto it = pending.find(id); it != pending.end()) {
        it->second->push_back(std::move(callback));
        return;
    }
    auto list = ListCache::GetFreeList<WaitCallback>(kCallbackListCapacity);
    list->push_back(std::move(callback));
    pending[id] = std::move(list);
    auto handle = engine::AssetStore::Instance().LoadAsync(id.first, id.second);
    // A refused or missing key fails at once; its completion still comes on a later frame.
    handle.Completed([id](engine::AssetHandle<engine::Asset> done) { OnLoaded(id, done); });
}

void ResU::OnLoaded(const Id& id, engine::AssetHandle<engine::Asset> handle) {
    auto& pending = state().loadActionDict;
    const std::string& key = id.first;
    std::shared_ptr<engine::Asset> asset;
    if (!handle.Succeeded() || !handle.Result()) {
        LogUtility::LogError(
            Format(kLoadFailed, key, handle.Error().empty() ? "the load failed" : handle.Error()));
        handle.Release();
    } else {
        auto& table = state()._objectAsync;
        if (auto it = table.find(id); it != table.end()) {
            handle.Release();  // a blocking load stored the key first
            asset = it->second.asset;
        } else {
            asset = handle.Result();
            table[id] = Entry{asset, handle};
        }
    }
    auto it = pending.find(id);
    if (it == pending.end()) return;
    ListCache::List<WaitCallback> list = std::move(it->second);
    pending.erase(it);
    for (auto& cb : *list) {
        if (!cb) continue;
        try {
            cb(key, asset);
        } catch (const std::exception& e) {
            LogUtility::LogError(Format("path:{0} Ex:{1}", key, e.what()));
        } catch (...) {
            LogUtility::LogError(Format("path:{0} Ex:{1}", key, "unknown exception"));
        }
    }
    ListCache::RecycleList(std::move(list));
}

engine::GameObject* ResU::Clone(const std::shared_ptr<engine::Asset>& asset, engine::Transform* parent) {
    auto t = engine::AssetCast<engine::Template>(asset);
    if (!t || !parent) return nullptr;
    return t->Instantiate(parent, false);
}

void ResU::InstantiateAny(std::string_view path, engine::Transform* parent,
                          std::function<void(const std::string&, engine::GameObject*)> callback) {
    if (!parent || parent->IsDestroyPending() || parent->gameObject()->IsDestroyPending()) return;
    std::string key = PathU::GetResPath(path);
    Id id{key, engine::AssetType::Template};
    auto& table = state()._objectAsync;
    if (auto it = table.find(id); it != table.end()) {
        CancelDelayedUnload(key);
        engine::GameObject* clone = Clone(it->second.asset, parent);
        if (callback) callback(key, clone);
        return;
    }
    engine::Ref<engine::Transform> parentRef(parent);
    Join(id, [parentRef, callback = std::move(callback)](const std::string& k,
                                                         const std::shared_ptr<engine::Asset>& a) {
        engine::Transform* p = parentRef.get();
        engine::GameObject* clone = (p && !p->IsDestroyPending()) ? Clone(a, p) : nullptr;
        if (callback) callback(k, clone);
    });
}

std::string ResU::LoadSpriteFromAtlas(engine::Image* image, std::string_view fileName,
                                      std::string_view resName, std::function<void()> callback,
                                      bool isNativeSize) {
    StringBuilder& b = GetBuilder();
    b.Append("Assets/ResourcesAssets/Textures/Atlas/").Append(fileName).Append("/").Append(resName);
    std::string key = b.ToString();
    engine::Ref<engine::Image> imageRef(image);
    LoadAsset<engine::Sprite>(key, [imageRef, callback = std::move(callback), isNativeSize](
                                       const std::string& k, std::shared_ptr<engine::Sprite> sprite) {
        engine::Image* img = imageRef.get();
        if (!sprite || !img) {
            UnloadAsset(k);
            return;
        }
        img->SetSprite(sprite.get());
        if (isNativeSize) img->SetNativeSize();
        if (callback) callback();
    });
    return key;
}

void ResU::UnloadAsset(std::string_view path) {
    std::string key = PathU::GetResPath(path);
    if (!UnloadDelay) return UnloadAssetWithoutDelay(key);
    if (ResUnloadMgr* mgr = ResUnloadMgr::Instance()) mgr->AddUnload(key);
}

void ResU::UnloadAssetWithoutDelay(std::string_view path) {
    auto& table = state()._objectAsync;
    std::vector<Entry> gone;
    for (auto it = table.begin(); it != table.end();) {
        if (it->first.first == path) {
            gone.push_back(std::move(it->second));
            it = table.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& e : gone) {
        if (e.handle.IsValid())
            e.handle.Release();
        else
            engine::AssetStore::Instance().Releaser()(e.asset);
    }
}

void ResU::Clear() {
    auto table = std::move(state()._objectAsync);
    state()._objectAsync.clear();
    for (auto& [id, e] : table) {
        if (e.handle.IsValid())
            e.handle.Release();
        else
            engine::AssetStore::Instance().Releaser()(e.asset);
    }
}

bool ResU::IsLoaded(std::string_view path, engine::AssetType type) {
    return state()._objectAsync.count(Id{std::string(path), type}) > 0;
}

bool ResU::IsLoading(std::string_view path, engine::AssetType type) {
    return state().loadActionDict.count(Id{std::string(path), type}) > 0;
}

size_t ResU::LoadedCount() {
    return state()._objectAsync.size();
}

void ResU::ResetForTests() {
    state()._objectAsync.clear();
    state().loadActionDict.clear();
    state().builder.Clear();
    UnloadDelay = false;
}

// --- ResUnloadMgr

void ResUnloadMgr::AddUnload(const std::string& realPath) {
    if (IsWaiting(realPath)) return;
    waitUnloadTimeList.push_back(engine::Time::time() + kUnloadDelay);
    waitUnloadPathList.push_back(realPath);
}

void ResUnloadMgr::RemoveUnload(const std::string& realPath) {
    auto it = std::find(waitUnloadPathList.begin(), waitUnloadPathList.end(), realPath);
    if (it == waitUnloadPathList.end()) return;
    auto index = it - waitUnloadPathList.begin();
    waitUnloadPathList.erase(it);
    waitUnloadTimeList.erase(waitUnloadTimeList.begin() + index);
}

bool ResUnloadMgr::IsWaiting(const std::string& realPath) const {
    return std::find(waitUnloadPathList.begin(), waitUnloadPathList.end(), realPath) !=
           waitUnloadPathList.end();
}

void ResUnloadMgr::UnloadAll() {
    auto paths = std::move(waitUnloadPathList);
    waitUnloadPathList.clear();
    waitUnloadTimeList.clear();
    for (const auto& p : paths) ResU::UnloadAssetWithoutDelay(p);
}

void ResUnloadMgr::Update() {
    // Frame steps add up in double while due times are floats: count what is within the
    // engine's tolerance as due, as its own timed waits do.
    double now = engine::Time::timeAsDouble() + engine::kTimeTolerance;
    while (!waitUnloadTimeList.empty() && now >= waitUnloadTimeList.front()) {
        std::string key = std::move(waitUnloadPathList.front());
        waitUnloadPathList.erase(waitUnloadPathList.begin());
        waitUnloadTimeList.erase(waitUnloadTimeList.begin());
        ResU::UnloadAssetWithoutDelay(key);
    }
}

void ResUnloadMgr::OnDestroy() {
    waitUnloadTimeList.clear();
    waitUnloadPathList.clear();
    MonoSingleton<ResUnloadMgr>::OnDestroy();
}

// --- ResQueue

void ResQueue::AddQueueLoad() {
    ++count;
}

void ResQueue::RemoveQueueLoad() {
    --count;
    CheckEnd();
}

void ResQueue::RemoveQueueLoad(const std::string&, engine::Object*) {
    RemoveQueueLoad();
}

void ResQueue::RemoveEndQueueLoad(const std::string& p, engine::Object* o) {
    path = p;
    obj = o;
    RemoveQueueLoad();
}

void ResQueue::CheckEnd() {
    if (count != 0) return;
    if (callbackType == CallbackType::Action) {
        if (auto cb = action_) cb();
    } else if (callbackType == CallbackType::PathGameObject) {
        if (auto cb = pathCallback_) cb(path, dynamic_cast<engine::GameObject*>(obj.get()));
    }
}

void ResQueue::SetQueueEnd(std::function<void()> callback) {
    if (count == 0) {
        if (callback) callback();
        return;
    }
    pathCallback_ = nullptr;
    action_ = std::move(callback);
    callbackType = CallbackType::Action;
}

void ResQueue::SetQueueEnd(PathGameObjectCallback callback) {
    if (count == 0) {
        if (callback) callback(path, dynamic_cast<engine::GameObject*>(obj.get()));
        return;
    }
    action_ = nullptr;
    pathCallback_ = std::move(callback);
    callbackType = CallbackType::PathGameObject;
}

void ResQueue::OnGet() {
    isInuse = true;
}

void ResQueue::OnRecycle() {
    callbackType = CallbackType::None;
    count = 0;
    path.clear();
    obj = nullptr;
    action_ = nullptr;
    pathCallback_ = nullptr;
    isInuse = false;
}

std::vector<std::shared_ptr<ResQueue>>& ResQueueU::pool() {
    static std::vector<std::shared_ptr<ResQueue>> p;
    return p;
}

std::shared_ptr<ResQueue> ResQueueU::GetQueue() {
    auto& p = pool();
    std::shared_ptr<ResQueue> q;
    if (p.empty()) {
        q = std::make_shared<ResQueue>();
    } else {
        q = std::move(p.back());
        p.pop_back();
    }
    q->OnGet();
    return q;
}

void ResQueueU::Recycle(std::shared_ptr<ResQueue> queue) {
    if (!queue || !queue->isInuse) return;  // twice would hand one queue to two callers
    queue->OnRecycle();
    pool().push_back(std::move(queue));
}

size_t ResQueueU::PooledCount() {
    return pool().size();
}

void ResQueueU::ResetForTests() {
    pool().clear();
}

}  // namespace tessavel
