#pragma once
// Internal bookkeeping of the object model: root objects, the behaviour registry in creation
// order, pending destroys and scene loads. Game code uses GameObject, Destroy and SceneManager.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

// A snapshot list whose storage comes from a pool of spare lists and goes back to it when the
// snapshot ends, so the walks that snapshot a hierarchy allocate nothing once warm. Main thread
// only, like the object model; the pool is never freed, so a walk during the process's own
// shutdown still finds it.
template <class T>
class PooledList {
public:
    PooledList() {
        std::vector<std::vector<T>>& spare = Spare();
        if (!spare.empty()) {
            items_ = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~PooledList() {
        items_.clear();
        Spare().push_back(std::move(items_));
    }
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;

    std::vector<T>& items() { return items_; }
    typename std::vector<T>::iterator begin() { return items_.begin(); }
    typename std::vector<T>::iterator end() { return items_.end(); }

private:
    static std::vector<std::vector<T>>& Spare() {
        static auto* spare = new std::vector<std::vector<T>>();
        return *spare;
    }
    std::vector<T> items_;
};

class World {
public:
    static World& Get();

    // Checked downcasts by the object's kind; null when it is not one.
    static GameObject* AsGameObject(Object* o);
    static Component* AsComponent(Object* o);
    static Transform* AsTransform(Object* o);
    static Behaviour* AsBehaviour(Object* o);

    std::vector<std::unique_ptr<GameObject>>& roots() { return roots_; }

    // Frame passes, driven by Application.
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunScheduled(const RoutineClock& clock);
    void RunEndOfFrame(const RoutineClock& clock);
    void ProcessDestroys(double now);
    void ProcessSceneLoad();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // Object model operations.
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void Schedule(Behaviour* b);
    void AddPendingStart(Behaviour* b);
    void ApplyActive(GameObject* go, bool parentActive);
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void AwakeBehaviour(Behaviour* b);
    void DestroyLater(Object* obj, double due);
    void DestroyNow(Object* obj);
    void NotifyParentChanged(GameObject* go);

    // Detaches `go` from its container (parent or root list), returning its ownership.
    std::unique_ptr<GameObject> Detach(GameObject* go);

    // Sibling moves to either end of a parent's children, held while a SiblingMoveBatch is open
    // and applied in one pass per parent: the order is the one the moves made one by one leave.
    void BeginSiblingMoves() { ++siblingBatchDepth_; }
    void EndSiblingMoves();
    // Holds a move of `t` to the front (or the back) when a batch is open; false when it is not
    // held and the caller moves it at once.
    bool HoldSiblingMove(Transform* t, bool front);
    // Applies the held moves; every read or change of a child list other than those moves calls it
    // first.
    void FlushSiblingMoves() {
        if (!heldMoves_.empty()) ApplyHeldSiblingMoves();
    }

    // Scenes.
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    void RequestScene(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    int AddSceneLoadedListener(std::function<void(const std::string&)> fn);
    void RemoveSceneLoadedListener(int id);

    // Frees every object and forgets registered scenes and listeners, so that no callback of an
    // earlier test outlives it.
    void Reset();

private:
    World();
    static void BehavioursOf(GameObject* go, PooledList<Ref<Behaviour>>& out);
    ~World();
    void DestroyGameObject(GameObject* go);
    // Marks the subtree, runs OnDisable and OnDestroy; false when it was already being destroyed.
    bool BeginDestroy(GameObject* go);
    void Deactivate(GameObject* go);
    void MarkDestroying(GameObject* go, bool& hasBehaviours);
    void ClearActive(GameObject* go);
    // Frees objects whose destroy has begun, taking each out of its parent or the root list.
    void FreeAll(const std::vector<Ref<GameObject>>& doomed);
    void DestroyComponent(Component* c);
    void CallOnDestroy(GameObject* go);
    void Compact();
    void ApplyHeldSiblingMoves();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Behaviour*> behaviours_;
    // The subsequence of behaviours_ that have an Update or LateUpdate, in the same order.
    std::vector<Behaviour*> frameBehaviours_;
    size_t holes_ = 0;
    int passDepth_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Behaviour>> scheduled_;
    struct Pending {
        Ref<Object> obj;
        double due;
    };
    std::vector<Pending> pendingDestroy_;
    std::map<std::string, std::function<void()>> scenes_;
    std::string activeScene_;
    std::string requestedScene_;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneListeners_;
    int nextListenerId_ = 1;
    struct HeldMove {
        Transform* parent;
        GameObject* object;
        bool front;
    };
    std::vector<HeldMove> heldMoves_;
    int siblingBatchDepth_ = 0;
};

}  // namespace engine
