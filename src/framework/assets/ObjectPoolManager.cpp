/*
 * Two independent pools that reuse display objects instead of cloning them each time. The manager
 * keys its tables by pool name: GetObj registers the pool, takes a parked object or clones the
 * template, RecycleObj parks objects only in a registered pool, and ClearPool drops the pool's
 * entries from every table. The scene component keeps its spare clones on a stack borrowed in
 * Awake, which must therefore run before Initialize, and hands it back in OnDestroy. Both hold
 * parked objects by reference and skip those that have gone by the time they are taken out.
 */
#include "framework/assets/ObjectPoolManager.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/tween/Tween.h"
#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"

namespace tessavel {

void ObjectPoolManager::Init(engine::GameObject* go) {
    _bindGameObject = go;
}

engine::GameObject* ObjectPoolManager::GetObj(std::string_view prefabName, std::string_view poolName) {
    std::string pool(poolName);
    // The pool is registered before its template is loaded, so it exists, with an empty group,
    // even when the load below fails.
    if (!_poolTable.count(pool)) {
        _poolTable[pool];
        engine::GameObject* bound = _bindGameObject.get();
        engine::GameObject* group = engine::GameObject::Create(pool);
        if (bound) group->transform()->SetParent(bound->transform(), true);
        _groupTable[pool] = group->transform();
    }
    auto& parked = _poolTable[pool];
    // The object parked last is reused first. Dead entries are dropped on the way, so the loop
    // ends with a live object or an empty list.
    while (!parked.empty()) {
        engine::GameObject* go = parked.back().get();
        parked.pop_back();
        if (!go || go->IsDestroyPending()) continue;  // destroyed from outside while parked
        go->SetActive(true);
        return go;
    }
    auto tpl = _prefabTable.find(pool);
    if (tpl != _prefabTable.end() && !tpl->second) {
        _prefabTable.erase(tpl);
        if (auto h = _handleMap.find(pool); h != _handleMap.end()) {
            if (h->second.IsValid()) h->second.Release();
            _handleMap.erase(h);
        }
        tpl = _prefabTable.end();
    }
    if (tpl == _prefabTable.end()) {
        auto handle = engine::AssetStore::Instance().LoadAsync<engine::Template>(prefabName);
        // The load must finish here because the result is read on the next line.
        handle.WaitForCompletion();
        if (!handle.Succeeded() || !handle.Result()) {
            LogUtility::LogError("ObjectPoolManager: pool " + pool + ": cannot load \"" +
                                 std::string(prefabName) + "\": " + handle.Error());
            // Nothing is stored after a failure, so the next GetObj for this pool tries the load
            // again.
            handle.Release();
            return nullptr;
        }
        tpl = _prefabTable.emplace(pool, handle.Result()).first;
        // The handle is kept beside the template so that ClearPool can release it later.
        _handleMap[pool] = handle;
    }
    engine::GameObject* clone = tpl->second->Instantiate(nullptr, false);
    // The name comes from this call's key even when the template came from another: asking for "a"
    // and then "b" in one pool gives a second clone of a's template named "b".
    if (clone) clone->SetName(std::string(prefabName));
    return clone;
}

void ObjectPoolManager::RecycleObj(engine::GameObject* go, std::string_view poolName) {
    if (!go) return;
    std::string pool(poolName);
    auto it = _poolTable.find(pool);
    if (it == _poolTable.end()) {
        engine::Destroy(go);
        return;
    }
    go->SetActive(false);
    engine::Ref<engine::GameObject> ref(go);
    // An object recycled twice is parked once; a second entry would let GetObj hand the same
    // object to two callers.
    if (std::find(it->second.begin(), it->second.end(), ref) == it->second.end()) it->second.push_back(ref);
    auto group = _groupTable.find(pool);
    if (group != _groupTable.end() && group->second) go->transform()->SetParent(group->second.get(), true);
}

void ObjectPoolManager::ClearPool(std::string_view poolName) {
    std::string pool(poolName);
    if (auto it = _poolTable.find(pool); it != _poolTable.end()) {
        for (auto& ref : it->second)
            if (engine::GameObject* go = ref.get()) engine::Destroy(go);
        _poolTable.erase(it);
    }
    if (auto g = _groupTable.find(pool); g != _groupTable.end()) {
        if (engine::Transform* t = g->second.get()) engine::Destroy(t->gameObject());
        _groupTable.erase(g);
    }
    _prefabTable.erase(pool);
    if (auto h = _handleMap.find(pool); h != _handleMap.end()) {
        // The handle is copied and its entry erased now, so a GetObj before the next frame loads
        // under a new handle that the delayed release does not touch.
        engine::AssetHandle<engine::Template> handle = h->second;
        _handleMap.erase(h);
        DelayTaskManager::Instance().DoNextFrame([handle] {
            if (handle.IsValid()) handle.Release();
        });
    }
}

// Counts entries, including those whose object was destroyed while parked, since they are dropped
// only when GetObj reaches them.
size_t ObjectPoolManager::ParkedCount(std::string_view poolName) const {
    auto it = _poolTable.find(std::string(poolName));
    return it == _poolTable.end() ? 0 : it->second.size();
}

engine::Transform* ObjectPoolManager::Group(std::string_view poolName) const {
    auto it = _groupTable.find(std::string(poolName));
    return it == _groupTable.end() ? nullptr : it->second.get();
}

// Releases the handles at once rather than on the next frame, and forgets the parked objects and
// groups without destroying them.
void ObjectPoolManager::ResetForTests() {
    for (auto& [pool, handle] : _handleMap)
        if (handle.IsValid()) handle.Release();
    _prefabTable.clear();
    _poolTable.clear();
    _groupTable.clear();
    _handleMap.clear();
    _bindGameObject = nullptr;
}

// --- ObjectPool

void ObjectPool::Awake() {
    instances = StackCache::GetFreeStack<engine::Ref<engine::GameObject>>(kStackCapacity);
}

void ObjectPool::OnDestroy() {
    if (instances) StackCache::RecycleStack(std::move(instances));
    // With the stack gone, a later ReturnObject does nothing.
    instances = nullptr;
    if (loaded_) engine::AssetStore::Instance().Release(loaded_);
    loaded_ = nullptr;
}

// Fills the pool with inactive clones and stops at the first failure. A second call adds another
// `initialSize` clones rather than topping up to that number.
void ObjectPool::Initialize() {
    for (int i = 0; i < initialSize; ++i) {
        engine::GameObject* go = CreateInstance();
        if (!go) return;
        go->SetActive(false);
        instances->push_back(go);
    }
}

engine::GameObject* ObjectPool::CreateInstance() {
    engine::GameObject* clone = nullptr;
    // `prefab` wins over `path`. The built-in template is loaded on first need and reused until
    // OnDestroy.
    if (engine::GameObject* original = prefab.get()) {
        clone = engine::Instantiate(original, transform(), false);
    } else {
        if (!loaded_) loaded_ = engine::AssetStore::Instance().LoadBuiltin<engine::Template>(path);
        if (!loaded_) {
            LogUtility::LogError("ObjectPool " + gameObject()->name() + ": no template \"" + path + "\"");
            return nullptr;
        }
        clone = loaded_->Instantiate(transform(), false);
    }
    if (!clone) return nullptr;
    // The mark ties the clone to this pool; ReturnAllActive finds its clones by it.
    clone->AddComponent<PooledObject>()->pool = this;
    return clone;
}

engine::GameObject* ObjectPool::GetObject(bool isTrue) {
    engine::GameObject* go = nullptr;
    while (instances && !instances->empty() && !go) {
        go = instances->back().get();
        instances->pop_back();
    }
    if (!go) go = CreateInstance();
    if (!go) return nullptr;
    // A tween left from the previous use would go on changing the reused object.
    engine::Tween::Kill(go->transform(), false);
    go->SetActive(isTrue);
    return go;
}

void ObjectPool::ReturnObject(engine::GameObject* obj) {
    if (!obj || !instances) return;
    obj->SetActive(false);
    engine::Ref<engine::GameObject> ref(obj);
    if (std::find(instances->begin(), instances->end(), ref) == instances->end()) instances->push_back(ref);
}

void ObjectPool::ReturnAllActive() {
    // The clones are gathered first because ReturnObject changes their active state. The owner
    // test leaves out clones of another pool nested below, and a clone moved out from under this
    // object is not found.
    std::vector<engine::GameObject*> active;
    for (PooledObject* p : gameObject()->GetComponentsInChildren<PooledObject>(false))
        if (p->pool.get() == this && p->gameObject()->activeSelf()) active.push_back(p->gameObject());
    for (engine::GameObject* go : active) ReturnObject(go);
}

}  // namespace tessavel
