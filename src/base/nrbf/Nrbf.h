/*
 * Maps C++ types to .NET binary-format records through one Codec specialisation per kind of type,
 * chosen at compile time. On writing, a reference type emits only a reference where it is held and
 * schedules its body with the Writer, so the objects being written must stay alive and unmoved
 * until Drain returns. On reading, the whole stream is first parsed into a Graph, then the codecs
 * walk it from the root through a Binder, which checks class shapes and records the error. The
 * stream names and shapes are function-local statics, built on first use.
 */
#pragma once
// Record codec for the save files: one declaration per record type, from which the stream is both
// written and read.
//
// A record declares its .NET class name and its members once:
//
//     struct HeadFrameSaveData {
//         std::int32_t HeadFrameId = 0;
//         std::int64_t EndTime = 0;
//         static constexpr auto NrbfLayout() {
//             return nrbf::Class<HeadFrameSaveData>("HeadFrameSaveData",
//                                                   nrbf::Member("HeadFrameId", &HeadFrameSaveData::HeadFrameId),
//                                                   nrbf::Member("EndTime", &HeadFrameSaveData::EndTime));
//         }
//     };
//
// `nrbf::Struct<T>` instead of `nrbf::Class<T>` declares a value type (written inline). An enum is
// declared by a function `std::string_view NrbfEnumName(E)` found next to it.
//
// `nrbf::Member(...).OrEnum("LevelType")` declares an integer member that other builds declare with
// an enum type: the enum record they write (the enum's class with one Int32 `value__`) is read too.
//
// Member types and what they are in the stream:
//   bool, std::int8_t ... std::uint64_t, float, double, DateTime, TimeSpan   the primitive of that width
//   std::string                    string (null reads as empty)
//   record / struct / enum         a nested object (a null record reads as a default one)
//   std::vector<T>                 System.Collections.Generic.List<T>
//   nrbf::Array<T>                 T[]
//   map with key_type/mapped_type  System.Collections.Generic.Dictionary<K, V> (iteration order kept)
//   std::optional<X>               X that may be null, for strings, records, lists, arrays and maps
//
// Members are matched by name when reading: a member missing from the stream keeps its default, an
// undeclared member holding a plain value is ignored, anything else that is not declared is an error.
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/nrbf/NrbfBinder.h"
#include "base/nrbf/NrbfFormat.h"
#include "base/nrbf/NrbfGraph.h"
#include "base/nrbf/NrbfShape.h"
#include "base/nrbf/NrbfWriter.h"

namespace tessavel::nrbf {

// ---- Declarations ----------------------------------------------------------------------------

template <class T, class M>
struct MemberRef {
    using Type = M;
    std::string_view name;
    M T::*member;
    std::string_view enumName = {};  // see OrEnum

    // An integer member that holds values of the enumeration `enumClass`: a build declaring the
    // member with that enum type records it as an enum record, which is read as well. It is still
    // written as the integer.
    constexpr MemberRef OrEnum(std::string_view enumClass) const {
        // std::is_integral also holds for bool, so bool has to be excluded by name.
        static_assert(std::is_integral_v<M> && !std::is_same_v<M, bool>,
                      "only an integer member holds an enum");
        // The result is a changed copy, which lets the call be chained onto Member inside a
        // constant expression. The member type stays M; an empty enumName means that there is no
        // second form.
        return {name, member, enumClass};
    }
};

// T and M are deduced from the member pointer, so a declaration names neither of them.
template <class T, class M>
constexpr MemberRef<T, M> Member(std::string_view name, M T::*member) {
    return {name, member};
}

// T is not stored and serves only as a tag. The order of the members tuple matters: it is the
// order in which values are written and the index by which a Binder's MemberMap is addressed.
template <class T, bool ValueType, class... Ms>
struct Layout {
    static constexpr bool kValueType = ValueType;
    std::string_view name;
    std::tuple<Ms...> members;
};

// The false makes T a reference type: it is written as a reference, its body follows later, and it
// may be wrapped in std::optional.
template <class T, class... Ms>
constexpr Layout<T, false, Ms...> Class(std::string_view name, Ms... members) {
    return {name, {members...}};
}

// The true makes T a value type, written in place, so it can be neither the root of a stream nor
// held in a std::optional.
template <class T, class... Ms>
constexpr Layout<T, true, Ms...> Struct(std::string_view name, Ms... members) {
    return {name, {members...}};
}

// A fixed-size array (T[]) rather than a list.
template <class T>
struct Array : std::vector<T> {
    using std::vector<T>::vector;
};

// System.DateTime as recorded: ticks in the low 62 bits, the kind in the top two.
struct DateTime {
    // The 64 bits pass through unchanged, and nothing here splits them. Equality compares the kind
    // bits too, so equal ticks with different kinds are unequal.
    std::uint64_t data = 0;
    bool operator==(const DateTime&) const = default;
};

struct TimeSpan {
    // A signed count of 100-nanosecond units: 10000000 is one second, and negative spans are
    // valid.
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

// Holds a value after success and an error otherwise. The operators * and -> do not check, so test
// ok() first; using them on a failed result is undefined behaviour.
template <class T>
class Result {
public:
    std::optional<T> value;
    Error error;

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
};

// ---- Type classification ---------------------------------------------------------------------

template <class T>
struct Codec;  // specialised below for every supported type

namespace detail {

// Asks only whether T::NrbfLayout() can be called, so types without a declaration drop out quietly
// and can match another Codec.
template <class T>
concept HasLayout = requires { T::NrbfLayout(); };

// RecordClass and ValueStruct exclude each other. One Codec serves both and tells them apart by
// the same flag.
template <class T>
concept RecordClass = HasLayout<T> && !decltype(T::NrbfLayout())::kValueType;

template <class T>
concept ValueStruct = HasLayout<T> && decltype(T::NrbfLayout())::kValueType;

// NrbfEnumName is found by argument-dependent lookup, so it must stand in the namespace of the
// enum itself. An enum without it has no Codec and fails to compile when used as a member.
template <class T>
concept DeclaredEnum = std::is_enum_v<T> && requires(T v) {
    { NrbfEnumName(v) } -> std::convertible_to<std::string_view>;
};

// Requiring .second on the result of emplace admits std::map and std::unordered_map but not
// std::multimap, whose emplace returns a bare iterator. ReadPairs needs that flag to notice
// repeated keys.
template <class T>
concept MapLike = requires(T m, typename T::key_type k, typename T::mapped_type v) {
    m.emplace(std::move(k), std::move(v)).second;
    m.size();
    m.clear();
    m.begin()->first;
    m.begin()->second;
};

template <class T>
struct IsArray : std::false_type {};
template <class T>
struct IsArray<Array<T>> : std::true_type {};

// The match is on the exact type. Plain char, for example, is distinct from std::int8_t and yields
// None, which PrimitiveValue takes to mean that the type is not a primitive.
template <class T>
constexpr PrimitiveType PrimitiveCode() {
    if constexpr (std::is_same_v<T, bool>) return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<T, std::int8_t>) return PrimitiveType::SByte;
    else if constexpr (std::is_same_v<T, std::uint8_t>) return PrimitiveType::Byte;
    else if constexpr (std::is_same_v<T, std::int16_t>) return PrimitiveType::Int16;
    else if constexpr (std::is_same_v<T, std::uint16_t>) return PrimitiveType::UInt16;
    else if constexpr (std::is_same_v<T, std::int32_t>) return PrimitiveType::Int32;
    else if constexpr (std::is_same_v<T, std::uint32_t>) return PrimitiveType::UInt32;
    else if constexpr (std::is_same_v<T, std::int64_t>) return PrimitiveType::Int64;
    else if constexpr (std::is_same_v<T, std::uint64_t>) return PrimitiveType::UInt64;
    else if constexpr (std::is_same_v<T, float>) return PrimitiveType::Single;
    else if constexpr (std::is_same_v<T, double>) return PrimitiveType::Double;
    else if constexpr (std::is_same_v<T, DateTime>) return PrimitiveType::DateTime;
    else if constexpr (std::is_same_v<T, TimeSpan>) return PrimitiveType::TimeSpan;
    else return PrimitiveType::None;
}

template <class T>
concept PrimitiveValue = PrimitiveCode<T>() != PrimitiveType::None;

// The full runtime names serve as type arguments inside generic names; a primitive member itself
// is typed by its one-byte code.
inline std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "System.Boolean";
        case PrimitiveType::SByte: return "System.SByte";
        case PrimitiveType::Byte: return "System.Byte";
        case PrimitiveType::Int16: return "System.Int16";
        case PrimitiveType::UInt16: return "System.UInt16";
        case PrimitiveType::Int32: return "System.Int32";
        case PrimitiveType::UInt32: return "System.UInt32";
        case PrimitiveType::Int64: return "System.Int64";
        case PrimitiveType::UInt64: return "System.UInt64";
        case PrimitiveType::Single: return "System.Single";
        case PrimitiveType::Double: return "System.Double";
        case PrimitiveType::DateTime: return "System.DateTime";
        case PrimitiveType::TimeSpan: return "System.TimeSpan";
        default: return "";
    }
}

inline constexpr std::string_view kGeneric = "System.Collections.Generic.";

// Each argument gets brackets of its own, because an assembly-qualified name can itself contain
// commas. With two arguments whose qualified names are A and B, Dictionary`2 becomes
// System.Collections.Generic.Dictionary`2[[A],[B]].
inline std::string GenericName(std::string_view type, std::initializer_list<const TypeInfo*> args) {
    std::string name(kGeneric);
    name += type;
    name += '[';
    bool first = true;
    for (const TypeInfo* arg : args) {
        if (!first) name += ',';
        first = false;
        name += '[';
        name += arg->QualifiedName();
        name += ']';
    }
    name += ']';
    return name;
}

// How a member of type E[] is declared.
template <class E>
MemberType ArrayOf() {
    // A list keeps its elements in an array, so this also rejects a std::vector of Array. An Array
    // of lists is allowed.
    static_assert(!IsArray<E>::value, "arrays of arrays are not supported");
    // Primitive and string arrays have type codes of their own; other arrays are typed by name.
    // std::int32_t gives PrimitiveArray with Int32, while a record named HeadFrameSaveData gives
    // Class with the name HeadFrameSaveData[].
    const TypeInfo& e = Codec<E>::Info();
    if (e.member.binary == BinaryType::Primitive) return {BinaryType::PrimitiveArray, e.member.primitive, {}};
    if (e.member.binary == BinaryType::String) return {BinaryType::StringArray, PrimitiveType::None, {}};
    return {e.system ? BinaryType::SystemClass : BinaryType::Class, PrimitiveType::None, e.fullName + "[]"};
}

// How the elements of an E[] are typed inside the array record.
template <class E>
MemberType ElementType() {
    const TypeInfo& e = Codec<E>::Info();
    return e.member;
}

// Follows the runtime's growth by doubling from 4, so the array has the length a list filled by
// adding would have: 1 to 4 elements give 4, and 5 give 8. An empty list has no room at all.
inline std::size_t ListCapacity(std::size_t count) {
    if (count == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity;
}

// The default equality comparer of a key type: one object that every dictionary with that key type
// in a stream refers to.
template <class K>
struct KeyComparer {
    // The address of this static also serves as the token for Writer::SharedId. It depends on K
    // alone, so dictionaries with the same key type but different value types still share one
    // comparer object.
    static const ClassShape& Shape() {
        static const ClassShape shape = [] {
            if constexpr (DeclaredEnum<K>) {
                // The runtime records the enum comparer only for int-based enums.
                return ClassShape(GenericName(std::is_same_v<std::underlying_type_t<K>, std::int32_t>
                                                  ? "EnumEqualityComparer`1"
                                                  : "ObjectEqualityComparer`1",
                                              {&Codec<K>::Info()}),
                                  true, {});
            } else {
                return ClassShape(GenericName("GenericEqualityComparer`1", {&Codec<K>::Info()}), true, {});
            }
        }();
        return shape;
    }
};

// The record of a value of enumeration `name`: its one member `value__` of the underlying type.
inline ClassShape EnumShape(std::string name, const MemberType& underlying) {
    // The last flag marks value__ as required, which is why ReadEnumValue may use index[0] without
    // testing it for kNoIndex.
    ClassShape shape(std::move(name), false, {ShapeMember{"value__", underlying, true}});
    shape.exact = true;
    return shape;
}

// Reads the underlying value of an enum record (a value of `shape`) into `out`.
template <class U>
bool ReadEnumValue(Binder& b, std::uint32_t node, const ClassShape& shape, U& out) {
    // Enter and Leave bracket the visit to a node. Failure paths return without Leave, here and in
    // the other readers, because an error ends the whole read and the binder is then dropped.
    if (!b.Enter(node)) return false;
    const Binder::MemberMap* map = b.Members(node, shape);
    if (!map) return false;
    if (!Codec<U>::Read(b, b.MemberValue(node, map->index[0]), out)) return false;
    b.Leave(node);
    return true;
}

// Bucket count of a dictionary filled by adding `count` entries one by one.
std::int32_t DictionaryHashSize(std::size_t count);

// Writes the body of an array object holding `count` elements then default padding up to `length`.
template <class E, class It>
void WriteArrayObject(Writer& w, std::int32_t id, It begin, std::size_t count, std::size_t length) {
    using C = Codec<E>;
    // The length must not be below count, since the padding is the unsigned difference length -
    // count. Arrays pass their size for both; lists pass ListCapacity as the length.
    const TypeInfo& info = C::Info();
    w.Length(length);
    if constexpr (PrimitiveValue<E>) {
        w.U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
        w.I32(id);
        w.I32(static_cast<std::int32_t>(length));
        w.U8(static_cast<std::uint8_t>(info.member.primitive));
        for (std::size_t i = 0; i < count; ++i, ++begin) C::Write(w, *begin);
        // Primitive elements have no null form, so unused room is zero bytes. A list of five
        // std::int32_t has length 8 and ends in (8 - 5) * 4 = 12 zero bytes.
        w.Zeros((length - count) * PrimitiveSize(info.member.primitive));
        return;
    } else {
        if (info.member.binary == BinaryType::String) {
            w.U8(static_cast<std::uint8_t>(RecordType::ArraySingleString));
            w.I32(id);
            w.I32(static_cast<std::int32_t>(length));
        } else {
            const MemberType element = ElementType<E>();
            // Asked for before the record's first byte, because a library record that this call
            // may emit has to precede the array referring to it and must not land inside it.
            if (element.binary == BinaryType::Class) w.LibraryId();
            w.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
            w.I32(id);
            w.U8(0);  // single-dimensional, zero-based
            w.I32(1);
            w.I32(static_cast<std::int32_t>(length));
            w.U8(static_cast<std::uint8_t>(element.binary));
            w.MemberTypeInfo(element);
        }
        // Consecutive nulls are counted and flushed as one run just before the next real element,
        // which keeps the elements in position. Only std::optional elements report null.
        std::size_t nulls = 0;
        for (std::size_t i = 0; i < count; ++i, ++begin) {
            if (C::IsNull(*begin)) {
                ++nulls;
                continue;
            }
            w.NullRun(nulls);
            nulls = 0;
            C::Write(w, *begin);
        }
        // Value structs and enums cannot be null, so unused room is filled with written-out
        // default values. The pending run is flushed first to keep the order.
        if constexpr (C::kInline) {
            w.NullRun(nulls);
            // Outlives the call: members of reference type inside it are written later.
            static const E padding{};
            for (std::size_t i = count; i < length; ++i) C::Write(w, padding);
        } else {
            // Null elements at the end and the unused room merge into one run. Five optional
            // strings of which the last is null, in a length of 8, end in a run of 1 + 3 = 4.
            w.NullRun(nulls + (length - count));
        }
    }
}

// Reads the first `keep` elements of array `node` into `out`; the rest are checked and dropped.
template <class E, class Out>
bool ReadArrayObject(Binder& b, std::uint32_t node, std::size_t keep, Out& out) {
    using C = Codec<E>;
    // The caller must pass a keep no larger than the recorded length. The list codec compares its
    // size with that length first, and the array codec passes the length itself.
    const MemberType element = ElementType<E>();
    if (!b.Enter(node)) return false;
    if (!b.ExpectArray(node, element)) return false;
    const Node& n = b.graph().nodes[node];
    out.clear();
    out.reserve(keep);
    if constexpr (PrimitiveValue<E>) {
        std::string_view bytes = b.graph().Bytes(n);
        constexpr std::size_t size = sizeof(E);
        for (std::size_t i = 0; i < keep; ++i) {
            E v;
            if constexpr (std::is_same_v<E, bool>) {
                // Converted rather than copied, because a bool object holding a byte other than 0
                // or 1 is undefined behaviour. Any nonzero byte reads as true.
                v = bytes[i] != 0;
            } else {
                // The stream gives no alignment, hence memcpy instead of a cast pointer. The bytes
                // are taken in host order, which matches the format's little-endian numbers on a
                // little-endian host.
                std::memcpy(&v, bytes.data() + i * size, size);
            }
            out.push_back(v);
        }
    } else {
        // The index counts logical elements while k counts recorded values, as one NullRun stands
        // for v.index elements. With values A, a run of 2, B and a keep of 3, A lands at 0, the
        // nulls at 1 and 2, and B at 3 is dropped.
        std::size_t index = 0;
        E scratch{};
        const auto* values = b.graph().elements.data() + n.first;
        for (std::uint32_t k = 0; k < n.count; ++k) {
            const Value& v = values[k];
            std::size_t repeat = v.kind == ValueKind::NullRun ? v.index : 1;
            for (std::size_t r = 0; r < repeat; ++r, ++index) {
                if (index < keep) {
                    // The element is created first and read in place, so members missing from the
                    // stream keep their defaults. A value of kind NullRun goes through the same
                    // Read, which treats it as a null.
                    out.emplace_back();
                    if (!C::Read(b, v, out.back())) return false;
                } else if (v.kind != ValueKind::NullRun && v.kind != ValueKind::Null) {
                    // Dropped elements are still bound, both to check them and to visit the
                    // objects below them; CheckAllReached would otherwise find those objects
                    // unvisited at the end.
                    if (!C::Read(b, v, scratch)) return false;
                }
            }
        }
    }
    b.Leave(node);
    return true;
}

}  // namespace detail

// ---- Codecs ----------------------------------------------------------------------------------
// Each codec gives the type's stream names (Info), writes a value where a member or element holds
// it (Write) and reads one back (Read). kInline marks value types, which are written in place.

template <class T>
    requires detail::PrimitiveValue<T>
struct Codec<T> {
    static constexpr bool kInline = true;
    static constexpr PrimitiveType kCode = detail::PrimitiveCode<T>();

    static const TypeInfo& Info() {
        static const TypeInfo info{std::string(detail::PrimitiveName(kCode)), true,
                                   {BinaryType::Primitive, kCode, {}}};
        return info;
    }
    static bool IsNull(const T&) { return false; }
    static void Write(Writer& w, const T& v) {
        // The two time types are unwrapped to their 64-bit numbers, so on the wire they differ
        // from integers only by the type code declared for the member.
        if constexpr (std::is_same_v<T, bool>) w.U8(v ? 1 : 0);
        else if constexpr (std::is_same_v<T, DateTime>) w.Scalar(v.data);
        else if constexpr (std::is_same_v<T, TimeSpan>) w.Scalar(v.ticks);
        else w.Scalar(v);
    }
    static bool Read(Binder& b, const Value& v, T& out) {
        if (!b.ExpectPrimitive(v, kCode)) return false;
        // The bits field is a 64-bit slot holding the raw value. A bool looks at its low byte
        // only; the plain numbers copy the first sizeof(T) bytes, the low ones on a little-endian
        // host, which also restores a float from its bit pattern.
        if constexpr (std::is_same_v<T, bool>) out = (v.bits & 0xFF) != 0;
        else if constexpr (std::is_same_v<T, DateTime>) out.data = v.bits;
        else if constexpr (std::is_same_v<T, TimeSpan>) out.ticks = static_cast<std::int64_t>(v.bits);
        else std::memcpy(&out, &v.bits, sizeof(T));
        // The charge decides the result: a refused one fails the read even though out is already
        // set.
        return b.Charge(1);
    }
};

template <>
struct Codec<std::string> {
    static constexpr bool kInline = false;
    static const TypeInfo& Info() {
        static const TypeInfo info{"System.String", true, {BinaryType::String, PrimitiveType::None, {}}};
        return info;
    }
    // An empty string is written as a string, never as a null. A null that was read into a plain
    // std::string therefore turns into an empty string on the next write; use std::optional to
    // keep the difference.
    static bool IsNull(const std::string&) { return false; }
    static void Write(Writer& w, const std::string& v) { w.String(v); }
    static bool Read(Binder& b, const Value& v, std::string& out) {
        std::uint32_t node;
        // A null is no failure here: Resolve returns true and sets node to kNoIndex. The codecs
        // below follow the same pattern, and false means that the binder already holds the error.
        if (!b.Resolve(v, node)) return false;
        if (node == kNoIndex) {
            out.clear();
            return true;
        }
        return b.ReadString(node, out);
    }
};

template <class T>
    requires detail::RecordClass<T> || detail::ValueStruct<T>
struct Codec<T> {
    static constexpr auto kLayout = T::NrbfLayout();
    // This flag alone chooses between writing in place and writing a reference. Array padding and
    // the std::optional restriction depend on it too.
    static constexpr bool kInline = decltype(kLayout)::kValueType;
    static constexpr std::size_t kCount = std::tuple_size_v<decltype(kLayout.members)>;

    static const TypeInfo& Info() {
        static const TypeInfo info{std::string(kLayout.name), false,
                                   {BinaryType::Class, PrimitiveType::None, std::string(kLayout.name)}};
        return info;
    }
    static const ClassShape& Shape() {
        static const ClassShape shape = [] {
            // Members are pushed in declaration order, so position i means the same member in the
            // shape, the MemberMap and the layout tuple. Only Info of the member types is asked
            // for, not Shape, so a record holding a list of its own type does not re-enter this
            // initialiser. The false flag lets a member be absent.
            std::vector<ShapeMember> members;
            members.reserve(kCount);
            std::apply(
                [&](const auto&... m) {
                    (members.push_back(ShapeMember{
                         std::string(m.name), Codec<typename std::decay_t<decltype(m)>::Type>::Info().member,
                         false, AlternativeOf(m)}),
                     ...);
                },
                kLayout.members);
            return ClassShape(std::string(kLayout.name), false, std::move(members));
        }();
        return shape;
    }
    static bool IsNull(const T&) { return false; }

    // Values follow each other without names or tags, so their order must be that of the header
    // written from Shape(). The comma fold guarantees left-to-right evaluation.
    static void WriteMembers(Writer& w, const T& v) {
        std::apply(
            [&](const auto&... m) { (Codec<typename std::decay_t<decltype(m)>::Type>::Write(w, v.*(m.member)), ...); },
            kLayout.members);
    }
    // Has the type-erased form that Schedule takes; the pointer must be the address of a T, as
    // nothing checks the cast.
    static void WriteObject(Writer& w, const void* object, std::int32_t id) {
        w.ClassHeader(Shape(), id);
        WriteMembers(w, *static_cast<const T*>(object));
    }
    static void Write(Writer& w, const T& v) {
        if constexpr (kInline) {
            std::int32_t id = w.ValueTypeId();
            w.ClassHeader(Shape(), id);
            WriteMembers(w, v);
        } else {
            // Each call takes a fresh id, so objects are not compared for identity, and a value
            // written from two places appears twice in the stream. The address of v is kept until
            // the body is written, so v must not be a temporary.
            std::int32_t id = w.FreshId();
            w.Reference(id);
            w.Schedule(id, &v, &WriteObject);
        }
    }

    static bool ReadNode(Binder& b, std::uint32_t node, T& out) {
        if (!b.Enter(node)) return false;
        // A null map means that the class did not fit the shape and the binder has recorded why,
        // so returning false is enough.
        const Binder::MemberMap* map = b.Members(node, Shape());
        if (!map) return false;
        bool ok = ReadMembers(b, node, *map, out, std::make_index_sequence<kCount>{});
        if (ok) b.Leave(node);
        return ok;
    }
    static bool Read(Binder& b, const Value& v, T& out) {
        std::uint32_t node;
        if (!b.Resolve(v, node)) return false;
        if (node == kNoIndex) {
            // A null resets the whole record, unlike an absent member, which leaves its target
            // untouched. The target may hold earlier content, as the scratch element of
            // ReadArrayObject does.
            out = T{};
            return true;
        }
        return ReadNode(b, node, out);
    }

private:
    template <class M>
    static std::optional<MemberType> AlternativeOf(const M& m) {
        // Without an enum name the shape accepts just the integer. With one it also accepts a
        // member of that class, and the MemberMap notes which form was found.
        if (m.enumName.empty()) return std::nullopt;
        return MemberType{BinaryType::Class, PrimitiveType::None, std::string(m.enumName)};
    }
    // The enum record member I may be recorded as.
    template <std::size_t I>
    static const ClassShape& EnumShapeOf() {
        using M = typename std::decay_t<decltype(std::get<I>(kLayout.members))>::Type;
        // Kept per member index, because two members may name different enums. The enum's
        // underlying type is taken to be the member's own integer type, so a std::int32_t member
        // expects an Int32 value__.
        static const ClassShape shape =
            detail::EnumShape(std::string(std::get<I>(kLayout.members).enumName), Codec<M>::Info().member);
        return shape;
    }

    template <std::size_t... I>
    static bool ReadMembers(Binder& b, std::uint32_t node, const Binder::MemberMap& map, T& out,
                            std::index_sequence<I...>) {
        // The fold runs left to right and stops at the first failure. For a record without members
        // it is true.
        return (ReadMember<I>(b, node, map, out) && ...);
    }
    template <std::size_t I>
    static bool ReadMember(Binder& b, std::uint32_t node, const Binder::MemberMap& map, T& out) {
        std::uint32_t j = map.index[I];
        if (j == kNoIndex) return true;
        const auto& m = std::get<I>(kLayout.members);
        using M = typename std::decay_t<decltype(m)>::Type;
        const Value& value = b.MemberValue(node, j);
        // The compile-time test leaves the enum branch out for members declared without OrEnum.
        // For the others, the map tells which of the two forms this stream uses.
        if constexpr (!std::get<I>(kLayout.members).enumName.empty()) {
            if (map.alternative[I]) {
                // A value type: never null where the runtime wrote it.
                std::uint32_t target;
                if (!b.Resolve(value, target)) return false;
                if (target == kNoIndex)
                    return b.Fail(ErrorCode::Malformed,
                                  "member " + Quote(m.name) + " of " + Quote(kLayout.name) + " is null",
                                  b.graph().nodes[node].offset);
                return detail::ReadEnumValue(b, target, EnumShapeOf<I>(), out.*(m.member));
            }
        }
        return Codec<M>::Read(b, value, out.*(m.member));
    }
};

template <class E>
    requires detail::DeclaredEnum<E>
struct Codec<E> {
    static constexpr bool kInline = true;
    using Underlying = std::underlying_type_t<E>;

    static const TypeInfo& Info() {
        // The argument only selects the overload. NrbfEnumName must give the same name for every
        // value of the enum.
        static const TypeInfo info{std::string(NrbfEnumName(E{})), false,
                                   {BinaryType::Class, PrimitiveType::None, std::string(NrbfEnumName(E{}))}};
        return info;
    }
    static const ClassShape& Shape() {
        static const ClassShape shape = detail::EnumShape(Info().fullName, Codec<Underlying>::Info().member);
        return shape;
    }
    static bool IsNull(const E&) { return false; }
    static void Write(Writer& w, const E& v) {
        // Each enum value carries a class header before its number, even though it is stored in
        // place.
        w.ClassHeader(Shape(), w.ValueTypeId());
        Codec<Underlying>::Write(w, static_cast<Underlying>(v));
    }
    static bool Read(Binder& b, const Value& v, E& out) {
        std::uint32_t node;
        if (!b.Resolve(v, node)) return false;
        if (node == kNoIndex) {
            out = E{};
            return true;
        }
        Underlying raw{};
        if (!detail::ReadEnumValue(b, node, Shape(), raw)) return false;
        // The number is not compared with the named enumerators. An unknown one survives the read
        // and is written back unchanged, so code that switches on the enum has to expect it.
        out = static_cast<E>(raw);
        return true;
    }
};

// System.Collections.Generic.List<E>: the element array (its length the list's capacity, grown as
// adding one by one grows it), the count and the change counter.
template <class E, class A>
struct Codec<std::vector<E, A>> {
    using List = std::vector<E, A>;
    static constexpr bool kInline = false;

    static const TypeInfo& Info() {
        static const TypeInfo info = [] {
            std::string name = detail::GenericName("List`1", {&Codec<E>::Info()});
            return TypeInfo{name, true, {BinaryType::SystemClass, PrimitiveType::None, name}};
        }();
        return info;
    }
    static const ClassShape& Shape() {
        // ReadNode addresses these members by position: 0 is _items, 1 is _size, 2 is _version.
        // Keep the two in step when changing the order. All three are required.
        static const ClassShape shape(Info().fullName, true,
                                      {ShapeMember{"_items", detail::ArrayOf<E>(), true},
                                       ShapeMember{"_size", Codec<std::int32_t>::Info().member, true},
                                       ShapeMember{"_version", Codec<std::int32_t>::Info().member, true}});
        return shape;
    }
    static bool IsNull(const List&) { return false; }

    // Every empty list of one element type shares one empty array.
    static const void* EmptyArrayToken() {
        // Just the address matters. Each element type has its own instance, so lists of different
        // element types do not end up sharing one empty array.
        static const char token = 0;
        return &token;
    }
    static void WriteEmptyArray(Writer& w, const void*, std::int32_t id) {
        // The null iterator is never dereferenced, because the count is zero.
        detail::WriteArrayObject<E>(w, id, static_cast<const E*>(nullptr), 0, 0);
    }
    static void WriteItems(Writer& w, const void* object, std::int32_t id) {
        const auto& list = *static_cast<const List*>(object);
        detail::WriteArrayObject<E>(w, id, list.begin(), list.size(), detail::ListCapacity(list.size()));
    }
    static void WriteObject(Writer& w, const void* object, std::int32_t id) {
        const auto& list = *static_cast<const List*>(object);
        w.ClassHeader(Shape(), id);
        if (list.empty()) {
            bool first;
            // The first empty list of this element type gets first set and schedules the array
            // body. Later ones write a reference to the same id and nothing more.
            std::int32_t items = w.SharedId(EmptyArrayToken(), first);
            w.Reference(items);
            if (first) w.Schedule(items, nullptr, &WriteEmptyArray);
        } else {
            std::int32_t items = w.FreshId();
            w.Reference(items);
            w.Schedule(items, &list, &WriteItems);
        }
        w.Length(list.size());
        w.I32(static_cast<std::int32_t>(list.size()));
        // The change counter rises by one per added element, so it equals the size for a list
        // filled by adding: five elements give _size 5 and _version 5.
        w.I32(static_cast<std::int32_t>(list.size()));
    }
    static void Write(Writer& w, const List& v) {
        std::int32_t id = w.FreshId();
        w.Reference(id);
        w.Schedule(id, &v, &WriteObject);
    }

    static bool ReadNode(Binder& b, std::uint32_t node, List& out) {
        if (!b.Enter(node)) return false;
        const Binder::MemberMap* map = b.Members(node, Shape());
        if (!map) return false;
        std::int32_t size = 0;
        // The size is read ahead of the items, although it follows them in the stream, because it
        // decides how many array elements are kept. The change counter is not read at all.
        if (!Codec<std::int32_t>::Read(b, b.MemberValue(node, map->index[1]), size)) return false;
        std::uint32_t items;
        if (!b.Resolve(b.MemberValue(node, map->index[0]), items)) return false;
        // A null array counts as capacity 0, so it passes only together with size 0. A size of 5
        // in an array of 8 is accepted and the last three elements are dropped; 9 in an array of 8
        // is malformed.
        std::uint32_t capacity = items == kNoIndex ? 0 : b.graph().nodes[items].length;
        if (size < 0 || static_cast<std::uint32_t>(size) > capacity)
            return b.Fail(ErrorCode::Malformed,
                          "list of " + std::to_string(size) + " elements in an array of " + std::to_string(capacity),
                          b.graph().nodes[node].offset);
        if (items == kNoIndex) {
            out.clear();
        } else if (!detail::ReadArrayObject<E>(b, items, static_cast<std::size_t>(size), out)) {
            return false;
        }
        b.Leave(node);
        return true;
    }
    static bool Read(Binder& b, const Value& v, List& out) {
        std::uint32_t node;
        if (!b.Resolve(v, node)) return false;
        if (node == kNoIndex) {
            out.clear();
            return true;
        }
        return ReadNode(b, node, out);
    }
};

// Array derives from std::vector, yet a specialisation is matched on the exact type, so this codec
// is chosen and not the list's. An Array has no wrapper object with a size and no spare room.
template <class E>
struct Codec<Array<E>> {
    static constexpr bool kInline = false;

    static const TypeInfo& Info() {
        static const TypeInfo info{Codec<E>::Info().fullName + "[]", Codec<E>::Info().system, detail::ArrayOf<E>()};
        return info;
    }
    static bool IsNull(const Array<E>&) { return false; }
    static void WriteObject(Writer& w, const void* object, std::int32_t id) {
        const auto& array = *static_cast<const Array<E>*>(object);
        detail::WriteArrayObject<E>(w, id, array.begin(), array.size(), array.size());
    }
    static void Write(Writer& w, const Array<E>& v) {
        std::int32_t id = w.FreshId();
        w.Reference(id);
        w.Schedule(id, &v, &WriteObject);
    }
    static bool ReadNode(Binder& b, std::uint32_t node, Array<E>& out) {
        // The full recorded length is kept, nulls included, as an array has no separate element
        // count.
        return detail::ReadArrayObject<E>(b, node, b.graph().nodes[node].length, out);
    }
    static bool Read(Binder& b, const Value& v, Array<E>& out) {
        std::uint32_t node;
        if (!b.Resolve(v, node)) return false;
        if (node == kNoIndex) {
            out.clear();
            return true;
        }
        return ReadNode(b, node, out);
    }
};

// System.Collections.Generic.Dictionary<K, V>: change counter, the key type's default comparer
// (one object shared by the stream), bucket count and the entries as KeyValuePair structs in
// iteration order. An empty dictionary that never held entries records no entry array.
template <class M>
    requires detail::MapLike<M>
struct Codec<M> {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static constexpr bool kInline = false;
    // KeyComparer can name a comparer for just these kinds of key.
    static_assert(detail::PrimitiveValue<K> || std::is_same_v<K, std::string> || detail::DeclaredEnum<K>,
                  "dictionary keys are primitives, strings or enums");

    static const std::string& ComparerName() { return detail::KeyComparer<K>::Shape().name; }
    static const TypeInfo& Info() {
        static const TypeInfo info = [] {
            std::string name = detail::GenericName("Dictionary`2", {&Codec<K>::Info(), &Codec<V>::Info()});
            return TypeInfo{name, true, {BinaryType::SystemClass, PrimitiveType::None, name}};
        }();
        return info;
    }
    static const std::string& PairName() {
        static const std::string name = detail::GenericName("KeyValuePair`2", {&Codec<K>::Info(), &Codec<V>::Info()});
        return name;
    }
    static const ClassShape& PairShape() {
        static const ClassShape shape(PairName(), true,
                                      {ShapeMember{"key", Codec<K>::Info().member, true},
                                       ShapeMember{"value", Codec<V>::Info().member, true}});
        return shape;
    }
    static const ClassShape& ComparerShape() { return detail::KeyComparer<K>::Shape(); }
    // The positions are used as indexes by ReadNode: 0 Version, 1 Comparer, 2 HashSize, 3
    // KeyValuePairs. The last one is added at the end and marked as not required, so that the
    // single shape from Shape() reads both the filled and the empty form.
    static std::vector<ShapeMember> Members(bool withPairs) {
        std::vector<ShapeMember> members{
            ShapeMember{"Version", Codec<std::int32_t>::Info().member, true},
            ShapeMember{"Comparer", {BinaryType::SystemClass, PrimitiveType::None, ComparerName()}, true},
            ShapeMember{"HashSize", Codec<std::int32_t>::Info().member, true}};
        if (withPairs)
            members.push_back(
                ShapeMember{"KeyValuePairs", {BinaryType::SystemClass, PrimitiveType::None, PairName() + "[]"}, false});
        return members;
    }
    static const ClassShape& Shape() {
        static const ClassShape shape(Info().fullName, true, Members(true));
        return shape;
    }
    static const ClassShape& EmptyShape() {
        static const ClassShape shape(Info().fullName, true, Members(false));
        return shape;
    }
    static bool IsNull(const M&) { return false; }

    // The comparer has no members, so its header is its entire body, and the object pointer,
    // passed as null, is not needed.
    static void WriteComparer(Writer& w, const void*, std::int32_t id) { w.ClassHeader(ComparerShape(), id); }
    static void WritePairs(Writer& w, const void* object, std::int32_t id) {
        const auto& map = *static_cast<const M*>(object);
        // Written by hand because the key-value pair has no C++ type with a Codec. The length is
        // exactly the number of entries, so there is no padding.
        w.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
        w.I32(id);
        w.U8(0);
        w.I32(1);
        w.Length(map.size());
        w.I32(static_cast<std::int32_t>(map.size()));
        w.U8(static_cast<std::uint8_t>(BinaryType::SystemClass));
        w.Lps(PairName());
        // Binding by reference matters: a value of reference type schedules its own address, which
        // has to be that of the entry in the map and not of a copy that ends with the loop step.
        for (const auto& [key, value] : map) {
            w.ClassHeader(PairShape(), w.ValueTypeId());
            Codec<K>::Write(w, key);
            Codec<V>::Write(w, value);
        }
    }
    static void WriteObject(Writer& w, const void* object, std::int32_t id) {
        const auto& map = *static_cast<const M*>(object);
        // The header must agree with the fields below: an empty map announces three members and
        // writes three, a filled one announces and writes four.
        w.ClassHeader(map.empty() ? EmptyShape() : Shape(), id);
        w.Length(map.size());
        // This is the Version member. As with lists, one change is counted per added entry.
        w.I32(static_cast<std::int32_t>(map.size()));
        bool first;
        // The address of the comparer shape is the shared token, so the body is scheduled by the
        // first dictionary with this key type and later ones only refer to it.
        std::int32_t comparer = w.SharedId(&ComparerShape(), first);
        w.Reference(comparer);
        if (first) w.Schedule(comparer, nullptr, &WriteComparer);
        w.I32(detail::DictionaryHashSize(map.size()));
        if (!map.empty()) {
            std::int32_t pairs = w.FreshId();
            w.Reference(pairs);
            w.Schedule(pairs, &map, &WritePairs);
        }
    }
    static void Write(Writer& w, const M& v) {
        std::int32_t id = w.FreshId();
        w.Reference(id);
        w.Schedule(id, &v, &WriteObject);
    }

    static bool ReadNode(Binder& b, std::uint32_t node, M& out) {
        if (!b.Enter(node)) return false;
        const Binder::MemberMap* map = b.Members(node, Shape());
        if (!map) return false;
        std::int32_t counter = 0;
        // The change counter and the bucket count are read to check that they are Int32 values,
        // then discarded. The C++ map manages its own buckets.
        if (!Codec<std::int32_t>::Read(b, b.MemberValue(node, map->index[0]), counter)) return false;
        if (!Codec<std::int32_t>::Read(b, b.MemberValue(node, map->index[2]), counter)) return false;
        std::uint32_t comparer;
        if (!b.Resolve(b.MemberValue(node, map->index[1]), comparer)) return false;
        if (comparer == kNoIndex)
            return b.Fail(ErrorCode::Malformed, "dictionary without a comparer", b.graph().nodes[node].offset);
        // The comparer carries no data, but visiting it checks its class and lets it count as
        // reached. Dictionaries may share it, so it is left again at once, before the entries are
        // read.
        if (!b.Enter(comparer) || !b.Members(comparer, ComparerShape())) return false;
        b.Leave(comparer);
        // Clearing comes first, so a dictionary recorded without an entry array gives an empty map
        // whatever out held before.
        out.clear();
        if (map->index[3] != kNoIndex && !ReadPairs(b, b.MemberValue(node, map->index[3]), out)) return false;
        b.Leave(node);
        return true;
    }
    static bool ReadPairs(Binder& b, const Value& v, M& out) {
        std::uint32_t array;
        if (!b.Resolve(v, array)) return false;
        if (array == kNoIndex) return b.Fail(ErrorCode::Malformed, "dictionary entries are null", 0);
        if (!b.Enter(array)) return false;
        if (!b.ExpectArray(array, {BinaryType::SystemClass, PrimitiveType::None, PairName()})) return false;
        const Node& n = b.graph().nodes[array];
        const auto* values = b.graph().elements.data() + n.first;
        for (std::uint32_t k = 0; k < n.count; ++k) {
            std::uint32_t pair;
            // Unlike in ReadArrayObject, null runs are not expanded. A null of either kind
            // resolves to kNoIndex, and a dictionary entry may not be null.
            if (!b.Resolve(values[k], pair)) return false;
            if (pair == kNoIndex) return b.Fail(ErrorCode::Malformed, "null dictionary entry", n.offset);
            if (!b.Enter(pair)) return false;
            const Binder::MemberMap* map = b.Members(pair, PairShape());
            if (!map) return false;
            const Value& keyValue = b.MemberValue(pair, map->index[0]);
            // Has to be tested before the key is read, because the string codec would quietly turn
            // a null into an empty key.
            if (keyValue.kind == ValueKind::Null)
                return b.Fail(ErrorCode::Malformed, "null dictionary key", b.graph().nodes[pair].offset);
            // Both are created anew for each entry. Reused ones could carry data over, as members
            // missing from the stream keep what the target holds.
            K key{};
            V value{};
            if (!Codec<K>::Read(b, keyValue, key) || !Codec<V>::Read(b, b.MemberValue(pair, map->index[1]), value))
                return false;
            // A plain emplace would silently keep the first entry and ignore the second. With keys
            // 7 and 7, the second insertion reports false and the read fails.
            if (!out.emplace(std::move(key), std::move(value)).second)
                return b.Fail(ErrorCode::DuplicateKey, "a key occurs twice", b.graph().nodes[pair].offset);
            b.Leave(pair);
        }
        b.Leave(array);
        return true;
    }
    static bool Read(Binder& b, const Value& v, M& out) {
        std::uint32_t node;
        if (!b.Resolve(v, node)) return false;
        if (node == kNoIndex) {
            out.clear();
            return true;
        }
        return ReadNode(b, node, out);
    }
};

template <class X>
struct Codec<std::optional<X>> {
    static_assert(!Codec<X>::kInline, "only reference types (strings, records, lists, arrays, maps) can be null");
    static constexpr bool kInline = false;

    static const TypeInfo& Info() { return Codec<X>::Info(); }
    static bool IsNull(const std::optional<X>& v) { return !v.has_value(); }
    static void Write(Writer& w, const std::optional<X>& v) {
        // The address handed on is that of the contained value, so scheduled work does not go
        // through the optional again.
        if (v) Codec<X>::Write(w, *v);
        else w.Null();
    }
    static void WriteObject(Writer& w, const void* object, std::int32_t id) {
        // Reached when the optional itself is the root of a stream, in which case it must hold a
        // value. The first * gives the optional, the second the value in it.
        Codec<X>::WriteObject(w, &**static_cast<const std::optional<X>*>(object), id);
    }
    static bool Read(Binder& b, const Value& v, std::optional<X>& out) {
        // Tested here, ahead of the inner codec, which would read a null as a default value. This
        // keeps a null list (no value) apart from an empty list (a value with no elements).
        if (v.kind == ValueKind::Null || v.kind == ValueKind::NullRun) {
            out.reset();
            return true;
        }
        // Replaces any earlier content with a fresh default, so absent members do not keep stale
        // data.
        out.emplace();
        return Codec<X>::Read(b, v, *out);
    }
    static bool ReadNode(Binder& b, std::uint32_t node, std::optional<X>& out) {
        out.emplace();
        return Codec<X>::ReadNode(b, node, *out);
    }
};

// ---- Entry points ----------------------------------------------------------------------------

// Writes `root` (a record, list, array or map) as one whole stream.
template <class T>
Result<std::vector<std::uint8_t>> Write(const T& root) {
    static_assert(!Codec<T>::kInline, "the root of a stream is a class record, a list, an array or a map");
    Result<std::vector<std::uint8_t>> result;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4096);
    Writer w(bytes);
    w.Header();
    std::int32_t id = w.FreshId();
    // Nothing holds the root, so no reference is written for it. Drain runs its WriteObject, which
    // schedules the objects the root holds, and these schedule theirs in turn.
    w.Schedule(id, &root, &Codec<T>::WriteObject);
    w.Drain();
    w.End();
    // Errors gather in the writer and are examined once, at the end. On failure the bytes written
    // so far are dropped, so a caller never gets part of a stream.
    if (w.error()) {
        result.error = w.error();
    } else {
        result.value = std::move(bytes);
    }
    return result;
}

// Reads a stream whose root must be a T. Only the classes T declares, directly or through its
// members, are accepted. A stream that is sound but holds another type fails with OtherRecordType.
// `out` should start as a default T (members missing from the stream keep what it holds); after an
// error it is partly filled and should be dropped.
template <class T>
Error ReadInto(std::span<const std::uint8_t> bytes, T& out, const ReadLimits& limits = {}) {
    static_assert(!Codec<T>::kInline, "the root of a stream is a class record, a list, an array or a map");
    Graph graph;
    // The whole stream is parsed before out is touched, so a parse error leaves out unchanged.
    if (Error error = ParseGraph(bytes, limits, graph)) return error;
    std::uint32_t root = graph.Find(graph.rootId);
    const Node& node = graph.nodes[root];
    const TypeInfo& info = Codec<T>::Info();
    // Only class roots are judged by name here. An array root passes on to the codec, whose own
    // checks reject it if T is something else.
    if (node.kind == NodeKind::Class && !SameTypeName(graph.metas[node.meta].name, info.fullName)) {
        // Another record of the game, or one of the game's list and dictionary shapes, is a sound
        // file of another type; any other class is foreign.
        const ClassMeta& meta = graph.metas[node.meta];
        bool game = !meta.system || meta.name.starts_with("System.Collections.Generic.List`1[[") ||
                    meta.name.starts_with("System.Collections.Generic.Dictionary`2[[");
        return Error{game ? ErrorCode::OtherRecordType : ErrorCode::ForeignClass,
                     "the root is " + Quote(meta.name) + ", not " + Quote(info.fullName),
                     node.offset};
    }
    Binder binder(graph, limits);
    // The reachability check must come last, because nodes become reached during the walk. It can
    // still fail when out is completely filled, so the returned error decides, not the content of
    // out.
    if (!Codec<T>::ReadNode(binder, root, out) || !binder.CheckAllReached()) return binder.error();
    return {};
}

template <class T>
Result<T> Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {}) {
    Result<T> result;
    T value{};
    result.error = ReadInto(bytes, value, limits);
    // The value is handed over only after a clean read, which hides the partly filled record that
    // ReadInto can leave behind.
    if (!result.error) result.value = std::move(value);
    return result;
}

}  // namespace tessavel::nrbf
