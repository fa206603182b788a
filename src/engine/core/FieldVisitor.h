#pragma once
// Serialized fields of a component, declared once: JSON prefabs, cloning and the debug dump all
// walk a component through this visitor.
//
//   void VisitFields(engine::FieldVisitor& v) override {
//       Base::VisitFields(v);
//       v.Field("speed", speed_);
//       v.Field("target", target_);   // a Ref<T>: remapped inside a cloned tree
//   }
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"

namespace engine {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& v) = 0;
    virtual void Field(std::string_view name, int& v) = 0;
    virtual void Field(std::string_view name, float& v) = 0;
    virtual void Field(std::string_view name, std::string& v) = 0;
    virtual void Field(std::string_view name, Vector2& v) = 0;
    virtual void Field(std::string_view name, Vector3& v) = 0;
    virtual void Field(std::string_view name, Vector4& v) = 0;
    virtual void Field(std::string_view name, Quaternion& v) = 0;
    virtual void Field(std::string_view name, Color& v) = 0;
    virtual void Field(std::string_view name, Rect& v) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& v) = 0;
    // A reference to another object; `type` is what the field holds.
    virtual void ObjectField(std::string_view name, Ref<Object>& ref, const std::type_info& type) = 0;

    template <class E>
        requires std::is_enum_v<E>
    void Field(std::string_view name, E& e) {
        int v = static_cast<int>(e);
        Field(name, v);
        e = static_cast<E>(v);
    }
    template <class T>
    void Field(std::string_view name, Ref<T>& ref) {
        Ref<Object> o(static_cast<Object*>(ref.get()));
        ObjectField(name, o, typeid(T));
        ref = Ref<T>(dynamic_cast<T*>(o.get()));
    }
};

}  // namespace engine
