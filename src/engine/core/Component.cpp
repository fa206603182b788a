/*
 * Forwards a component's name, tag and transform to its GameObject, falling back to its own name,
 * a fixed tag or null while it has none.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }

void Component::SetName(std::string n) {
    if (gameObject_)
        gameObject_->SetName(std::move(n));
    else
        Object::SetName(std::move(n));
}

const std::string& Component::tag() const {
    // Static, because the reference returned must outlive the call.
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(const std::string& t) const { return tag() == t; }

}  // namespace engine
