/*
 * Builds scene objects, attaches their components and searches the tree they form. Ownership runs
 * downward: the world's root list or a parent transform's child list owns each object, which in
 * turn owns its transform and components. Creation, activation and destruction go through the
 * World, which wakes and enables behaviours and frees objects. The searches share one depth-first
 * walk, except for absolute paths, which look at the roots directly.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) { kind_ = Kind::GameObject; }

GameObject::~GameObject() {
    // Components go before the transform, so that a component's destructor still sees its object.
    components_.clear();
    transform_.reset();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Create(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->transform_ = transform ? std::move(transform) : std::make_unique<Transform>();
    go->transform_->gameObject_ = go;
    World& w = World::Get();
    w.FlushSiblingMoves();
    // A parent already being destroyed counts as no parent: the new object becomes an active root
    // instead of joining a dying subtree.
    if (parent && !parent->gameObject()->destroying_) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(std::move(owned));
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        w.roots().push_back(std::move(owned));
        go->activeInHierarchy_ = true;
    }
    return go;
}

// Null leaves the current transform in place. Otherwise the old transform is freed here, so raw
// pointers to it end with this call. The parent's child list needs no change, since it holds the
// GameObject and not the transform.
Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    if (!replacement) return transform_.get();
    Transform* old = transform_.get();
    replacement->gameObject_ = this;
    replacement->parent_ = old->parent_;
    replacement->localPosition_ = old->localPosition_;
    replacement->localRotation_ = old->localRotation_;
    replacement->localScale_ = old->localScale_;
    replacement->children_ = old->TakeChildren();
    // The children must point at the new transform before the old one is freed by the assignment
    // below.
    for (auto& child : replacement->children_) child->transform_->parent_ = replacement.get();
    transform_ = std::move(replacement);
    // A new transform starts dirty, which would stop the marking before it reached the children.
    transform_->matrixDirty_ = false;
    transform_->MarkMatrixDirty();
    return transform_.get();
}

// The component is owned and knows its object before its Awake runs, so Awake can already use
// both. On an inactive object a behaviour is only registered, neither woken nor enabled here.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (Behaviour* b = World::AsBehaviour(raw)) {
        World& w = World::Get();
        w.RegisterBehaviour(b);
        if (activeInHierarchy_ && !destroying_) {
            Ref<Behaviour> ref(b);
            w.AwakeBehaviour(b);
            // Awake may have destroyed the behaviour, disabled it or deactivated the object, so
            // all three are checked again; the Ref is tested first because b may be dangling.
            if (ref && activeInHierarchy_ && b->enabled_) w.EnableBehaviour(b);
        }
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    // A root counts as having an active parent. Under an inactive parent, SetActive(true) changes
    // the object's own flag but passes false on, so the object stays inactive in the hierarchy.
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    World::Get().ApplyActive(this, parentActive);
}

std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> out;
    out.push_back(transform_.get());
    for (auto& c : components_) out.push_back(c.get());
    return out;
}

void GameObject::ForEachObject(const std::function<bool(GameObject*)>& fn, bool includeInactive) {
    // True means go on, so a skipped object drops its whole subtree but not its siblings; false
    // unwinds the entire walk. The object's transform is read after fn returns true, so fn must
    // not free the object it was given. Counts are read anew at each step, so children appended
    // meanwhile are visited too.
    std::function<bool(GameObject*)> visit = [&](GameObject* go) {
        if (!includeInactive && !go->activeInHierarchy_) return true;
        if (go->destroying_) return true;
        if (!fn(go)) return false;
        for (int i = 0; i < go->transform_->childCount(); ++i)
            if (!visit(go->transform_->GetChild(i)->gameObject())) return false;
        return true;
    };
    auto& roots = World::Get().roots();
    for (size_t i = 0; i < roots.size(); ++i)
        if (!visit(roots[i].get())) return;
}

GameObject* GameObject::Find(std::string_view path) {
    bool absolute = !path.empty() && path.front() == '/';
    if (absolute) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "Panel/Content/Item" splits into "Panel" and "Content/Item". A single name, or one with a
    // trailing slash such as "Panel/", leaves the rest empty and matches the object itself.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (!absolute) {
        // Without a leading slash the path may start at any depth.
        GameObject* found = nullptr;
        ForEachObject(
            [&](GameObject* go) {
                if (go->name() != first) return true;
                if (rest.empty()) {
                    // The walk has checked only that go is active; the object at the end of the
                    // path is checked separately below. If that fails, the search goes on to the
                    // next object of the same first name.
                    found = go;
                } else if (Transform* t = go->transform_->Find(rest); t && t->gameObject()->activeInHierarchy_) {
                    found = t->gameObject();
                }
                return found == nullptr;
            },
            false);
        return found;
    }
    for (auto& root : World::Get().roots()) {
        if (!root->activeInHierarchy_ || root->name() != first) continue;
        if (rest.empty()) return root.get();
        Transform* t = root->transform_->Find(rest);
        if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject* go) {
            if (go->tag_ == tag) found = go;
            return found == nullptr;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject* go) {
            if (go->tag_ == tag) out.push_back(go);
            return true;
        },
        false);
    return out;
}

void Destroy(Object* obj) { Destroy(obj, 0.0f); }

void Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    // A zero or negative delay makes the object due at the current time.
    World::Get().DestroyLater(obj, Time::timeAsDouble() + (delaySeconds > 0.0f ? delaySeconds : 0.0f));
}

void DestroyImmediate(Object* obj) {
    if (obj) World::Get().DestroyNow(obj);
}

void DontDestroyOnLoad(Object* obj) {
    GameObject* go = World::AsGameObject(obj);
    if (!go)
        if (Component* c = World::AsComponent(obj)) go = c->gameObject();
    if (!go) return;
    Transform* root = go->transform()->root();
    // The mark sits on the root alone, so a call on a child or a component covers the whole tree
    // it belongs to.
    root->gameObject()->dontDestroyOnLoad_ = true;
}

void MoveToActiveScene(Object* obj) {
    GameObject* go = World::AsGameObject(obj);
    if (!go)
        if (Component* c = World::AsComponent(obj)) go = c->gameObject();
    if (!go) return;
    go->transform()->root()->gameObject()->dontDestroyOnLoad_ = false;
}

}  // namespace engine
