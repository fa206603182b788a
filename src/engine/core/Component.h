#pragma once
// A part attached to a GameObject. The GameObject owns it; add, get and remove go through it.
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // A component is called after its GameObject.
    const std::string& name() const;
    void SetName(std::string n) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // Declares the serialized fields; overrides call their base first.
    virtual void VisitFields(FieldVisitor& /*visitor*/) {}
    // Called on a clone once the fields of every component of the cloned tree are copied: what a
    // component holds beyond its fields (shared asset data, say) is taken from `original` here.
    virtual void CopyClonedState(const Component& /*original*/) {}

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() { kind_ = Kind::Component; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
