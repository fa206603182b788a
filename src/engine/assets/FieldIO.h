#pragma once
// The field visitors behind prefabs, cloning and the debug dump. Each walks a component's
// VisitFields, so a component declares its serialized fields once.
#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace engine {

// Copies every declared field of `from` into `to` (same type). References to objects found in
// `remap` are redirected to their counterparts; others are kept as they are.
void CopyFields(Component& from, Component& to, const std::unordered_map<const Object*, Object*>& remap);

// A reference field read from JSON, set once the whole tree exists.
struct PendingRef {
    std::string field;
    nlohmann::json spec;
};

// Sets the fields named in `fields` (a JSON object). Reference fields are not set but returned in
// `refs`. Returns false with `error` naming the field on a bad value or an unknown field.
bool ReadFieldsFromJson(Component& c, const nlohmann::json& fields, std::vector<PendingRef>& refs,
                        std::string& error);

// Resolves a reference spec to an object of the field's type, or null with `error` set.
using RefResolver =
    std::function<Object*(const nlohmann::json& spec, const std::type_info& type, std::string& error)>;
bool ApplyRefs(Component& c, const std::vector<PendingRef>& refs, const RefResolver& resolve,
               std::string& error);

// Writes the declared fields as JSON; `refToJson` names what a reference field points at.
using RefWriter = std::function<nlohmann::json(const Object* target, const std::type_info& type)>;
nlohmann::json WriteFieldsToJson(Component& c, const RefWriter& refToJson);

}  // namespace engine
