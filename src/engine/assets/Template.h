#pragma once
// Templates (prefabs): object trees made on demand, from a registered C++ builder or a JSON prefab,
// and clones of live objects.
//
// Every tree is put together under an inactive staging object and moved to its parent only when
// complete, so Awake and OnEnable see every field and reference already set. With
// worldPositionStays the template's placement is kept in world space, otherwise it is taken as
// local to the parent. Names are kept as they are; callers rename clones where they care.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

class AssetStore;

class Template : public Asset {
public:
    // A new tree under `parent` (a root object when null); null when it could not be made.
    GameObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;

protected:
    // Makes the tree's root under `staging` and returns it.
    virtual GameObject* Build(Transform* staging) const = 0;
};

// Makes a tree under `parent` and returns its root.
using TemplateBuilder = std::function<GameObject*(Transform* parent)>;
std::shared_ptr<Template> MakeBuilderTemplate(TemplateBuilder builder);

// Parses and checks a JSON prefab (see docs/content.md); `source` names the file in messages.
// Unknown components and bad fields fail here, with the file and node named in `error`. Assets
// the prefab refers to ({"asset": key}) are loaded from `store` now and held by the template.
std::shared_ptr<Template> ParsePrefab(const std::string& text, const std::string& source,
                                      const ComponentRegistry& registry, std::string& error,
                                      AssetStore* store = nullptr);

GameObject* Instantiate(const Template& t, Transform* parent = nullptr, bool worldPositionStays = false);

// Clones a live object and its subtree. References between objects of the subtree point to their
// clones; references to anything outside stay as they are. Components of unregistered types are
// left out with a logged error.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

// Clones the object holding `original` and returns the clone's counterpart of it.
GameObject* CloneTree(const GameObject* original, Transform* parent, bool worldPositionStays,
                      std::unordered_map<const Object*, Object*>* cloneOf);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
    if (!original) return nullptr;
    std::unordered_map<const Object*, Object*> cloneOf;
    if (!CloneTree(original->gameObject(), parent, worldPositionStays, &cloneOf)) return nullptr;
    auto it = cloneOf.find(original);
    return it == cloneOf.end() ? nullptr : dynamic_cast<T*>(it->second);
}

// The prefab JSON of a live tree, for the debug panel and for writing prefabs. References inside
// the tree are written as paths; references outside as {"object": name, "id": instance id}.
nlohmann::json DumpObject(const GameObject* root,
                          const ComponentRegistry& registry = ComponentRegistry::Instance());

}  // namespace engine
