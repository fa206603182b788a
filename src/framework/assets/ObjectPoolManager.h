#pragma once
// Named pools of display objects. Parked objects wait inactive under one group object per pool;
// each pool's template is loaded once (blocking) from the key of its first GetObj and kept until
// ClearPool, so two keys asked for under one pool name share the first one's template.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "framework/Singleton.h"
#include "base/data/CollectionCaches.h"

namespace tessavel {

class ObjectPoolManager : public Singleton<ObjectPoolManager> {
public:
    // Group objects are made under `go`.
    void Init(engine::GameObject* go);
    engine::GameObject* boundTo() const { return _bindGameObject.get(); }
    // A parked object of the pool, made active, or a new clone of the pool's template at the top
    // level named `prefabName`; null (logged) when the template cannot be loaded.
    engine::GameObject* GetObj(std::string_view prefabName, std::string_view poolName);
    // Parks `go` in the pool; an unknown pool destroys it instead.
    void RecycleObj(engine::GameObject* go, std::string_view poolName);
    // Destroys the parked objects and the group; the template is released on the next frame.
    // Objects handed out stay; recycling one later destroys it.
    void ClearPool(std::string_view poolName);

    size_t ParkedCount(std::string_view poolName) const;
    engine::Transform* Group(std::string_view poolName) const;
    bool HasTemplate(std::string_view poolName) const {
        return _prefabTable.count(std::string(poolName)) > 0;
    }
    void ResetForTests();

private:
    friend class Singleton<ObjectPoolManager>;
    ObjectPoolManager() = default;

    std::map<std::string, std::shared_ptr<engine::Template>> _prefabTable;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> _poolTable;
    std::map<std::string, engine::Ref<engine::Transform>> _groupTable;
    std::map<std::string, engine::AssetHandle<engine::Template>> _handleMap;
    engine::Ref<engine::GameObject> _bindGameObject;
};

// A pool component in a scene: clones one template (`prefab`, or the built-in template at `path`)
// as its children and marks them with PooledObject.
class ObjectPool : public engine::Behaviour {
public:
    void Initialize();
    engine::GameObject* CreateInstance();
    engine::GameObject* GetObject(bool isTrue = true);
    void ReturnObject(engine::GameObject* obj);
    // Returns every active clone under the pool.
    void ReturnAllActive();

    engine::Ref<engine::GameObject> prefab;
    int initialSize = 0;
    std::string path;
    StackCache::Stack<engine::Ref<engine::GameObject>> instances;

    static constexpr int kStackCapacity = 64;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Template> loaded_;
};

class PooledObject : public engine::Behaviour {
public:
    engine::Ref<ObjectPool> pool;
};

}  // namespace tessavel
