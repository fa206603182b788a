#pragma once
// How a declared type appears in a stream: its .NET names and, for classes, the members in the
// order they are written. Shared by the writer and the binder.
#include <optional>
#include <string>
#include <vector>

#include "base/nrbf/NrbfFormat.h"

namespace tessavel::nrbf {

// The member type information a class record holds for one member.
struct MemberType {
    BinaryType binary = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;
    std::string className;  // SystemClass and Class; a Class lives in kLibraryName

    bool operator==(const MemberType&) const = default;
};

struct ShapeMember {
    std::string name;
    MemberType type;
    bool required = false;  // record members may be missing in older files; system members may not
    // Another form a reader accepts and the writer never uses: an integer recorded as an
    // enumeration by a build that declares the member with its enum type.
    std::optional<MemberType> alternative = std::nullopt;
    // A member of a class with subclasses: the runtime records the class of the value the first
    // object of its class held, so any of these names may stand in the class record.
    std::vector<std::string> subclasses = {};
};

struct ClassShape {
    std::string name;
    bool system = false;
    std::vector<ShapeMember> members;
    bool needsLibrary = false;  // the record names the game's library: a user class, or a Class member
    bool exact = false;         // records no other member than these (an enumeration's one value)

    ClassShape(std::string className, bool isSystem, std::vector<ShapeMember> list)
        : name(std::move(className)), system(isSystem), members(std::move(list)) {
        needsLibrary = !system;
        for (const auto& m : members) needsLibrary = needsLibrary || m.type.binary == BinaryType::Class;
    }
};

struct TypeInfo {
    std::string fullName;       // "System.Int32", "UserData", "System.Collections.Generic.List`1[[...]]"
    bool system = false;        // belongs to the runtime library rather than the game's
    MemberType member;          // how a member of this type is declared

    // Name with its library, as generic arguments spell it.
    std::string QualifiedName() const {
        return fullName + ", " + std::string(system ? kCoreLibraryName : kLibraryName);
    }
};

}  // namespace tessavel::nrbf
