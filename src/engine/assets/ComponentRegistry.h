#pragma once
// Component types by name, for JSON prefabs and cloning. C++ has no reflection, so each module
// registers the components it wants to appear in prefabs (the UI layer its RectTransform, Image,
// Button...; the game its own behaviours):
//
//   engine::ComponentRegistry::Instance().Register<engine::Image>("Image");
//
// A Transform subclass registered here is what a prefab node's "rect" (for "RectTransform") or a
// cloned object's transform is made of.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        bool isTransform = false;
        // Components: adds one to the object. Transforms and bases: null.
        std::function<Component*(GameObject*)> add;
        // Transforms: makes a fresh one. Components: null.
        std::function<std::unique_ptr<Transform>()> makeTransform;
        // The object's component of this type (for a transform: the object's transform when it is one).
        std::function<Component*(const GameObject*)> get;
    };

    static ComponentRegistry& Instance();
    ComponentRegistry();

    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry e;
        e.name = std::move(name);
        e.type = typeid(T);
        if constexpr (std::is_base_of_v<Transform, T>) {
            e.isTransform = true;
            e.makeTransform = [] { return std::make_unique<T>(); };
        } else {
            e.add = [](GameObject* go) -> Component* { return go->AddComponent<T>(); };
        }
        e.get = [](const GameObject* go) -> Component* { return go->GetComponent<T>(); };
        Add(std::move(e));
    }

    // A base class that reference fields may hold (Graphic, Selectable): found on an object, never added.
    template <class T>
    void RegisterBase(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry e;
        e.name = std::move(name);
        e.type = typeid(T);
        e.get = [](const GameObject* go) -> Component* { return go->GetComponent<T>(); };
        Add(std::move(e));
    }

    const Entry* Find(std::string_view name) const;
    const Entry* Find(const std::type_info& type) const;
    // The registered name of a component's exact type; empty when unregistered.
    std::string NameOf(const Component& c) const;

private:
    void Add(Entry e);

    std::map<std::string, Entry, std::less<>> byName_;
    std::map<std::type_index, std::string> byType_;
};

}  // namespace engine
