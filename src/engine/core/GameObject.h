#pragma once
// A node of the scene: a name, a tag, a layer, an active flag, one Transform and its components.
//
// Objects are made with GameObject::Create and freed with Destroy (at the end of the frame) or
// DestroyImmediate. Do not keep the returned pointer past the current call: keep a Ref<GameObject>.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

void DontDestroyOnLoad(Object* obj);
void MoveToActiveScene(Object* obj);

class GameObject final : public Object {
public:
    // Creates an active object under `parent` (a root object of the active scene when null).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Same, with a Transform subclass (for example a RectTransform) in place of the plain one.
    static GameObject* Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    template <class TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        return Create(std::move(name), parent, std::make_unique<TTransform>());
    }

    ~GameObject() override;

    Transform* transform() const { return transform_.get(); }
    // Swaps in another kind of Transform, keeping placement, parent and children.
    Transform* ReplaceTransform(std::unique_ptr<Transform> replacement);

    void SetActive(bool value);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    // Returns null if the component's own Awake destroyed it (or its object).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_base_of_v<Transform, T>, "use ReplaceTransform");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            c->hasUpdate_ = detail::OverridesUpdate<T>();
            c->hasLateUpdate_ = detail::OverridesLateUpdate<T>();
        }
        Ref<T> added(c.get());
        Attach(std::move(c));
        return added.get();  // null when its Awake destroyed it
    }
    template <class T>
    T* GetComponent() const {
        if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectComponents(out);
        return out;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    // Depth-first in hierarchy order, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (int i = 0; i < transform_->childCount(); ++i)
            if (T* t = transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_.get(); t; t = t->parent()) {
            const GameObject* go = t->gameObject();
            if (!includeInactive && !go->activeInHierarchy_) continue;
            if (T* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    std::vector<Component*> AllComponents() const;
    // Calls `fn` with the transform, then every other component in order, without copying the
    // list; stops at the first that answers false, and answers whether it went through all.
    template <class F>
    bool ForEachComponent(F&& fn) const {
        if (!fn(static_cast<Component*>(transform_.get()))) return false;
        for (auto& c : components_)
            if (!fn(c.get())) return false;
        return true;
    }

    // Active objects only, like the engine the game was written for. A path with slashes
    // ("Panel/Content/Item") may start at any depth; a leading slash anchors it at a root object.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObject(
            [&](GameObject* go) {
                if (!found) found = go->GetComponent<T>();
                return found == nullptr;
            },
            includeInactive);
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachObject(
            [&](GameObject* go) {
                go->CollectComponents(out);
                return true;
            },
            includeInactive);
        return out;
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(Object* obj);
    friend void MoveToActiveScene(Object* obj);

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectComponents(std::vector<T*>& out) const {
        if (auto* t = dynamic_cast<T*>(transform_.get())) out.push_back(t);
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        CollectComponents(out);
        for (int i = 0; i < transform_->childCount(); ++i)
            transform_->GetChild(i)->gameObject()->CollectInChildren(out, includeInactive);
    }
    // Visits every object in hierarchy order until fn returns false.
    static void ForEachObject(const std::function<bool(GameObject*)>& fn, bool includeInactive);

    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroyOnLoad_ = false;
    bool destroying_ = false;
    bool detaching_ = false;  // being taken out of its container to be freed
};

// Frees the object (or component) at the end of this frame; destroying twice is harmless.
void Destroy(Object* obj);
void Destroy(Object* obj, float delaySeconds);
// Frees at once, calling OnDisable and OnDestroy first. A parent takes its subtree with it.
void DestroyImmediate(Object* obj);
// Keeps a root object (or the root of a child) alive across scene loads.
void DontDestroyOnLoad(Object* obj);
// Undoes DontDestroyOnLoad: the root goes with the active scene at the next scene load.
void MoveToActiveScene(Object* obj);

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
