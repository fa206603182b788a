/*
 * Keeps two maps in step: names to entries, and types to names. A lookup by type goes on through
 * the name, so both forms of Find end at the same stored entry. The constructor registers the core
 * types, so a new registry starts with them.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/core/Debug.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry() {
    Register<Transform>("Transform");
    RegisterBase<Component>("Component");
    RegisterBase<Behaviour>("Behaviour");
}

void ComponentRegistry::Add(Entry e) {
    auto byName = byName_.find(e.name);
    if (byName != byName_.end() && byName->second.type != e.type) {
        Debug::LogWarning("ComponentRegistry: \"" + e.name + "\" now names another type");
        // Without this the displaced type would still map to the name and find the new type's
        // entry.
        byType_.erase(byName->second.type);
    }
    byType_[e.type] = e.name;
    std::string name = e.name;
    byName_[name] = std::move(e);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : Find(it->second);
}

std::string ComponentRegistry::NameOf(const Component& c) const {
    const Entry* e = Find(typeid(c));
    return e ? e->name : std::string();
}

}  // namespace engine
